// The drive reaches the interface's controls by name or text, as a finger would.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/drive/drive.h"
#include "app/interface.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/ui/controls.h"
#include "engine/ui/tree.h"
#include "platform/image_decoder.h"

#include "offscreen_engine.h"

namespace lumera {
namespace {

namespace fs = std::filesystem;

// Builds a small interface, a button in the bottom left corner and a line of text in the middle,
// and works it through the drive's commands. A tap travels from the command through the engine's
// input to the button, whose listener counts it in `clicks`. The order of the setup matters: the
// scene has to be loaded before `shop` points at a button, and the interface's hooks are added to
// the drive before its first command. The test then compares where the drive says the button is
// with where it takes taps and where it is drawn.
class InterfaceDriveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        engine = MakeOffscreenEngine(error);
        ASSERT_TRUE(engine) << error;
        InstallInterface(*engine);
        engine->RegisterScene(0, [this](Scene& scene) {
            using namespace ui::tree;
            GameObject* cam = scene.CreateObject("Main Camera");
            cam->transform().localPosition = {0, 0, -10};
            scene.engine().SetMainCamera(cam->AddComponent<Camera>());
            GameObject* hud = Build(scene, nullptr, CanvasLayer("Hud"));
            // `Get(shop)` hands out the button while the tree is built, that is, during
            // `LoadScene`; until then `shop` is null and nothing can listen to it.
            Build(*hud,
                  TextButton("ShopButton", "Shop").Corner({0, 0}, {20, 20}, {160, 56}).Get(shop));
            Build(*hud,
                  Text("Title", "Пора в бой, commander").Corner({0.5, 0.5}, {0, 0}, {600, 60}));
        });
        engine->LoadScene(0);
        shop->onClick.AddListener([this] { ++clicks; });
        drive = std::make_unique<drive::Drive>(*engine);
        AddInterfaceDriveHooks(drive->hooks());
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<drive::Drive> drive;
    ui::Button* shop = nullptr;
    int clicks = 0;
};

TEST_F(InterfaceDriveTest, ControlsAreTappedByNameOrText) {
    auto seen = drive->Run("see");
    ASSERT_EQ(seen["controls"].size(), 1u) << seen.dump();
    EXPECT_EQ(seen["controls"][0]["name"], "ShopButton");
    EXPECT_EQ(seen["controls"][0]["text"], "Shop");
    // Anchored at the bottom left corner, 20 px in: the drive speaks from the top left.
    EXPECT_EQ(seen["controls"][0]["rect"], drive::Json::array({20.0, 564.0, 160.0, 56.0}));
    // A button's caption counts as visible text too, so it is listed here as well as under the
    // controls.
    EXPECT_NE(std::find(seen["texts"].begin(), seen["texts"].end(), "Shop"), seen["texts"].end());

    EXPECT_TRUE(drive->Run("tap \"ShopButton\"")["ok"]);
    EXPECT_EQ(clicks, 1);
    // "Shop" is the caption and not the name, so this tap is resolved by the text.
    EXPECT_TRUE(drive->Run("tap \"Shop\"")["ok"]);
    EXPECT_EQ(clicks, 2);
    // The middle of the button in the drive's points: its top is 640 - 20 - 56 = 564, so the
    // middle is x = 20 + 160 / 2 = 100 and y = 564 + 56 / 2 = 592.
    EXPECT_TRUE(drive->Run("tap 100 592")["ok"]);
    EXPECT_EQ(clicks, 3);
    EXPECT_TRUE(drive->Run("until \"commander\" 1")["ok"]);

    fs::path shot =
        fs::temp_directory_path() / ("lumera-ui-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(drive->Run("shot " + shot.string())["ok"]);
    RenderDevice::Image image;
    ASSERT_TRUE(DecodeImageFile(shot.string(), 0, 0, image));
    fs::remove(shot);
    // The button's face is drawn where the drive says it is: green (#3fb55b) at its middle.
    std::uint32_t px = image.rgba[592 * 1280 + 40];
    // Read as bytes in memory order, red, green, blue, so the check does not depend on the
    // machine's byte order.
    const auto* rgb = reinterpret_cast<const std::uint8_t*>(&px);
    EXPECT_GT(rgb[1], rgb[0]);
    EXPECT_GT(rgb[1], rgb[2]);
}

}  // namespace
}  // namespace lumera
