/*
 * Declares the pieces a screen test works with: FakePlayer answers the screens' questions about
 * the player, FakeScreenManager answers those about the scene and the open panels, and ScreenBed
 * owns or creates both and hands them out through context(). Their fields are public so that a
 * test can set up a case directly and read the outcome afterwards. The screens use the same
 * objects through the overridden interfaces, so a value changed by the test is what the next call
 * returns.
 */
#pragma once
// A stand-in for the player's state store and the main-scene manager that keeps what the screens
// change in memory, as the service would, with an offscreen engine to build and draw the screens
// in. A confirmation dialog holds its action until the test confirms it.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "rules/support_functions.h"
#include "screens/screen_ports.h"
#include "screens/widgets/index_pictures.h"

#include "../state/fake_player_view.h"

namespace lumera::testing {

// Most changing calls take effect at once and answer their callback before returning, with success
// unless one of the three switches says otherwise. State such as cash, cities, units and the calls
// list comes from the base class.
class FakePlayer : public FakePlayerView<ScreenPlayer> {
  public:
    // What the store holds, besides the state every fake holds (filled in below).
    std::string questReward = "GemsReward";
    // Plain values that the getters return as they are; nothing in this class counts them down, so
    // a test moves time by writing them.
    int battery = 6, batteryRefill = 1800, dailyPrize = 90;
    InsertionMap<std::string, ActiveQuestDetails> quests;
    // Timers keyed by building id for upgrades and by city id for the other three. Starting one
    // stores the same seconds in both halves, as in {600, 600}; FinishCityProductionWithGems later
    // sets the first half to zero.
    ScreenTimers upgrading, productions, research, shields;
    // Returned for the player's own ranking and for every world page alike.
    std::vector<RankingItemSpecs> rankingRows;
    int totalPlayers = 1000, position = 250;
    // Set one to false to make the matching request report failure through its callback.
    bool nicknameFree = true, commentAccepted = true, loginAccepted = true;

    // Assigns in the body because these fields belong to the base class and cannot stand in this
    // class's initializer list. The balances are large enough that a test about lacking funds
    // should lower them itself.
    FakePlayer() {
        id = "device-1";
        country = "Spain";
        cash = 100000;
        oil = 100000;
        netWorth = 20000;
        gems = 500;
        questProgress = 40;
        dayShields = 1;
        nickname = "Commander";
    }

    bool Called(const std::string& name) const;

    // PlayerState.
    bool IsBuildingUpgrading(const std::string& id) const override {
        // Looks at the timer, not at the BuildingUpgrading flag on the record, so a test setting
        // up an upgrade by hand needs both.
        return upgrading.contains(id);
    }
    std::vector<std::string> ResearchingCityIds() const override;
    // Adds up the four timer maps: one upgrade, one production and two shields give 4. A
    // production finished with gems still counts until it is collected, because its entry stays.
    int RunningTimerCount() const override {
        return static_cast<int>(upgrading.size() + productions.size() + research.size() +
                                shields.size());
    }
    bool HoldsQuest(const std::string& key) const override { return quests.contains(key); }
    std::vector<std::pair<std::string, int>> HeldQuests() const override;
    // Reports no pending changes, so code that polls this has nothing to apply.
    std::vector<Parametros> TakePendingProductionChanges() override { return {}; }
    void ModifyUserResources(double gold, double oilAmount, int gemAmount, double worth,
                             BoolCallback callback) override;
    void AddReduceUnit(const std::string& type, int amount, BoolCallback callback) override;
    void IncreaseSmallQuestPRogress(const std::string& key, int amount,
                                    BoolCallback callback) override;
    void ClaimQuestSmallRewardExp(const std::string& key, BoolCallback callback) override;
    void PurchaseCity(CityPtr city, BoolCallback callback) override;
    void AssignNewMainQuestReward(BoolCallback callback) override;

    // PlayerView.
    void DeleteUserAttackLog(const std::string& id, BoolCallback callback) override;

    // ScreenPlayer.
    const std::string& QuestReward() const override { return questReward; }
    int BatteryCharges() const override { return battery; }
    int BatteryRefillSeconds() const override { return batteryRefill; }
    int DailyPrizeSeconds() const override { return dailyPrize; }
    // Hands out the map itself, as the four timer getters below do, so what a screen writes there
    // is seen by the test and by the other methods.
    InsertionMap<std::string, ActiveQuestDetails>& PlayerQuests() override { return quests; }
    ScreenTimers& UpgradeTimers() override { return upgrading; }
    ScreenTimers& ProductionTimers() override { return productions; }
    ScreenTimers& ResearchTimers() override { return research; }
    ScreenTimers& ShieldTimers() override { return shields; }
    void PurchaseBuilding(BuildingPtr building, BoolCallback callback) override;
    void RemoveBuilding(BuildingPtr building, CityPtr city, BoolCallback callback) override;
    void StartUpgradingBuilding(BuildingPtr building, BoolCallback callback) override;
    void FinishUpgradeWithGems(BuildingPtr building, BoolCallback callback) override;
    void PurchaseShield(const std::string& type, BoolCallback callback) override;
    void ActivateShield(CityPtr city, const std::string& type, BoolCallback callback) override;
    void SwitchCityName(CityPtr city, const std::string& name, BoolCallback callback) override;
    void SetCityProduction(CityPtr city, const std::string& type, float seconds, float amount,
                           BoolCallback callback) override;
    void FinishCityProduction(CityPtr city, BoolCallback callback) override;
    void FinishCityProductionWithGems(CityPtr city, BoolCallback callback) override;
    void CancelCityProduction(CityPtr city, BoolCallback callback) override;
    void SetUnitsUpgrade(CityPtr city, const std::string& type, float seconds,
                         BoolCallback callback) override;
    void CancelUnitsUpgrade(CityPtr city, BoolCallback callback) override;
    void FinishUnitUpgradeWithGems(CityPtr city, BoolCallback callback) override;
    void AssignNewQuest(const std::string& last, const std::string& next,
                        BoolCallback callback) override;
    void ClaimDailyPrizeReward() override;
    void RequestRankingPercentile(RankPercentileCallback callback) override;
    void RequestUserRanking(RankingCallback callback) override;
    void RequestWorldRanking(int page, RankingCallback callback) override;
    void CheckAndSaveUserNickName(const std::string& name, BoolCallback callback) override;
    void SwitchOwnerCountry(const std::string& name, BoolCallback callback) override;
    void SendComment(const std::string& text, BoolCallback callback) override;
    // Takes no callback, so a test can see the attempt only in the recorded call, which holds both
    // arguments.
    void SendRegistration(const std::string& mail, const std::string& password) override;
    void AttemptLogIn(const std::string& mail, const std::string& password,
                      BoolCallback callback) override;
    void RememberPassword(const std::string& mail) override {
        calls.push_back("RememberPassword " + mail);
    }
    void SwitchPassword(const std::string& mail) override {
        calls.push_back("SwitchPassword " + mail);
    }
    // Only recorded; the scene and the store keep their state, and a test carries on with the same
    // screens.
    void ReloadGame() override { calls.push_back("ReloadGame"); }
    void BuyGems(int n) override { calls.push_back("BuyGems " + std::to_string(n)); }
};

// It is a component as well, so it lives on a scene object and is destroyed with the engine.
// Screens register their root objects here, and the open and close calls then switch those objects
// on and off. Objects are held as plain pointers and belong to the scene.
class FakeScreenManager : public Component, public ScreenManager {
  public:
    // Keeps a reference, so the pictures must outlive this component; ScreenBed sees to that by
    // resetting the engine in its destructor.
    explicit FakeScreenManager(IndexPictures& pictures) : pictures_(pictures) {}

    // Also feeds BuildingSoldCashBackFactor and PracticeBattleStep, so changing it alters those
    // answers too.
    ScreenValues values;
    bool started = true, attacking = false, tiles = true;
    float music = 0.5f, effects = 0.8f, cameraZ = -1.3f;
    std::map<UIScreenType, GameObject*> screens;
    std::map<UIShopPanels, GameObject*> shopPanels;
    std::map<UISettingsPanels, GameObject*> settingsPanels;
    std::map<UISpecsPanels, GameObject*> specsPanels;
    // Screens that open on their own, apart from the panel groups above. An entry is present only
    // after RegisterSingle, and ShowSingle skips those that are not.
    std::map<Single, GameObject*> singles;
    // Set by the test; null until then, and nothing in this class changes it.
    BuildingPtr selected;
    // Cities that NearbyCity can find; an id not in here gives null.
    InsertionMap<std::string, CityPtr> nearby;
    CityPtr practiceCity;
    // The selections are empty when nothing is chosen. The card types keep the last type passed,
    // even from a call that closes the card.
    std::string spawnSelection, unitSelection, unitCardType, buildingCardType;
    // Levels by city id, for cities that should differ from the default of 1.
    std::map<std::string, int> townHallLevels;
    std::map<std::string, std::vector<std::string>> labs;  // city -> lab ids
    // The last value stored under each key, for tests to read; no getter here returns it.
    std::map<std::string, float> preferences;
    // The dialog.
    bool dialogShown = false, dialogCloseButton = true;
    // Outlives the dialog: closing leaves the last text here, so check dialogShown to know whether
    // it is still open.
    std::string dialogText;
    // Set while a dialog is open and cleared on close, so captured state is not kept longer than
    // needed.
    Action dialogAction;
    // Messages in the order they were raised, without the number that came with them.
    std::vector<std::string> warnings;
    std::vector<std::string> events;  // screen-switch calls, by name
    // Counts calls instead of storing a flag, so a test can tell one report from several.
    int connectionLost = 0;

    // Runs the dialog's action as its confirm button would.
    void Confirm();
    // Reads the object's own active flag, so a hidden parent does not change the answer.
    bool Shown(UIScreenType screen) const;

    // MapServices.
    void SpawnWarningMessage(float, const std::string& message) override {
        warnings.push_back(message);
    }
    void ConnectionLostUI() override { ++connectionLost; }
    float BuildingSoldCashBackFactor() const override { return values.BuildingSoldCashBack; }
    float CityLostCashBackFactor() const override { return 0.5f; }
    float BuildingsSpawnZoom() const override { return -4; }
    // Returned by reference, so the list has to be a member; the same holds for the names and the
    // id strings below.
    const std::vector<float>& ViewLevelLimits() const override { return limits_; }
    int PracticeBattleStep() const override { return values.tutorialForCityAttack; }
    bool IsUserAttacking() const override { return attacking; }
    const std::string& AttackedUserId() const override { return none_; }
    const std::string& AttackedCityId() const override { return none_; }
    float CameraZ() const override { return cameraZ; }
    // There is no map in the bed, so callers get null here and must cope with it. The audio
    // getters below return null as well.
    Transform* WorldMapTransform() const override { return nullptr; }
    int TownHallLevel(const std::string& cityId) const override;
    std::vector<int> ScienceLabLevels(const std::string& cityId) const override;
    bool HasFlag(const std::string& country) const override;
    const InsertionMap<std::string, std::vector<std::string>>& RandomCityNames() const override {
        return names_;
    }
    // Always false, so code asking this treats each touch as falling outside the interface.
    bool IsPointerOverInterface(ScreenPoint) const override { return false; }
    AudioClipPtr FindAudio(const std::string&) const override { return nullptr; }
    AudioSource* EffectsSource() const override { return nullptr; }
    AudioSource* MusicSource() const override { return nullptr; }
    void SetQuestMarkerShown(bool) override {}
    // Looks the picture up under a fixed registry and key at index 0, through the same path as
    // Picture.
    SpritePtr CoinPicture() const override { return Picture("currency", "CoinSprite", 0); }
    SpritePtr ElixirPicture() const override { return Picture("currency", "ElixirSprite", 0); }
    void ReloadQUestsPanel() override { events.push_back("ReloadQUestsPanel"); }

    // ScreenManager.
    bool gameStarted() const override { return started; }
    const ScreenValues& screenValues() const override { return values; }
    void RegisterScreen(UIScreenType key, GameObject* screen) override;
    void RegisterShopPanel(UIShopPanels key, GameObject* panel) override;
    void RegisterSettingsPanel(UISettingsPanels key, GameObject* panel) override;
    // Registering a key again replaces the earlier object. CloseALlPanels hides these panels
    // together with the screens.
    void RegisterSpecsPanel(UISpecsPanels key, GameObject* panel) override {
        specsPanels[key] = panel;
    }
    void RegisterSingle(Single key, GameObject* screen) override;
    // One call supplies the whole row of tabs and replaces the previous one. The order matters,
    // since the open calls pick the tab by the panel's enum value.
    void RegisterTabImages(bool shop, std::vector<ui::Image*> images) override {
        (shop ? shopTabs_ : settingsTabs_) = std::move(images);
    }
    void OpenPanel(UIScreenType screen) override;
    void CloseALlPanels() override;
    void OpenShopPanel(UIShopPanels panel) override;
    void OpenSettingsPanel(UISettingsPanels panel) override;
    void OpenCloseUnitDetailsScreen(bool shown, const std::string& type) override;
    void OpenCloseBuildingDetailsScreen(bool shown, const std::string& type) override;
    // This and the next two leave no event, so a test checks the registered object itself.
    void OpenCloseLoginScreen(bool shown) override { ShowSingle(Single::LogIn, shown); }
    void OpenCloseRegisterScreen(bool shown) override { ShowSingle(Single::Register, shown); }
    void OpenCLosePrizeWheel(bool shown) override { ShowSingle(Single::Wheel, shown); }
    void TurnOffPrizeReward() override { events.push_back("TurnOffPrizeReward"); }
    void SendConfirmationScreen(bool shown, const std::string& text, Action action,
                                bool closeButton) override;
    BuildingPtr SelectedBuilding() const override { return selected; }
    CityPtr NearbyCity(const std::string& id) const override;
    CityPtr PracticeCity() const override { return practiceCity; }
    void MoveCamToCity(const CityData& city, bool) override;
    void RequestAttackOnCity(const CityPtr& city, int cost) override;
    // As the map does: a second tap on the selected type clears it, and the bar is recoloured.
    void SelecteABuidlingForSpawn(const std::string& type) override;
    // Keeps its choice apart from the building one, so both can be set at once until
    // CloseALlPanels clears them.
    void SelectUnitForSpawn(const std::string& type) override;
    void ReloadUnitPlacementButtons() override { events.push_back("ReloadUnitPlacementButtons"); }
    // Refers to the live field, so a caller who keeps the reference sees it change with the next
    // tap or panel switch; copy it to compare old and new.
    const std::string& SelectedButtonStringForBUildingSpawn() const override {
        return spawnSelection;
    }
    const std::string& SelectedUnitButtonForAttackUnitSpawn() const override {
        return unitSelection;
    }
    bool RemoveScienceLab(const std::string& cityId, const std::string& labId) override;
    void AfterSaveAttackLogEntryCall(bool result) override;
    void RefreshCityLabels(const std::string& nick) override {
        events.push_back("RefreshCityLabels " + nick);
    }
    bool showCacheTiles() const override { return tiles; }
    // Writes the same field the getter and the test read, so a toggle can be checked either way.
    // The volume setters below work alike and do not limit the range.
    void SetShowCacheTiles(bool shown) override { tiles = shown; }
    float MusicVolume() const override { return music; }
    float EffectsVolume() const override { return effects; }
    void setMainMusicVolume(float v) override { music = v; }
    void setSFXvolume(float v) override { effects = v; }
    void StorePreference(const std::string& key, float value) override { preferences[key] = value; }
    SpritePtr Picture(const std::string& registry, const std::string& key,
                      int index) const override;
    // Null for each country, so screens built here must do without a flag picture.
    SpritePtr Flag(const std::string& country) const override;
    // A short fixed list that includes "Spain", the country FakePlayer starts in.
    std::vector<std::string> Countries() const override {
        return {"Spain", "France", "Japan", "Brazil", "Ukraine", "Germany"};
    }

  private:
    void ShowSingle(Single key, bool shown);
    // Not owned; the bed holds the object.
    IndexPictures& pictures_;
    std::vector<ui::Image*> shopTabs_, settingsTabs_;
    // Steps downwards, as camera heights here are negative: the default cameraZ of -1.3 and the
    // spawn zoom of -4 both lie between 0 and -8.
    std::vector<float> limits_{0, -8, -300};
    // Only Spain has names, matching the default player; a lookup for another country finds no
    // entry.
    InsertionMap<std::string, std::vector<std::string>> names_{{"Spain", {"Toledo", "Cuenca"}}};
    // Gives the attacked user and city getters something that outlives the call, since they return
    // references.
    std::string none_;
};

// An offscreen engine at a window size, with the store, the manager and the support services.
class ScreenBed {
  public:
    ScreenBed(int width, int height);
    ~ScreenBed();

    // Dereferences the manager and support pointers, so it works only once the constructor has set
    // them and while the engine lives.
    ScreenContext context() { return {player, *manager, *support}; }
    // Builds every game screen as the main scene does.
    void BuildAllScreens();
    // Runs frames, with the deferred actions after each.
    void Frames(int count = 1);
    // Turns the time into whole frames at 60 a second, so the deferred actions run after each of
    // them here as well.
    void Seconds(double seconds);
    // Taps the reachable control of that name (in the given screen, when several share it).
    bool Tap(const std::string& name, GameObject* within = nullptr);
    // Saves a screenshot.
    void Shot(const std::string& path);

    // Declared first, so by default it would be destroyed last, after the player and pictures that
    // its objects refer to. The destructor resets it by hand to turn that round; keep this if the
    // members are reordered.
    std::unique_ptr<Engine> engine;
    FakePlayer player;
    std::unique_ptr<IndexPictures> pictures;
    // Both pointers refer to components on the scene's "Persistent" object, so they are not to be
    // deleted and are no longer valid once the engine is reset.
    FakeScreenManager* manager = nullptr;
    SupportFunctions* support = nullptr;
};

// Taps the reachable control of that name or text (inside `within`, when given) as a finger
// would; false when none is reachable or it is disabled.
bool TapControl(Engine& engine, const std::string& name, GameObject* within,
                const std::function<void()>& frame);

// Sample records.
CityPtr MakeCity(const std::string& id, const std::string& name, const std::string& country);
// The city must not be null, as its id is read and the new building is added to its list.
BuildingPtr MakeBuilding(const CityPtr& city, const std::string& id, const std::string& type,
                         int level);

}  // namespace lumera::testing
