// The overlay: where the hand's fingertip lands, the bubble's positions, the officer's sides, and
// which parts take touches.

#include "engine/log.h"
#include "tutorial/tutorial_world.h"

namespace lumera::testing {
namespace {

// Each test begins with the nickname form switched off and one frame run, so the overlay is
// examined without the form on screen.
class OverlayTest : public TutorialTest {
  protected:
    void SetUp() override {
        StartGame();
        tutorial->nicknameForm()->SetActive(false);
        Frame();
    }
    static ScreenPoint Centre(Rect r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
};

TEST_F(OverlayTest, TheFingertipStandsOnTheControlAndFollowsIt) {
    game.shown = {TutorialScreen::ShopCanvas};
    // The target is given once for the whole test. The hand comes back after the shop canvas is
    // shown again without another call, so the tutorial must remember its target while the control
    // is hidden.
    tutorial->PointTutorialHand("TouchHand", HandTarget::CitiesTabHap);
    Frame();
    auto tip = tutorial->Fingertip();
    // A fatal check, because the optional is dereferenced just below.
    ASSERT_TRUE(tip);
    const ScreenPoint at = Centre(Layout::Of(HandTarget::CitiesTabHap));
    EXPECT_NEAR(tip->x, at.x, 1e-6);
    EXPECT_NEAR(tip->y, at.y, 1e-6);
    // While the control is not on screen there is no hand to see.
    game.shown.clear();
    Frame();
    EXPECT_FALSE(tutorial->Fingertip());
    game.shown = {TutorialScreen::ShopCanvas};
    Frame();
    EXPECT_TRUE(tutorial->Fingertip());
    tutorial->DisableTutorialHands();
    // No frame runs after the hands are disabled: the fingertip must be gone at once, not at the
    // next update.
    EXPECT_FALSE(tutorial->Fingertip());
}

TEST_F(OverlayTest, TheMapHandStandsOnItsWorldPointWhereverTheCameraIs) {
    game.camZ = -1.3;
    const Vec3 point{0.05, -0.02, 0};
    tutorial->ActivateTutorialHand("TouchHandInGame", {0, 0}, {0, 0}, point);
    Frame();
    auto expected = game.WorldToScreen(point);
    ASSERT_TRUE(tutorial->Fingertip());
    EXPECT_NEAR(tutorial->Fingertip()->x, expected->x, 0.01);
    EXPECT_NEAR(tutorial->Fingertip()->y, expected->y, 0.01);
    // Only the camera moves here and the hand is not activated again, so the frame itself has to
    // project the world point anew.
    game.camAt = {0.02, 0, 0};
    Frame();
    expected = game.WorldToScreen(point);
    EXPECT_NEAR(tutorial->Fingertip()->x, expected->x, 0.01);
    game.camAt = {300, 0, 0};  // far away: the point is off screen
    Frame();
    EXPECT_FALSE(tutorial->Fingertip());
}

TEST_F(OverlayTest, ThePinchHandShowsTheWheelAsWell) {
    // Matches the whole text, so a longer line that merely contains these words does not count.
    auto wheelShown = [&] {
        for (const std::string& t : ui->VisibleTexts()) {
            if (t == "or turn the wheel") {
                return true;
            }
        }
        return false;
    };
    tutorial->PointTutorialHand("PinchHand", HandTarget::ZoomInHap);
    Frame();
    EXPECT_TRUE(wheelShown());
    // The target stays the same and only the kind of hand changes, which ties the wheel hint to
    // the pinch hand and not to the zoom control.
    tutorial->PointTutorialHand("TouchHand", HandTarget::ZoomInHap);
    Frame();
    EXPECT_FALSE(wheelShown());
}

TEST_F(OverlayTest, BubblePositionsMirrorTheRightHandOnes) {
    struct Row {
        std::string position;
        Vec2 min, max;
        double scale;
    };
    // Each Right row is its Left row reflected about the middle of the screen: min.x is 1 - 0.49 =
    // 0.51 and max.x is 1 - 0.1977296 = 0.8022704, with the heights unchanged. The order matters
    // too: the bubble is not reset between rows, so the last row expects -1 because RightUp left
    // it there.
    const std::vector<Row> rows = {
        {"Left", {0.1977296, 0.125}, {0.49, 0.35}, 1},
        {"LeftDown", {0.1977296, 0}, {0.49, 0.31}, 1},
        {"LeftUp", {0.1977296, 0.2}, {0.49, 0.51}, 1},
        {"AttackText", {0.1977296, 0.05130556}, {0.9573513, 0.41}, 1},
        {"Right", {0.51, 0.125}, {0.8022704, 0.35}, -1},
        {"RightDown", {0.51, 0}, {0.8022704, 0.31}, -1},
        {"RightUp", {0.51, 0.2}, {0.8022704, 0.51}, -1},
        {"null", {0, 0}, {0, 0}, -1},  // collapsed, scale left as it was
    };
    ui::RectTransform* bubble = tutorial->bubbleRect();
    for (const Row& r : rows) {
        tutorial->SetTutorialTextMessage(nullptr, "text", r.position);
        EXPECT_EQ(bubble->anchorMin, r.min) << r.position;
        EXPECT_EQ(bubble->anchorMax, r.max) << r.position;
        EXPECT_EQ(bubble->transform()->localScale.x, r.scale) << r.position;
        // The text reads normally inside a mirrored bubble.
        Transform* text = bubble->transform()->Find("TutorialText");
        // The two scales multiply, so under a bubble scaled by -1 the text must itself be -1 to
        // come out as 1.
        EXPECT_EQ(text->localScale.x * bubble->transform()->localScale.x, 1) << r.position;
    }
    // A spot city narrows the text to leave room for its button.
    Transform* text = bubble->transform()->Find("TutorialText");
    tutorial->SetTutorialTextMessage(std::make_shared<CityData>(), "text", "Left");
    EXPECT_DOUBLE_EQ(ui::RectOf(text->gameObject())->anchorMax.x, 0.7367631);
    // The same position without a city must bring the full width back, so no narrowing is left
    // over from the message before.
    tutorial->SetTutorialTextMessage(nullptr, "text", "Left");
    EXPECT_DOUBLE_EQ(ui::RectOf(text->gameObject())->anchorMax.x, 0.92);
}

TEST_F(OverlayTest, TheOfficerStandsOnEitherSide) {
    ui::RectTransform* officer = tutorial->characterRect();
    tutorial->ResetCharacterPos("Right");
    // The sides mirror each other: the left one ends at 0.23 of the width and the right one starts
    // at 1 - 0.23 = 0.77.
    EXPECT_EQ(officer->anchorMin, Vec2(0.77, 0));
    EXPECT_EQ(officer->transform()->localScale.x, -1);
    tutorial->ResetCharacterPos("Left");
    EXPECT_EQ(officer->anchorMax, Vec2(0.23, 0.55));
    EXPECT_EQ(officer->transform()->localScale.x, 1);
}

// The officer, the bubble and the hand let touches through to the game beneath; only the
// bubble's button takes them.
TEST_F(OverlayTest, OnlyTheOverlaysButtonsTakeTouches) {
    // An empty city is enough here: its presence, not its contents, makes the bubble leave room
    // for the button.
    auto city = std::make_shared<CityData>();
    tutorial->SetTutorialTextMessage(city, "Press the Town Hall to open the city panel.", "Left");
    tutorial->ResetCharacterPos("Left");
    tutorial->PointTutorialHand("TouchHand", HandTarget::ZoomInHap);
    Frame();
    const Rect bubble = tutorial->bubbleRect()->rect();
    const Rect officer = tutorial->characterRect()->rect();
    const Rect button =
        ui::RectOf(tutorial->bubbleRect()->transform()->Find("GoToSpotButton")->gameObject())
            ->rect();
    // Probed near the left edge, since the button's room is at the right end of an unmirrored
    // bubble.
    EXPECT_FALSE(engine.IsPointerOverUI({bubble.x + 40, bubble.y + bubble.h / 2}));
    EXPECT_FALSE(engine.IsPointerOverUI(Centre(officer)));
    EXPECT_FALSE(engine.IsPointerOverUI(*tutorial->Fingertip()));
    EXPECT_TRUE(engine.IsPointerOverUI(Centre(button)));
    EXPECT_GE(button.w, 44);
    EXPECT_GE(button.h, 44);
}

// A hint whose control lies under the bubble is reported once, for the layout to be mended.
TEST_F(OverlayTest, AFingertipUnderTheBubbleIsReported) {
    std::vector<std::string> warnings;
    // The sink ignores the level and keeps every line, so the count below also fails on an
    // unrelated log line.
    log::SetSink([&](int, const std::string& line) { warnings.push_back(line); });
    tutorial->SetTutorialTextMessage(nullptr, "Covered", "Left");
    game.shown = {TutorialScreen::ShopCanvas};
    tutorial->PointTutorialHand("TouchHand", HandTarget::CitiesTabHap);
    Frames(3);
    EXPECT_TRUE(warnings.empty());
    tutorial->SetTutorialTextMessage(nullptr, "Covered", "AttackText");
    // The point (0.5, 0.2) lies inside the AttackText box, which spans about 0.198 to 0.957 across
    // and 0.051 to 0.41 in height.
    tutorial->ActivateTutorialHand("TouchHand", {0.5, 0.2}, {0.5, 0.2}, {0, 0, 0});
    // Several frames with the overlap unchanged: a warning given on each frame would be counted
    // three times.
    Frames(3);
    // The sink holds a reference to the local vector, so it is removed before the fatal check
    // below, which could otherwise leave the test with the sink still installed.
    log::SetSink(nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("the bubble covers the fingertip"), std::string::npos);
}

}  // namespace
}  // namespace lumera::testing
