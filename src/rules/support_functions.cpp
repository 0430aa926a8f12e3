/*
 * Offers shared helpers as a component that Find locates among a scene's root objects: coordinate
 * conversion, label sizes, random city names, ids and waiting for server calls. The methods fetch
 * the map services through map() when they run and test for null, falling back to a neutral result
 * or to the world kit's layout. Player data comes from the pointer given to BindPlayer, so until
 * that call the helpers behave as if there were no player.
 */
#include "rules/support_functions.h"

#include "engine/engine.h"
#include "engine/scene.h"
#include "rules/texts.h"
#include "rules/view_rules.h"
#include "world/geo.h"

namespace lumera {

SupportFunctions::SupportFunctions() {
    // The callbacks read the manager at the moment they run: it may come and go meanwhile.
    WebcallResultCheck = [this](bool result) {
        if (!result) {
            if (MapServices* manager = map()) {
                manager->ConnectionLostUI();
            }
        }
    };
    emptyAction = [](bool) {};
}

void SupportFunctions::StunAttack(GameObject* hit) {
    if (hit == nullptr) {
        return;
    }
    // Stuns the first matching component and stops, so one hit stuns an object once. The cast also
    // accepts classes derived from UnitModelHolder.
    for (const auto& component : hit->components()) {
        if (auto* unit = dynamic_cast<UnitModelHolder*>(component.get())) {
            unit->StunUnit();
            return;
        }
    }
}

// Either pointer may be replaced by a later call. The methods here that use the player test it for
// null first.
void SupportFunctions::BindPlayer(PlayerState* player, PendingBatchService* batchService) {
    player_ = player;
    batchService_ = batchService;
}

SupportFunctions* SupportFunctions::Find(Scene& scene) {
    // Only the root objects are examined, so a component placed on a child is not found.
    for (GameObject* root : scene.roots()) {
        if (auto* support = root->GetComponent<SupportFunctions>()) {
            return support;
        }
    }
    return nullptr;
}

std::string SupportFunctions::GetDayHourMinuteSecondFromSeconds(float amount) const {
    return rules::GetDayHourMinuteSecondFromSeconds(amount);
}

// The world map is an equirectangular plane: local x = longitude / 360, y = latitude / 180, so the
// world spans -0.5 to 0.5 on both axes around the map object's origin. Without the map object the
// world kit's own layout serves, which is the same plane at its usual size.
Vec3 SupportFunctions::GetWorldPointFromLatLong(float latitude, float longitude) const {
    MapServices* manager = map();
    Transform* world = manager ? manager->WorldMapTransform() : nullptr;
    if (world == nullptr) {
        return WorldPointFromLatLon({latitude, longitude}).vec();
    }
    // Latitude 45 and longitude 90 give the local point (0.25, 0.25). TransformPoint then applies
    // the map object's own position and scale.
    const Vec3 local{static_cast<double>(longitude) / 360.0, static_cast<double>(latitude) / 180.0,
                     0};
    return world->TransformPoint(local);
}

std::pair<float, float> SupportFunctions::GetLatLongFromWorldPoint(const Vec3& worldPoint) const {
    MapServices* manager = map();
    Transform* world = manager ? manager->WorldMapTransform() : nullptr;
    if (world == nullptr) {
        const LatLon place = LatLonFromWorldPoint(WorldPoint::From(worldPoint));
        return {static_cast<float>(place.lat), static_cast<float>(place.lon)};
    }
    // Reverses GetWorldPointFromLatLong and must use the same factors: local (0.25, 0.25) gives
    // back latitude 45 and longitude 90. Latitude comes first in the pair although it is the y
    // axis.
    const Vec3 local = world->InverseTransformPoint(worldPoint);
    return {static_cast<float>(local.y * 180.0), static_cast<float>(local.x * 360.0)};
}

int SupportFunctions::GetZoomLevelFromCamPoint(float cameraZ) const {
    MapServices* manager = map();
    // Without the map services there are no view limits to compare with, and -1 is returned.
    return manager ? rules::GetZoomLevelFromCamPoint(cameraZ, manager->ViewLevelLimits()) : -1;
}

std::string SupportFunctions::GenerateUniqueID() {
    return engine().system().deviceUniqueIdentifier + "-" + engine().random().Guid();
}

int SupportFunctions::ElementsCountForTimerRoutine() const {
    // The extra one keeps the result at 1 when no player is bound.
    return (player_ ? player_->RunningTimerCount() : 0) + 1;
}

std::string SupportFunctions::sanitizeTextField(const std::string& text) const {
    return rules::sanitizeTextField(text);
}

bool SupportFunctions::CheckForFlagSprite(const std::string& countryKey) const {
    if (countryKey.empty()) {
        return false;
    }
    MapServices* manager = map();
    return manager != nullptr && manager->HasFlag(countryKey);
}

bool SupportFunctions::IsTouchOverUI(ScreenPoint position) const {
    MapServices* manager = map();
    return manager != nullptr && manager->IsPointerOverInterface(position);
}

void SupportFunctions::ResizeCityTextForMiddleZoom(Transform* holder) const {
    MapServices* manager = map();
    if (holder == nullptr || manager == nullptr) {
        return;
    }
    // The holder is moved back to its parent's origin as well as scaled, so an offset set at
    // another zoom does not remain.
    holder->localPosition = Vec3{0, 0, 0};
    const double s = rules::CityLabelScaleForMiddleZoom(manager->CameraZ());
    holder->localScale = Vec3{s, s, s};
}

void SupportFunctions::ResizeTopCacheViewCoutnryInfo(Transform* label) const {
    MapServices* manager = map();
    if (label == nullptr || manager == nullptr) {
        return;
    }
    const double s = rules::CountryLabelScaleForTopZoom(manager->CameraZ());
    label->localScale = Vec3{s, s, s};
}

std::string SupportFunctions::GetRandomCityName() {
    MapServices* manager = map();
    if (manager == nullptr) {
        return {};
    }
    const auto& names = manager->RandomCityNames();
    // Range's upper end is used as exclusive here, so a list of 3 gives index 0, 1 or 2. The empty
    // test comes first because no valid index exists for an empty list.
    auto pick = [this](const std::vector<std::string>& list) -> std::string {
        if (list.empty()) {
            return {};
        }
        return list[static_cast<std::size_t>(
            engine().random().Range(0, static_cast<int>(list.size())))];
    };
    if (player_ != nullptr) {
        // The player's own country is preferred. If it is not in the table or has no names,
        // control falls through to the other countries.
        auto own = names.find(player_->PlayerCountry());
        if (own != names.end() && !own->second.empty()) {
            return pick(own->second);
        }
    }
    // Another country, drawn among those that have names.
    std::vector<const std::vector<std::string>*> lists;
    for (const auto& [country, list] : names) {
        if (!list.empty()) {
            // Stores pointers to the lists to avoid copying them, so the table must not change
            // before the draw below.
            lists.push_back(&list);
        }
    }
    if (lists.empty()) {
        return {};
    }
    // Two draws are made, first a country and then a name from it, so a country with a long list
    // is not favoured over one with a short list.
    return pick(*lists[static_cast<std::size_t>(
        engine().random().Range(0, static_cast<int>(lists.size())))]);
}

void SupportFunctions::WaitForServer(std::function<void()> callback) {
    StartRoutine(WaitForServerRoutine(std::move(callback)));
}

Routine SupportFunctions::WaitForServerRoutine(std::function<void()> callback) {
    // Waits a frame before the first test, so calls that begin later in the current frame are also
    // waited for.
    co_await NextFrame();
    // A missing player counts as idle, so the callback still runs when none is bound. The pointer
    // is read on each test because BindPlayer may change it during the wait.
    auto idle = [this] { return player_ == nullptr || player_->PendingCallCount() == 0; };
    co_await Until(idle);
    if (callback) {
        callback();
    }
}

}  // namespace lumera
