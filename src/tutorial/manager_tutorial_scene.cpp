/*
 * Connects the tutorial's scene interface to the running main-scene manager. Most methods forward
 * to one of the manager's parts, such as its screens, placement, spawning, battle or camera, and
 * keep no state of their own. The exceptions are the values copied at construction, the remembered
 * shop ratio and the cached spot for the pinch hint. A practice battle spans several calls: the
 * training city is spawned, BeginPracticeBattle switches the manager into attack mode, and
 * EndPracticeBattle undoes that and removes the spawned objects.
 */
#include "tutorial/manager_tutorial_scene.h"

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "map/map_objects.h"
#include "map/tarvo_game_manager.h"
#include "rules/support_functions.h"

namespace lumera {

namespace {
// Asks for the whole hierarchy, so a panel left switched on inside a closed screen counts as
// hidden. An empty reference is hidden too.
bool Shown(const Ref<GameObject>& object) {
    return object && object->activeInHierarchy();
}
// Looks up with find, so asking about an unregistered screen answers false and adds no entry to
// the manager's map.
template <class Map, class Key>
bool ShownIn(const Map& registry, Key key) {
    auto it = registry.find(key);
    return it != registry.end() && Shown(it->second);
}
}  // namespace

ManagerTutorialScene::ManagerTutorialScene(TarvoGameManager& manager,
                                           std::vector<std::string> countries)
    : gm_(manager) {
    // A one-time copy: later changes to the manager's values don't reach values_.
    const MapSceneValues& v = manager.values();
    values_.halftileCenter = v.halftileCenter;
    values_.zoomForBuildingsSpawn = v.zoomForBuildingsSpawn;
    values_.MaxLenghtForNicknames = static_cast<float>(v.MaxLenghtForNicknames);
    values_.cityLostCashBack = v.cityLostCashBack;
    values_.BattleTimer = static_cast<int>(v.BattleTimer);
    values_.initialResources = v.initialResources;
    values_.tutorialBoostResources = v.tutorialBoostResources;
    values_.countries = std::move(countries);
    // The pinch and the city's placement point at land in view, as inland as a city's area.
    targets.zoomArea = [this]() -> std::optional<Rect> {
        Camera* camera = gm_.mainCam.get();
        const auto& isLand = gm_.scene_data().isLand;
        // This fallback is not cached, so the search for land begins as soon as both the camera
        // and the land test exist.
        if (camera == nullptr || !isLand) {
            return kZoomArea;
        }
        const Vec3 at = camera->transform()->position();
        // The search may cast hundreds of screen points to the ground, so its result is reused
        // until the camera moves. The key is the camera's position alone, compared exactly.
        if (zoomCacheValid_ && at == zoomCacheCamera_) {
            return zoomCache_;
        }
        auto ground = [camera](ScreenPoint p) -> std::optional<Vec3> {
            // Projects onto the map plane at height 0.
            return camera->ScreenToPlane(p, 0);
        };
        auto land = [&isLand](Vec3 w) { return isLand(WorldPoint::From(w)); };
        // Read from the manager at each new search, not from the copy in values_.
        const double margin = 7 * gm_.values().halftileCenter;
        zoomCache_ = LandSpotIn(kZoomArea, ground, land, margin);
        // The fallback is cached as well; otherwise a view of open water would repeat the full
        // search at every call.
        if (!zoomCache_) {
            zoomCache_ = kZoomArea;  // water only: the player pans to land
        }
        zoomCacheCamera_ = at;
        zoomCacheValid_ = true;
        return zoomCache_;
    };
}

// Screens, shop panels and specs panels live in three separate registries, each with its own key
// type, so every case names both.
bool ManagerTutorialScene::IsShown(TutorialScreen screen) const {
    const ScreenSwitch& s = gm_.screens;
    switch (screen) {
        case TutorialScreen::ShopCanvas:
            return ShownIn(s.allScreens, UIScreenType::ShopCanvas);
        case TutorialScreen::CitiesCanvas:
            return ShownIn(s.allScreens, UIScreenType::CitiesCanvas);
        case TutorialScreen::UnitsCanvas:
            return ShownIn(s.allScreens, UIScreenType::UnitsCanvas);
        case TutorialScreen::SpecsCanvas:
            return ShownIn(s.allScreens, UIScreenType::SpecsCanvas);
        case TutorialScreen::CitiesPanel:
            return ShownIn(s.allShopPanels, UIShopPanels::CitiesPanel);
        case TutorialScreen::BuildingsPanel:
            return ShownIn(s.allShopPanels, UIShopPanels::BuildingsPanel);
        case TutorialScreen::UserTownHallPanel:
            return ShownIn(s.allSpecsPanels, UISpecsPanels::UserTownHallPanel);
        case TutorialScreen::UserNormalPanel:
            return ShownIn(s.allSpecsPanels, UISpecsPanels::UserNormalPanel);
        case TutorialScreen::EnemyTownHallPanel:
            return ShownIn(s.allSpecsPanels, UISpecsPanels::EnemyTownHallPanel);
    }
    return false;
}

void ManagerTutorialScene::CloseALlPanels() {
    gm_.screens.CloseALlPanels();
}

void ManagerTutorialScene::SetControlShown(TutorialControl control, bool shown) {
    // A control that was never registered, or whose object is gone, is passed over silently, so a
    // step can switch controls that a scene lacks.
    auto it = controls.find(control);
    if (it != controls.end() && it->second) {
        it->second->SetActive(shown);
    }
}

void ManagerTutorialScene::SetAllShopPurchasesShown(bool shown) {
    for (const Ref<GameObject>& button : ShopButtons) {
        if (button) {
            button->SetActive(shown);
        }
    }
}

float ManagerTutorialScene::BuildingsAreaRatio() const {
    // The fitter's live ratio comes first, so changes made elsewhere are seen. Without a fitter
    // the last ratio set is returned, or 1 if none was.
    return BuildingsPartARF ? static_cast<float>(BuildingsPartARF->aspectRatio) : ratio_;
}

void ManagerTutorialScene::SetBuildingsAreaRatio(float ratio) {
    // Remembered even without a fitter, so that BuildingsAreaRatio gives back what was set.
    ratio_ = ratio;
    if (BuildingsPartARF) {
        BuildingsPartARF->aspectRatio = ratio;
    }
}

std::optional<Rect> ManagerTutorialScene::HandTargetRect(HandTarget target) const {
    return targets.Find(gm_.scene(), target);
}

void ManagerTutorialScene::SpawnWarningMessage(float seconds, const std::string& message) {
    gm_.screens.SpawnWarningMessage(seconds, message);
}

void ManagerTutorialScene::SendConfirmationScreen(const std::string& text,
                                                  std::function<void()> onConfirm, bool closable) {
    gm_.screens.SendConfirmationScreen(true, text, std::move(onConfirm), closable);
}

void ManagerTutorialScene::HideConfirmationScreen() {
    // The same call as for showing, with the first argument false; the text and the empty callback
    // are only fillers.
    gm_.screens.SendConfirmationScreen(false, "", {}, true);
}

double ManagerTutorialScene::CameraZ() const {
    return gm_.CameraZ();
}

void ManagerTutorialScene::MoveCamToCity(const CityData& city, bool autofocus) {
    gm_.placement.MoveCamToCity(city, autofocus);
}

Vec3 ManagerTutorialScene::WorldPointOf(GeoPosition place) const {
    return gm_.WorldPointOf(place);
}

GeoPosition ManagerTutorialScene::GeoOf(Vec3 world) const {
    return gm_.GeoOf(world);
}

std::optional<ScreenPoint> ManagerTutorialScene::WorldToScreen(Vec3 world) const {
    Camera* camera = gm_.mainCam.get();
    if (camera == nullptr) {
        return std::nullopt;
    }
    double depth = 0;
    const ScreenPoint p = camera->WorldToScreenPoint(world, &depth);
    // A point behind the camera or level with it can still project to plausible coordinates, so it
    // is refused by its depth. A point in front may lie outside the screen; the bounds are not
    // tested here.
    if (depth <= 0) {
        return std::nullopt;
    }
    return p;
}

std::string ManagerTutorialScene::SelectedSpawnType() const {
    return gm_.placement.SelectedButtonStringForBUildingSpawn;
}

bool ManagerTutorialScene::placedBuildingForTutorial() const {
    return gm_.placement.placedBuildingForTutorial;
}

int ManagerTutorialScene::UserSpawnedCitiesCount() const {
    return static_cast<int>(gm_.spawning.UserSpawnedCities.size());
}

int ManagerTutorialScene::UserSpawnedBuildingsCount() const {
    return static_cast<int>(gm_.spawning.UserSpawnedBuildings.size());
}

BuildingPtr ManagerTutorialScene::SelectedBuilding() const {
    return gm_.placement.SelectedBuilding;
}

bool ManagerTutorialScene::UserAttacking() const {
    return gm_.battle.UserAttacking;
}

bool ManagerTutorialScene::SpawnUnitOnTouch() const {
    return gm_.deployment.SpawnUnitOnTouch;
}

void ManagerTutorialScene::SpawnTrainingCity(const CityPtr& city) {
    // Cleared before the spawn, so the clearing runs while the new city's objects don't exist yet.
    gm_.zoomBands.ClearCacheData(true, -1);
    gm_.spawning.SpawnCity(city, SpawnTypeForList::ForTutorial);
}

// The city must not be null, and the training objects must already be in SpawnedTutorialElements,
// because the loop below prepares what it finds there.
void ManagerTutorialScene::BeginPracticeBattle(const CityPtr& city) {
    Battle& b = gm_.battle;
    b.CurrentBuildingsForVictory = 0;
    b.BuildingsForVictoryCount = 19;
    // Drops a building the player was about to place before attack mode begins.
    gm_.placement.CancelBuildingSelectionForSpawn();
    b.UserAttacking = true;
    gm_.placement.MoveCamToCity(*city, true);
    // Swaps the camera's limits for the attack ones; EndPracticeBattle puts CamLimits back.
    gm_.camera.SelectedCamLimits = gm_.values().AttackCamLimits;
    b.attackingLocation = gm_.WorldPointOf(city->CityCoordinates);
    // The player's own buildings are only hidden, not destroyed, so EndPracticeBattle can show the
    // same objects again.
    for (auto& [id, building] : gm_.spawning.UserSpawnedBuildings) {
        if (building) {
            building->SetActive(false);
        }
    }
    b.field.Clear();
    for (const Ref<GameObject>& object : gm_.SpawnedTutorialElements) {
        if (!object) {
            continue;
        }
        // Objects without BuildingSpecs are left as they are: they get no initial data and don't
        // count.
        if (auto* specs = object->GetComponent<BuildingSpecs>()) {
            specs->SetInitialData();
            ++b.BuildingsForVictoryCount;
        }
    }
    if (gm_.BattleCanvas) {
        gm_.BattleCanvas->SetActive(true);
    }
}

void ManagerTutorialScene::SetBattleTimeText(const std::string& text) {
    // The text is kept in the battle's state even when no label exists. It is separate from
    // remainingBattleTime, so a caller has to set both to keep them in step.
    gm_.battle.BattleTimerText = text;
    if (gm_.BattleTimerLabel) {
        gm_.BattleTimerLabel->text = text;
    }
}

void ManagerTutorialScene::SetRemainingBattleTime(int seconds) {
    gm_.battle.remainingBattleTime = static_cast<float>(seconds);
}

bool ManagerTutorialScene::VictoryReached() const {
    return gm_.battle.CurrentBuildingsForVictory >= gm_.battle.BuildingsForVictoryCount;
}

// Reverses BeginPracticeBattle. Attack mode and its camera limits go first, so the level view
// requested further down is made outside an attack.
void ManagerTutorialScene::EndPracticeBattle() {
    Battle& b = gm_.battle;
    b.UserAttacking = false;
    gm_.camera.SelectedCamLimits = gm_.values().CamLimits;
    if (gm_.BattleCanvas) {
        gm_.BattleCanvas->SetActive(false);
    }
    // Objects that are already gone leave empty references and are skipped. The list is cleared
    // after the loop, since the loop still walks it.
    for (const Ref<GameObject>& object : gm_.SpawnedTutorialElements) {
        if (object) {
            gm_.pm().DestroyGameobject(object.get());
        }
    }
    gm_.SpawnedTutorialElements.clear();
    for (auto& [id, building] : gm_.spawning.UserSpawnedBuildings) {
        if (building) {
            building->SetActive(true);
        }
    }
    b.ClearBattlefield();
    // Requested from where the camera stands now, once the training objects are dismissed and the
    // player's buildings are back.
    gm_.zoomBands.RequestLevelView(gm_.camera.CamPos());
    b.attackingLocation = {0, 0, 0};
    // Both the chosen unit and the touch mode are reset, so a touch after the battle can't go on
    // deploying. The buttons are reloaded last, after this reset.
    gm_.deployment.SelectedUnitButtonForAttackUnitSpawn.clear();
    gm_.deployment.SpawnUnitOnTouch = false;
    gm_.placement.ReloadUnitPlacementButtons();
}

void ManagerTutorialScene::FinishTutorial() {
    gm_.FinishTutorial();
}

}  // namespace lumera
