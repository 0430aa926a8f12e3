// The tutorial's calls into the real player-state store, against the local service: the
// nickname and country step, and a progress that outlives a reload.

#include <gtest/gtest.h>

#include "../state/state_bed.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "state/game_info.h"
#include "tutorial/tutorial_world.h"

namespace lumera::testing {
namespace {

// Runs the real TutorialBehaviour against the player state from StateBed while the screen side
// stays fake. FakeScene needs a FakePlayer to be built, so one is made over data that the checks
// do not read.
class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(bed.Launch()); }
    // Lets one engine step pass between adding the component and SetTutorial, the same order as in
    // TutorialTest::StartGame.
    TutorialBehaviour* Start(TutorialPlayer& player) {
        GameObject* canvas = bed.engine().scene()->CreateObject("TutorialCanvas");
        auto* t = canvas->AddComponent<TutorialBehaviour>(player, scene);
        bed.engine().Step();
        t->SetTutorial(player.TutorialProgress());
        return t;
    }
    StateBed bed;
    ServiceData data;
    FakePlayer unused{data};
    FakeScene scene{data, unused};
};

TEST_F(StoreTest, TheFormStoresTheNicknameAndCountryAndTheProgressMovesOn) {
    TutorialPlayer& player = bed.info();
    ASSERT_EQ(player.TutorialProgress(), 0);
    TutorialBehaviour* t = Start(player);
    // The comma is dropped before storing: 11 characters typed, 10 kept. Choice 2 is the second
    // country of FakeScene's list, since 0 stands for none.
    t->nicknameField()->SetText("Bed,Marshal");
    t->countryChoice()->SetValueWithoutNotify(2);
    t->SelectUsernameAndCountry();
    ASSERT_TRUE(bed.RunUntil([&] { return player.TutorialProgress() == 1; }));
    EXPECT_EQ(bed.info().UserNickname, "BedMarshal");
    EXPECT_EQ(bed.info().CurrentCountry, "Kenya");
    EXPECT_EQ(t->runningStep(), 1);
    EXPECT_FALSE(t->nicknameForm()->activeInHierarchy());
    // What the service keeps comes back with the next launch.
    ASSERT_TRUE(bed.Reload());
    EXPECT_EQ(bed.info().tutorialCompleted, 1);
    EXPECT_EQ(bed.info().UserNickname, "BedMarshal");
}

TEST_F(StoreTest, ThePracticeStockIsLocalAndTheLastingStockIsNot) {
    TutorialPlayer& player = bed.info();
    const int before = player.UnitAmount("CTank");
    player.SetLocalUnitAmount("CTank", 100);
    EXPECT_EQ(player.UnitAmount("CTank"), 100);
    bed.Settle();
    ASSERT_TRUE(bed.Reload());
    // The practice amount must be gone after the reload, which shows it lived only in the running
    // game. The state is asked for again here and not read through the earlier reference.
    TutorialPlayer& reloaded = bed.info();
    EXPECT_EQ(reloaded.UnitAmount("CTank"), before);
}

}  // namespace
}  // namespace lumera::testing
