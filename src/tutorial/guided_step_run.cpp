// The one routine of the guided steps: set up from the step's row, then one pass a frame that
// picks the sub-stage from what is on screen, shows its hint when it changes, and tests the goal.

#include <optional>

#include "tutorial/guided_steps.h"
#include "tutorial/tutorial_behaviour.h"

namespace lumera {

namespace {
// What a pass chose: a hint to show (by its place in the row), or no change.
struct SubStage {
    std::string marker;
    int hint = -1;
    std::string hand;  // hand kind
    std::optional<HandTarget> target;
    std::optional<Vec3> world;
    bool spot = false;
};
}  // namespace

struct GuidedStepRun {
    TutorialBehaviour& t;
    TutorialPlayer& player;
    TutorialScene& scene;
    const GuidedStepRow& row;
    int step;
    std::string marker;
    int baseline = 0;
    CityPtr city;
    BuildingPtr building;
    Vec3 cityPoint{0, 0, 0};
    // The goal was reached before the step began (its save was lost on the way to the service).
    bool reachedBefore = false;
    // A step to go back to when the player has undone what this step builds on.
    int backTo = -1;

    double c() const { return scene.values().halftileCenter; }

    // Buildings of the step's type that the player owns: bought and unplaced, or in a city.
    int Owned(bool placedOnly) const {
        int n = 0;
        if (!placedOnly) {
            for (const BuildingPtr& b : player.UnplacedBuildings()) {
                n += b && b->BuildingType == row.type ? 1 : 0;
            }
        }
        for (const CityPtr& cityRecord : player.CityList()) {
            if (!cityRecord || !cityRecord->ElementActive) {
                continue;
            }
            for (const BuildingPtr& b : cityRecord->ContainedBuildings) {
                n += b && b->BuildingType == row.type && (b->ElementActive || !placedOnly) ? 1 : 0;
            }
        }
        return n;
    }

    BuildingPtr StepBuilding() const {
        return row.kind == GuidedKind::GoldMinePanel ? t.GetActiveGoldMine(city)
                                                     : t.GetActiveTownHall(city);
    }

    void SetUp() {
        marker.clear();
        t.waitForTask = true;
        if (row.shopRatio) {
            scene.SetBuildingsAreaRatio(kShopBuildingsRatio);
        }
        if (!row.setupCharacter.empty()) {
            t.ResetCharacterPos(row.setupCharacter);
        }
        city = t.activeCity();
        cityPoint = scene.WorldPointOf(city->CityCoordinates);
        switch (row.kind) {
            case GuidedKind::ShopPurchase:
                if (row.type == "City") {
                    baseline = static_cast<int>(player.CityList().size());
                    reachedBefore = baseline > 0;
                } else {
                    baseline = t.GetBuildingsCount();
                    reachedBefore = Owned(false) > 0;
                }
                break;
            case GuidedKind::Placement:
                if (row.type == "City") {
                    baseline = scene.UserSpawnedCitiesCount();
                    reachedBefore = !city->uniqueCityID.empty();
                } else {
                    baseline = scene.UserSpawnedBuildingsCount();
                    reachedBefore = Owned(true) > 0;
                }
                break;
            case GuidedKind::TownHallPanel:
            case GuidedKind::GoldMinePanel:
                building = StepBuilding();
                // An upgrade already done counts as started.
                if (row.goal == GuidedGoal::UpgradeStarted) {
                    reachedBefore = building->BuildingLevel > 1;
                }
                break;
            case GuidedKind::ReturnToBase:
                break;
        }
        if (row.step == 24) {
            // Back from the practice battle: a fresh touch hand, and the camera home, which
            // closes every screen before the first pass.
            t.ActivateTutorialHand("TouchHand", {0, 0}, {0, 0}, {0, 0, 0});
            scene.MoveCamToCity(*city, true);
        }
    }

    bool Shown(TutorialScreen s) const { return scene.IsShown(s); }

    // The decision lists, one per kind: the first row whose condition holds.
    SubStage ChooseShopPurchase() const {
        const bool cityStep = row.type == "City";
        const TutorialScreen tab =
            cityStep ? TutorialScreen::CitiesPanel : TutorialScreen::BuildingsPanel;
        SubStage s;
        s.hand = "TouchHand";
        if (Shown(TutorialScreen::ShopCanvas) && Shown(tab)) {
            s.marker = cityStep ? "CitiesOpened" : "BuildingsOpen";
            s.hint = 2;
            s.target = HandTarget::PurchaseHap;
        } else if (Shown(TutorialScreen::ShopCanvas)) {
            s.marker = "ShopOpen";
            s.hint = 1;
            s.target = cityStep ? HandTarget::CitiesTabHap : HandTarget::BuildingsTabHap;
        } else {
            s.marker = "ShopClosed";
            s.hint = 0;
            s.target = HandTarget::ShopHap;
        }
        return s;
    }

    SubStage ChooseReturnToBase() const {
        SubStage s;
        s.hand = "TouchHand";
        if (Shown(TutorialScreen::CitiesCanvas)) {
            s.marker = "CitiesPanel";
            s.hint = 1;
            s.target = HandTarget::SpecificCityHap;
        } else {
            s.marker = "ButtonPress";
            s.hint = 0;
            s.target = HandTarget::CitiesHap;
        }
        return s;
    }

    SubStage ChoosePlacement() const {
        const bool cityStep = row.type == "City";
        SubStage s;
        s.hand = "TouchHand";
        if (scene.CameraZ() < scene.values().zoomForBuildingsSpawn) {
            s.marker = "PinchToZoom";
            s.hint = 0;
            s.hand = "PinchHand";
            s.target = HandTarget::ZoomInHap;
        } else if (!Shown(TutorialScreen::UnitsCanvas)) {
            s.marker = "ClickToOpenBuildings";
            s.hint = 1;
            s.target = HandTarget::BuildingsHap;
        } else if (scene.SelectedSpawnType() != row.type) {
            s.marker = cityStep ? "CityButtonPressed" : "BuildingButtonPressed";
            s.hint = 2;
            s.target = HandTarget::BuildingSelectHap;
        } else if (!scene.placedBuildingForTutorial()) {
            s.marker = cityStep ? "PlaceCity" : "PlaceBuilding";
            s.hint = 3;
            if (cityStep) {
                s.target = HandTarget::ZoomInHap;
            } else {
                s.hand = "TouchHandInGame";
                s.world = cityPoint + Vec3{row.mapOffset.x * c(), row.mapOffset.y * c(), 0};
                s.spot = true;
            }
        } else {
            s.marker = cityStep ? "submit city" : "submit building";
            s.hint = 4;
            s.target = HandTarget::PlaceHap;
        }
        return s;
    }

    // The town hall's panel, or the gold mine's.
    SubStage ChoosePanel() const {
        SubStage s;
        if (row.kind == GuidedKind::TownHallPanel) {
            if (Shown(TutorialScreen::SpecsCanvas) && Shown(TutorialScreen::UserTownHallPanel)) {
                s.marker = "TownHallOpen";
                s.hint = 1;
                s.hand = "TouchHand";
                s.target = row.hap;
            } else {
                s.marker = "TownHallClosed";
                s.hint = 0;
                s.hand = "TouchHandInGame";
                s.world = cityPoint + Vec3{c(), c(), 0};
                s.spot = true;
            }
            return s;
        }
        const bool open =
            Shown(TutorialScreen::SpecsCanvas) && Shown(TutorialScreen::UserNormalPanel);
        const BuildingPtr selected = scene.SelectedBuilding();
        const bool upgradeStep = row.goal == GuidedGoal::UpgradeStarted;
        if (open && (!upgradeStep || (selected && selected->BuildingType == "4GoldMine"))) {
            s.marker = "GoldMineOpen";
            s.hint = 1;
            s.hand = "TouchHand";
            s.target = row.hap;
        } else if (open && upgradeStep && selected) {
            return {};  // another building's panel: no new hint
        } else {
            s.marker = "GoldMineClosed";
            s.hint = 0;
            s.hand = "TouchHandInGame";
            // The hand stands on the gold mine wherever the player placed it.
            s.world = building && !building->uniqueBuildingID.empty()
                          ? scene.WorldPointOf(building->buildingCoordinates)
                          : cityPoint + Vec3{-c(), -c(), 0};
            s.spot = true;
        }
        return s;
    }

    SubStage Choose(GuidedKind kind) const {
        switch (kind) {
            case GuidedKind::ShopPurchase:
                return ChooseShopPurchase();
            case GuidedKind::ReturnToBase:
                return ChooseReturnToBase();
            case GuidedKind::Placement:
                return ChoosePlacement();
            case GuidedKind::TownHallPanel:
            case GuidedKind::GoldMinePanel:
                return ChoosePanel();
        }
        return {};
    }

    void Show(const SubStage& s) {
        if (s.target) {
            t.PointTutorialHand(s.hand, *s.target);
        } else if (s.world) {
            t.ActivateTutorialHand(s.hand, {0, 0}, {0, 0}, *s.world);
        }
        const GuidedHint& hint = row.hints.at(s.hint);
        t.SetTutorialTextMessage(s.spot ? city : nullptr, hint.text, hint.position);
        if (!hint.character.empty()) {
            t.ResetCharacterPos(hint.character);
        }
        marker = s.marker;
    }

    // Whether the step's goal holds now.
    bool Done() {
        if (reachedBefore) {
            return true;
        }
        switch (row.goal) {
            case GuidedGoal::Bought:
                return row.type == "City" ? static_cast<int>(player.CityList().size()) > baseline
                                          : t.GetBuildingsCount() > baseline;
            case GuidedGoal::Placed:
                return row.type == "City" ? scene.UserSpawnedCitiesCount() > baseline
                                          : scene.UserSpawnedBuildingsCount() > baseline;
            case GuidedGoal::Travelled:
                return false;
            case GuidedGoal::ProductionStarted:
                return city->ProductionAcitve;
            case GuidedGoal::ProductionFinished: {
                const auto timer = player.CityProduction(city->uniqueCityID);
                if (timer) {
                    return timer->first <= 0;
                }
                // Cancelled: the production must be started again, at the step before.
                if (!city->uniqueCityID.empty() && !city->ProductionAcitve) {
                    backTo = step - 1;
                }
                return false;
            }
            case GuidedGoal::ProductionCollected:
                return !city->ProductionAcitve;
            case GuidedGoal::UpgradeStarted:
                return building->BuildingUpgrading || building->BuildingLevel > 1;
            case GuidedGoal::UpgradeFinished:
                if (building->uniqueBuildingID.empty() ||
                    player.BuildingUpgrade(building->uniqueBuildingID)) {
                    return false;
                }
                if (building->BuildingLevel > 1) {
                    return true;
                }
                // The upgrade ended without raising the level: start it again.
                backTo = step - 1;
                return false;
        }
        return false;
    }
};

// The four kinds of guided step, each over its decision list.
Routine TutorialBehaviour::ShopPurchaseStep(int step) {
    return GuidedStep(step, GuidedKind::ShopPurchase);
}
Routine TutorialBehaviour::ReturnToBaseStep(int step) {
    return GuidedStep(step, GuidedKind::ReturnToBase);
}
Routine TutorialBehaviour::PlacementStep(int step) {
    return GuidedStep(step, GuidedKind::Placement);
}
Routine TutorialBehaviour::PanelStep(int step) {
    const GuidedStepRow* row = FindGuidedStep(step);
    return GuidedStep(step, row != nullptr ? row->kind : GuidedKind::TownHallPanel);
}

// The pass they share: set-up a frame after the hand-over, then once a frame the sub-stage, its
// hint when it changes, and the goal; the hand-over a frame after the goal is met.
Routine TutorialBehaviour::GuidedStep(int step, GuidedKind kind) {
    co_await NextFrame();
    const GuidedStepRow* row = FindGuidedStep(step);
    if (row == nullptr || row->kind != kind) {
        co_return;
    }
    GuidedStepRun run{*this, player_, world_, *row, step};
    run.SetUp();
    while (waitForTask) {
        const SubStage s = run.Choose(kind);
        if (s.hint >= 0 && s.marker != run.marker) {
            run.Show(s);
        }
        if (run.Done()) {
            waitForTask = false;
        } else if (run.backTo >= 0) {
            DisableTutorialHands();
            SetTutorial(run.backTo);
            SaveProgress(run.backTo);
            co_return;
        }
        co_await NextFrame();
    }
    HandOver(step, row->closesScreens);
}

}  // namespace lumera
