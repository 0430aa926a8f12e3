// Step 23: the practice battle against a training city that exists only on this device.

#include <cmath>

#include "rules/catalogs/buildings_catalog.h"
#include "rules/catalogs/production_catalog.h"
#include "rules/numbers.h"
#include "tutorial/tutorial_behaviour.h"

namespace lumera {

namespace {

// StartDummyAttack fills the stock of these types and TutorialFinishedAttackingCity resets it over
// the same list, so a type added here is covered at both ends.
const char* const kUnitTypes[] = {"ASoldier", "BSwordman", "CTank",
                                  "DMech",    "EPlane",    "FFemaleSoldier"};

// Makes a finished level 1 building at a world point, stored as map coordinates through the scene.
// Its parent id must equal the uniqueCityID that AttackADummyCity gives the training city.
BuildingPtr TrainingBuilding(const TutorialScene& scene, std::string id, std::string type,
                             Vec3 world) {
    auto b = std::make_shared<BuildingData>();
    b->uniqueBuildingID = std::move(id);
    b->BuildingType = std::move(type);
    b->ParentCityUniqueID = "Training";
    b->buildingCoordinates = scene.GeoOf(world);
    b->BuildingLevel = 1;
    b->BuildingUpgrading = false;
    b->ElementActive = true;
    return b;
}

}  // namespace

// Waits twice on the same flag: first for the button of the pre-attack panel, then for the dialog
// that TutorialFinishedAttackingCity opens after the battle. Between the two it builds the city
// and guides the player into the fight.
Routine TutorialBehaviour::AttackADummyCity(int tutorialPhase) {
    co_await NextFrame();
    waitForTask = true;
    if (PreAttackPanel) {
        PreAttackPanel->SetActive(true);
    }
    ResetCharacterPos("Left");
    SetTutorialTextMessage(
        nullptr,
        "Now lets practice attacking a city, you can attack the cities of other players and other "
        "players can attack yours. If you win a battle against another city you will immediately "
        "win that city and the other player will loose that city. In the same way other players "
        "can attack and win your cities. The player that lost the city will get back " +
            FormatFloat(world_.values().cityLostCashBack * 100) +
            "% of the elixir and gold cost investent in that city.",
        "AttackText");
    auto introDone = [this] { return !waitForTask; };
    co_await Until(introDone);
    if (PreAttackPanel) {
        PreAttackPanel->SetActive(false);
    }

    // The training city stands 0.2 east of the player's.
    const double c = world_.values().halftileCenter;
    // activeCity gives a blank record instead of null when no city is active, so home is read
    // without a test.
    const CityPtr home = activeCity();
    const Vec3 A = world_.WorldPointOf(home->CityCoordinates);
    // A home at x = 10.0 puts the training city at x = 10.2 with the same y. The buildings are
    // then offset from this point in multiples of c, the towers on opposite corners at 3c and -3c.
    const Vec3 P = A + Vec3{0.2, 0, 0};
    auto city = std::make_shared<CityData>();
    city->uniqueCityID = "Training";
    city->OwnerUniqueID = "Training";
    city->CityName = "Training";
    city->CityLevel = 1;
    city->CityCountry = home->CityCountry;
    city->ShieldActive = false;
    city->IsAttack = false;
    city->ElementActive = true;
    city->CityCoordinates = world_.GeoOf(P);
    city->ContainedBuildings = {
        TrainingBuilding(world_, "TutorialHall", kTownHallType, P + Vec3{c, c, 0}),
        TrainingBuilding(world_, "TutorialWall", kWallType, P),
        TrainingBuilding(world_, "TutorialGoldMine", "4GoldMine", P + Vec3{c, -c, 0}),
        TrainingBuilding(world_, "TutorialTower1", "3TowerMU", P + Vec3{3 * c, 3 * c, 0}),
        TrainingBuilding(world_, "TutorialTower2", "3TowerMU", P + Vec3{-3 * c, -3 * c, 0}),
    };
    // StartDummyAttack does nothing until this is set, so it is filled before the city appears on
    // the map and can be touched.
    tutorialAttackCity = city;
    world_.SpawnTrainingCity(city);
    world_.MoveCamToCity(*city, true);
    // The intro's button has cleared the flag. Without raising it again the loop below would be
    // skipped and the step would hand over at once.
    waitForTask = true;
    // No stage has an empty name, so the first pass through the loop always counts as a change and
    // shows a hint.
    std::string stage;
    const Vec3 W = world_.WorldPointOf(city->CityCoordinates);

    // The stage is worked out afresh each frame from what is on screen, not stepped forward. If
    // the player closes the town hall panel, the hint falls back to pressing the town hall again.
    while (waitForTask) {
        std::string next;
        const bool battle = world_.UserAttacking();
        const bool bar = world_.IsShown(TutorialScreen::UnitsCanvas);
        // The narrowest case is tested first: battle and bar alone are also true while a unit is
        // being placed, so the next branch would otherwise take it.
        if (battle && bar && world_.SpawnUnitOnTouch()) {
            next = "PlaceBuilding";
        } else if (battle && bar) {
            next = "BuildingButtonPressed";
        } else if (battle) {
            next = "ClickToOpenBuildings";
        } else if (world_.IsShown(TutorialScreen::SpecsCanvas) &&
                   (world_.IsShown(TutorialScreen::UserTownHallPanel) ||
                    world_.IsShown(TutorialScreen::EnemyTownHallPanel))) {
            // The training city's town hall may open in the enemy panel.
            next = "TownHallOpen";
        } else {
            next = "TownHallClosed";
        }
        // Hints are set only on a change. ActivateTutorialHand replaces the hand's model, so
        // calling it every frame would rebuild the model every frame.
        if (next != stage) {
            stage = next;
            if (next == "PlaceBuilding") {
                // Units march from 8c west of the centre, clear of the wall.
                ActivateTutorialHand("TouchHandInGame", {0, 0}, {0, 0}, W + Vec3{-8 * c, 2 * c, 0});
                // The position "null" shrinks the bubble to a point, which leaves the map clear
                // for placing units.
                SetTutorialTextMessage(city, "", "null");
            } else if (next == "BuildingButtonPressed") {
                PointTutorialHand("TouchHand", HandTarget::BuildingSelectHap);
                SetTutorialTextMessage(nullptr, "Press on a unit button to select it.", "RightUp");
            } else if (next == "ClickToOpenBuildings") {
                PointTutorialHand("TouchHand", HandTarget::BuildingsHap);
                SetTutorialTextMessage(
                    nullptr, "Click here to see your available units for combat.", "RightDown");
            } else if (next == "TownHallOpen") {
                PointTutorialHand("TouchHand", HandTarget::AttackCityHap);
                SetTutorialTextMessage(nullptr, "To attack this city click on this button.",
                                       "LeftDown");
            } else {
                // The same offset from the centre at which the training town hall was placed
                // above.
                ActivateTutorialHand("TouchHandInGame", {0, 0}, {0, 0}, W + Vec3{c, c, 0});
                SetTutorialTextMessage(city, "Press the enemy Town Hall to open its city panel.",
                                       "LeftDown");
            }
            // The unit hints of the battle use the bubble positions on the right, whose mirrored
            // tail points to an officer on that side.
            if (battle) {
                ResetCharacterPos("Right");
            }
        }
        co_await NextFrame();
    }
    HandOver(tutorialPhase, false);
}

// Ignores a press before the training city exists or while a practice battle is running, so that
// only one countdown is started.
void TutorialBehaviour::StartDummyAttack() {
    if (!tutorialAttackCity || practiceRunning_) {
        return;
    }
    practiceRunning_ = true;
    for (const char* type : kUnitTypes) {
        // Every type gets 100, whatever the player held before. TutorialFinishedAttackingCity sets
        // the amounts again afterwards.
        player_.SetLocalUnitAmount(type, 100);
    }
    world_.BeginPracticeBattle(tutorialAttackCity);
    // Both buttons stay hidden for the length of the battle; TutorialFinishedAttackingCity shows
    // them again.
    world_.SetControlShown(TutorialControl::ShopButton, false);
    world_.SetControlShown(TutorialControl::CitiesButton, false);
    StartRoutine(TutorialBattleTimeRoutine(), "TutorialBattleTimeRoutine");
}

// Counts down once a second and looks for a victory on each pass. With a BattleTimer of 3 the text
// shows 3, 2 and 1, and the fourth pass, at 0, ends the battle if the player is still attacking.
Routine TutorialBehaviour::TutorialBattleTimeRoutine() {
    int remaining = world_.values().BattleTimer;
    // The loop keeps counting after a victory, so this keeps later passes from finishing the
    // battle again.
    bool victory = false;
    for (;;) {
        world_.SetRemainingBattleTime(remaining);
        if (remaining <= 0) {
            if (world_.UserAttacking()) {
                TutorialFinishedAttackingCity();
            }
            co_return;
        }
        world_.SetBattleTimeText("Battle Time Remaining: " + std::to_string(remaining));
        remaining -= 1;
        // A victory ends the practice here, never through the manager's victory, which would
        // hand the training city over as a conquest should the saved progress lag behind.
        if (!victory && world_.VictoryReached()) {
            victory = true;
            TutorialFinishedAttackingCity();
        }
        co_await Seconds(1);
    }
}

// Resets the stock, closes the battle, restores the buttons and asks for a confirmation. The step
// itself ends only when that dialog is confirmed, since AttackADummyCity is still waiting on
// waitForTask.
void TutorialBehaviour::TutorialFinishedAttackingCity() {
    // A victory and the time-out both end the battle; only the first does.
    if (!practiceRunning_) {
        return;
    }
    // Cleared before the other calls, so a second finish arriving later returns at the test above.
    practiceRunning_ = false;
    // The stock goes back to what the tutorial expects: one collected run of soldiers.
    int soldiers = 0;
    // The amount is the second value of the entry with key 1, rounded up: 4.2 gives 5 soldiers.
    // Without the row or the entry it stays 0.
    if (const ProductionCatalogDetails* row = ProductionCatalog::Find("ASoldier")) {
        auto it = row->ProudctionAmountTimeBonuses.find(1);
        if (it != row->ProudctionAmountTimeBonuses.end()) {
            soldiers = CeilToInt(it->second.second);
        }
    }
    for (const char* type : kUnitTypes) {
        // This sets totals and does not add, so practice units left over from the 100 are dropped
        // and the other five types end at 0.
        player_.SetLocalUnitAmount(type, std::string(type) == "ASoldier" ? soldiers : 0);
    }
    world_.HideConfirmationScreen();
    world_.EndPracticeBattle();
    world_.SetControlShown(TutorialControl::ShopButton, true);
    world_.SetControlShown(TutorialControl::CitiesButton, true);
    // The dialog belongs to the manager and may outlive the overlay.
    Ref<TutorialBehaviour> self(this);
    // AdvanceTask clears the flag that holds the loop in AttackADummyCity, which then hands over
    // to the next step.
    auto confirmed = [self] {
        if (self) {
            self->AdvanceTask();
            self->world_.HideConfirmationScreen();
        }
    };
    world_.SendConfirmationScreen("Battle has finished", confirmed, false);
}

}  // namespace lumera
