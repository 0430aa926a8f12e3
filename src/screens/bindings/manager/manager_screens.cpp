/*
 * Connects the screens and the TarvoGameManager in both directions. Calls from the screens arrive
 * at ManagerScreens, which passes them to the manager or to one of its parts, such as screens,
 * placement, battle or deployment. Calls from the manager arrive at BuiltScreens, which
 * ConnectHooks hands to the screen switch and which finds the wanted component at the time of the
 * call. The Register methods run while the screens are built and fill the switch that the open and
 * close methods use later. Own state is small: tab images, a picture fallback and a copy of scene
 * values.
 */
#include "screens/bindings/manager/manager_screens.h"

#include "engine/engine.h"
#include "engine/prefs.h"
#include "map/map_objects.h"
#include "map/tarvo_game_manager.h"
#include "screens/army/army.h"
#include "screens/cities/cities.h"
#include "screens/logs/logs.h"
#include "screens/quests/quests.h"
#include "screens/rewards/rewards.h"
#include "screens/shop/shop.h"
#include "screens/widgets/screen_kit.h"

namespace lumera {

namespace {

// Finds a registered screen and then its component of type T. The result is null when the key is
// not registered, the stored object is empty, or the object has no T, so callers test it before
// use. find() leaves the map unchanged when the key is missing.
template <class T>
T* ScreenComponent(TarvoGameManager& gm, UIScreenType key) {
    auto it = gm.screens.allScreens.find(key);
    return it == gm.screens.allScreens.end() || !it->second ? nullptr
                                                            : it->second->GetComponent<T>();
}

// The screens the manager redraws, looked up when it calls: a screen not built does nothing.
class BuiltScreens : public ScreensPort {
  public:
    // No screen pointers are cached, so a screen registered after the hooks are connected is still
    // found by the next call.
    explicit BuiltScreens(TarvoGameManager& manager) : gm_(manager) {}
    void ReloadLogs() override {
        if (auto* logs =
                ScreenComponent<AttackLogsCanvasBehaviour>(gm_, UIScreenType::AttacksLogCanvas)) {
            logs->ReloadLogs();
        }
    }
    void ClearPlacementBar() override {
        if (auto* bar = ScreenComponent<UnitsCanvasBehaviour>(gm_, UIScreenType::UnitsCanvas)) {
            bar->ClearButtons();
        }
    }
    void ReloadPlacementBar() override {
        if (auto* bar = ScreenComponent<UnitsCanvasBehaviour>(gm_, UIScreenType::UnitsCanvas)) {
            bar->ReloadButtons();
        }
    }
    void RecolourPlacementBar() override {
        if (auto* bar = ScreenComponent<UnitsCanvasBehaviour>(gm_, UIScreenType::UnitsCanvas)) {
            bar->RecolourAll();
        }
    }
    void ActualizeCityCostText() override {
        if (auto* shop = ScreenComponent<ShopBehaviour>(gm_, UIScreenType::ShopCanvas)) {
            shop->ActualizeCityCostText();
        }
    }
    void OpenVideoSpin() override {
        if (auto* rewards =
                ScreenComponent<RewardsCanvasBehaviour>(gm_, UIScreenType::PrizesCanvas)) {
            rewards->OpenSpin(false);
        }
    }

  private:
    TarvoGameManager& gm_;
};

}  // namespace

// manager must outlive this component, which keeps a reference to it. pictures becomes owned here
// and may be null; Picture() tests for that.
ManagerScreens::ManagerScreens(TarvoGameManager& manager, std::unique_ptr<IndexPictures> pictures)
    : gm_(manager), pictures_(std::move(pictures)) {}

// Ownership of the hooks object moves to the manager's screen switch. As a step apart from the
// constructor, it lets the caller build the screens first.
void ManagerScreens::ConnectHooks() {
    gm_.screens.HandScreens(std::make_unique<BuiltScreens>(gm_));
}

// --- MapServices ---

void ManagerScreens::SpawnWarningMessage(float seconds, const std::string& message) {
    gm_.SpawnWarningMessage(seconds, message);
}
void ManagerScreens::ConnectionLostUI() {
    gm_.ConnectionLostUI();
}
float ManagerScreens::BuildingSoldCashBackFactor() const {
    return gm_.BuildingSoldCashBackFactor();
}
float ManagerScreens::CityLostCashBackFactor() const {
    return gm_.CityLostCashBackFactor();
}
float ManagerScreens::BuildingsSpawnZoom() const {
    return gm_.BuildingsSpawnZoom();
}
const std::vector<float>& ManagerScreens::ViewLevelLimits() const {
    return gm_.ViewLevelLimits();
}
int ManagerScreens::PracticeBattleStep() const {
    return gm_.PracticeBattleStep();
}
bool ManagerScreens::IsUserAttacking() const {
    return gm_.battle.UserAttacking;
}
const std::string& ManagerScreens::AttackedUserId() const {
    return gm_.AttackedUserId();
}
const std::string& ManagerScreens::AttackedCityId() const {
    return gm_.AttackedCityId();
}
float ManagerScreens::CameraZ() const {
    return gm_.CameraZ();
}
Transform* ManagerScreens::WorldMapTransform() const {
    return gm_.WorldMapTransform();
}
int ManagerScreens::TownHallLevel(const std::string& id) const {
    return gm_.TownHallLevel(id);
}
std::vector<int> ManagerScreens::ScienceLabLevels(const std::string& id) const {
    return gm_.ScienceLabLevels(id);
}
bool ManagerScreens::HasFlag(const std::string& country) const {
    return gm_.HasFlag(country);
}
const InsertionMap<std::string, std::vector<std::string>>& ManagerScreens::RandomCityNames() const {
    return gm_.RandomCityNames();
}
SpritePtr ManagerScreens::CoinPicture() const {
    return gm_.CoinPicture();
}
SpritePtr ManagerScreens::ElixirPicture() const {
    return gm_.ElixirPicture();
}
bool ManagerScreens::IsPointerOverInterface(ScreenPoint point) const {
    return gm_.IsPointerOverInterface(point);
}
AudioClipPtr ManagerScreens::FindAudio(const std::string& key) const {
    return gm_.FindAudio(key);
}
AudioSource* ManagerScreens::EffectsSource() const {
    return gm_.EffectsSource();
}
AudioSource* ManagerScreens::MusicSource() const {
    return gm_.MusicSource();
}
void ManagerScreens::SetQuestMarkerShown(bool shown) {
    gm_.SetQuestMarkerShown(shown);
}
// Redraws the quests panel only when it exists and is active in the hierarchy, parents included. A
// hidden panel is left alone, so this call does not refresh it for a later opening.
void ManagerScreens::ReloadQUestsPanel() {
    if (auto* quests = ScreenComponent<QuestsCanvasBehaviour>(gm_, UIScreenType::QuestsCanvas)) {
        if (quests->gameObject()->activeInHierarchy()) {
            quests->ReloadQUestsPanel();
        }
    }
}

// --- ScreenManager ---

bool ManagerScreens::gameStarted() const {
    return gm_.gameStarted;
}

// Copies the scene values the screens use into values_ and returns a reference to that member. The
// copy is renewed on each call, so a reference kept from an earlier call shows the new values too.
// A field added to ScreenValues needs its own line here to be filled.
const ScreenValues& ManagerScreens::screenValues() const {
    const MapSceneValues& v = gm_.values();
    values_.BuildingSoldCashBack = v.BuildingSoldCashBack;
    values_.tutorialForCityAttack = v.tutorialForCityAttack;
    values_.tutorialForGoldProduction = v.tutorialForGoldProduction;
    values_.tutorialForElixirProduction = v.tutorialForElixirProduction;
    values_.tutorialForUnitProduction = v.tutorialForUnitProduction;
    values_.tutorialForTownHallUpgrade = v.tutorialForTownHallUpgrade;
    values_.tutorialFOrGoldMineUpgrade = v.tutorialFOrGoldMineUpgrade;
    values_.RouletteVideoPrizeModifier = v.RouletteVideoPrizeModifier;
    values_.RouletteWheelVideoPrizeOdds = v.RouletteWheelVideoPrizeOdds;
    values_.MaxLenghtForNicknames = v.MaxLenghtForNicknames;
    return values_;
}

void ManagerScreens::RegisterScreen(UIScreenType key, GameObject* screen) {
    gm_.screens.AddScreen(key, screen);
}
void ManagerScreens::RegisterShopPanel(UIShopPanels key, GameObject* panel) {
    gm_.screens.AddShopPanel(key, panel);
}
void ManagerScreens::RegisterSettingsPanel(UISettingsPanels key, GameObject* panel) {
    gm_.screens.AddSettingsPanel(key, panel);
}
void ManagerScreens::RegisterSpecsPanel(UISpecsPanels key, GameObject* panel) {
    gm_.screens.AddSpecsPanel(key, panel);
}

// These screens have a named slot each in the switch instead of a key in a map. A second call with
// the same key replaces the pointer. With no default case, a compiler can warn when a new Single
// value is not handled.
void ManagerScreens::RegisterSingle(Single key, GameObject* screen) {
    ScreenSwitch& s = gm_.screens;
    switch (key) {
        case Single::UnitCard:
            s.UnitSpecsCanvasScreen = screen;
            break;
        case Single::BuildingCard:
            s.BuildingDetailsCanvasScreen = screen;
            break;
        case Single::Wheel:
            s.WheelPrizeScreen = screen;
            break;
        case Single::LogIn:
            s.LogInScreen = screen;
            break;
        case Single::Register:
            s.RegisterScreen = screen;
            break;
        case Single::WaitingForServer:
            s.waitingForServerScreen = screen;
            break;
        case Single::ConnectionLost:
            s.ConnectionLostScreen = screen;
            break;
        case Single::AnotherLogin:
            s.AnotherLoginScreen = screen;
            break;
    }
}

// Order matters: an image's position must equal the numeric value of its panel, since
// OpenShopPanel and OpenSettingsPanel cast the enum to an index. A new call replaces the whole
// list.
void ManagerScreens::RegisterTabImages(bool shop, std::vector<ui::Image*> images) {
    (shop ? shopTabs_ : settingsTabs_) = std::move(images);
}

void ManagerScreens::OpenPanel(UIScreenType screen) {
    gm_.screens.OpenPanel(screen);
}
void ManagerScreens::CloseALlPanels() {
    gm_.screens.CloseALlPanels();
}
// A panel with enum value 2 is passed as index 2, which is the third image in shopTabs_.
void ManagerScreens::OpenShopPanel(UIShopPanels panel) {
    screens::HighlightTab(shopTabs_, static_cast<std::size_t>(panel));
    gm_.screens.OpenShopPanel(panel);
}
void ManagerScreens::OpenSettingsPanel(UISettingsPanels panel) {
    screens::HighlightTab(settingsTabs_, static_cast<std::size_t>(panel));
    gm_.screens.OpenSettingsPanel(panel);
}

// The card reloads in OnEnable, so thisUnit is set before the switch is asked to show it. The
// other way round, the reload would run with the previous unit, or with ASoldier the first time.
// On closing, the card's type is left as it was.
void ManagerScreens::OpenCloseUnitDetailsScreen(bool shown, const std::string& unitType) {
    if (shown && gm_.screens.UnitSpecsCanvasScreen) {
        if (auto* card =
                gm_.screens.UnitSpecsCanvasScreen->GetComponent<UnitDetailsCanvasBehaviour>()) {
            card->thisUnit = unitType;
        }
    }
    gm_.screens.OpenCloseUnitDetailsScreen(shown, unitType);
}

// Same order as for the unit card, because this one also reloads in OnEnable. Until a type is
// chosen it holds kTownHallType.
void ManagerScreens::OpenCloseBuildingDetailsScreen(bool shown, const std::string& buildingType) {
    if (shown && gm_.screens.BuildingDetailsCanvasScreen) {
        if (auto* card = gm_.screens.BuildingDetailsCanvasScreen
                             ->GetComponent<BuildingDetailsCanvasBehaviour>()) {
            card->thisBuilding = buildingType;
        }
    }
    gm_.screens.OpenCloseBuildingDetailsScreen(shown, buildingType);
}

void ManagerScreens::OpenCloseLoginScreen(bool shown) {
    gm_.screens.OpenCloseLoginScreen(shown);
}
void ManagerScreens::OpenCloseRegisterScreen(bool shown) {
    gm_.screens.OpenCloseRegisterScreen(shown);
}
void ManagerScreens::OpenCLosePrizeWheel(bool shown) {
    gm_.screens.OpenCLosePrizeWheel(shown);
}
void ManagerScreens::TurnOffPrizeReward() {
    gm_.screens.TurnOffPrizeReward();
}
void ManagerScreens::SendConfirmationScreen(bool shown, const std::string& text, Action action,
                                            bool closeButtonState) {
    gm_.screens.SendConfirmationScreen(shown, text, std::move(action), closeButtonState);
}

BuildingPtr ManagerScreens::SelectedBuilding() const {
    return gm_.placement.SelectedBuilding;
}
// Looks only in level0CacheSpawnedCities, so a city that exists but is not in that cache gives
// null.
CityPtr ManagerScreens::NearbyCity(const std::string& cityId) const {
    auto& cities = gm_.zoomBands.level0CacheSpawnedCities;
    auto it = cities.find(cityId);
    return it == cities.end() ? nullptr : it->second;
}
CityPtr ManagerScreens::PracticeCity() const {
    return gm_.tutorial() ? gm_.tutorial()->PracticeCity() : nullptr;
}
void ManagerScreens::MoveCamToCity(const CityData& city, bool autofocus) {
    gm_.placement.MoveCamToCity(city, autofocus);
}
// The cost is stored first so that the request already finds it; reversed, the request could still
// see the cost of an earlier attack.
void ManagerScreens::RequestAttackOnCity(const CityPtr& city, int cost) {
    gm_.battle.currentAttackCost = cost;
    gm_.battle.RequestAttackOnCity(city);
}
void ManagerScreens::SelecteABuidlingForSpawn(const std::string& type) {
    gm_.placement.SelecteABuidlingForSpawn(type);
}
void ManagerScreens::SelectUnitForSpawn(const std::string& type) {
    gm_.deployment.SelectUnitForSpawn(type);
}
void ManagerScreens::ReloadUnitPlacementButtons() {
    gm_.placement.ReloadUnitPlacementButtons();
}
const std::string& ManagerScreens::SelectedButtonStringForBUildingSpawn() const {
    return gm_.placement.SelectedButtonStringForBUildingSpawn;
}
const std::string& ManagerScreens::SelectedUnitButtonForAttackUnitSpawn() const {
    return gm_.deployment.SelectedUnitButtonForAttackUnitSpawn;
}

// Returns true only when the city has no labs left after the removal, and then drops the city's
// entry too, so no empty one stays behind. With two labs, removing the first returns false and
// removing the second returns true. An unknown city returns false.
bool ManagerScreens::RemoveScienceLab(const std::string& cityId, const std::string& labId) {
    auto& labs = gm_.spawning.UserScienceLabs;
    auto it = labs.find(cityId);
    if (it == labs.end()) {
        return false;
    }
    it->second.erase(labId);
    if (it->second.empty()) {
        labs.erase(cityId);
        return true;
    }
    return false;
}

void ManagerScreens::AfterSaveAttackLogEntryCall(bool result) {
    gm_.battle.AfterSaveAttackLogEntryCall(result);
}

// Hands each label its own current city name back, so the name stays while the nickname is
// replaced. Empty label pointers and objects without the text component are skipped.
void ManagerScreens::RefreshCityLabels(const std::string& nickname) {
    for (auto& [id, label] : gm_.spawning.UserSpawnedCityTexts) {
        if (!label) {
            continue;
        }
        if (auto* text = label->GetComponent<CityInfoTextsBehaviour>()) {
            text->SetCityTextInfo(text->currentCityName, nickname, true, false);
        }
    }
}

bool ManagerScreens::showCacheTiles() const {
    return gm_.tiles.showCacheTiles;
}
// Turning the tiles off cleans the cached ones first and then clears the flag; turning them on
// only sets the flag.
void ManagerScreens::SetShowCacheTiles(bool shown) {
    if (!shown) {
        gm_.tiles.CleanAllCacheTiles();
    }
    gm_.tiles.showCacheTiles = shown;
}
// Gives 0 when there is no audio source, so callers need no null test.
float ManagerScreens::MusicVolume() const {
    return gm_.musicAudio ? gm_.musicAudio->volume : 0.0f;
}
float ManagerScreens::EffectsVolume() const {
    return gm_.mainAudio ? gm_.mainAudio->volume : 0.0f;
}
void ManagerScreens::setMainMusicVolume(float) {
    gm_.setMainMusicVolume();
}
void ManagerScreens::setSFXvolume(float) {
    gm_.setSFXvolume();
}
// TileCache is stored as an int, where 0 stays 0 and another value, such as 0.5, becomes 1. Other
// keys are stored as floats, so code that reads a preference must ask for the matching type.
// Save() runs after each change.
void ManagerScreens::StorePreference(const std::string& key, float value) {
    if (key == "TileCache") {
        engine().prefs().SetInt(key, value != 0 ? 1 : 0);
    } else {
        engine().prefs().SetFloat(key, value);
    }
    engine().prefs().Save();
}

// Tries the scene's own picture references first and then the fallback in pictures_. The fallback
// is used when the registry or key is missing, the index is out of range, or the load gives no
// sprite. The result can still be null.
SpritePtr ManagerScreens::Picture(const std::string& registry, const std::string& key,
                                  int index) const {
    const auto& pictures = gm_.scene_data().pictures;
    auto r = pictures.find(registry);
    if (r != pictures.end()) {
        auto k = r->second.find(key);
        // index is tested for below zero before the cast to size_t, where -1 would become a huge
        // number. With three pictures, 0 to 2 pass and 3 goes on to the fallback.
        if (k != r->second.end() && index >= 0 && index < static_cast<int>(k->second.size())) {
            // The map keeps references; a picture is loaded (and shared) when a screen shows it.
            if (SpritePtr sprite =
                    engine().assets().LoadSpriteNow(k->second[static_cast<std::size_t>(index)])) {
                return sprite;
            }
        }
    }
    return pictures_ ? pictures_->Get(registry, key, index) : nullptr;
}

// A country without an entry gives null, and find() avoids adding an empty one.
SpritePtr ManagerScreens::Flag(const std::string& country) const {
    auto it = gm_.WorldFlags.find(country);
    return it == gm_.WorldFlags.end() ? nullptr : it->second;
}

std::vector<std::string> ManagerScreens::Countries() const {
    // From the scene's data, which the manager copies only when it starts: the settings ask for
    // the list when they are built, before that.
    std::vector<std::string> countries;
    // Only the keys are wanted; the city names under them are ignored. The list is built anew on
    // each call.
    for (const auto& [name, names] : gm_.scene_data().RandomCitiesNames) {
        countries.push_back(name);
    }
    return countries;
}

}  // namespace lumera
