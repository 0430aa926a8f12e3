// The logical screen a window shows: filled edge to edge, never smaller than the design's
// screen in a landscape window, and the narrow screen in an upright one.

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"

namespace lumera {
namespace {

struct WindowCase {
    std::string name;
    double windowW, windowH;
    double width, height, scale;
};

class ScreenFit : public ::testing::TestWithParam<WindowCase> {};

TEST_P(ScreenFit, TheLogicalScreenFillsTheWindow) {
    const WindowCase& c = GetParam();
    const LogicalScreen s = FitLogicalScreen(c.windowW, c.windowH);
    EXPECT_NEAR(s.width, c.width, 0.01);
    EXPECT_NEAR(s.height, c.height, 0.01);
    EXPECT_NEAR(s.scale, c.scale, 1e-6);
    // No bars: the logical screen at its scale is the window.
    EXPECT_NEAR(s.width * s.scale, c.windowW, 1e-9);
    EXPECT_NEAR(s.height * s.scale, c.windowH, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ScreenFit,
    ::testing::Values(WindowCase{"Design", 1280, 640, 1280, 640, 1},
                      // Taller than 2:1: the width stays 1280 and the screen grows downwards.
                      WindowCase{"FullHd", 1920, 1080, 1280, 720, 1.5},
                      WindowCase{"Hd", 1280, 720, 1280, 720, 1},
                      WindowCase{"FourByThree", 1024, 768, 1280, 960, 0.8},
                      // Wider than 2:1: the height stays 640 and the screen grows sideways.
                      WindowCase{"UltraWide", 2560, 1080, 2560 / 1.6875, 640, 1.6875},
                      // Upright: the narrow screen, 1120 across.
                      WindowCase{"Portrait", 720, 1280, 1120, 1120.0 * 16 / 9, 720.0 / 1120},
                      WindowCase{"TallPhone", 1080, 2400, 1120, 2400 / (1080.0 / 1120),
                                 1080.0 / 1120},
                      // A tiny window shrinks everything rather than cutting it.
                      WindowCase{"Tiny", 320, 160, 1280, 640, 0.25}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

TEST(ScreenFitRule, NeverSmallerThanTheDesignWhenLandscapeAndContinuousWhenTurned) {
    // From 4:1 down to 1:4 in small steps: a landscape screen keeps the design's width or height,
    // an upright one at least the narrow width, and the scale never jumps as the shape changes.
    double previous = FitLogicalScreen(2560, 640).scale;
    for (double w = 2560; w >= 160; w -= 1) {
        const LogicalScreen s = FitLogicalScreen(w, 640);
        if (w >= 640) {
            EXPECT_TRUE(s.width >= 1280 - 1e-9 || s.height >= 640 - 1e-9) << w;
        } else {
            EXPECT_GE(s.width, 1120 - 1e-9) << w;
        }
        EXPECT_NEAR(s.scale, previous, 0.01) << w;
        previous = s.scale;
    }
}

}  // namespace
}  // namespace lumera
