// Pointer and wheel events become the touches the game reads.

#include <gtest/gtest.h>

#include "platform/touch_feeder.h"

namespace lumera {
namespace {

TEST(TouchFeeder, AClickWithinOneFrameIsStillATap) {
    TouchFeeder feeder;
    Input input;
    feeder.Down(0, {100, 50});
    feeder.Up(0, {100, 50});
    feeder.ApplyFrame(input);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    feeder.ApplyFrame(input);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    feeder.ApplyFrame(input);
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(feeder.busy());
}

TEST(TouchFeeder, MovesFollowTheirFinger) {
    TouchFeeder feeder;
    Input input;
    feeder.Down(0, {10, 10});
    feeder.ApplyFrame(input);
    feeder.Move(0, {20, 15});
    feeder.ApplyFrame(input);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).position, (ScreenPoint{20, 15}));
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (ScreenPoint{10, 5}));
    feeder.Move(3, {1, 1});  // a finger that is not down is ignored
    feeder.ApplyFrame(input);
    EXPECT_EQ(input.touchCount(), 1);
}

double Spread(const Input& input) {
    return std::abs(input.GetTouch(1).position.x - input.GetTouch(0).position.x);
}

TEST(TouchFeeder, TheWheelPinchesAtThePointer) {
    for (double notches : {1.0, -1.0}) {
        TouchFeeder feeder;
        Input input;
        feeder.Wheel({640, 320}, notches);
        feeder.ApplyFrame(input);
        ASSERT_EQ(input.touchCount(), 2);
        EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
        double start = Spread(input);
        double mid = (input.GetTouch(0).position.x + input.GetTouch(1).position.x) / 2;
        EXPECT_DOUBLE_EQ(mid, 640);
        const ScreenPoint first = input.GetTouch(0).position;
        for (int i = 0; i < TouchFeeder::kPinchFrames; ++i) {
            feeder.ApplyFrame(input);
            ASSERT_EQ(input.touchCount(), 2);
            EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Moved);
            // The first finger holds still, or it would drag the map as it zooms.
            EXPECT_EQ(input.GetTouch(0).position, first);
        }
        double end = Spread(input);
        EXPECT_NEAR(end - start, notches * TouchFeeder::kSpreadPerNotch, 1e-9);
        feeder.ApplyFrame(input);
        EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
        feeder.ApplyFrame(input);
        EXPECT_EQ(input.touchCount(), 0);
        EXPECT_FALSE(feeder.busy());
    }
}

TEST(WindowToLogical, LetterboxAndHighDensityAreUndone) {
    // 1280 x 640 at scale 1, no bars.
    EXPECT_EQ(WindowToLogical(640, 320, 1280, 640, 1280, 640, {0, 0, 1280, 640}, 1),
              (ScreenPoint{640, 320}));
    // A tall window 900 x 700: the screen is 900 x 450 with bars of 125 above and below.
    EXPECT_EQ(WindowToLogical(450, 125, 900, 700, 900, 700, {0, 125, 900, 450}, 900.0 / 1280),
              (ScreenPoint{640, 0}));
    EXPECT_EQ(WindowToLogical(900, 575, 900, 700, 900, 700, {0, 125, 900, 450}, 900.0 / 1280),
              (ScreenPoint{1280, 640}));
    // A wide window on a display of two pixels a point: bars at the sides.
    EXPECT_EQ(WindowToLogical(200, 0, 1600, 640, 3200, 1280, {320, 0, 2560, 1280}, 2),
              (ScreenPoint{40, 0}));
}

TEST(TouchFeeder, KeysAndTextReachTheFrame) {
    TouchFeeder feeder;
    Input input;
    feeder.Type("Zoë");
    feeder.Press(Key::Backspace);
    feeder.ApplyFrame(input);
    EXPECT_EQ(input.typedText(), "Zoë");
    EXPECT_TRUE(input.KeyPressed(Key::Backspace));
    EXPECT_FALSE(input.KeyPressed(Key::Enter));
    feeder.ApplyFrame(input);
    EXPECT_EQ(input.typedText(), "");
}

}  // namespace
}  // namespace lumera
