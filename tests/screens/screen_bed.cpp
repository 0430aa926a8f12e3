/*
 * Backs screen tests with an in-memory player store, a scene manager and an engine that draws
 * offscreen. A test fills the store, builds screens through the bed, then taps controls; the
 * screens call back into the two fakes, which change their maps at once and append a line of text
 * to calls or events that the test can check. A few store changes are queued instead and take
 * effect after the engine step, when Frames runs the deferred list. The engine has to go before
 * the store, because live screens still use it.
 */
#include "screen_bed.h"

#include <SDL.h>

#include <algorithm>

#include "engine/ui/controls.h"
#include "engine/ui/ui_system.h"
#include "platform/sdl_render_device.h"
#include "platform/touch_feeder.h"
#include "screens/army/army.h"
#include "screens/cities/cities.h"
#include "screens/game_screens.h"
#include "screens/logs/logs.h"
#include "screens/widgets/screen_kit.h"

namespace lumera::testing {

// --- Player ---

bool FakePlayer::Called(const std::string& name) const {
    // Matches by prefix, since many records carry arguments after the name: "PurchaseShield" finds
    // "PurchaseShield 1DayShield". For the same reason "FinishCityProduction" is also found when
    // only "FinishCityProductionWithGems" was recorded.
    return std::any_of(calls.begin(), calls.end(),
                       [&](const std::string& c) { return c.rfind(name, 0) == 0; });
}

// Reads the research timers rather than the flags on the cities, so a test that sets
// UnitUpgradeActive by hand must also add a timer for the city to be listed.
std::vector<std::string> FakePlayer::ResearchingCityIds() const {
    std::vector<std::string> ids;
    for (const auto& [id, t] : research) {
        ids.push_back(id);
    }
    return ids;
}

std::vector<std::pair<std::string, int>> FakePlayer::HeldQuests() const {
    std::vector<std::pair<std::string, int>> held;
    for (const auto& [k, q] : quests) {
        held.emplace_back(k, q.questProgress);
    }
    return held;
}

// The four numbers are changes, not totals, so a purchase passes negative ones: 100000 cash with
// gold of -2500 leaves 97500. Nothing is clamped, and a balance can go below zero. The record
// holds the name alone, so tests check amounts through the balances.
void FakePlayer::ModifyUserResources(double gold, double oilAmount, int gemAmount, double worth,
                                     BoolCallback callback) {
    calls.push_back("ModifyUserResources");
    cash += gold;
    oil += oilAmount;
    gems += gemAmount;
    netWorth += worth;
    if (callback) {
        callback(true);
    }
}

void FakePlayer::AddReduceUnit(const std::string& type, int amount, BoolCallback callback) {
    calls.push_back("AddReduceUnit " + type + " " + std::to_string(amount));
    // Indexing creates an empty slot for an unknown type, which the next lines fill with a level 1
    // record, so even a reduction of a type never held leaves an entry behind.
    auto& u = units[type];
    if (!u) {
        u = std::make_shared<UnitData>();
        u->UnitType = type;
        u->UnitLevel = 1;
    }
    // The amount stops at zero: 3 units with a change of -5 give 0, not -2.
    u->UnitAmount = std::max(0, u->UnitAmount + amount);
    if (callback) {
        callback(true);
    }
}

void FakePlayer::IncreaseSmallQuestPRogress(const std::string& key, int amount, BoolCallback cb) {
    // Without this check the indexing below would create a quest the player does not hold.
    if (quests.contains(key)) {
        quests[key].questProgress += amount;
    }
    if (cb) {
        cb(true);
    }
}

// Only records the claim; the quest stays in the map and no experience is added, so the list
// changes only once AssignNewQuest runs.
void FakePlayer::ClaimQuestSmallRewardExp(const std::string& key, BoolCallback cb) {
    calls.push_back("ClaimQuestSmallRewardExp " + key);
    if (cb) {
        cb(true);
    }
}

void FakePlayer::PurchaseCity(CityPtr city, BoolCallback callback) {
    calls.push_back("PurchaseCity");
    // The city joins the map after the current engine step, so a caller looping over cities is not
    // disturbed. The callback below therefore runs before the city can be found there. The lambda
    // holds its own CityPtr, which keeps the record alive until then.
    deferred.push_back([this, city] { cities[city->uniqueCityID] = city; });
    if (callback) {
        callback(true);
    }
}

void FakePlayer::AssignNewMainQuestReward(BoolCallback cb) {
    // Only the progress goes back to zero. The reward name stays as the test set it, and no call
    // is recorded.
    questProgress = 0;
    if (cb) {
        cb(true);
    }
}

void FakePlayer::PurchaseBuilding(BuildingPtr building, BoolCallback callback) {
    calls.push_back("PurchaseBuilding " + building->BuildingType);
    // Deferred like a city purchase: the callback sees success while the purchased list is still
    // the old one. Only that list is filled here; the building is not added to any city.
    deferred.push_back([this, building] { purchased[building->BuildingType].push_back(building); });
    callback(true);
}

// Takes both pointers by value, so the building outlives its removal from the city's list even
// when that list held the last other reference. A null city skips the list and still drops the
// upgrade timer.
void FakePlayer::RemoveBuilding(BuildingPtr building, CityPtr city, BoolCallback callback) {
    calls.push_back("RemoveBuilding " + building->uniqueBuildingID);
    if (city) {
        // Compares ids rather than pointers, so a separate copy of the record removes the stored
        // one too.
        std::erase_if(city->ContainedBuildings, [&](const BuildingPtr& b) {
            return b->uniqueBuildingID == building->uniqueBuildingID;
        });
    }
    upgrading.erase(building->uniqueBuildingID);
    callback(true);
}

// Sets the flag on the record and the timer together, because screens can read either. The level
// stays the same until FinishUpgradeWithGems raises it.
void FakePlayer::StartUpgradingBuilding(BuildingPtr building, BoolCallback callback) {
    calls.push_back("StartUpgradingBuilding " + building->uniqueBuildingID);
    building->BuildingUpgrading = true;
    upgrading[building->uniqueBuildingID] = {600, 600};
    callback(true);
}

// Undoes what StartUpgradingBuilding set and raises the level by one, so a level 3 building
// becomes level 4. Gems are not taken here; a cost shows up only through ModifyUserResources.
void FakePlayer::FinishUpgradeWithGems(BuildingPtr building, BoolCallback callback) {
    calls.push_back("FinishUpgradeWithGems " + building->uniqueBuildingID);
    building->BuildingUpgrading = false;
    ++building->BuildingLevel;
    upgrading.erase(building->uniqueBuildingID);
    callback(true);
}

// Any type other than "1DayShield" counts as a week shield, here and in ActivateShield, so the two
// keep the same stock in step.
void FakePlayer::PurchaseShield(const std::string& type, BoolCallback callback) {
    calls.push_back("PurchaseShield " + type);
    (type == "1DayShield" ? dayShields : weekShields) += 1;
    callback(true);
}

// Takes one shield from stock without checking that there is one, so the caller must check first.
// The timer is 86400 for both types.
void FakePlayer::ActivateShield(CityPtr city, const std::string& type, BoolCallback callback) {
    calls.push_back("ActivateShield " + type);
    (type == "1DayShield" ? dayShields : weekShields) -= 1;
    city->ShieldActive = true;
    shields[city->uniqueCityID] = {86400, 86400};
    callback(true);
}

void FakePlayer::SwitchCityName(CityPtr city, const std::string& name, BoolCallback callback) {
    calls.push_back("SwitchCityName " + name);
    city->CityName = name;
    callback(true);
}

// Writes the city's fields and the timer from the same seconds, so both agree. A production
// already running for the city is replaced, as the map holds one entry per city.
void FakePlayer::SetCityProduction(CityPtr city, const std::string& type, float seconds,
                                   float amount, BoolCallback callback) {
    calls.push_back("SetCityProduction " + type);
    city->CurrentProduction = type;
    city->ProductionAcitve = true;
    city->ProductionSpeed = seconds;
    city->ProductionAmount = amount;
    productions[city->uniqueCityID] = {seconds, seconds};
    callback(true);
}

// Clears the active flag and the timer but leaves CurrentProduction, speed and amount on the city.
// No goods are credited here.
void FakePlayer::FinishCityProduction(CityPtr city, BoolCallback callback) {
    calls.push_back("FinishCityProduction");
    city->ProductionAcitve = false;
    productions.erase(city->uniqueCityID);
    callback(true);
}

void FakePlayer::FinishCityProductionWithGems(CityPtr city, BoolCallback callback) {
    calls.push_back("FinishCityProductionWithGems");
    // Only the first number of the timer drops to zero; the entry and the active flag stay, as for
    // a production that has run out but is not yet collected. FinishCityProduction is what removes
    // them. Indexing would add an entry for a city that had none.
    productions[city->uniqueCityID].first = 0;
    callback(true);
}

// Leaves the same state as FinishCityProduction, so a test can tell the two apart only by the
// recorded call.
void FakePlayer::CancelCityProduction(CityPtr city, BoolCallback callback) {
    calls.push_back("CancelCityProduction");
    city->ProductionAcitve = false;
    productions.erase(city->uniqueCityID);
    callback(true);
}

// Research is keyed by city, so each city has at most one running; a second call replaces the type
// and the timer.
void FakePlayer::SetUnitsUpgrade(CityPtr city, const std::string& type, float seconds,
                                 BoolCallback callback) {
    calls.push_back("SetUnitsUpgrade " + type);
    city->UnitUpgradeActive = true;
    city->CurrentIdUnitUpgrade = type;
    city->CurrentUnitUpgradeSpeed = seconds;
    research[city->uniqueCityID] = {seconds, seconds};
    callback(true);
}

void FakePlayer::CancelUnitsUpgrade(CityPtr city, BoolCallback callback) {
    calls.push_back("CancelUnitsUpgrade");
    city->UnitUpgradeActive = false;
    research.erase(city->uniqueCityID);
    callback(true);
}

// Ends the research exactly as a cancel does and raises no unit level; the recorded name is the
// only difference.
void FakePlayer::FinishUnitUpgradeWithGems(CityPtr city, BoolCallback callback) {
    calls.push_back("FinishUnitUpgradeWithGems");
    city->UnitUpgradeActive = false;
    research.erase(city->uniqueCityID);
    callback(true);
}

void FakePlayer::AssignNewQuest(const std::string& last, const std::string& next,
                                BoolCallback callback) {
    calls.push_back("AssignNewQuest " + last + " " + next);
    // The swap waits until the step is over, so the callback still finds the old quest in the map.
    // The keys are captured by value, since the caller's strings may not live that long. The new
    // quest starts with default details.
    deferred.push_back([this, last, next] {
        quests.erase(last);
        quests[next] = {};
    });
    callback(true);
}

// Restarts the wait at 86400 seconds, which DailyPrizeSeconds then returns.
void FakePlayer::ClaimDailyPrizeReward() {
    calls.push_back("ClaimDailyPrizeReward");
    dailyPrize = 86400;
}

// Answers before returning, as the two ranking requests below also do, so a screen must be ready
// for its callback during the call itself.
void FakePlayer::RequestRankingPercentile(RankPercentileCallback callback) {
    calls.push_back("RequestRankingPercentile");
    callback(true, position, totalPlayers);
}

void FakePlayer::RequestUserRanking(RankingCallback callback) {
    calls.push_back("RequestUserRanking");
    callback(true, rankingRows, 0);
}

// Hands back the same rows whatever the page, and echoes the page number; the record shows which
// page was asked for.
void FakePlayer::RequestWorldRanking(int page, RankingCallback callback) {
    calls.push_back("RequestWorldRanking " + std::to_string(page));
    callback(true, rankingRows, page);
}

void FakePlayer::DeleteUserAttackLog(const std::string& id, BoolCallback callback) {
    calls.push_back("DeleteUserAttackLog " + id);
    logs.erase(id);
    callback(true);
}

// The nicknameFree switch decides the result. When it is false the old nickname stays and the
// callback receives false, which lets a test reach the taken-name path.
void FakePlayer::CheckAndSaveUserNickName(const std::string& name, BoolCallback callback) {
    calls.push_back("CheckAndSaveUserNickName " + name);
    if (nicknameFree) {
        nickname = name;
    }
    callback(nicknameFree);
}

void FakePlayer::SwitchOwnerCountry(const std::string& name, BoolCallback callback) {
    calls.push_back("SwitchOwnerCountry " + name);
    country = name;
    callback(true);
}

void FakePlayer::SendComment(const std::string& text, BoolCallback callback) {
    calls.push_back("SendComment " + text);
    callback(commentAccepted);
}

void FakePlayer::SendRegistration(const std::string& mail, const std::string& password) {
    calls.push_back("SendRegistration " + mail + " " + password);
}

void FakePlayer::AttemptLogIn(const std::string& mail, const std::string& password,
                              BoolCallback callback) {
    calls.push_back("AttemptLogIn " + mail + " " + password);
    callback(loginAccepted);
}

// --- Manager ---

void FakeScreenManager::Confirm() {
    // A failed assertion returns from this method only, so the test goes on with a failure noted
    // and no action run.
    ASSERT_TRUE(dialogShown) << "no dialog is open";
    // Runs a copy, because the action may open or close a dialog itself, and
    // SendConfirmationScreen would then replace dialogAction while it is still running. The dialog
    // is not closed here.
    Action a = dialogAction;
    if (a) {
        a();
    }
}

// A screen that was not registered counts as hidden.
bool FakeScreenManager::Shown(UIScreenType screen) const {
    auto it = screens.find(screen);
    return it != screens.end() && it->second->activeSelf();
}

// Cities the test has not listed count as level 1.
int FakeScreenManager::TownHallLevel(const std::string& cityId) const {
    auto it = townHallLevels.find(cityId);
    return it == townHallLevels.end() ? 1 : it->second;
}

// Reports level 5 for each lab the city has, so two labs give {5, 5} and an unlisted city gives an
// empty list.
std::vector<int> FakeScreenManager::ScienceLabLevels(const std::string& cityId) const {
    auto it = labs.find(cityId);
    return it == labs.end() ? std::vector<int>{} : std::vector<int>(it->second.size(), 5);
}

// Follows Flag, which returns null for every country, so the answer is false throughout.
bool FakeScreenManager::HasFlag(const std::string& country) const {
    return static_cast<bool>(Flag(country));
}

void FakeScreenManager::RegisterScreen(UIScreenType key, GameObject* screen) {
    screens[key] = screen;
}
void FakeScreenManager::RegisterShopPanel(UIShopPanels key, GameObject* panel) {
    shopPanels[key] = panel;
}
void FakeScreenManager::RegisterSettingsPanel(UISettingsPanels key, GameObject* panel) {
    settingsPanels[key] = panel;
}
void FakeScreenManager::RegisterSingle(Single key, GameObject* screen) {
    singles[key] = screen;
}

void FakeScreenManager::OpenPanel(UIScreenType screen) {
    events.push_back("OpenPanel " + std::to_string(static_cast<int>(screen)));
    // Must be worked out before CloseALlPanels, which hides the screen and would make this false
    // each time. Only the units bar toggles; opening any other screen again leaves it shown.
    const bool toggle = screen == UIScreenType::UnitsCanvas && Shown(screen);
    CloseALlPanels();
    if (!toggle && screens.contains(screen)) {
        screens[screen]->SetActive(true);
    }
}

// Also drops both spawn selections, so opening a panel cancels a pending placement. Of the single
// screens only the unit card is hidden; a building card, login or wheel stays as it was.
void FakeScreenManager::CloseALlPanels() {
    spawnSelection.clear();
    unitSelection.clear();
    for (auto& [k, s] : screens) {
        s->SetActive(false);
    }
    for (auto& [k, p] : specsPanels) {
        p->SetActive(false);
    }
    ShowSingle(Single::UnitCard, false);
}

void FakeScreenManager::OpenShopPanel(UIShopPanels panel) {
    // The enum value doubles as the tab's position, so the images given to RegisterTabImages must
    // be in enum order.
    screens::HighlightTab(shopTabs_, static_cast<std::size_t>(panel));
    for (auto& [k, p] : shopPanels) {
        p->SetActive(k == panel);
    }
}

void FakeScreenManager::OpenSettingsPanel(UISettingsPanels panel) {
    screens::HighlightTab(settingsTabs_, static_cast<std::size_t>(panel));
    for (auto& [k, p] : settingsPanels) {
        p->SetActive(k == panel);
    }
}

// Ignores a screen that was not registered, so a test can build one screen alone and still press
// buttons that open others.
void FakeScreenManager::ShowSingle(Single key, bool shown) {
    if (singles.contains(key)) {
        singles[key]->SetActive(shown);
    }
}

void FakeScreenManager::OpenCloseUnitDetailsScreen(bool shown, const std::string& type) {
    events.push_back("UnitCard " + type);
    unitCardType = type;
    if (shown && singles.contains(Single::UnitCard)) {
        // The type is set before ShowSingle activates the card, so code that runs on activation
        // already sees the right unit. The building card follows the same order.
        singles[Single::UnitCard]->GetComponent<UnitDetailsCanvasBehaviour>()->thisUnit = type;
    }
    ShowSingle(Single::UnitCard, shown);
}

void FakeScreenManager::OpenCloseBuildingDetailsScreen(bool shown, const std::string& type) {
    events.push_back("BuildingCard " + type);
    buildingCardType = type;
    if (shown && singles.contains(Single::BuildingCard)) {
        singles[Single::BuildingCard]
            ->GetComponent<BuildingDetailsCanvasBehaviour>()
            ->thisBuilding = type;
    }
    ShowSingle(Single::BuildingCard, shown);
}

// Closing drops the action but keeps the last text, so a test can still read what was asked.
void FakeScreenManager::SendConfirmationScreen(bool shown, const std::string& text, Action action,
                                               bool closeButton) {
    dialogShown = shown;
    if (shown) {
        dialogText = text;
        dialogAction = std::move(action);
        dialogCloseButton = closeButton;
    } else {
        dialogAction = nullptr;
    }
}

CityPtr FakeScreenManager::NearbyCity(const std::string& id) const {
    auto it = nearby.find(id);
    return it == nearby.end() ? nullptr : it->second;
}

void FakeScreenManager::MoveCamToCity(const CityData& city, bool) {
    events.push_back("MoveCamToCity " + std::to_string(city.CityCoordinates.x) + " " +
                     std::to_string(city.CityCoordinates.y));
}

namespace {
// Repaints the units bar if it is registered; tests without that screen pass through untouched.
void Recolour(std::map<UIScreenType, GameObject*>& screens) {
    if (screens.contains(UIScreenType::UnitsCanvas)) {
        screens[UIScreenType::UnitsCanvas]->GetComponent<UnitsCanvasBehaviour>()->RecolourAll();
    }
}
}  // namespace

void FakeScreenManager::SelecteABuidlingForSpawn(const std::string& type) {
    // Selecting "A" twice gives "A" and then an empty selection, while "A" then "B" leaves "B".
    // The selection changes before the repaint, which needs the new value.
    spawnSelection = spawnSelection == type ? std::string() : type;
    Recolour(screens);
}

void FakeScreenManager::SelectUnitForSpawn(const std::string& type) {
    unitSelection = unitSelection == type ? std::string() : type;
    Recolour(screens);
}

void FakeScreenManager::AfterSaveAttackLogEntryCall(bool result) {
    events.push_back(std::string("AfterSaveAttackLogEntryCall ") + (result ? "true" : "false"));
    // The log list reloads only after a successful save, and only if that screen exists; the event
    // is recorded either way.
    if (result && screens.contains(UIScreenType::AttacksLogCanvas)) {
        screens[UIScreenType::AttacksLogCanvas]
            ->GetComponent<AttackLogsCanvasBehaviour>()
            ->ReloadLogs();
    }
}

void FakeScreenManager::RequestAttackOnCity(const CityPtr& city, int cost) {
    events.push_back("RequestAttackOnCity " + city->uniqueCityID + " " + std::to_string(cost));
}

// True only when this call takes the city's last lab. With labs "a" and "b", removing "a" returns
// false and removing "b" returns true. An unknown city returns false.
bool FakeScreenManager::RemoveScienceLab(const std::string& cityId, const std::string& labId) {
    auto it = labs.find(cityId);
    if (it == labs.end()) {
        return false;
    }
    std::erase(it->second, labId);
    if (it->second.empty()) {
        // Erasing the empty entry makes a repeated call take the unknown-city path above, so true
        // is reported once.
        labs.erase(it);
        return true;
    }
    return false;
}

SpritePtr FakeScreenManager::Picture(const std::string& registry, const std::string& key,
                                     int index) const {
    return pictures_.Get(registry, key, index);
}

SpritePtr FakeScreenManager::Flag(const std::string&) const {
    return nullptr;
}

// --- Bed ---

ScreenBed::ScreenBed(int width, int height) {
    SDL_Init(SDL_INIT_VIDEO);
    std::string error;
    auto device = SdlRenderDevice::Offscreen(width, height, error);
    // Only notes the failure, since a fatal assertion cannot be used in a constructor; the set-up
    // carries on.
    EXPECT_TRUE(device) << error;
    EngineServices services;
    services.render = std::move(device);
    services.assetRoot = LUMERA_SOURCE_DIR "/assets";
    engine = std::make_unique<Engine>(std::move(services));
    // Steps then run without painting, and Shot draws when a picture is wanted.
    engine->SetAutoDraw(false);
    engine->InstallUi(std::make_unique<ui::UiSystem>(*engine));
    // An empty scene is enough, as the tests build their own screens into it. It must be loaded
    // before CreateObject is called on engine->scene() below.
    engine->RegisterScene(0, [](Scene&) {});
    engine->LoadScene(0);
    // Has to exist before the manager, which keeps a reference to it.
    pictures = std::make_unique<IndexPictures>(engine->assets());
    GameObject* persistent = engine->scene()->CreateObject("Persistent");
    support = persistent->AddComponent<SupportFunctions>();
    manager = persistent->AddComponent<FakeScreenManager>(*pictures);
    support->BindPlayer(&player, nullptr);
    support->BindMap(manager);
}

ScreenBed::~ScreenBed() {
    // The screens reach the store until their objects go.
    engine.reset();
}

void ScreenBed::BuildAllScreens() {
    screens::BuildGameScreens(*engine->scene(), context());
}

void ScreenBed::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine->Step();
        // Queued store changes land after each step, so the screens first see them in the
        // following step.
        player.RunDeferred();
    }
}

void ScreenBed::Seconds(double seconds) {
    // Counts 60 frames to a second and cuts off the fraction: 1.5 gives 90 frames, 0.01 gives
    // none.
    Frames(static_cast<int>(seconds * 60));
}

// Each frame of the tap goes through Frames, so store changes queued by the button have landed
// when this returns.
bool ScreenBed::Tap(const std::string& name, GameObject* within) {
    return TapControl(*engine, name, within, [this] { Frames(1); });
}

bool TapControl(Engine& engine, const std::string& name, GameObject* within,
                const std::function<void()>& frame) {
    // Brings the rectangles up to date first, since a screen may have been built or shown since
    // the last frame.
    engine.ui().UpdateLayout();
    for (const ui::ControlInfo& c : engine.ui().ReachableControls()) {
        if (c.name != name && c.text != name) {
            continue;
        }
        if (within != nullptr) {
            bool inside = false;
            // Walks from the control up through its parents; the control itself counts as inside
            // when it is the given object.
            for (Transform* t = &c.object->transform(); t != nullptr; t = t->parent()) {
                inside = inside || t->gameObject() == within;
            }
            if (!inside) {
                continue;
            }
        }
        // The first match decides: a disabled one ends the search, even if another of the same
        // name follows.
        if (!c.enabled) {
            return false;
        }
        TouchFeeder feeder;
        // The centre is fixed before any frame runs, so press and release hit the same point even
        // if the layout moves in between.
        const ScreenPoint at{c.rect.x + c.rect.w / 2, c.rect.y + c.rect.h / 2};
        feeder.Down(1, at);
        feeder.ApplyFrame(engine.input());
        // Press and release fall in separate frames, so the interface sees the finger held before
        // it lifts. One more frame follows with no new touch.
        frame();
        feeder.Up(1, at);
        feeder.ApplyFrame(engine.input());
        frame();
        feeder.ApplyFrame(engine.input());
        frame();
        return true;
    }
    return false;
}

void ScreenBed::Shot(const std::string& path) {
    engine->RequestRedraw();
    // Needed because automatic drawing is off; without it the picture would not show the current
    // state.
    engine->Draw();
    EXPECT_TRUE(engine->render().SavePng(path)) << path;
}

// The owner matches the id FakePlayer starts with, so the city is the player's own; a test wanting
// a rival's city must change OwnerUniqueID. The record is not added to any map.
CityPtr MakeCity(const std::string& id, const std::string& name, const std::string& country) {
    auto c = std::make_shared<CityData>();
    c->uniqueCityID = id;
    c->CityName = name;
    c->CityCountry = country;
    c->OwnerUniqueID = "device-1";
    c->CurrentProduction = "none";
    c->ElementActive = true;
    c->CityLevel = 1;
    return c;
}

// Links both ways: the building stores the city's id, and the city's list shares the same record,
// so later changes to the returned pointer show in the city.
BuildingPtr MakeBuilding(const CityPtr& city, const std::string& id, const std::string& type,
                         int level) {
    auto b = std::make_shared<BuildingData>();
    b->uniqueBuildingID = id;
    b->BuildingType = type;
    b->ParentCityUniqueID = city->uniqueCityID;
    b->BuildingLevel = level;
    b->ElementActive = true;
    city->ContainedBuildings.push_back(b);
    return b;
}

}  // namespace lumera::testing
