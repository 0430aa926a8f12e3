/*
 * Sets up the map scene, steps it each frame and answers lookups about it for the rest of the
 * game. Start fills the registries and the HUD, settles the tutorial and then spawns the player's
 * cities through the Spawner. Each frame the camera moves in Update, while battle contacts and
 * label layout follow in LateUpdate. City lookups such as TownHallLevel read the Spawner's
 * registries, so they find nothing before the cities are spawned.
 */
#include "map/tarvo_game_manager.h"

#include <algorithm>
#include <utility>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/ui/label.h"
#include "map/map_objects.h"
#include "rules/science_lab_specs.h"
#include "rules/support_functions.h"

namespace lumera {

// Awake sets this pointer; OnDestroy and the destructor clear it, but only while it still names
// the object going away. A manager destroyed late therefore can't wipe out the pointer of its
// successor.
TarvoGameManager* TarvoGameManager::gm = nullptr;

TarvoGameManager::TarvoGameManager(MapPlayer& player, SupportFunctions& support,
                                   MapSceneValues values, MapSceneData data)
    : player_(player), support_(support), values_(std::move(values)), data_(std::move(data)) {
    for (const char* type :
         {"ASoldier", "FFemaleSoldier", "CTank", "BSwordman", "EPlane", "DMech"}) {
        UnitsForSound[type] = {};
    }
}

TarvoGameManager::~TarvoGameManager() {
    if (gm == this) {
        gm = nullptr;
    }
}

void TarvoGameManager::Awake() {
    gm = this;
    support_.BindMap(this);
}

void TarvoGameManager::OnDestroy() {
    if (gm == this) {
        gm = nullptr;
    }
}

void TarvoGameManager::Start() {
    // This must come first: it fills allBuildings, and without it SpawnFriendlyCities would skip
    // every building for want of a template. gameStarted is raised last, once the cities stand.
    RegisterNeededValues();
    CheckTutorial();
    SpawnFriendlyCities();
    gameStarted = true;
}

void TarvoGameManager::Update() {
    camera.FrameStep();
}

void TarvoGameManager::LateUpdate() {
    // The range zones and missiles of a battle meet what they look for after every routine of
    // the frame has moved them, as the engine's contacts would.
    battle.field.Step();
    // The camera has already taken its step in Update, so the labels are laid out for this frame's
    // view and not the previous one.
    zoomBands.LayOutLabels();
}

// ---- Set-up ----

void TarvoGameManager::RegisterNeededValues() {
    // 1. The touch constants follow the screen's width.
    const double width = engine().logicalWidth();
    camera.Setup(width);
    camera.SelectedCamLimits = values_.CamLimits;
    // 3, 4.
    if (screens.WarningMessageScreen) {
        screens.WarningMessageScreen->SetActive(false);
    }
    if (screens.confirmationScreen) {
        screens.confirmationScreen->SetActive(false);
    }
    screens.ResetUIResourcesValues();
    screens.ResetUIExpValues();
    screens.ReloadShieldsAmountUI();
    // 5. The asset references, (key, n) from n = 1.
    for (const auto& [key, references] : data_.PreAllAssets) {
        for (std::size_t i = 0; i < references.size(); ++i) {
            // Three references under one key become (key, 1), (key, 2) and (key, 3). The Spawner
            // asks for number 1, so the numbering must not start at 0.
            AssetKey assetKey{key, static_cast<int>(i) + 1};
            // A key that support already holds keeps both its reference and its count. Writing it
            // again would set the count back to 0 while the asset may still be in use.
            if (!support_.AllAddressableReferences.contains(assetKey)) {
                support_.AllAddressableReferences.insert_or_assign(assetKey, references[i]);
                support_.ReferencesAssetsCount.insert_or_assign(assetKey, 0);
            }
        }
    }
    // 6. The registries.
    for (auto& [panel, object] : screens.allSpecsPanels) {
        if (object) {
            object->SetActive(false);
        }
    }
    // The registries are copies, so changing them at run time leaves the scene's own data as it
    // was handed over.
    allBuildings = data_.PreBuildings;
    allUnits = data_.PreUnits;
    allMissiles = data_.PreMissiles;
    WorldFlags = data_.PreWorldFlags;
    allAudios = data_.PreAudios;
    allRandomCityNames = data_.RandomCitiesNames;
    // 7 to 9.
    support_.DeterminIfQuestCompletedForImageMessage();
    screens.ReloadUserAttacksLog();
    support_.PlayMusic("MainMusic");
    // 11, 12, 13.
    StartRoutine(cleanCache(), "cleanCache");
    SetSettingValues();
    SetAsLoggedIN();
    // 14. Finished research is credited at every start while the service keeps the flag.
    for (const auto& [type, unit] : player_.PlayerUnits()) {
        if (unit && unit->finishedUpgrade) {
            support_.UnitFinishUpgradeIncreaseNetWorth(unit->UnitType);
        }
    }
    // 15. Starting resources for a player without a city. Each only ever rises: a player short
    // of one keeps the surplus of the other.
    const double startGold = values_.initialResources.x;
    const double startOil = values_.initialResources.y;
    if ((player_.PlayerCash() < startGold || player_.PlayerOil() < startOil) &&
        player_.PlayerCities().empty()) {
        // With starting values of 1000 gold and 500 oil, a player holding 1200 and 100 is credited
        // 0 gold and 400 oil. Without the floor at 0 the same call would take 200 gold away.
        const double gold = std::max(0.0, startGold - player_.PlayerCash());
        const double oil = std::max(0.0, startOil - player_.PlayerOil());
        player_.ModifyUserResources(gold, oil, 0, 0, support_.WebcallResultCheck);
    }
    // 16.
    player_.CheckForAvailableVideoAds();
}

// The manager takes ownership of the first implementation it is given. Hand it over before Start,
// because CheckTutorial runs there and passes the saved progress only to a tutorial already
// present.
void TarvoGameManager::HandTutorial(std::unique_ptr<TutorialPort> tutorial) {
    if (!tutorial) {
        log::Error("The tutorial was handed to the manager without an implementation");
        return;
    }
    if (tutorial_) {
        log::Error("The tutorial was handed to the manager twice; the first stays");
        return;
    }
    tutorial_ = std::move(tutorial);
}

// For a player who has finished, the canvas is destroyed outright and not just hidden. Otherwise
// it is shown and the tutorial picks up from the stored progress.
void TarvoGameManager::CheckTutorial() {
    if (TutorialFinished()) {
        if (TutorialCanvas) {
            scene().Destroy(TutorialCanvas.get());
        }
        return;
    }
    if (TutorialCanvas) {
        TutorialCanvas->SetActive(true);
    }
    if (tutorial_) {
        tutorial_->SetTutorial(player_.TutorialProgress());
    }
}

void TarvoGameManager::SpawnFriendlyCities() {
    for (const auto& [id, city] : player_.PlayerCities()) {
        if (city && city->ElementActive) {
            spawning.SpawnCity(city, SpawnTypeForList::ForUser);
        }
    }
    // The timers start after the loop, when the player's buildings are already in the Spawner's
    // registries. Cities whose ElementActive is off are not spawned.
    StartRoutine(player_.UpgradingBuildingTimers(), "UpgradingBuildingTimers");
}

// Defaults are written only where a key is absent, so levels the player chose earlier survive
// every start. Each default goes in before its volume setter runs, since the setter reads the
// preference back.
void TarvoGameManager::SetSettingValues() {
    Preferences& prefs = engine().prefs();
    if (!prefs.HasKey("MainMusicLevel")) {
        prefs.SetFloat("MainMusicLevel", values_.MusicInitialVolume);
    }
    setMainMusicVolume();
    if (!prefs.HasKey("SFXsoundLevel")) {
        prefs.SetFloat("SFXsoundLevel", values_.SFXinitialVolume);
    }
    setSFXvolume();
    tiles.systemMemory = static_cast<float>(engine().system().systemMemorySize);
    tiles.selectedTileServer = values_.tileUrl;
    // With the host bypassed there is nobody to ask, so tile caching is switched on and the tiles
    // are recalculated at once. Otherwise the tile status comes in through OnHostMessage.
    if (player_.HostBypassed()) {
        prefs.Save();
        tiles.showCacheTiles = true;
        tiles.recalculateTiles();
        return;
    }
    if (!prefs.HasKey("TileCache")) {
        // A memory figure of 550 stores 1 and 549 stores 0. This happens only at the first start
        // without the key; later starts keep the stored choice.
        prefs.SetInt("TileCache", tiles.systemMemory >= 550 ? 1 : 0);
    }
    prefs.Save();
    player_.CallHost("CheckInternetConnectionType");
}

void TarvoGameManager::setMainMusicVolume() {
    if (musicAudio) {
        // The fallback of 1 applies only while the key is missing, which SetSettingValues rules
        // out by storing a default first.
        musicAudio->SetVolume(engine().prefs().GetFloat("MainMusicLevel", 1));
    }
}

void TarvoGameManager::setSFXvolume() {
    if (mainAudio) {
        mainAudio->SetVolume(engine().prefs().GetFloat("SFXsoundLevel", 1));
    }
}

// Shows one of the two HUD parts and hides the other, according to the login state. The email
// label is written only when logged in and keeps its last text otherwise.
void TarvoGameManager::SetAsLoggedIN() {
    const bool in = player_.IsLoggedIn();
    if (screens.LoggedINPartonUI) {
        screens.LoggedINPartonUI->SetActive(in);
    }
    if (screens.LoggedOutPartOnUI) {
        screens.LoggedOutPartOnUI->SetActive(!in);
    }
    if (in && screens.loggedInEmailText) {
        screens.loggedInEmailText->text = "Logged in as " + player_.PlayerEmail();
    }
}

void TarvoGameManager::FinishTutorial() {
    if (tutorial_) {
        tutorial_->AllElementsOn();
    }
    if (TutorialCanvas) {
        scene().Destroy(TutorialCanvas.get());
    }
    // The casts drop fractions, so a boost of 99.9 credits 99. Every call credits the boost again,
    // so this should run once for each player.
    player_.ModifyUserResources(static_cast<int>(values_.tutorialBoostResources.x),
                                static_cast<int>(values_.tutorialBoostResources.y),
                                static_cast<int>(values_.tutorialBoostResources.z), 0,
                                support_.WebcallResultCheck);
}

// The result tells the caller whether the message was taken. False means the method name is not
// one handled here and nothing was changed.
bool TarvoGameManager::OnHostMessage(const std::string& method, const std::string& text) {
    if (method != "SetInitialeTileStatus") {
        return false;
    }
    tiles.SetInitialeTileStatus(text);
    return true;
}

void TarvoGameManager::PlayAudioEffect(const std::string& type) {
    support_.PlaySingleAudio(type);
}

// The assets no longer in use are freed by the loader as their last holder lets go; this routine
// keeps the rhythm of the sweep: once a minute, and only while the camera is still.
Routine TarvoGameManager::cleanCache() {
    for (;;) {
        co_await Seconds(60);
        // The timer belongs to the camera, but this loop is what counts it up. From 0 it takes
        // three one-second waits to reach 3, so an undisturbed round lasts about 63 seconds; a
        // reset in between makes the wait start over.
        while (camera.noTouchTimer < 3) {
            co_await Seconds(1);
            camera.noTouchTimer += 1;
        }
        camera.noTouchTimer = 0;
    }
}

// ---- MapServices ----

float TarvoGameManager::CameraZ() const {
    return static_cast<float>(camera.CamPos().z);
}

Transform* TarvoGameManager::WorldMapTransform() const {
    return WorldMapForConversions ? &WorldMapForConversions->transform() : nullptr;
}

// Returns 0 when the city has no spawned town hall or the hall has no record. The Spawner
// registers halls only for ForUser spawns, so another player's city gives 0 as well.
int TarvoGameManager::TownHallLevel(const std::string& cityId) const {
    auto it = spawning.UserSpawnedCities.find(cityId);
    if (it == spawning.UserSpawnedCities.end() || !it->second) {
        return 0;
    }
    auto* specs = it->second->gameObject()->GetComponent<BuildingSpecs>();
    return specs && specs->containedBuilding ? specs->containedBuilding->BuildingLevel : 0;
}

// An empty list means the city has no registered lab. Labs whose object is gone or that carry no
// record are left out, so the list can be shorter than the registry.
std::vector<int> TarvoGameManager::ScienceLabLevels(const std::string& cityId) const {
    std::vector<int> levels;
    auto it = spawning.UserScienceLabs.find(cityId);
    if (it == spawning.UserScienceLabs.end()) {
        return levels;
    }
    for (const auto& [id, lab] : it->second) {
        if (lab && lab->containedSciencelab) {
            levels.push_back(lab->containedSciencelab->BuildingLevel);
        }
    }
    return levels;
}

bool TarvoGameManager::HasFlag(const std::string& countryKey) const {
    // The order matters: at() is reached only once the key is known to exist. A key present with
    // an empty sprite counts as having no flag.
    return !countryKey.empty() && WorldFlags.contains(countryKey) && WorldFlags.at(countryKey);
}

bool TarvoGameManager::IsPointerOverInterface(ScreenPoint point) const {
    return engine().IsPointerOverUI(point);
}

AudioClipPtr TarvoGameManager::FindAudio(const std::string& key) const {
    auto it = allAudios.find(key);
    return it == allAudios.end() ? nullptr : it->second;
}

void TarvoGameManager::SetQuestMarkerShown(bool shown) {
    if (screens.questPendingImageMessage) {
        screens.questPendingImageMessage->SetActive(shown);
    }
}

// The quests screen rebuilds its rows whenever it is shown; shown again, it shows the change.
void TarvoGameManager::ReloadQUestsPanel() {
    auto it = screens.allScreens.find(UIScreenType::QuestsCanvas);
    // A hidden screen is left alone, since it rebuilds when opened and switching it on here would
    // open it unasked.
    if (it != screens.allScreens.end() && it->second && it->second->activeSelf()) {
        it->second->SetActive(false);
        it->second->SetActive(true);
    }
}

// In a GeoPosition x is the latitude and y the longitude. GeoOf returns them in the same order,
// and swapping them in either one would misplace every city.
Vec3 TarvoGameManager::WorldPointOf(GeoPosition where) const {
    return support_.GetWorldPointFromLatLong(where.x, where.y);
}

GeoPosition TarvoGameManager::GeoOf(Vec3 world) const {
    auto [lat, lon] = support_.GetLatLongFromWorldPoint(world);
    return {lat, lon};
}

bool TarvoGameManager::TutorialFinished() const {
    return support_.HasFinishedTutorial();
}

}  // namespace lumera
