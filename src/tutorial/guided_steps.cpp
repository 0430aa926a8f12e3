/*
 * Builds the table that drives the guided steps: what each one asks for, which hints it shows and
 * where the hand points. Small builders fill in what rows of one kind share, MakeSteps adds the
 * texts and types step by step, and GuidedSteps keeps the finished table for the rest of the run.
 * The step routine finds its row by number and picks hints by their index, so the order of hints
 * inside a row must match the sub-stages that ChooseShopPurchase, ChooseReturnToBase,
 * ChoosePlacement and ChoosePanel select.
 */
#include "tutorial/guided_steps.h"

#include <algorithm>

namespace lumera {

namespace {

using K = GuidedKind;
using G = GuidedGoal;
using H = HandTarget;

// Hint 0 is for a closed shop, 1 for the shop open on another tab, 2 for the right tab being open.
// ChooseShopPurchase returns these indexes, so swapping two texts would show them at the wrong
// moment.
GuidedStepRow Shop(int step, std::string type, std::string closed, std::string open,
                   std::string tab) {
    GuidedStepRow r;
    r.step = step;
    r.kind = K::ShopPurchase;
    r.goal = G::Bought;
    r.type = std::move(type);
    r.closesScreens = true;
    // Step 1 buys from the cities tab, so set-up leaves the buildings area alone; the later shop
    // steps set its ratio before the first hint.
    r.shopRatio = step != 1;
    // Each hint is text, text position, character position. Shop rows move the character with the
    // hints, so they set no set-up character.
    r.hints = {{std::move(closed), "Left", "Left"},
               {std::move(open), "Right", "Right"},
               {std::move(tab), "Right", "Right"}};
    return r;
}

// The five hints follow the checks in ChoosePlacement: zoom in, open the bar, select, place,
// submit. The first unmet condition wins, so a player who zooms back out sees hint 0 again even
// with the building already selected.
GuidedStepRow Place(int step, std::string type, Vec2 offset, std::string pinch, std::string openBar,
                    std::string select, std::string place, std::string submit) {
    GuidedStepRow r;
    r.step = step;
    r.kind = K::Placement;
    r.goal = G::Placed;
    r.type = std::move(type);
    // Placed once at set-up; the empty character in every hint below then leaves it where it is.
    r.setupCharacter = "Right";
    // Counted in units of halftileCenter from the city's point. With a centre of 0.5, an offset of
    // {-3, 3} puts the hand at -1.5, 1.5 from the city.
    r.mapOffset = offset;
    r.hints = {{std::move(pinch), "RightDown", ""},
               {std::move(openBar), "Right", ""},
               {std::move(select), "RightUp", ""},
               {std::move(place), "RightDown", ""},
               {std::move(submit), "RightDown", ""}};
    return r;
}

// Fills the placement texts from a display name such as "Oil Rig". The type stays empty here, so
// the caller has to set it before adding the row: the selection check and the count of buildings
// already placed both compare against it.
GuidedStepRow Building(int step, std::string name, Vec2 offset) {
    return Place(
        step, "", offset,
        "Zoom in to be able to spawn the " + name +
            ", it must be placed inside of one of your cities.",
        "Click the buildings button to see your " + name + ".",
        "Press the " + name + " button to select it.",
        "Now click here to place the " + name + ", remeber buildings must be placed inside a city.",
        "Press the place button to save your " + name + " in that location.");
}

// Serves both panel kinds, with hint 0 for the closed panel and 1 for the open one. The hap is
// pointed at only while the panel is open; before that the hand stands on the building in the map.
// Pass an empty setupCharacter when the hints move the character themselves, as steps 11 and 16
// do.
GuidedStepRow Panel(int step, K kind, G goal, std::string setupCharacter, bool closes, H hap,
                    GuidedHint closed, GuidedHint open) {
    GuidedStepRow r;
    r.step = step;
    r.kind = kind;
    r.goal = goal;
    r.setupCharacter = std::move(setupCharacter);
    // Set on the last panel step before the player is sent elsewhere, such as 8 before the shop.
    // Steps 11 to 14 leave it false because the next step uses the same Town Hall panel.
    r.closesScreens = closes;
    r.hap = hap;
    r.hints = {std::move(closed), std::move(open)};
    return r;
}

const char* const kFinishProduction =
    "You can finish production immediately with gems, click here to finish production.";
const char* const kFinishUpgrade =
    "You can finish buildings upgrades immediately with gems, click here to finish the upgrade "
    "immediately.";
const char* const kOpenCity = "Press the Town Hall to open the city panel.";

// Types such as "4GoldMine" are matched exactly against building records and the selected spawn
// type, while the names in the texts are for display. Changing a type here without changing the
// data would leave its step unable to recognise the building.
std::vector<GuidedStepRow> MakeSteps() {
    std::vector<GuidedStepRow> rows;
    rows.push_back(Shop(1, "City",
                        "This is the shop button, click it to purchase your initial city.",
                        "Click on cities tab to see cities for purchase.",
                        "Click on the city button to purchase it."));

    // The offset has no effect for a city: ChoosePlacement points at a screen target in that case,
    // as there is no city yet to measure from.
    GuidedStepRow city = Place(
        2, "City", {0, 0},
        "Zoom in to select the place in the world where you want to place your city, it must not "
        "be too close to another city and it must be on land.",
        "In this button you will see all the buildings you have purchased, click it to see your "
        "city.",
        "Press the city button to select it.",
        "Now click on the world where you want to place the city, remeber it must not be on water "
        "or too close to another city.",
        "Press the place button to save your city in that location.");
    rows.push_back(city);

    // Done never reports Travelled as reached, so this step's loop runs until something outside it
    // clears waitForTask.
    GuidedStepRow back;
    back.step = 3;
    back.kind = K::ReturnToBase;
    back.goal = G::Travelled;
    back.setupCharacter = "Right";
    back.hints = {{"This button will display all the cities you own to fast travel to them, click "
                   "it to see your city.",
                   "Right", ""},
                  {"Press the city button to go directly to that city.", "RightDown", ""}};
    rows.push_back(back);

    rows.push_back(Shop(4, "4GoldMine",
                        "Now we need some gold to imporve the city, click on the shop button to "
                        "buy a Gold Mine.",
                        "Click on buildings tab to see buildings available for purchase.",
                        "Click on the Gold Mine button to purchase it."));
    // The same offset as ChoosePanel falls back to when the gold mine has no id yet, so the hand
    // points to one spot in both steps. The Town Hall hand uses {1, 1}, and the oil rig and
    // barracks take the two remaining corners.
    GuidedStepRow goldMine = Building(5, "Gold Mine", {-1, -1});
    goldMine.type = "4GoldMine";
    rows.push_back(goldMine);
    rows.push_back(
        Panel(6, K::TownHallPanel, G::ProductionStarted, "Right", false, H::ProduceGoldHap,
              {"Now that we have a Gold Mine we can produce gold, click on the Town Hall "
               "to see what we can produce.",
               "RightDown", ""},
              {"Click on the gold icon to start gold production on this city.", "RightDown", ""}));
    // Must come directly after the step that starts production. If the production is cancelled,
    // Done goes back to step - 1, here from 7 to 6, so a row put between them would become the
    // return point. Steps 12 and 21 depend on the same order.
    rows.push_back(Panel(7, K::TownHallPanel, G::ProductionFinished, "Right", false,
                         H::FinishProductionHap, {kOpenCity, "Right", ""},
                         {kFinishProduction, "Right", ""}));
    rows.push_back(
        Panel(8, K::TownHallPanel, G::ProductionCollected, "Right", true, H::CollectHap,
              {kOpenCity, "Right", ""},
              {"Production has been completed, click here to collect the gold.", "Right", ""}));

    rows.push_back(Shop(9, "5ElixirMine",
                        "Now we need some oil to produce some units, click on the shop button to "
                        "buy an Oil Rig.",
                        "Click on buildings tab to see buildings available for purchase.",
                        "Click on the Oil Rig button to purchase it."));
    GuidedStepRow oilRig = Building(10, "Oil Rig", {1, -1});
    oilRig.type = "5ElixirMine";
    rows.push_back(oilRig);
    rows.push_back(
        Panel(11, K::TownHallPanel, G::ProductionStarted, "", false, H::ProduceElixirHap,
              {"Now that we have a Oil Rig we can produce oil, click on the Town Hall to "
               "see what we can produce.",
               "RightDown", "Right"},
              {"Click on the oil icon to start oil production on this city.", "LeftDown", "Left"}));
    rows.push_back(Panel(12, K::TownHallPanel, G::ProductionFinished, "", false,
                         H::FinishProductionHap, {kOpenCity, "RightDown", "Right"},
                         {kFinishProduction, "Left", "Left"}));
    rows.push_back(
        Panel(13, K::TownHallPanel, G::ProductionCollected, "", false, H::CollectHap,
              {kOpenCity, "RightDown", "Right"},
              {"Production has been completed, click here to collect the oil.", "Left", "Left"}));

    // Counts as done while the upgrade runs or once the level is above 1, so a Town Hall already
    // at level 2 passes on the first check.
    rows.push_back(Panel(14, K::TownHallPanel, G::UpgradeStarted, "Right", false, H::UpgradeTHHap,
                         {kOpenCity, "RightDown", ""},
                         {"Now lets upgrade the town hall so we can improve other buildings, click "
                          "here to upgrade the Town Hall.",
                          "Right", ""}));
    // An upgrade that ends with the level still at 1 returns the player to step 14, so this row
    // has to stay right behind it. Steps 16 and 17 form the same pair for the gold mine.
    rows.push_back(Panel(15, K::TownHallPanel, G::UpgradeFinished, "Right", true,
                         H::FinishTHUpgradeHap, {kOpenCity, "RightDown", ""},
                         {kFinishUpgrade, "Right", ""}));
    // Being an upgrade start, this step also checks which building is selected: with another
    // building's panel open, ChoosePanel gives no new hint and the last one stays.
    rows.push_back(
        Panel(16, K::GoldMinePanel, G::UpgradeStarted, "", false, H::UpgradeBuildingHap,
              {"Now that we have upgraded the Town Hall we can upgrade de Gold Mine to "
               "produce more gold, click the gold mine to open its panel.",
               "RightDown", "Right"},
              {"All buildings can be upgraded on their own panels, click here to upgrade "
               "the Gold Mine.",
               "LeftDown", "Left"}));
    rows.push_back(Panel(17, K::GoldMinePanel, G::UpgradeFinished, "Left", true,
                         H::FinishUpgradeBuildingHap,
                         {"Press the Gold Mine to open its panel.", "LeftDown", ""},
                         {kFinishUpgrade, "LeftUp", ""}));

    GuidedStepRow barracks = Shop(18, "6UnitsCamp",
                                  "Now lets buy a Barracks to produce some units to attack with, "
                                  "click on the shop button to buy a Barracks.",
                                  "Click on buildings tab to see buildings for purchase.",
                                  "Click on the Barracks button to purchase it.");
    rows.push_back(barracks);
    GuidedStepRow camp = Building(19, "Barracks", {-1, 1});
    camp.type = "6UnitsCamp";
    rows.push_back(camp);
    rows.push_back(Panel(20, K::TownHallPanel, G::ProductionStarted, "", false, H::ProduceUnitsHap,
                         {"Now that we have a Barracks we can produce some units, click the Town "
                          "Hall to start producing units.",
                          "RightDown", "Right"},
                         {"Click on the Unit icon to start this unit production on this city, "
                          "producing units cost oil.",
                          "LeftDown", "Left"}));
    rows.push_back(Panel(21, K::TownHallPanel, G::ProductionFinished, "Left", false,
                         H::FinishProductionHap, {kOpenCity, "Left", ""},
                         {kFinishProduction, "Left", ""}));
    rows.push_back(
        Panel(22, K::TownHallPanel, G::ProductionCollected, "Left", true, H::CollectHap,
              {kOpenCity, "Left", ""},
              {"Production has been completed, click here to collect the units.", "Left", ""}));

    // The numbers jump from 22 to 24, so a lookup of 23 gives null and GuidedStep would end at
    // once for it. SetUp also tests for 24 by number to renew the hand and bring the camera home,
    // so renumbering this row means changing that test too.
    rows.push_back(Shop(24, "3TowerMU",
                        "Now we need some towers to improve our defenses, click on the shop button "
                        "to buy a Tower.",
                        "Click on buildings tab to see buildings available for purchase.",
                        "Click on the Tower button to purchase it."));
    // Three units out along the barracks' diagonal, so the hand does not point at the spot
    // suggested for the barracks at {-1, 1}.
    GuidedStepRow tower = Building(25, "Tower", {-3, 3});
    tower.type = "3TowerMU";
    rows.push_back(tower);
    return rows;
}

}  // namespace

// Built on the first call and never changed afterwards, so references and pointers to its rows
// stay valid. GuidedStep relies on this, as it keeps a row across many frames.
const std::vector<GuidedStepRow>& GuidedSteps() {
    static const std::vector<GuidedStepRow> rows = MakeSteps();
    return rows;
}

// Returns null for a number without a row, which callers must check. The pointer leads into the
// static table, so nobody frees it.
const GuidedStepRow* FindGuidedStep(int step) {
    const auto& rows = GuidedSteps();
    auto it = std::find_if(rows.begin(), rows.end(),
                           [step](const GuidedStepRow& r) { return r.step == step; });
    return it != rows.end() ? &*it : nullptr;
}

const char* HandTargetName(HandTarget target) {
    // Indexed by the enum's value, so the names must keep the enum's order. A target added without
    // a name would leave a null at the end, because the array's size comes from kHandTargetCount.
    static const char* const kNames[kHandTargetCount] = {"ShopHap",
                                                         "CitiesTabHap",
                                                         "BuildingsTabHap",
                                                         "PurchaseHap",
                                                         "ZoomInHap",
                                                         "BuildingsHap",
                                                         "BuildingSelectHap",
                                                         "PlaceHap",
                                                         "CitiesHap",
                                                         "SpecificCityHap",
                                                         "ProduceGoldHap",
                                                         "ProduceElixirHap",
                                                         "ProduceUnitsHap",
                                                         "FinishProductionHap",
                                                         "CollectHap",
                                                         "UpgradeTHHap",
                                                         "FinishTHUpgradeHap",
                                                         "UpgradeBuildingHap",
                                                         "FinishUpgradeBuildingHap",
                                                         "AttackCityHap"};
    const int i = static_cast<int>(target);
    // A value cast from outside the enum's range gives an empty name and does not read past the
    // array.
    return i >= 0 && i < kHandTargetCount ? kNames[i] : "";
}

}  // namespace lumera
