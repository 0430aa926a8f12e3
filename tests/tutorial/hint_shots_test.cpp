// Every hint with the real renderer over a stand-in of the game's controls: the pictures of the
// officer, the bubble and the hand load through it. With LUMERA_TUTORIAL_SHOTS set to a folder,
// each hint is drawn and saved there as a PNG to be looked at.

#include <cstdlib>
#include <filesystem>

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/tree.h"
#include "platform/sdl_render_device.h"
#include "tutorial/tutorial_world.h"

namespace lumera::testing {
namespace {

std::unique_ptr<RenderDevice> Offscreen() {
    std::string error;
    auto device = SdlRenderDevice::Offscreen(1280, 640, error);
    if (device) {
        device->SetFontFolder(std::string(LUMERA_SOURCE_DIR) + "/assets/fonts");
    }
    return device;
}

class HintShots : public TutorialTest {
  protected:
    HintShots() : TutorialTest(Offscreen()) {}

    // The game's controls, drawn as labelled boxes where the fake layout puts them.
    void BuildControls() {
        using namespace ui::tree;
        GameObject* layer = Build(*engine.scene(), nullptr, CanvasLayer("Controls", 10));
        for (int i = 0; i < kHandTargetCount; ++i) {
            const auto t = static_cast<HandTarget>(i);
            const Rect r = Layout::Of(t);
            TextStyle small = ui::theme::Small();
            small.color = ui::theme::kText;
            GameObject* box =
                Build(*layer, Panel(HandTargetName(t), ui::theme::kPanelRaised, 8)
                                  .Anchors({r.x / 1280, 1 - (r.y + r.h) / 640},
                                           {(r.x + r.w) / 1280, 1 - r.y / 640})
                                  .Inset(0, 0, 0, 0)
                                  .Child(Text("Name", HandTargetName(t), small).Fill(4, 4, 4, 4)));
            boxes.push_back(box);
        }
    }
    void ShowControls() {
        for (int i = 0; i < kHandTargetCount; ++i) {
            boxes[i]->SetActive(game.HandTargetRect(static_cast<HandTarget>(i)).has_value());
        }
    }
    std::vector<GameObject*> boxes;
};

TEST_F(HintShots, EveryHintIsDrawnWithItsPictures) {
    if (!dynamic_cast<SdlRenderDevice*>(&engine.render())) {
        GTEST_SKIP() << "no offscreen renderer";
    }
    const char* folder = std::getenv("LUMERA_TUTORIAL_SHOTS");
    if (folder != nullptr) {
        std::filesystem::create_directories(folder);
    }
    BuildControls();
    StartGame();
    std::string last;
    int shots = 0;
    auto look = [&] {
        ShowControls();
        if (tutorial == nullptr) {
            return;
        }
        const std::string hint = tutorial->bubbleText() + "|" + tutorial->handKind();
        if (hint == last) {
            return;
        }
        last = hint;
        Frames(20);  // the pictures arrive
        ++shots;
        // The overlay's pictures have arrived: none is drawn as a blank box.
        for (const char* name : {"Guide/Frame/Character", "Guide/Frame/TutorialBubble/Tail"}) {
            auto* image = tutorial->gameObject()
                              ->transform()
                              .Find(name)
                              ->gameObject()
                              ->GetComponent<ui::Image>();
            EXPECT_TRUE(image->sprite) << name;
        }
        engine.Draw();
        // The hint reads at the design's window: its text is drawn no smaller than the body
        // text's smallest size, however long the hint.
        const auto* text = tutorial->gameObject()
                               ->transform()
                               .Find("Guide/Frame/TutorialBubble/TutorialText")
                               ->gameObject()
                               ->GetComponent<ui::Label>();
        if (!text->text.empty()) {
            EXPECT_GE(text->drawnFontSize(), 16) << text->text;
        }
        if (folder != nullptr) {
            char file[64];
            std::snprintf(file, sizeof file, "/%03d_step%02d.png", shots, tutorial->runningStep());
            EXPECT_TRUE(engine.render().SavePng(folder + std::string(file)));
        }
    };
    Frames(2);
    look();  // the nickname form
    PlayToEnd(2000, look);
    EXPECT_TRUE(game.finished);
    EXPECT_GT(shots, 60);
}

}  // namespace
}  // namespace lumera::testing
