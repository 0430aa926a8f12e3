/*
 * Provides the tutorial's surroundings in tests: data that stands for the service, a player port
 * and a scene port built on it, and a fixture that drives them frame by frame. A move starts in
 * Act, which reads the fingertip and passes it to the control it hits or to the map; that changes
 * the scene at once or queues a reply. Frame steps the engine first and delivers queued replies
 * after, so a result the tutorial polls for is seen in the next frame at the earliest. The service
 * data is shared by reference and survives a restart, while the open screens are cleared.
 */
#pragma once
// A small game around the tutorial: a store and a scene that behave as the real ones do where the
// tutorial looks (screens that open and close, purchases behind a confirmation dialog, placement
// with a preview, productions and upgrades with timers, the gates on the local progress, a
// progress save that reaches the service a frame later or not at all), laid out on a logical
// screen, and a player who only touches where the hand's fingertip is.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ordered_map.h"
#include "engine/ui/controls.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tutorial/tutorial_behaviour.h"
#include "tutorial/tutorial_ports.h"

namespace lumera::testing {

// Prices the fake shop and panels charge, and what productions give.
struct Prices {
    CostClass city{0, 0, 0};
    CostClass goldMine{500, 0, 0};
    CostClass oilRig{500, 0, 0};
    CostClass barracks{750, 250, 0};
    CostClass tower{800, 300, 0};
    CostClass townHallUpgrade{0, 0, 0};
    CostClass goldMineUpgrade{0, 0, 0};
    int finishProductionGems = 1;
    int finishUpgradeGems = 2;
    int goldRun = 400;
    int oilRun = 300;
    int soldierRun = 5;
    CostClass soldierRunCost{0, 0, 0};
};

// What lasts on the service across a restart.
struct ServiceData {
    // One object is shared by FakePlayer and FakeScene, so what a purchase in the scene takes is
    // at once visible through the player's getters.
    int progress = 0;
    double cash = 3000, oil = 1000;
    int gems = 50;
    std::string nickname, country;
    std::vector<CityPtr> cities;
    std::vector<BuildingPtr> purchased;
    // Productions are keyed by city id and upgrades by building id. The first number of an entry
    // is read as the time left; nothing in the fake counts it down, so 60 stays 60 until a finish
    // sets it to 0.
    InsertionMap<std::string, TimerEntry> productions, upgrades;
    std::map<std::string, int> units;
};

// Answers saves and the nickname check only when Deliver runs, whereas money and country changes
// are applied inside the call. Local and service progress are kept apart, so a test can lose,
// delay or fail a save between them.
class FakePlayer : public TutorialPlayer {
  public:
    explicit FakePlayer(ServiceData& s) : data(s) { local = data.progress; }
    ServiceData& data;
    int local = 0;           // tutorialCompleted: changes when a save is confirmed
    int pending = 0;         // webcalls
    bool holdSaves = false;  // saves never reach the service
    int saveFailures = 0;    // the next saves fail
    std::vector<int> saves;  // every progress sent
    std::vector<std::pair<int, BoolCallback>> inFlight;
    std::vector<std::string> nicknamesSent;
    std::set<std::string> takenNames;
    std::map<std::string, int> localUnits;  // practice stock, never posted
    mutable int failedChecks = 0;
    // Replies waiting for the next Deliver. The scene queues purchases, productions and upgrades
    // here too, so they take effect in the order they were asked for.
    std::vector<std::function<void()>> deferred;

    int TutorialProgress() const override { return local; }
    int PendingCallCount() const override { return pending; }
    double PlayerCash() const override { return data.cash; }
    double PlayerOil() const override { return data.oil; }
    int PlayerGems() const override { return data.gems; }
    std::vector<CityPtr> CityList() const override { return data.cities; }
    std::vector<BuildingPtr> UnplacedBuildings() const override { return data.purchased; }
    std::optional<TimerEntry> CityProduction(const std::string& id) const override {
        auto it = data.productions.find(id);
        return it != data.productions.end() ? std::optional(it->second) : std::nullopt;
    }
    std::optional<TimerEntry> BuildingUpgrade(const std::string& id) const override {
        auto it = data.upgrades.find(id);
        return it != data.upgrades.end() ? std::optional(it->second) : std::nullopt;
    }
    // A local amount replaces the service's one and is not added to it, and an entry of 0 counts:
    // after SetLocalUnitAmount("CTank", 0) the answer is 0 whatever the service holds.
    int UnitAmount(const std::string& type) const override {
        auto l = localUnits.find(type);
        if (l != localUnits.end()) {
            return l->second;
        }
        auto it = data.units.find(type);
        return it != data.units.end() ? it->second : 0;
    }
    void SetLocalUnitAmount(const std::string& type, int amount) override {
        localUnits[type] = amount;
    }
    // A restart of the game when this progress is sent: before it reaches the service, or just
    // after.
    int restartAt = -1;
    bool restartBefore = true;
    bool restartNow = false;

    void SetTutorialProgress(int progress, BoolCallback callback) override {
        saves.push_back(progress);
        // A restart before the service is reached: the progress is noted in saves but not queued,
        // its callback is dropped and pending is not raised. Setting restartAt to -1 makes this
        // happen once, so the same progress can be sent again after the restart.
        if (progress == restartAt && restartBefore) {
            restartNow = true;
            restartAt = -1;
            return;
        }
        ++pending;
        inFlight.emplace_back(progress, std::move(callback));
    }
    // The amounts are differences: 10 cash and a gold of 2990 give 3000. The unnamed fourth value
    // is ignored, and no pending call is counted because the answer comes inside the call.
    void ModifyUserResources(double gold, double oil, int gems, double, BoolCallback cb) override {
        data.cash += gold;
        data.oil += oil;
        data.gems += gems;
        if (cb) {
            cb(true);
        }
    }
    void CheckAndSaveUserNickName(const std::string& name, BoolCallback cb) override {
        nicknamesSent.push_back(name);
        ++pending;
        // Whether the name is free is settled when it is sent, but it is stored only when the
        // reply is delivered. pending goes down before the callback, which therefore already sees
        // the call as done.
        const bool free = !takenNames.contains(name);
        deferred.push_back([this, name, free, cb] {
            if (free) {
                data.nickname = name;
            }
            --pending;
            if (cb) {
                cb(free);
            }
        });
    }
    void SetCurrentCountry(const std::string& country, BoolCallback cb) override {
        data.country = country;
        if (cb) {
            cb(true);
        }
    }
    BoolCallback WebcallResultCheck() const override {
        int* failed = &failedChecks;
        return [failed](bool ok) { *failed += ok ? 0 : 1; };
    }

    // The service answers what is on its way: saves and the nickname check.
    void Deliver() {
        // Both queues are moved out before they are walked, because a callback may send something
        // new; that goes into the emptied queue and not into the one being iterated. A save sent
        // from one of these replies is still answered below in the same call, unless saves are
        // held.
        auto replies = std::move(deferred);
        deferred.clear();
        for (auto& r : replies) {
            r();
        }
        // Held saves stay in inFlight with pending raised, while the replies above have already
        // gone through, so purchases go on working.
        if (holdSaves) {
            return;
        }
        // This local hides the member of the same name: here it is the queue of unanswered saves,
        // not the record of everything sent.
        auto saves = std::move(inFlight);
        inFlight.clear();
        for (auto& [progress, cb] : saves) {
            --pending;
            if (saveFailures > 0) {
                --saveFailures;
                if (cb) {
                    cb(false);
                }
                continue;
            }
            // Service and local copy change together and before the callback, which can therefore
            // rely on TutorialProgress() giving the new step. A restart after the save is only
            // flagged here; the progress is already kept, so the game comes back at this step.
            data.progress = progress;
            local = progress;
            if (progress == restartAt && !restartBefore) {
                restartNow = true;
                restartAt = -1;
            }
            if (cb) {
                cb(true);
            }
        }
    }
};

class FakeScene;

// The screen layout of the fake game: where each hint's control is while it is on screen.
struct Layout {
    // Rectangles are x, y, width and height on the 1280 by 640 screen. Some coincide, such as
    // FinishProductionHap and AttackCityHap at {560, 220, 170, 56}; this works because
    // HandTargetRect reports a rectangle only under its own conditions, and these two need
    // opposite values of enemyPanel. A new target that overlaps another must be kept apart in the
    // same way, since Act takes the first match.
    static Rect Of(HandTarget t) {
        switch (t) {
            case HandTarget::ShopHap:
                return {16, 120, 96, 72};
            case HandTarget::CitiesTabHap:
                return {330, 90, 170, 56};
            case HandTarget::BuildingsTabHap:
                return {510, 90, 170, 56};
            case HandTarget::PurchaseHap:
                return {560, 170, 180, 140};
            case HandTarget::ZoomInHap:
                return {560, 150, 220, 130};
            case HandTarget::BuildingsHap:
                return {1168, 120, 96, 72};
            case HandTarget::BuildingSelectHap:
                return {900, 40, 96, 90};
            case HandTarget::PlaceHap:
                return {610, 60, 64, 64};
            case HandTarget::CitiesHap:
                return {16, 210, 96, 72};
            case HandTarget::SpecificCityHap:
                return {400, 140, 480, 56};
            case HandTarget::ProduceGoldHap:
                return {560, 120, 80, 80};
            case HandTarget::ProduceElixirHap:
                return {650, 120, 80, 80};
            case HandTarget::ProduceUnitsHap:
                return {740, 120, 80, 80};
            case HandTarget::FinishProductionHap:
                return {560, 220, 170, 56};
            case HandTarget::CollectHap:
                return {740, 220, 170, 56};
            case HandTarget::UpgradeTHHap:
                return {560, 290, 170, 56};
            case HandTarget::FinishTHUpgradeHap:
                return {740, 290, 170, 56};
            case HandTarget::UpgradeBuildingHap:
                return {560, 290, 170, 56};
            case HandTarget::FinishUpgradeBuildingHap:
                return {740, 290, 170, 56};
            case HandTarget::AttackCityHap:
                return {560, 220, 170, 56};
        }
        return {};
    }
};

// Keeps the screen state as plain public data that tests may set directly; Touch and TapMap change
// the same data the way a player would.
class FakeScene : public TutorialScene {
  public:
    FakeScene(ServiceData& d, FakePlayer& p, Prices prices = {})
        : data(d), player(p), price(prices) {
        vals.countries = {"France", "Kenya", "Peru"};
    }
    ServiceData& data;
    FakePlayer& player;
    Prices price;
    TutorialValues vals;
    // Borrowed: null before StartGame and null again after FinishTutorial. The fixture refreshes
    // its own pointer from this one in each Frame.
    TutorialBehaviour* tutorial = nullptr;

    // What the screen shows now (lost at a restart).
    std::set<TutorialScreen> shown;
    std::map<TutorialControl, bool> controls;
    bool allPurchases = true;
    float ratio = 0.9f;
    double camZ = -3000;
    Vec3 camAt{0, 0, 0};
    std::string selectedType;
    bool preview = false;
    Vec3 previewAt{0, 0, 0};
    BuildingPtr selected;
    bool enemyPanel = false;
    bool attacking = false;
    bool unitSelected = false;
    int deployed = 0;
    int unitsToWin = 3;  // units that take the training city
    int victories = 0;
    int practiceEnds = 0;
    std::string battleText;
    struct Dialog {
        std::string text;
        std::function<void()> confirm;
        bool closable = true;
    };
    std::optional<Dialog> dialog;
    std::vector<std::string> warnings;
    std::vector<std::string> cameraMoves;
    bool finished = false;
    std::vector<CityPtr> training;
    std::vector<std::string> refusals;

    const TutorialValues& values() const override { return vals; }
    double c() const { return vals.halftileCenter; }

    bool IsShown(TutorialScreen s) const override { return shown.contains(s); }
    void CloseALlPanels() override {
        shown.clear();
        selected.reset();
        enemyPanel = false;
    }
    void SetControlShown(TutorialControl c, bool on) override { controls[c] = on; }
    // allPurchases records the call itself, while controls gets the five purchase entries, so a
    // later SetControlShown can turn a single one on again and leave allPurchases false.
    void SetAllShopPurchasesShown(bool on) override {
        allPurchases = on;
        for (auto c : {TutorialControl::PurchaseCity, TutorialControl::PurchaseGoldMine,
                       TutorialControl::PurchaseElixirMine, TutorialControl::PurchaseBarracks,
                       TutorialControl::PurchaseTower}) {
            controls[c] = on;
        }
    }
    bool On(TutorialControl c) const {
        auto it = controls.find(c);
        return it != controls.end() && it->second;
    }
    float BuildingsAreaRatio() const override { return ratio; }
    void SetBuildingsAreaRatio(float r) override { ratio = r; }

    bool PanelOpen() const {
        return IsShown(TutorialScreen::SpecsCanvas) &&
               (IsShown(TutorialScreen::UserTownHallPanel) ||
                IsShown(TutorialScreen::EnemyTownHallPanel));
    }
    bool NormalOpen() const {
        return IsShown(TutorialScreen::SpecsCanvas) && IsShown(TutorialScreen::UserNormalPanel);
    }
    // The strip of units leaves the map and its buttons usable, so UnitsCanvas alone does not
    // count as a screen; together with another entry it does.
    bool AnyScreen() const {
        return !shown.empty() && shown != std::set{TutorialScreen::UnitsCanvas};
    }

    // Gives a control's place, or nothing while it cannot be used. Act asks here too when it looks
    // for what the fingertip hits, so a hidden control cannot be pressed.
    std::optional<Rect> HandTargetRect(HandTarget t) const override {
        using T = HandTarget;
        const bool shop = IsShown(TutorialScreen::ShopCanvas);
        bool on = false;
        switch (t) {
            case T::ShopHap:
                on = On(TutorialControl::ShopButton) && !AnyScreen();
                break;
            case T::CitiesHap:
                on = On(TutorialControl::CitiesButton) && !AnyScreen();
                break;
            case T::BuildingsHap:
                on = (On(TutorialControl::UnitsButton) || attacking) && !AnyScreen();
                break;
            case T::CitiesTabHap:
            case T::BuildingsTabHap:
                on = shop;
                break;
            case T::PurchaseHap:
                on = shop && (IsShown(TutorialScreen::CitiesPanel) ||
                              IsShown(TutorialScreen::BuildingsPanel));
                break;
            case T::ZoomInHap:
                on = !AnyScreen();
                break;
            case T::BuildingSelectHap:
                on = IsShown(TutorialScreen::UnitsCanvas);
                break;
            case T::PlaceHap:
                on = preview;
                break;
            case T::SpecificCityHap:
                on = IsShown(TutorialScreen::CitiesCanvas);
                break;
            case T::AttackCityHap:
                on = PanelOpen() && enemyPanel;
                break;
            case T::UpgradeBuildingHap:
            case T::FinishUpgradeBuildingHap:
                on = NormalOpen();
                break;
            default:
                on = PanelOpen() && !enemyPanel;
                break;
        }
        if (!on) {
            return std::nullopt;
        }
        return Layout::Of(t);
    }
    void SpawnWarningMessage(float, const std::string& m) override { warnings.push_back(m); }
    void SendConfirmationScreen(const std::string& text, std::function<void()> confirm,
                                bool closable) override {
        dialog = Dialog{text, std::move(confirm), closable};
    }
    void HideConfirmationScreen() override { dialog.reset(); }

    double CameraZ() const override { return camZ; }
    // Arrives at once, at -1.3, the zoom at which a cell is 64 pixels wide. Camera and panels are
    // settled before AdvanceTask, so the next step starts from the final screen.
    // BeginPracticeBattle raises attacking before it calls this, which keeps a flight to the
    // battle from advancing a step.
    void MoveCamToCity(const CityData& city, bool) override {
        cameraMoves.push_back(city.uniqueCityID);
        camAt = WorldPointOf(city.CityCoordinates);
        camZ = -1.3;
        CloseALlPanels();
        if (!attacking && player.TutorialProgress() == 3 && tutorial != nullptr) {
            tutorial->AdvanceTask();
        }
    }
    // The x of a GeoPosition is the latitude and drives the vertical axis: {45, 90} becomes (500,
    // 250). GeoOf is the inverse, apart from rounding to float.
    Vec3 WorldPointOf(GeoPosition g) const override {
        return {g.y / 180.0 * 1000.0, g.x / 90.0 * 500.0, 0};
    }
    GeoPosition GeoOf(Vec3 w) const override {
        return {static_cast<float>(w.y / 500.0 * 90.0), static_cast<float>(w.x / 1000.0 * 180.0)};
    }
    // Logical pixels per world unit: a cell is 64 px at -1.3.
    double PixelsPerUnit() const { return 64.0 / (2 * c()) * (1.3 / std::max(1.3, -camZ)); }
    // The camera's point lies at (640, 320), the middle of the screen, and y is flipped;
    // ScreenToWorld undoes both. A point off the screen still gets coordinates, as the optional is
    // never empty here.
    std::optional<ScreenPoint> WorldToScreen(Vec3 w) const override {
        const double k = PixelsPerUnit();
        return ScreenPoint{640 + (w.x - camAt.x) * k, 320 - (w.y - camAt.y) * k};
    }
    Vec3 ScreenToWorld(ScreenPoint p) const {
        const double k = PixelsPerUnit();
        return {camAt.x + (p.x - 640) / k, camAt.y - (p.y - 320) / k, 0};
    }

    std::string SelectedSpawnType() const override { return selectedType; }
    bool placedBuildingForTutorial() const override { return preview; }
    int spawnedCities = 0, spawnedBuildings = 0;
    int UserSpawnedCitiesCount() const override { return spawnedCities; }
    int UserSpawnedBuildingsCount() const override { return spawnedBuildings; }
    BuildingPtr SelectedBuilding() const override { return selected; }

    bool UserAttacking() const override { return attacking; }
    bool SpawnUnitOnTouch() const override { return unitSelected; }
    void SpawnTrainingCity(const CityPtr& city) override { training.push_back(city); }
    void BeginPracticeBattle(const CityPtr& city) override {
        attacking = true;
        deployed = 0;
        MoveCamToCity(*city, true);
    }
    void SetBattleTimeText(const std::string& t) override { battleText = t; }
    int remaining = -1;
    void SetRemainingBattleTime(int s) override { remaining = s; }
    bool VictoryReached() const override { return deployed >= unitsToWin; }
    void EndPracticeBattle() override {
        ++practiceEnds;
        // Uses the same comparison as VictoryReached, so a battle ended by the clock raises
        // practiceEnds but not victories. training is emptied below, so its town hall can no
        // longer be tapped.
        victories += deployed >= unitsToWin ? 1 : 0;
        attacking = false;
        unitSelected = false;
        shown.erase(TutorialScreen::UnitsCanvas);
        training.clear();
    }
    void FinishTutorial() override {
        finished = true;
        // As the manager does: the overlay goes, while the last save is still on its way.
        if (tutorial != nullptr) {
            tutorial->scene().Destroy(tutorial->gameObject());
            tutorial = nullptr;
        }
        data.cash += vals.tutorialBoostResources.x;
        data.oil += vals.tutorialBoostResources.y;
        data.gems += static_cast<int>(vals.tutorialBoostResources.z);
    }

    // --- What the game does when a control is touched ---

    bool Spend(CostClass cost) {
        if (data.cash < cost.CoinAmount || data.oil < cost.ElixirAmount ||
            data.gems < cost.GemAmount) {
            warnings.push_back("Not enough");
            return false;
        }
        data.cash -= cost.CoinAmount;
        data.oil -= cost.ElixirAmount;
        data.gems -= cost.GemAmount;
        return true;
    }
    // A gate of the screens: allowed at its step, or once the tutorial is finished.
    bool Gate(int step) {
        const int p = player.TutorialProgress();
        if (p > 25 || p == step) {
            return true;
        }
        refusals.push_back("gate " + std::to_string(step) + " at " + std::to_string(p));
        return false;
    }
    // Gives the last city in the list that has been placed; one bought but not yet placed is
    // skipped. Null until a city is placed.
    CityPtr Home() const {
        for (auto it = data.cities.rbegin(); it != data.cities.rend(); ++it) {
            if ((*it)->ElementActive) {
                return *it;
            }
        }
        return nullptr;
    }
    BuildingPtr InHome(const std::string& type) const {
        if (CityPtr h = Home()) {
            for (auto& b : h->ContainedBuildings) {
                if (b->BuildingType == type) {
                    return b;
                }
            }
        }
        return nullptr;
    }
    // Buying takes three stages: the dialog opens, its confirmation pays, and the item exists only
    // after the next Deliver. The price is fixed when the dialog opens, and a type not named here
    // costs as much as a tower. A bought city joins the city list and a building joins purchased,
    // and both wait there to be placed.
    void Buy(const std::string& type) {
        CostClass cost = type == "City"          ? price.city
                         : type == "4GoldMine"   ? price.goldMine
                         : type == "5ElixirMine" ? price.oilRig
                         : type == "6UnitsCamp"  ? price.barracks
                                                 : price.tower;
        dialog = Dialog{
            "Buy " + type + "?",
            [this, type, cost] {
                dialog.reset();
                if (!Spend(cost)) {
                    return;
                }
                // The store adds it in a deferred action.
                player.deferred.push_back([this, type] {
                    if (type == "City") {
                        auto city = std::make_shared<CityData>();
                        city->uniqueCityID = "city-" + std::to_string(data.cities.size());
                        city->CityName = "Home";
                        city->CityCountry = data.country;
                        city->CityLevel = 1;
                        city->CurrentProduction = "none";
                        data.cities.push_back(city);
                    } else {
                        auto b = std::make_shared<BuildingData>();
                        b->uniqueBuildingID = type + "-" + std::to_string(data.purchased.size());
                        b->BuildingType = type;
                        b->BuildingLevel = 1;
                        data.purchased.push_back(b);
                    }
                });
            },
            true};
    }
    void Confirm() {
        if (dialog) {
            // A copy is run because the confirm actions set here reset dialog, which would destroy
            // the function while it is still executing.
            auto confirm = dialog->confirm;
            confirm();
        }
    }
    // In battle this picks a unit. Otherwise a city waiting to be placed comes before the unplaced
    // buildings, which are taken in the order they were bought. With nothing to place, the
    // selection stays as it was.
    void Select() {
        shown.insert(TutorialScreen::UnitsCanvas);
        if (attacking) {
            unitSelected = true;
            return;
        }
        for (auto& city : data.cities) {
            if (!city->ElementActive) {
                selectedType = "City";
                preview = false;
                return;
            }
        }
        if (!data.purchased.empty()) {
            selectedType = data.purchased.front()->BuildingType;
            preview = false;
        }
    }
    void PlaceConfirm() {
        // Type and place are copied before selection and preview are cleared, so a refused
        // placement also ends the selection and the player has to select again.
        const std::string type = selectedType;
        const Vec3 at = previewAt;
        selectedType.clear();
        preview = false;
        if (type == "City") {
            // The sea refuses a city: the preview stood at x < -500.
            if (at.x < -500) {
                warnings.push_back("You can't place a city on water!");
                return;
            }
            for (auto& city : data.cities) {
                if (!city->ElementActive) {
                    city->ElementActive = true;
                    city->CityCoordinates = GeoOf(at);
                    auto hall = std::make_shared<BuildingData>();
                    hall->uniqueBuildingID = city->uniqueCityID + "-hall";
                    hall->BuildingType = "1TownHall";
                    hall->BuildingLevel = 1;
                    hall->ElementActive = true;
                    hall->buildingCoordinates = GeoOf(at + Vec3{c(), c(), 0});
                    // The wall starts as a copy of the hall and so takes over its level and active
                    // flag, but stands on the city's centre, while the hall is half a tile up and
                    // to the right. Restart counts on these two being in each placed city.
                    auto wall = std::make_shared<BuildingData>(*hall);
                    wall->uniqueBuildingID = city->uniqueCityID + "-wall";
                    wall->BuildingType = "2Wall";
                    wall->buildingCoordinates = city->CityCoordinates;
                    city->ContainedBuildings = {hall, wall};
                    ++spawnedCities;
                    return;
                }
            }
            return;
        }
        CityPtr home = Home();
        auto it = std::find_if(data.purchased.begin(), data.purchased.end(),
                               [&](auto& b) { return b->BuildingType == type; });
        if (!home || it == data.purchased.end()) {
            return;
        }
        const Vec3 centre = WorldPointOf(home->CityCoordinates);
        // The limit is three cells from the centre in each direction, a cell being 2 * c(), and
        // the edge itself is allowed. The building is still in purchased at this point, so a
        // refusal loses nothing.
        if (std::abs(at.x - centre.x) > 6 * c() || std::abs(at.y - centre.y) > 6 * c()) {
            warnings.push_back("Buildings must be placed inside a city!");
            return;
        }
        BuildingPtr b = *it;
        data.purchased.erase(it);
        b->ElementActive = true;
        b->ParentCityUniqueID = home->uniqueCityID;
        b->buildingCoordinates = GeoOf(at);
        home->ContainedBuildings.push_back(b);
        ++spawnedBuildings;
    }
    void StartProduction(const std::string& what, int gate) {
        CityPtr home = Home();
        // Gate is asked before the test for a running production, so a request at the wrong step
        // is recorded even while one is running.
        if (!home || !Gate(gate) || home->ProductionAcitve) {
            return;
        }
        player.deferred.push_back([this, home, what] {
            home->ProductionAcitve = true;
            home->CurrentProduction = what;
            data.productions.insert_or_assign(home->uniqueCityID, TimerEntry{60, 60});
        });
    }
    void FinishProduction() {
        CityPtr home = Home();
        // Only a running production can be finished.
        if (!home || !data.productions.contains(home->uniqueCityID) ||
            data.productions.find(home->uniqueCityID)->second.first <= 0) {
            return;
        }
        if (!Spend({0, 0, price.finishProductionGems})) {
            return;
        }
        player.deferred.push_back([this, home] {
            // Looked up again because the production may have been cancelled between the request
            // and its reply.
            if (auto it = data.productions.find(home->uniqueCityID); it != data.productions.end()) {
                it->second.first = 0;
            }
        });
    }
    void Collect() {
        CityPtr home = Home();
        if (!home) {
            return;
        }
        // Needs an entry whose time is down to 0. The yield is paid and ProductionAcitve cleared
        // now, while the entry goes with the next reply: a gold run turns 3000 cash into 3400. A
        // production that is neither Gold nor Elixir counts as soldiers.
        auto it = data.productions.find(home->uniqueCityID);
        if (it == data.productions.end() || it->second.first > 0) {
            return;
        }
        if (home->CurrentProduction == "Gold") {
            data.cash += price.goldRun;
        } else if (home->CurrentProduction == "Elixir") {
            data.oil += price.oilRun;
        } else {
            data.units["ASoldier"] += price.soldierRun;
        }
        home->ProductionAcitve = false;
        player.deferred.push_back([this, home] { data.productions.erase(home->uniqueCityID); });
    }
    void CancelProduction() {
        CityPtr home = Home();
        if (!home) {
            return;
        }
        player.deferred.push_back([this, home] {
            home->ProductionAcitve = false;
            data.productions.erase(home->uniqueCityID);
        });
    }
    void StartUpgrade(const BuildingPtr& b, int gate) {
        if (!b || !Gate(gate) || b->BuildingUpgrading) {
            return;
        }
        player.deferred.push_back([this, b] {
            b->BuildingUpgrading = true;
            data.upgrades.insert_or_assign(b->uniqueBuildingID, TimerEntry{120, 120});
        });
    }
    void FinishUpgrade(const BuildingPtr& b) {
        // The payment is the last condition, so short-circuiting keeps gems from being spent on an
        // upgrade that is not running or already finished. The level does not rise here: the entry
        // stays at 0 until TimerTick removes it.
        if (!b || !data.upgrades.contains(b->uniqueBuildingID) ||
            data.upgrades.find(b->uniqueBuildingID)->second.first <= 0 ||
            !Spend({0, 0, price.finishUpgradeGems})) {
            return;
        }
        player.deferred.push_back(
            [this, b] { data.upgrades.find(b->uniqueBuildingID)->second.first = 0; });
    }
    // The one-second timer routine: finished upgrades leave their map and raise the level.
    void TimerTick() {
        // The ids are collected first so that the map is not changed while it is walked. Frame
        // calls this on every 60th frame, so a finished upgrade can take up to a second to raise
        // the level. Productions are left for Collect.
        std::vector<std::string> done;
        for (auto& [id, t] : data.upgrades) {
            if (t.first <= 0) {
                done.push_back(id);
            }
        }
        for (const auto& id : done) {
            data.upgrades.erase(id);
            for (auto& city : data.cities) {
                for (auto& b : city->ContainedBuildings) {
                    if (b->uniqueBuildingID == id) {
                        b->BuildingUpgrading = false;
                        b->BuildingLevel += 1;
                    }
                }
            }
        }
    }

    // A tap on the map: the building under it, a placement, or a unit deployed.
    void TapMap(ScreenPoint p) {
        const Vec3 w = ScreenToWorld(p);
        // The order decides what a tap means: in battle it can only deploy a unit, with a
        // selection it sets or moves the preview, and only otherwise can it open a building's
        // panel.
        if (attacking) {
            if (unitSelected) {
                ++deployed;
            }
            return;
        }
        if (!selectedType.empty()) {
            preview = true;
            previewAt = w;
            return;
        }
        // The reach is 0.7 of half a tile round a building's centre. Buildings a full tile apart
        // are 2 * c() from each other, so a tap cannot be near both.
        auto near = [&](GeoPosition g) {
            const Vec3 b = WorldPointOf(g);
            return std::hypot(b.x - w.x, b.y - w.y) < 0.7 * c();
        };
        for (auto& city : training) {
            for (auto& b : city->ContainedBuildings) {
                if (b->BuildingType == "1TownHall" && near(b->buildingCoordinates)) {
                    shown = {TutorialScreen::SpecsCanvas, TutorialScreen::EnemyTownHallPanel};
                    enemyPanel = true;
                    return;
                }
            }
        }
        if (player.TutorialProgress() < 6) {
            return;  // buildings open their panels from this step on
        }
        for (auto& city : data.cities) {
            for (auto& b : city->ContainedBuildings) {
                if (b->BuildingType != "2Wall" && near(b->buildingCoordinates)) {
                    shown = {TutorialScreen::SpecsCanvas, b->BuildingType == "1TownHall"
                                                              ? TutorialScreen::UserTownHallPanel
                                                              : TutorialScreen::UserNormalPanel};
                    selected = b;
                    enemyPanel = false;
                    return;
                }
            }
        }
    }

    // A tap on a control of the game.
    void Touch(HandTarget t, const std::string& hand) {
        using T = HandTarget;
        // Act calls this for a rectangle that HandTargetRect has just reported, so most cases do
        // not test visibility again. The numbers passed to StartProduction and StartUpgrade are
        // the steps at which the game allows them: 6, 11 and 20 for productions, 14 and 16 for
        // upgrades.
        switch (t) {
            case T::ShopHap:
                shown = {TutorialScreen::ShopCanvas};
                break;
            case T::CitiesTabHap:
                shown = {TutorialScreen::ShopCanvas, TutorialScreen::CitiesPanel};
                break;
            case T::BuildingsTabHap:
                shown = {TutorialScreen::ShopCanvas, TutorialScreen::BuildingsPanel};
                break;
            case T::PurchaseHap:
                // One rectangle serves the whole shop. With a single purchase control on, the
                // chain picks that item; with several buildings on, the first in this order wins.
                if (IsShown(TutorialScreen::CitiesPanel) && On(TutorialControl::PurchaseCity)) {
                    Buy("City");
                } else if (On(TutorialControl::PurchaseGoldMine)) {
                    Buy("4GoldMine");
                } else if (On(TutorialControl::PurchaseElixirMine)) {
                    Buy("5ElixirMine");
                } else if (On(TutorialControl::PurchaseBarracks)) {
                    Buy("6UnitsCamp");
                } else if (On(TutorialControl::PurchaseTower)) {
                    Buy("3TowerMU");
                }
                break;
            case T::ZoomInHap:
                // The same area serves two hands: the pinch zooms in, another hand taps the map at
                // (670, 215), the middle of the rectangle, wherever in it the fingertip was. With
                // the camera on the city that is about 0.9 * c() right and 3.3 * c() up, inside
                // the limit PlaceConfirm sets.
                if (hand == "PinchHand") {
                    camZ = -1.3;
                } else {
                    TapMap({670, 215});
                }
                break;
            case T::BuildingsHap:
                shown = {TutorialScreen::UnitsCanvas};
                break;
            case T::BuildingSelectHap:
                Select();
                break;
            case T::PlaceHap:
                PlaceConfirm();
                break;
            case T::CitiesHap:
                shown = {TutorialScreen::CitiesCanvas};
                break;
            case T::SpecificCityHap:
                if (CityPtr h = Home()) {
                    MoveCamToCity(*h, true);
                }
                break;
            case T::ProduceGoldHap:
                StartProduction("Gold", 6);
                break;
            case T::ProduceElixirHap:
                StartProduction("Elixir", 11);
                break;
            case T::ProduceUnitsHap:
                StartProduction("ASoldier", 20);
                break;
            case T::FinishProductionHap:
                FinishProduction();
                break;
            case T::CollectHap:
                Collect();
                break;
            case T::UpgradeTHHap:
                StartUpgrade(InHome("1TownHall"), 14);
                break;
            case T::FinishTHUpgradeHap:
                FinishUpgrade(InHome("1TownHall"));
                break;
            case T::UpgradeBuildingHap:
                if (selected && selected->BuildingType == "4GoldMine") {
                    StartUpgrade(selected, 16);
                }
                break;
            case T::FinishUpgradeBuildingHap:
                FinishUpgrade(selected);
                break;
            case T::AttackCityHap:
                dialog = Dialog{"Attack?",
                                [this] {
                                    dialog.reset();
                                    CloseALlPanels();
                                    tutorial->StartDummyAttack();
                                },
                                false};
                break;
        }
    }

    // What is lost when the game restarts: everything on screen and the practice stock.
    void Restart() {
        // A finish counts only if the service has it: while the last save is still on its way,
        // data.progress is not yet above 25 and the tutorial goes on after the restart.
        finished = finished && data.progress > 25;
        shown.clear();
        camZ = -3000;
        camAt = {0, 0, 0};
        selectedType.clear();
        preview = false;
        selected.reset();
        attacking = false;
        unitSelected = false;
        dialog.reset();
        training.clear();
        player.localUnits.clear();
        // Unanswered saves are lost and pending goes back to 0 with them; local then falls back to
        // what the service has kept. Saves held before the restart are not held after it.
        player.inFlight.clear();
        player.pending = 0;
        player.local = data.progress;
        player.holdSaves = false;
        spawnedCities = 0;
        spawnedBuildings = 0;
        for (auto& city : data.cities) {
            if (city->ElementActive) {
                ++spawnedCities;
                // A placed city has its hall and wall from the start, which do not count as
                // spawned: with a gold mine the size is 3 and the count 1, the same as
                // PlaceConfirm's own counting.
                spawnedBuildings += static_cast<int>(city->ContainedBuildings.size()) - 2;
            }
        }
    }
};

// An engine with the interface, the tutorial overlay, the fake game and a player who follows
// the hand.
class TutorialTest : public ::testing::Test {
  protected:
    // Members are built in the order of their declaration, so service exists before player and
    // both before game, which take references to them. Services is static because it runs while
    // the fixture is still being built.
    explicit TutorialTest(std::unique_ptr<RenderDevice> device = nullptr)
        : engine(Services(std::move(device))), player(service), game(service, player) {
        auto system = std::make_unique<ui::UiSystem>(engine);
        ui = system.get();
        engine.InstallUi(std::move(system));
        engine.RegisterScene(0, [](Scene&) {});
        engine.LoadScene(0);
    }
    static EngineServices Services(std::unique_ptr<RenderDevice> device) {
        EngineServices s;
        s.render = device ? std::move(device) : MakeDevice();
        const char* root = std::getenv("LUMERA_ASSETS");
        s.assetRoot = root != nullptr ? root : LUMERA_SOURCE_DIR "/assets";
        return s;
    }
    static std::unique_ptr<RenderDevice> MakeDevice() { return MakeNullRenderDevice(1280, 640); }

    // Makes the overlay and starts the tutorial at the service's progress, as the manager does.
    void StartGame() {
        if (player.TutorialProgress() > 25) {
            return;  // a finished tutorial makes no overlay
        }
        GameObject* canvas = engine.scene()->CreateObject("TutorialCanvas");
        tutorial = canvas->AddComponent<TutorialBehaviour>(player, game);
        game.tutorial = tutorial;
        engine.Step();
        tutorial->SetTutorial(player.TutorialProgress());
    }
    // A restart: the overlay goes with the scene; the service keeps its data.
    void Restart() {
        // The overlay is destroyed and a step run before the game state is reset. That reset has
        // to come before StartGame, which reads the local progress that FakeScene::Restart takes
        // from the service.
        if (tutorial != nullptr) {
            engine.scene()->Destroy(tutorial->gameObject());
        }
        tutorial = nullptr;
        game.tutorial = nullptr;
        engine.Step();
        game.Restart();
        StartGame();
    }

    void Frame() {
        engine.Step();
        tutorial = game.tutorial;  // gone once the tutorial has finished
        player.Deliver();
        if (engine.clock().frameCount() % 60 == 0) {
            game.TimerTick();
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    void TapScreen(ScreenPoint p) {
        engine.input().FingerDown(1, p);
        Frame();
        engine.input().FingerUp(1, p);
        Frame();
    }
    void TapObject(GameObject* go) {
        const Rect r = ui::RectOf(go)->rect();
        TapScreen({r.x + r.w / 2, r.y + r.h / 2});
    }

    // One move of a player who only touches where the hand points, fills the form and
    // confirms dialogs. False when there was nothing to do.
    bool Act() {
        if (game.dialog) {
            game.Confirm();
            return true;
        }
        // The form is left alone while a call is pending, so a nickname is not sent again before
        // the first answer.
        if (GameObject* form = tutorial != nullptr ? tutorial->nicknameForm() : nullptr;
            form != nullptr && form->activeInHierarchy() && player.PendingCallCount() == 0) {
            FillForm(nickname);
            return true;
        }
        if (tutorial == nullptr) {
            return false;
        }
        for (GameObject* panel : {tutorial->preAttackPanel(), tutorial->endScreen()}) {
            if (panel != nullptr && panel->activeInHierarchy()) {
                TapObject(panel->transform()
                              .Find(panel == tutorial->endScreen() ? "Panel/EndTutorialButton"
                                                                   : "Panel/StartPracticeButton")
                              ->gameObject());
                return true;
            }
        }
        const std::optional<ScreenPoint> tip = tutorial->Fingertip();
        if (!tip) {
            // The map hand is off screen: the bubble's button flies there.
            if (tutorial->goToSpotShown()) {
                TapObject(tutorial->bubbleRect()
                              ->gameObject()
                              ->transform()
                              .Find("GoToSpotButton")
                              ->gameObject());
                return true;
            }
            return false;
        }
        ++touches;
        const std::string hand = tutorial->handKind();
        // The bubble and the officer must leave the thing to touch in sight.
        const Rect bubble = tutorial->bubbleRect()->rect();
        const Rect officer = tutorial->characterRect()->rect();
        // Covered hints are only recorded. The touch below goes straight to the fake game and not
        // through the interface, so play continues and a test has to look at hidden itself.
        if (bubble.Contains(tip->x, tip->y) || officer.Contains(tip->x, tip->y)) {
            hidden.push_back("step " + std::to_string(tutorial->runningStep()) + " " + hand +
                             " at (" + std::to_string(tip->x) + ", " + std::to_string(tip->y) +
                             ") under the " +
                             (bubble.Contains(tip->x, tip->y) ? "bubble" : "officer") + ": " +
                             tutorial->bubbleText());
        }
        // Walks the targets in enum order and stops at the first shown one that contains the
        // fingertip; if there is none, the tap lands on the map at the fingertip.
        for (int i = 0; i < kHandTargetCount; ++i) {
            const auto t = static_cast<HandTarget>(i);
            if (auto r = game.HandTargetRect(t); r && r->Contains(tip->x, tip->y)) {
                // Two controls may share a place on different screens; the one shown wins.
                game.Touch(t, hand);
                return true;
            }
        }
        game.TapMap(*tip);
        return true;
    }
    void FillForm(const std::string& name) {
        GameObject* form = tutorial->nicknameForm();
        ui::InputField* field = tutorial->nicknameField();
        field->SetText(name);
        tutorial->countryChoice()->SetValueWithoutNotify(1);
        TapObject(form->transform().Find("Frame/Form/ConfirmNicknameButton")->gameObject());
    }
    // Plays until the tutorial has finished or the player has nothing left to do.
    void PlayToEnd(int maxMoves = 2000, const std::function<void()>& eachMove = {}) {
        // A flagged restart keeps the loop going even when the tutorial has finished, so that
        // eachMove can carry the restart out. maxMoves bounds a run that gets nowhere.
        for (int i = 0; i < maxMoves && (!game.finished || player.restartNow); ++i) {
            Act();
            Frames(3);
            if (eachMove) {
                eachMove();
            }
        }
    }
    // Plays until the running step is another.
    void PlayStep(int step, int maxMoves = 400) {
        // Running out of moves is not reported here, so a test that depends on the step has to
        // check runningStep() afterwards.
        for (int i = 0; i < maxMoves && tutorial->runningStep() == step && !game.finished; ++i) {
            Act();
            Frames(3);
        }
    }

    Engine engine;
    ui::UiSystem* ui = nullptr;
    ServiceData service;
    FakePlayer player;
    FakeScene game;
    TutorialBehaviour* tutorial = nullptr;
    std::string nickname = "Marshal";
    int touches = 0;
    std::vector<std::string> hidden;  // hints whose fingertip the bubble or officer covered
};

}  // namespace lumera::testing
