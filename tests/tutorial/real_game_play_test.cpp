// The whole tutorial in the real game, played through the drive as a new player would: name and
// country in the form, then only touching where the hand points, pinching where the pinch hand
// asks, confirming dialogs, deploying units where the hand stands in the practice battle, and
// closing the last screen.

#include "tutorial/real_game.h"

namespace lumera::testing {
namespace {

TEST_F(RealGamePlay, ANewPlayerFollowingTheHandFinishesTheTutorial) {
    Do("until \"Confirm\" 20");
    const Json see = PlayToEnd();
    ExpectFinished(see);
    // Each step was confirmed once, in order.
    std::vector<int> expected;
    for (int step = 0; step <= 26; ++step) {
        expected.push_back(step);
    }
    EXPECT_EQ(seen, expected);
    // The 50 gems to start with, 7 spent on finishing at once, 50 of the closing bonus.
    EXPECT_EQ(see["player"]["Gems"].get<int>(), 50 - 7 + 50) << see.dump();
    // 3000 gold and 1000 oil to start with, 2550 gold and 550 oil for the city and the four
    // buildings, the 50 gold and 50 oil the two collected productions bring, and 5000 of each in
    // the closing bonus.
    EXPECT_DOUBLE_EQ(see["player"]["Cash"].get<double>(), 3000 - 2550 + 50 + 5000) << see.dump();
    EXPECT_DOUBLE_EQ(see["player"]["Oil"].get<double>(), 1000 - 550 + 50 + 5000) << see.dump();
}

}  // namespace
}  // namespace lumera::testing
