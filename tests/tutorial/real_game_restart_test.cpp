// The tutorial in the real game, restarted at steps of every kind: once with the step's save lost
// on its way to the service, once just after it has arrived.

#include <set>

#include "tutorial/real_game.h"

namespace lumera::testing {
namespace {

// Steps of every kind: the form, a placement, the way back to base, the town hall's and the gold
// mine's panels, the practice battle, a shop purchase just after it, and the last step.
const int kRestartSteps[] = {0, 2, 3, 7, 17, 23, 24, 25};

class RealGameRestart : public RealGamePlay, public ::testing::WithParamInterface<bool> {};

TEST_P(RealGameRestart, TheTutorialStillFinishes) {
    const bool saveLost = GetParam();
    std::set<int> left(std::begin(kRestartSteps), std::end(kRestartSteps));
    auto arm = [&] {
        // The save that ends the next step of the table is held.
        http->hold = saveLost && !left.empty() ? *left.begin() + 1 : -1;
    };
    Do("until \"Confirm\" 20");
    arm();
    const Json see = PlayToEnd([&](const Json& now) {
        const int progress = Progress(now);
        // Steps passed without a restart (a save may be confirmed before the pass looks).
        while (!left.empty() && *left.begin() + 1 < progress) {
            left.erase(left.begin());
        }
        const bool due = !left.empty() && (saveLost ? http->held : progress == *left.begin() + 1);
        if (!due) {
            return false;
        }
        left.erase(left.begin());
        Relaunch();
        Do("wait 3");
        arm();
        return true;
    });
    if (!saveLost) {
        // The last save has arrived: the game comes back finished.
        Relaunch();
        Do("wait 5");
    }
    const Json after = Do("see");
    ExpectFinished(after);
    EXPECT_TRUE(after["hand"].is_null());
    EXPECT_EQ(restarts, static_cast<int>(std::size(kRestartSteps)));
    // The closing bonus was granted once and nothing was paid twice, whatever happened to the
    // saves: the 50 gems to start with, 7 spent on finishing at once, 50 of the bonus.
    EXPECT_EQ(after["player"]["Gems"].get<int>(), 50 - 7 + 50) << after.dump();
}

INSTANTIATE_TEST_SUITE_P(AtStepsOfEveryKind, RealGameRestart, ::testing::Bool(),
                         [](const auto& info) {
                             return info.param ? std::string("SaveLost") : "SaveArrived";
                         });

}  // namespace
}  // namespace lumera::testing
