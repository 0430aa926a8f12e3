// The toolkit drawn by the real renderer, offscreen, and read back pixel by pixel.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/engine.h"
#include "engine/ui/controls.h"
#include "engine/ui/tree.h"
#include "engine/ui/ui_system.h"
#include "platform/image_decoder.h"
#include "platform/sdl_render_device.h"

namespace lumera::ui {
namespace {

namespace fs = std::filesystem;
using namespace tree;

struct Rgb {
    int r, g, b;
};

Rgb RgbOf(Color c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

bool Near(Rgb a, Rgb b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

class RenderTest : public ::testing::TestWithParam<std::pair<int, int>> {
  protected:
    void SetUp() override {
        SDL_Init(SDL_INIT_VIDEO);
        std::string error;
        auto device = SdlRenderDevice::Offscreen(GetParam().first, GetParam().second, error);
        ASSERT_TRUE(device) << error;
        EngineServices services;
        services.render = std::move(device);
        engine = std::make_unique<Engine>(std::move(services));
        engine->InstallUi(std::make_unique<UiSystem>(*engine));
        engine->RegisterScene(0, [](Scene&) {});
        engine->LoadScene(0);
        dir = fs::temp_directory_path() / ("lumera-ui-render-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        engine.reset();
        fs::remove_all(dir);
    }

    void Shoot() {
        engine->Draw();
        const std::string path = (dir / "shot.png").string();
        ASSERT_TRUE(engine->render().SavePng(path));
        ASSERT_TRUE(DecodeImageFile(path, 0, 0, shot));
    }
    // The pixel at a logical point.
    Rgb At(double x, double y) const {
        const double scale = engine->pixelScale();
        const Rect view = engine->logicalViewport();
        return Real(static_cast<int>(view.x + x * scale), static_cast<int>(view.y + y * scale));
    }
    Rgb Real(int x, int y) const {
        std::uint32_t v = shot.rgba[static_cast<std::size_t>(y) * shot.w + x];
        std::uint8_t bytes[4];
        std::memcpy(bytes, &v, 4);
        return {bytes[0], bytes[1], bytes[2]};
    }

    std::unique_ptr<Engine> engine;
    RenderDevice::Image shot;
    fs::path dir;
};

TEST_P(RenderTest, PanelsAndButtonsAreRoundedRaisedAndLabelled) {
    Build(*engine->scene(), nullptr,
          CanvasLayer("Dialog").Children({
              Panel("Window", theme::kPanel, 0).Fill(),
              TextButton("Confirm", "Confirm", theme::kGo).Corner({0, 1}, {100, -100}, {200, 60}),
              TextButton("Quests", "Quests", theme::kDanger)
                  .Corner({0, 1}, {400, -100}, {200, 60})
                  .Do([](GameObject& go) { go.GetComponent<Button>()->interactable = false; }),
          }));
    Shoot();
    // The face has its colour; its very corner is rounded off to the panel behind.
    EXPECT_TRUE(Near(At(110, 110), RgbOf(theme::kGo)));
    EXPECT_TRUE(Near(At(100.5, 100.5), RgbOf(theme::kPanel), 12));
    // Below the face a darker lip makes it look raised.
    const Rgb lip = At(200, 162);
    EXPECT_LT(lip.g, RgbOf(theme::kGo).g - 40);
    EXPECT_GT(lip.g, RgbOf(theme::kPanel).g);
    // The label is drawn in light text inside the face.
    bool light = false;
    for (double x = 150; x < 250 && !light; x += 0.5) {
        const Rgb p = At(x, 130);
        light = p.r > 200 && p.g > 200 && p.b > 200;
    }
    EXPECT_TRUE(light);
    // The disabled button is faded towards the panel.
    const Rgb faded = At(410, 110);
    EXPECT_LT(faded.r, RgbOf(theme::kDanger).r - 60);
    // Outside the logical screen the window shows only the engine's clear colour.
    if (engine->logicalViewport().y >= 1) {
        EXPECT_TRUE(Near(Real(10, 0), {0, 0, 0}));
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, RenderTest,
                         ::testing::Values(std::pair{1280, 640}, std::pair{1920, 1080}));

}  // namespace
}  // namespace lumera::ui
