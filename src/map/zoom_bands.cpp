#include "map/zoom_bands.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "map/map_objects.h"
#include "map/tarvo_game_manager.h"
#include "rules/support_functions.h"

namespace lumera {

namespace {
// Whether a world point is inside the camera's view on the map plane.
bool InView(const Camera* cam, Vec3 at) {
    if (cam == nullptr) {
        return false;
    }
    double depth = 0;
    ScreenPoint p = cam->WorldToScreenPoint(at, &depth);
    return depth > 0 && p.x >= 0 && p.y >= 0 && p.x <= cam->screenWidth() &&
           p.y <= cam->screenHeight();
}
}  // namespace

float ZoomBands::RequestRadius(double z) {
    return static_cast<float>(-7.6103926 * z - 0.31415707);
}

void ZoomBands::AddCountryToTopCacheList(const std::string& country, WorldText* label) {
    TopCacheCountryNames.try_add(country, Ref<WorldText>(label));
}

void ZoomBands::LoadLevelViews(Vec3 v) {
    if (gm_.TutorialProgress() == gm_.values().tutorialForCityAttack || gm_.battle.UserAttacking) {
        return;
    }
    const double moved = std::hypot(v.x - CurrentLoadView.x, v.y - CurrentLoadView.y);
    if (v.z != 0 && moved / std::abs(v.z) > gm_.values().LoadLevelDistance) {
        RequestLevelView(v);
    } else if (v.z < CurrentLoadView.z && CurrentLoadView.z != 0 &&
               v.z / CurrentLoadView.z >= 1.5) {
        RequestLevelView(v);
    } else {
        for (auto& [id, flag] : Level1Loads) {
            if (!flag) {
                continue;
            }
            if (auto* label = flag->gameObject()->GetComponentInParent<CityInfoTextsBehaviour>()) {
                if (label->CountryInfoHolder) {
                    gm_.pm().ResizeCityTextForMiddleZoom(&label->CountryInfoHolder->transform());
                }
            }
        }
    }
}

void ZoomBands::RequestLevelView(Vec3 v) {
    const int b = gm_.pm().GetZoomLevelFromCamPoint(static_cast<float>(v.z));
    if (b != LastCacheZoomLvl) {
        ClearCacheData(false, b);
        RequestCacheData(v, b);
        CurrentLoadView = v;
    } else if (b == 2) {
        if (CurrentLoadView.z != gm_.camera.CamPos().z) {
            for (auto& [country, label] : TopCacheCountryNames) {
                if (label && label->transform()->parent()) {
                    gm_.pm().ResizeTopCacheViewCoutnryInfo(label->transform()->parent());
                }
            }
        }
    } else if (b == 0 || b == 1) {
        ClearCacheData(false, b);
        RequestCacheData(v, b);
        CurrentLoadView = v;
    }
    LastCacheZoomLvl = b;
}

void ZoomBands::ReloadCache(Vec3 v, int zoomLevel) {
    ClearCacheData(false, zoomLevel);
    RequestCacheData(v, zoomLevel);
    CurrentLoadView = v;
}

void ZoomBands::DestroyLevel0City(const std::vector<Ref<WorldText>>& renderers) {
    for (auto it = renderers.rbegin(); it != renderers.rend(); ++it) {
        if (!*it) {
            continue;
        }
        Transform* parent = (*it)->transform()->parent();
        GameObject* object = nullptr;
        if (parent && parent->gameObject()->GetComponent<BuildingSpecs>()) {
            object = parent->gameObject();
        } else if (parent && parent->parent()) {
            object = parent->parent()->gameObject();
        } else {
            object = (*it)->gameObject();
        }
        gm_.pm().DestroyGameobject(object);
    }
}

void ZoomBands::ClearCacheData(bool overrideKillAll, int b) {
    gm_.StopRoutine("CitiesZoomCacheCoroutine");
    gm_.StopRoutine("MiddleZoomCacheCoroutine");
    gm_.StopRoutine("TopZoomCacheCoroutine");
    MapPlayer& player = gm_.player();
    player.MiddleZoomCities().clear();
    player.FullZoomCities().clear();
    player.TopZoomCountries().clear();
    auto labelObject = [](const Ref<SpriteRenderer>& flag) -> GameObject* {
        if (!flag) {
            return nullptr;
        }
        auto* label = flag->gameObject()->GetComponentInParent<CityInfoTextsBehaviour>();
        return label ? label->gameObject() : flag->gameObject();
    };
    if (overrideKillAll || b != LastCacheZoomLvl) {
        for (auto& [id, renderers] : Level0Loads) {
            DestroyLevel0City(renderers);
        }
        for (auto& [id, flag] : Level1Loads) {
            gm_.pm().DestroyGameobject(labelObject(flag));
        }
        Level0Loads.clear();
        level0CacheSpawnedCities.clear();
        Level1Loads.clear();
    } else {
        Camera* cam = gm_.camera.cam();
        std::vector<std::string> gone;
        for (auto& [id, renderers] : Level0Loads) {
            if (renderers.empty() || !renderers.front() ||
                !InView(cam, renderers.front()->transform()->position())) {
                DestroyLevel0City(renderers);
                gone.push_back(id);
            }
        }
        for (auto it = gone.rbegin(); it != gone.rend(); ++it) {
            Level0Loads.erase(*it);
            level0CacheSpawnedCities.erase(*it);
        }
        gone.clear();
        for (auto& [id, flag] : Level1Loads) {
            if (!flag || !InView(cam, flag->transform()->position())) {
                gm_.pm().DestroyGameobject(labelObject(flag));
                gone.push_back(id);
            }
        }
        for (auto it = gone.rbegin(); it != gone.rend(); ++it) {
            Level1Loads.erase(*it);
        }
    }
    if (TopCacheZoomRoot && TopCacheZoomRoot->transform().childCount() > 0 &&
        TopCacheZoomRoot->transform().GetChild(0)->gameObject()->activeSelf()) {
        for (Transform* holder : TopCacheZoomRoot->transform().children()) {
            holder->gameObject()->SetActive(false);
        }
    }
}

void ZoomBands::RequestCacheData(Vec3 p, int b) {
    if (gm_.battle.UserAttacking) {
        return;
    }
    const GeoPosition at = gm_.GeoOf({p.x, p.y, 0});
    auto callback = [this](bool result) { SpawnCacheData(result); };
    gm_.player().RequestCacheZoomData(b, at.x, at.y, RequestRadius(p.z), callback);
}

void ZoomBands::SpawnCacheData(bool result) {
    if (!result) {
        log::Error("Error loading cache from webcall");
        return;
    }
    switch (gm_.player().ZoomBand()) {
        case 0:
            gm_.StartRoutine(CitiesZoomCacheCoroutine(), "CitiesZoomCacheCoroutine");
            break;
        case 1:
            gm_.StartRoutine(MiddleZoomCacheCoroutine(), "MiddleZoomCacheCoroutine");
            break;
        case 2:
            gm_.StartRoutine(TopZoomCacheCoroutine(), "TopZoomCacheCoroutine");
            break;
        default:
            break;
    }
}

Routine ZoomBands::CitiesZoomCacheCoroutine() {
    // A copy: a clear stops this routine before it empties the band data.
    std::vector<CityPtr> cities;
    for (const auto& [id, city] : gm_.player().FullZoomCities()) {
        cities.push_back(city);
    }
    for (const CityPtr& city : cities) {
        if (!city || Level0Loads.contains(city->uniqueCityID)) {
            continue;
        }
        gm_.spawning.SpawnCity(city, SpawnTypeForList::ForCache0);
        co_await NextFrame();
    }
}

Routine ZoomBands::MiddleZoomCacheCoroutine() {
    const std::vector<MiddleZoomLevelData> markers = gm_.player().MiddleZoomCities();
    int made = 0;
    for (const MiddleZoomLevelData& marker : markers) {
        // The player's own cities carry their own labels already: one label per city.
        if (Level1Loads.contains(marker.UniqueCityId) ||
            gm_.spawning.UserSpawnedCityTexts.contains(marker.UniqueCityId)) {
            continue;
        }
        const Vec3 at = gm_.pm().GetWorldPointFromLatLong(marker.latitude, marker.longitude);
        auto city = std::make_shared<CityData>();
        city->CityLevel = 1;
        city->CityName = marker.CityName;
        city->OwnerUniqueID = marker.OwnerUniqueId;
        city->OwnerCityCountry = marker.OwnerCountry;
        city->uniqueCityID = marker.UniqueCityId;
        city->OwnerNickname = marker.UserNickname;
        gm_.spawning.SPawnCityInfoTexts(city, at, marker.OwnerUniqueId == gm_.player().PlayerId(),
                                        SpawnTypeForList::ForCache1, 1);
        if (++made % 5 == 0) {
            co_await NextFrame();
        }
    }
}

Routine ZoomBands::TopZoomCacheCoroutine() {
    int made = 0;
    std::vector<std::pair<std::string, Ref<WorldText>>> labels(TopCacheCountryNames.begin(),
                                                               TopCacheCountryNames.end());
    for (const auto& [country, label] : labels) {
        if (!label) {
            continue;
        }
        auto& data = gm_.player().TopZoomCountries();
        if (auto it = data.find(country); it != data.end()) {
            label->text = it->second.CountryName + "\n" + std::to_string(it->second.CitiesAmount) +
                          " cities.";
        }
        if (Transform* holder = label->transform()->parent()) {
            gm_.pm().ResizeTopCacheViewCoutnryInfo(holder);
            holder->gameObject()->SetActive(true);
        }
        if (++made % 10 == 0) {
            co_await NextFrame();
        }
    }
}

}  // namespace lumera
