// The prize wheel: the sector under the pointer is the one that pays, with the amount on its
// label, and the angle rules at the sector edges.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "screen_bed.h"
#include "screen_samples.h"
#include "screens/rewards/rewards.h"
#include "screens/widgets/screen_kit.h"

namespace lumera::testing {
namespace {

// Checks the prize wheel's angle arithmetic directly, then spins real wheels and compares what the
// player sees with what is paid. Each spin is started by a touch and followed frame by frame until
// the result dialog opens; the label closest to the pointer is then matched against the dialog's
// text and the change in the player's gold and gems.
TEST(PrizeWheel, AnglesGiveTheirSectors) {
    struct Case {
        float angle;
        int sector;
    };
    // Twelve sectors of 30 degrees each include their lower edge and not their upper one: 29.9 is
    // still in sector 0, 30 is in 1, and 359.9 / 30 rounds down to 11.
    for (const Case& c : {Case{0, 0}, Case{29.9f, 0}, Case{30, 1}, Case{329.9f, 10}, Case{330, 11},
                          Case{359.9f, 11}}) {
        EXPECT_EQ(wheelPrizeBehaviour::GetWinningNumber(c.angle), c.sector) << c.angle;
    }
    // Whole turns are added or taken off: -30 + 360 = 330 and 725 - 720 = 5.
    EXPECT_FLOAT_EQ(wheelPrizeBehaviour::Clamp0360(-30), 330);
    EXPECT_FLOAT_EQ(wheelPrizeBehaviour::Clamp0360(725), 5);
}

TEST(PrizeWheel, ThePointerShowsTheSectorThatPays) {
    for (int seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        ScreenBed bed(1280, 640);
        FillSamples(bed, false);
        // Different seeds give repeatable spins, so a failure can be run again from the traced
        // number.
        bed.engine->random().Seed(static_cast<std::uint64_t>(seed));
        bed.BuildAllScreens();
        bed.manager->values.RouletteWheelVideoPrizeOdds = 1000000;  // no special sectors
        GameObject* wheel = bed.manager->singles.at(ScreenManager::Single::Wheel);
        wheel->GetComponent<wheelPrizeBehaviour>()->prizeType = "Video";
        bed.manager->OpenCLosePrizeWheel(true);
        bed.Frames(2);
        const double gold = bed.player.cash;
        const int gems = bed.player.gems;
        // A finger anywhere starts the spin.
        bed.engine->input().FingerDown(7, {640, 320});
        bed.Frames(1);
        bed.engine->input().FingerUp(7, {640, 320});
        // Waits for at most 1200 frames, so a wheel that never stops fails at the assertion below
        // instead of hanging the test.
        for (int i = 0; i < 60 * 20 && !bed.manager->dialogShown; ++i) {
            bed.Frames(1);
        }
        ASSERT_TRUE(bed.manager->dialogShown);
        EXPECT_FALSE(bed.manager->dialogCloseButton);
        // The label nearest the pointer's tip belongs to the sector paid.
        bed.engine->ui().UpdateLayout();
        const Rect pointer = ui::RectOf(screens::FindObject(*wheel, "HandImage"))->rect();
        // The tip is the middle of the hand picture's lower edge.
        const Vec2 tip{pointer.x + pointer.w / 2, pointer.y + pointer.h};
        int nearest = -1;
        double best = 1e9;
        for (int s = 0; s < 12; ++s) {
            const Rect r =
                ui::RectOf(screens::FindObject(*wheel, "Prize" + std::to_string(s)))->rect();
            const double d = std::hypot(r.x + r.w / 2 - tip.x, r.y + r.h / 2 - tip.y);
            if (d < best) {
                best = d;
                nearest = s;
            }
        }
        const std::string label =
            screens::FindPart<ui::Label>(*wheel, "Prize" + std::to_string(nearest))->text;
        ASSERT_EQ(label.rfind("x", 0), 0u) << label;
        const std::string amount = label.substr(1);
        EXPECT_NE(bed.manager->dialogText.find(amount), std::string::npos)
            << bed.manager->dialogText << " / sector " << nearest << " " << label;
        // Gold and gems are added up, so the check needs no knowledge of which of them the sector
        // pays.
        const int paid = static_cast<int>(bed.player.cash - gold) + (bed.player.gems - gems);
        const bool units = bed.player.Called("AddReduceUnit");
        // A prize of units changes neither sum, so there the recorded call is accepted in place of
        // the amount.
        EXPECT_TRUE(units || std::to_string(paid) == amount) << paid << " vs " << amount;
        // Its confirm button leaves the wheel for the rewards screen.
        bed.manager->Confirm();
        EXPECT_FALSE(wheel->activeSelf());
        EXPECT_TRUE(bed.manager->Shown(UIScreenType::PrizesCanvas));
    }
}

}  // namespace
}  // namespace lumera::testing
