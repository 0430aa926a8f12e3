// The toolkit drawn by the real renderer, offscreen, and read back pixel by pixel.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/sprite.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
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

// A screen where only a hint's hand moves is drawn again only around the hand, and the picture
// is the same as one drawn whole; other changes still redraw the whole window.
TEST_P(RenderTest, RedrawingOnlyWhatMovedLeavesTheSamePictureAsDrawingItWhole) {
    Scene& scene = *engine->scene();
    GameObject* cam = scene.CreateObject("camera");
    auto* camera = cam->AddComponent<Camera>();
    camera->background = Color::Hex(0x204060);
    engine->SetMainCamera(camera);
    cam->transform().localPosition = {0, 0, -1.3};
    // A world picture under the hand, so that the region shows the world beneath it too.
    std::vector<std::uint32_t> green(64 * 64, 0xff30c030u);
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = engine->render().CreateTexture(64, 64, green.data());
    sprite->pixelsPerUnit = 100;
    GameObject* ground = scene.CreateObject("ground");
    ground->AddComponent<SpriteRenderer>()->sprite = sprite;
    Build(scene, nullptr,
          CanvasLayer("Hud").Children({
              Panel("Bar", theme::kPanel, 8).Corner({0, 1}, {20, -120}, {400, 100}),
              Text("Title", "Harbour").Corner({0, 1}, {40, -100}, {300, 40}),
          }));
    Build(
        scene, nullptr,
        CanvasLayer("Hint", 5).Children({
            // A shade over all and a large window behind the hand, as a waiting screen has.
            Panel("Shade", theme::kShade, 0).Fill(),
            Panel("Window", theme::kPanel, 12).Center(600, 360),
            Panel("Hand", theme::kGo, 12)
                .Center(90, 60)
                .Children({Panel("Finger", theme::kDanger, 4).Corner({0, 0}, {10, 10}, {30, 20})}),
        }));
    auto* hand = scene.Find("Hand")->GetComponent<RectTransform>();
    auto* title = scene.Find("Title")->GetComponent<Label>();
    auto& device = engine->render();
    ASSERT_TRUE(device.keepsPicture());
    ASSERT_TRUE(engine->Step());  // the first picture is drawn whole

    // Each change, and whether the window is then drawn again in part.
    struct Case {
        const char* what;
        std::function<void()> change;
        bool partial;
    };
    const Case cases[] = {
        {"the hand moves",
         [&] {
             hand->anchoredPosition = {130, -40};
         },
         true},
        {"the hand turns", [&] { hand->transform()->localRotation = 35; }, true},
        {"the hand fades", [&] { scene.Find("Finger")->GetComponent<Image>()->color.a = 0.4f; },
         true},
        {"a text changes", [&] { title->text = "Harbour and a far longer name"; }, false},
        {"the world moves", [&] { ground->transform().localPosition.x = 0.5; }, false},
        // Its old and new places together span most of the screen.
        {"the hand jumps across the screen",
         [&] {
             hand->anchoredPosition = {-500, 200};
         },
         false},
        {"the hand moves back a little",
         [&] {
             hand->anchoredPosition = {-480, 180};
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A mark that only a whole redraw paints over, far from the hand.
        const Rect mark{2, 2, 6, 6};
        device.FillRect(mark, {1, 0, 1, 1});
        c.change();
        ASSERT_TRUE(engine->Step());
        const std::string path = (dir / "part.png").string();
        ASSERT_TRUE(device.SavePng(path));
        RenderDevice::Image part;
        ASSERT_TRUE(DecodeImageFile(path, 0, 0, part));
        const Rgb at = [&] {
            std::uint8_t b[4];
            std::memcpy(b, &part.rgba[3 * part.w + 3], 4);
            return Rgb{b[0], b[1], b[2]};
        }();
        EXPECT_EQ(Near(at, {255, 0, 255}, 0), c.partial);
        // Drawn whole, the picture is the same, mark aside.
        Shoot();
        ASSERT_EQ(part.rgba.size(), shot.rgba.size());
        int differ = 0;
        for (int y = 0; y < shot.h; ++y) {
            for (int x = 0; x < shot.w; ++x) {
                if (mark.Contains(x, y)) {
                    continue;
                }
                const std::size_t i = static_cast<std::size_t>(y) * shot.w + x;
                differ += part.rgba[i] != shot.rgba[i];
            }
        }
        EXPECT_EQ(differ, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, RenderTest,
                         ::testing::Values(std::pair{1280, 640}, std::pair{1920, 1080}));

}  // namespace
}  // namespace lumera::ui
