/*
 * Drives the tutorial from step to step. SetTutorial turns a step number into a part, sets the HUD
 * for it and starts the routine that RunStep picks. That routine waits on waitForTask or on the
 * game's state and ends in HandOver, which calls SetTutorial for the next number and saves it.
 * After the last step HandOver starts tutorialENd instead, which finishes the tutorial only once
 * the final save is confirmed. The queries at the end give routines a city or building record to
 * read, blank when nothing matches.
 */
#include "tutorial/tutorial_behaviour.h"

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "rules/catalogs/buildings_catalog.h"
#include "rules/numbers.h"
#include "tutorial/guided_steps.h"

namespace lumera {

// Fills the table so that entry i holds part i. SetTutorial relies on this order, and on entry 1
// being the purchase of the first city.
TutorialBehaviour::TutorialBehaviour(TutorialPlayer& player, TutorialScene& scene)
    : player_(player), world_(scene) {
    for (int i = 0; i < kTutorialSteps; ++i) {
        TutorialSegments.push_back(static_cast<TutorialParts>(i));
    }
}

void TutorialBehaviour::Awake() {
    BuildOverlay();
    // The ratio is read the first time only, so a later Awake cannot overwrite the value that
    // tutorialENd puts back.
    if (!overlayShown_) {
        overlayShown_ = true;
        initialBUildingsPanelButtonsRatio = world_.BuildingsAreaRatio();
    }
    DisableTutorialHands();
}

// --- Driver ---

void TutorialBehaviour::SetTutorial(int tutorialPhase) {
    // A number outside the table, such as -1, becomes NumberOfTypes. The HUD is still set for it,
    // but no routine starts.
    int step = tutorialPhase;
    TutorialParts part = step >= 0 && step < static_cast<int>(TutorialSegments.size())
                             ? TutorialSegments[step]
                             : TutorialParts::NumberOfTypes;
    // A player who has lost every city starts again from the purchase of the first one.
    if (player_.CityList().empty() && player_.TutorialProgress() > 1) {
        part = TutorialSegments[1];
        SaveProgress(1);
        const Vec3 initial = world_.values().initialResources;
        // The call takes differences, so what the player holds is subtracted from the starting
        // amounts. With a start of 500 gold, a player holding 120 gets 380 and one holding 700
        // loses 200.
        player_.ModifyUserResources(
            initial.x - player_.PlayerCash(), initial.y - player_.PlayerOil(),
            static_cast<int>(initial.z) - player_.PlayerGems(), 0, player_.WebcallResultCheck());
        // From here on the HUD, runningStep_ and the routine must all follow the restarted step,
        // not the number passed in.
        step = 1;
    }
    DeterminElementsToOn(step);
    const int routine = static_cast<int>(part);
    // Keeps parts without a routine from reaching RunStep; -1 marks that no step is running.
    if (routine < 0 || routine >= kTutorialSteps) {
        runningStep_ = -1;
        return;
    }
    runningStep_ = step;
    StartRoutine(RunStep(step, part), "TutorialStep");
}

// Calls the routine of the part and passes the step number on, which the routine later gives to
// HandOver. The switch has no default label, so a compiler with switch warnings on can report a
// new part that lacks a case.
Routine TutorialBehaviour::RunStep(int step, TutorialParts part) {
    switch (part) {
        case TutorialParts::AssigningCountryAndNickname:
            return AssigningCountryAndNickname(step);
        case TutorialParts::PurchasingCity:
            return PurchasingCity(step);
        case TutorialParts::PlacingCity:
            return PlacingCity(step);
        case TutorialParts::ReturningToFirstBase:
            return ReturningToFirstBase(step);
        case TutorialParts::PurchasingGoldMine:
            return PurchasingGoldMine(step);
        case TutorialParts::PlacingGoldMine:
            return PlacingGoldMine(step);
        case TutorialParts::ProducingGold:
            return ProducingGold(step);
        case TutorialParts::FinishWithGemsProducingGold:
            return FinishWithGemsProducingGold(step);
        case TutorialParts::CollectingGold:
            return CollectingGold(step);
        case TutorialParts::PurchasingElixirMine:
            return PurchasingElixirMine(step);
        case TutorialParts::PlacingElixirMine:
            return PlacingElixirMine(step);
        case TutorialParts::ProducingElixir:
            return ProducingElixir(step);
        case TutorialParts::FinishWithGemsProducingElixir:
            return FinishWithGemsProducingElixir(step);
        case TutorialParts::CollectingElixir:
            return CollectingElixir(step);
        case TutorialParts::UpgradingTownHall:
            return UpgradingTownHall(step);
        case TutorialParts::FinishWithGemsUpgradingTownHall:
            return FinishWithGemsUpgradingTownHall(step);
        case TutorialParts::UpgradingGoldMine:
            return UpgradingGoldMine(step);
        case TutorialParts::FinishWithGemsUpgradingGoldMine:
            return FinishWithGemsUpgradingGoldMine(step);
        case TutorialParts::PurchaseBarracks:
            return PurchaseBarracksRoutine(step);
        case TutorialParts::PlaceBarracks:
            return PlaceBarracks(step);
        case TutorialParts::ProduceUnits:
            return ProduceUnits(step);
        case TutorialParts::FinishWithGemsProducingUnits:
            return FinishWithGemsProducingUnits(step);
        case TutorialParts::CollectUnits:
            return CollectUnits(step);
        case TutorialParts::AttackADummyCity:
            return AttackADummyCity(step);
        case TutorialParts::PurchaseTowerOne:
            return PurchaseTowerOne(step);
        case TutorialParts::PlaceTowerOne:
            return PlaceTowerOne(step);
        case TutorialParts::NumberOfTypes:
            break;
    }
    // Reached only for a part without a routine; SetTutorial filters those out before calling.
    return {};
}

namespace {
// The ten HUD buttons the tutorial switches; the settings button is never among them.
constexpr TutorialControl kHud[] = {
    TutorialControl::UnitsButton,       TutorialControl::LogsButton,
    TutorialControl::CitiesButton,      TutorialControl::ShopButton,
    TutorialControl::RewardsButton,     TutorialControl::levelButton,
    TutorialControl::ArmyInfoButton,    TutorialControl::reviveCitiesButton,
    TutorialControl::LeaderBoardButton, TutorialControl::QuestsButton};
}  // namespace

// Hides every shop purchase and all of kHud first, then shows what the step needs, so nothing
// carries over from the step before. Step 0 leaves everything hidden, while step 4 shows the shop,
// units and cities buttons and the gold mine purchase.
void TutorialBehaviour::DeterminElementsToOn(int tutorialPhase) {
    using C = TutorialControl;
    world_.SetAllShopPurchasesShown(false);
    for (C c : kHud) {
        world_.SetControlShown(c, false);
    }
    if (tutorialPhase == 1) {
        world_.SetControlShown(C::ShopButton, true);
        world_.SetControlShown(C::PurchaseCity, true);
    } else if (tutorialPhase == 2) {
        world_.SetControlShown(C::ShopButton, true);
        world_.SetControlShown(C::UnitsButton, true);
    } else if (tutorialPhase >= 3) {
        world_.SetControlShown(C::ShopButton, true);
        world_.SetControlShown(C::UnitsButton, true);
        world_.SetControlShown(C::CitiesButton, true);
        // These numbers are the places of the purchase steps in the sequence. Inserting or moving
        // a step shifts them, and the shop would then offer the wrong item or none.
        if (tutorialPhase == 4) {
            world_.SetControlShown(C::PurchaseGoldMine, true);
        } else if (tutorialPhase == 9) {
            world_.SetControlShown(C::PurchaseElixirMine, true);
        } else if (tutorialPhase == 18) {
            world_.SetControlShown(C::PurchaseBarracks, true);
        } else if (tutorialPhase == 24) {
            world_.SetControlShown(C::PurchaseTower, true);
        }
    }
}

// Shows the same kHud list that DeterminElementsToOn hides, together with all shop purchases.
void TutorialBehaviour::AllElementsOn() {
    world_.SetAllShopPurchasesShown(true);
    for (TutorialControl c : kHud) {
        world_.SetControlShown(c, true);
    }
}

void TutorialBehaviour::HandOver(int step, bool closeScreens) {
    if (closeScreens) {
        world_.CloseALlPanels();
    }
    DisableTutorialHands();
    // With 26 steps, step 25 is the last: 25 + 1 reaches the limit, so no further step is started.
    if (step + 1 >= kTutorialSteps) {
        // The last save waits for the closing screen (tutorialENd), so that a game stopped there
        // comes back to it and the bonus is granted once.
        runningStep_ = -1;
        StartRoutine(tutorialENd(), "tutorialENd");
        return;
    }
    SetTutorial(step + 1);
    SaveProgress(step + 1);
}

// Does not wait for the answer, so the next step may already be running while the save is on its
// way.
void TutorialBehaviour::SaveProgress(int progress) {
    player_.SetTutorialProgress(progress, player_.WebcallResultCheck());
}

// Shows the closing screen and waits for its button. The bonus, the panel ratio and the end of the
// tutorial all hang on the answer to the save, not on the button itself.
Routine TutorialBehaviour::tutorialENd() {
    co_await NextFrame();
    waitForTask = true;
    if (endTutorialScreen) {
        endTutorialScreen->SetActive(true);
    }
    ResetCharacterPos("Left");
    SetTutorialTextMessage(nullptr,
                           "Great job general, now we are ready to imporve our cities and conquer "
                           "more to expand the empire!",
                           "Left");
    auto done = [this] { return !waitForTask; };
    co_await Until(done);
    // The bonus follows the confirmed save, so that a game stopped while the save is on its way
    // comes back to this screen and is granted the bonus once. A failed save leaves the screen
    // for another try after the connection-lost screen's reload.
    Ref<TutorialBehaviour> self(this);
    // The usual result check is wrapped, not replaced: it still receives every answer, failures
    // included, before the tutorial acts on a success.
    BoolCallback check = player_.WebcallResultCheck();
    player_.SetTutorialProgress(kTutorialSteps, [self, check](bool ok) {
        check(ok);
        if (ok && self) {
            // Puts back the ratio that Awake read when the overlay was first built.
            self->world_.SetBuildingsAreaRatio(self->initialBUildingsPanelButtonsRatio);
            self->world_.FinishTutorial();
            self->world_.CloseALlPanels();
        }
    });
}

// --- Queries ---

int TutorialBehaviour::GetBuildingsCount() const {
    // Only the list of unplaced buildings is counted; buildings standing in a city are not.
    return static_cast<int>(player_.UnplacedBuildings().size());
}

// Searches from the end of the list, so the last active city wins: with A active, B inactive and C
// active it returns C. Without an active city the caller gets a new blank record, never null, and
// changes written to that record reach no city.
CityPtr TutorialBehaviour::activeCity() const {
    // Copied once, so that rbegin and rend surely belong to the same vector.
    const std::vector<CityPtr> cities = player_.CityList();
    for (auto it = cities.rbegin(); it != cities.rend(); ++it) {
        if (*it && (*it)->ElementActive) {
            return *it;
        }
    }
    return std::make_shared<CityData>();
}

namespace {
// Returns the first match in the city's own order and skips null entries. A null city or a missing
// type gives a new blank building, so callers can read the result without a null test but must not
// take it as proof that the building exists.
BuildingPtr FirstOfType(const CityPtr& city, const std::string& type) {
    if (city) {
        for (const BuildingPtr& b : city->ContainedBuildings) {
            if (b && b->BuildingType == type) {
                return b;
            }
        }
    }
    return std::make_shared<BuildingData>();
}
}  // namespace

// Matches by type alone; the building's ElementActive is not looked at.
BuildingPtr TutorialBehaviour::GetActiveTownHall(const CityPtr& thisCity) const {
    return FirstOfType(thisCity, kTownHallType);
}

BuildingPtr TutorialBehaviour::GetActiveGoldMine(const CityPtr& thisCity) const {
    return FirstOfType(thisCity, "4GoldMine");
}

}  // namespace lumera
