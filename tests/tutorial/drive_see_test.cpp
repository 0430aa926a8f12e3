// The drive tool's `see` reports where the tutorial hand's fingertip is.

#include "app/drive/drive.h"
#include "tutorial/tutorial_drive.h"
#include "tutorial/tutorial_world.h"

namespace lumera::testing {
namespace {

TEST_F(TutorialTest, SeeReportsTheFingertipOrNull) {
    drive::Drive drive(engine);
    // The field is registered before a tutorial exists, so it has to look the tutorial up on each
    // `see`: the same registration yields null first and a point once the hand is shown.
    AddTutorialSeeFields([&drive](const std::string& name, SeeField field) {
        drive.see().Set(name, std::move(field));
    });
    EXPECT_TRUE(drive.Run("see")["hand"].is_null());  // no tutorial yet
    StartGame();
    tutorial->nicknameForm()->SetActive(false);
    tutorial->PointTutorialHand("TouchHand", HandTarget::ZoomInHap);
    drive.Frame();
    const drive::Json hand = drive.Run("see")["hand"];
    ASSERT_TRUE(hand.is_array());
    const Rect r = Layout::Of(HandTarget::ZoomInHap);
    // The point is the centre of the target's rectangle, not its corner, as x then y.
    EXPECT_NEAR(hand[0].get<double>(), r.x + r.w / 2, 1e-6);
    EXPECT_NEAR(hand[1].get<double>(), r.y + r.h / 2, 1e-6);
    tutorial->DisableTutorialHands();
    // Hiding the hand brings back null, not the last point.
    EXPECT_TRUE(drive.Run("see")["hand"].is_null());
}

}  // namespace
}  // namespace lumera::testing
