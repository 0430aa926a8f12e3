#pragma once
// The 24 guided steps as data: what each waits for, where its hand points and what the officer
// says. One routine per kind walks a row (TutorialBehaviour::GuidedStep).

#include <string>
#include <vector>

#include "engine/math.h"
#include "tutorial/tutorial_ports.h"

namespace lumera {

enum class GuidedKind {
    ShopPurchase,   // a city or building bought in the shop
    ReturnToBase,   // a camera travel to one of the player's cities
    Placement,      // a city or building placed on the map
    TownHallPanel,  // an action in the town hall's panel
    GoldMinePanel,  // an action in the gold mine's panel
};

// What a step waits for.
enum class GuidedGoal {
    Bought,               // UserCities (step 1) or the unplaced buildings grew
    Placed,               // UserSpawnedCities (step 2) or UserSpawnedBuildings grew
    Travelled,            // only AdvanceTask
    ProductionStarted,    // the active city produces
    ProductionFinished,   // its production timer is at 0
    ProductionCollected,  // it produces no longer
    UpgradeStarted,       // the building upgrades
    UpgradeFinished,      // the upgrade has left the upgrade timers
};

// One hint: the bubble's text and position, and the side of the officer ("" keeps it).
struct GuidedHint {
    std::string text;
    std::string position;
    std::string character;
};

struct GuidedStepRow {
    int step = 0;
    GuidedKind kind = GuidedKind::ShopPurchase;
    GuidedGoal goal = GuidedGoal::Bought;
    std::string type;                      // what is bought or placed: "City" or a building type
    std::string setupCharacter;            // the officer's side at set-up ("" keeps it)
    bool closesScreens = false;            // the hand-over closes every screen first
    bool shopRatio = false;                // the shop's buildings area takes the ratio 0.72
    HandTarget hap = HandTarget::ShopHap;  // panel steps: the control in the open panel
    Vec2 mapOffset{0, 0};  // placement: the suggested tile from the city point, in c
    // The hints in the order of the kind's decision list:
    //   shop purchase: closed, open, tab shown
    //   return to base: button, list shown
    //   placement: pinch, open the bar, select, place, submit
    //   panels: closed, open
    std::vector<GuidedHint> hints;
};

// The row of a guided step, or null for steps 0 and 23 and numbers off the scale.
const GuidedStepRow* FindGuidedStep(int step);
const std::vector<GuidedStepRow>& GuidedSteps();

// The shop's buildings area ratio while a purchase step shows only its own button.
inline constexpr float kShopBuildingsRatio = 0.72f;

}  // namespace lumera
