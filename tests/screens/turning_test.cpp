// Pictures that turn while they wait (the waiting screen's spinner) turn about their own centre,
// in place, rather than swinging about a corner.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "screen_bed.h"
#include "screen_samples.h"
#include "screens/widgets/screen_kit.h"

namespace lumera::testing {
namespace {

TEST(TurningPictures, TurnInPlace) {
    using Single = ScreenManager::Single;
    ScreenBed bed(1280, 640);
    FillSamples(bed, false);
    bed.BuildAllScreens();
    GameObject* waiting = bed.manager->singles.at(Single::WaitingForServer);
    waiting->SetActive(true);
    bed.Frames(1);
    GameObject* spinner = screens::FindObject(*waiting, "Spinner");
    ASSERT_NE(spinner, nullptr);
    auto centre = [&] {
        bed.engine->ui().UpdateLayout();
        const Rect r = ui::RectOf(spinner)->rect();
        return Vec2{r.x + r.w / 2, r.y + r.h / 2};
    };
    const Vec2 first = centre();
    const double turned = spinner->transform().localRotation;
    for (int f = 0; f < 30; ++f) {
        bed.Frames(1);
        const Vec2 now = centre();
        EXPECT_NEAR(now.x, first.x, 0.5) << "frame " << f;
        EXPECT_NEAR(now.y, first.y, 0.5) << "frame " << f;
    }
    EXPECT_NE(spinner->transform().localRotation, turned);
    // It stands inside its window, below the text.
    const Rect window = ui::RectOf(screens::FindObject(*waiting, "Window"))->rect();
    const Rect text = ui::RectOf(screens::FindObject(*waiting, "Text"))->rect();
    EXPECT_GT(first.y - 32, text.y + text.h);
    EXPECT_LT(first.y + 32, window.y + window.h);
}

}  // namespace
}  // namespace lumera::testing
