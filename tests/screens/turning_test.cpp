// What moves while a screen waits (the waiting screen's spinner, the daily wheel, the prize
// wheel's hint) turns in place, and the parts of the window drawn again for it leave the picture
// a whole redraw gives.

#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "platform/image_decoder.h"
#include "screen_bed.h"
#include "screen_samples.h"
#include "screens/widgets/screen_kit.h"

namespace lumera::testing {
namespace {

// Checks moving pictures in two ways: the spinner must turn without its centre drifting, and a
// window redrawn only in part must end up equal, pixel by pixel, to one redrawn whole. The second
// check runs several waiting screens at each window size, lets frames pass, saves the picture,
// then forces a whole redraw and compares the two. A coloured mark painted straight onto the
// picture tells whether the frames in between really were partial.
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
    // The layout is brought up to date first, so that the rectangle read is that of the frame just
    // run.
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
    // Without this, a spinner that never moved would pass the centre checks above.
    EXPECT_NE(spinner->transform().localRotation, turned);
    // It stands inside its window, below the text.
    const Rect window = ui::RectOf(screens::FindObject(*waiting, "Window"))->rect();
    const Rect text = ui::RectOf(screens::FindObject(*waiting, "Text"))->rect();
    // Y grows downwards, so 32 units above the centre must still be below the text's lower edge,
    // and 32 below it must be inside the window.
    EXPECT_GT(first.y - 32, text.y + text.h);
    EXPECT_LT(first.y + 32, window.y + window.h);
}

// The parameter is the window's width and height.
class PartRedraws : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(PartRedraws, WaitingScreensDrawnInPartMatchTheWholePicture) {
    namespace fs = std::filesystem;
    using Single = ScreenManager::Single;
    // The process id keeps test runs going on at the same time out of each other's pictures.
    const fs::path dir = fs::temp_directory_path() / ("lumera-parts-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Both pictures pass through the same saving and decoding, so a difference between them comes
    // from the drawing.
    auto read = [&](ScreenBed& bed, const char* name) {
        const std::string path = (dir / name).string();
        EXPECT_TRUE(bed.engine->render().SavePng(path));
        RenderDevice::Image image;
        EXPECT_TRUE(DecodeImageFile(path, 0, 0, image));
        return image;
    };
    struct Case {
        const char* name;
        std::function<void(ScreenBed&)> open;
    };
    const Case cases[] = {
        {"spinner over the shop",
         [](ScreenBed& bed) {
             bed.manager->OpenPanel(UIScreenType::ShopCanvas);
             bed.manager->singles.at(Single::WaitingForServer)->SetActive(true);
         }},
        {"daily wheel waiting",
         [](ScreenBed& bed) {
             bed.player.dailyPrize = 0;
             bed.manager->OpenPanel(UIScreenType::PrizesCanvas);
         }},
        {"prize wheel waiting for a touch",
         [](ScreenBed& bed) {
             bed.manager->OpenPanel(UIScreenType::PrizesCanvas);
             bed.manager->OpenCLosePrizeWheel(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenBed bed(GetParam().first, GetParam().second);
        FillSamples(bed, false);
        bed.BuildAllScreens();
        c.open(bed);
        bed.engine->SetAutoDraw(true);
        bed.Frames(2);
        // Drawn whole twice: a picture drawn smaller than its texture is kept scaled from its
        // second drawing on, a filter a hair apart from the renderer's own.
        bed.Shot((dir / "whole.png").string());
        // A mark in a corner where nothing moves, that only a whole redraw paints over.
        const int markY = GetParam().second - 5;
        // At a height of 640 the mark covers x 1 to 4 and y 635 to 638.
        bed.engine->render().FillRect({1, double(markY), 4, 4}, {1, 0, 1, 1});
        bed.Frames(40);
        const RenderDevice::Image part = read(bed, "part.png");
        bed.Shot((dir / "whole.png").string());
        const RenderDevice::Image whole = read(bed, "whole.png");
        // The loop below uses one index for both pictures, so they must be equally large.
        ASSERT_EQ(part.rgba.size(), whole.rgba.size());
        int marked = 0, differ = 0;
        for (int y = 0; y < whole.h; ++y) {
            for (int x = 0; x < whole.w; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * whole.w + x;
                // The mark's square is left out of the comparison: the partial picture should
                // still have it, while the whole redraw has painted it over.
                if (x >= 1 && x < 5 && y >= markY && y < markY + 4) {
                    std::uint8_t b[4];
                    // Copying the bytes out reads red, green and blue in memory order, whatever
                    // the machine's byte order.
                    std::memcpy(b, &part.rgba[i], 4);
                    marked += b[0] == 255 && b[1] == 0 && b[2] == 255;
                    continue;
                }
                differ += part.rgba[i] != whole.rgba[i];
            }
        }
        // All 4 x 4 = 16 pixels must survive; a single whole redraw during the 40 frames would
        // wipe them out.
        EXPECT_EQ(marked, 16) << "the window was drawn whole while only a part moved";
        EXPECT_EQ(differ, 0);
        if (differ) {
            // The pictures that differ are copied out, since the working directory is removed at
            // the end.
            fs::copy_file(dir / "part.png", "/tmp/pr_part.png",
                          fs::copy_options::overwrite_existing);
            fs::copy_file(dir / "whole.png", "/tmp/pr_whole.png",
                          fs::copy_options::overwrite_existing);
        }
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Windows, PartRedraws,
                         ::testing::Values(std::pair{1280, 640}, std::pair{1920, 1080}));

}  // namespace
}  // namespace lumera::testing
