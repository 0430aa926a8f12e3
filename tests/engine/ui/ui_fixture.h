/*
 * Gives interface tests an engine whose renderer draws nothing and instead keeps a list of draw
 * calls. UiTest builds the engine around a RecordingDevice, installs the UiSystem and loads scene
 * 0, so a test body starts with a live scene. Tests add objects through Layer and Add, then send
 * input through helpers such as Tap and Drag, which also run the frames. Results are read from the
 * objects' rectangles or from the device's recorded calls, which pile up from frame to frame until
 * a test clears them.
 */
#pragma once
// A headless engine with the interface system installed and one empty scene, plus a device that
// records what is drawn, so tests can check where things land in real pixels.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/tree.h"
#include "engine/ui/ui_system.h"

namespace lumera {
// googletest finds PrintTo through the namespace of its argument, so this belongs in lumera and
// not in the testing namespace below. A failed RectIs then shows the four numbers.
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}";
}
}  // namespace lumera

namespace lumera::ui::testing {

// Rectangles compared to a millionth of a pixel.
MATCHER_P(RectIs, expected, "") {
    // The limit applies to each field separately, and a NaN in any of them fails the match.
    const double e = 1e-6;
    return std::abs(arg.x - expected.x) < e && std::abs(arg.y - expected.y) < e &&
           std::abs(arg.w - expected.w) < e && std::abs(arg.h - expected.h) < e;
}

class RecordingDevice final : public RenderDevice {
  public:
    // One recorded draw call. Fields a kind does not supply keep their defaults: a "rect" has
    // empty text and textSize 0.
    struct Call {
        std::string kind;  // "rect", "texture", "text", "triangles"
        Rect rect;
        Color color;
        std::string text;
        double textSize = 0;
        bool clipped = false;
        Rect clip;
    };

    RecordingDevice(int w, int h) : w_(w), h_(h) {}
    // The window resized.
    void Resize(int w, int h) {
        w_ = w;
        h_ = h;
    }
    int width() const override { return w_; }
    int height() const override { return h_; }
    TexturePtr CreateTexture(int w, int h, const std::uint32_t*) override {
        // Only the size is kept; the pixels are ignored.
        return std::make_shared<Blank>(w, h);
    }
    void UpdateTexture(Texture&, const std::uint32_t*) override {}
    bool DecodeImage(const std::string&, int, int, Image&) override { return false; }
    bool DecodeImageBytes(const std::string&, Image&) override { return false; }
    void Clear(Color) override {}
    void DrawTexture(const Texture&, const Rect&, const Rect& dst, Color tint, double, Vec2, bool,
                     bool) override {
        Record({"texture", dst, tint});
    }
    void FillRect(const Rect& rect, Color color) override { Record({"rect", rect, color}); }
    void FillTriangles(const std::vector<Vec2>&, Color color) override {
        // The points are dropped, so triangles can be checked by colour, order and clip but not by
        // place.
        Record({"triangles", {}, color});
    }
    void SetClip(const Rect* rect) override {
        // A null rect turns clipping off but leaves the last rectangle in clip_, so a call's clip
        // means something only when its clipped is true.
        hasClip_ = rect != nullptr;
        if (rect != nullptr) {
            clip_ = *rect;
        }
    }
    // Half the font size a character; lines of 1.25 times the size; wrapped at wrapWidth.
    TextSize MeasureText(const std::string& utf8, const TextStyle& style) override {
        double chars = 0;
        for (unsigned char c : utf8) {
            // UTF-8 continuation bytes (10xxxxxx) are not counted, so a two-byte letter such as é
            // counts as one character.
            chars += (c & 0xC0) != 0x80 ? 1 : 0;
        }
        const double w = chars * style.size * 0.5;
        if (style.wrapWidth > 0 && w > style.wrapWidth) {
            // For example, 30 characters at size 20 measure 300; with a wrapWidth of 120 that is
            // ceil(2.5) = 3 lines, giving 120 by 75.
            const double lines = std::ceil(w / style.wrapWidth);
            return {style.wrapWidth, lines * style.size * 1.25};
        }
        return {w, style.size * 1.25};
    }
    void DrawText(const std::string& utf8, const TextStyle& style, const Rect& box) override {
        Call c{"text", box, style.color, utf8, style.size};
        Record(c);
    }
    void Present() override {}
    bool SavePng(const std::string&) override { return false; }

    std::vector<Call> calls;
    // Returns the oldest match, which may come from an earlier frame unless calls was cleared. The
    // pointer goes stale once calls is cleared or grows.
    const Call* FindText(const std::string& text) const {
        for (const Call& c : calls) {
            if (c.kind == "text" && c.text == text) {
                return &c;
            }
        }
        return nullptr;
    }

  private:
    class Blank final : public Texture {
      public:
        Blank(int w, int h) : w_(w), h_(h) {}
        int width() const override { return w_; }
        int height() const override { return h_; }

      private:
        int w_, h_;
    };
    // Stamps the clip in force at the moment of drawing, since later SetClip calls overwrite it.
    void Record(Call c) {
        c.clipped = hasClip_;
        c.clip = clip_;
        calls.push_back(std::move(c));
    }
    int w_, h_;
    bool hasClip_ = false;
    Rect clip_;
};

class UiTest : public ::testing::Test {
  protected:
    // Services is static because it runs while engine is still being constructed. The raw ui
    // pointer is taken before the move, which leaves system empty.
    explicit UiTest(int width = 1280, int height = 640) : engine(Services(width, height)) {
        auto system = std::make_unique<UiSystem>(engine);
        ui = system.get();
        engine.InstallUi(std::move(system));
        engine.RegisterScene(0, [](Scene&) {});
        engine.RegisterScene(1, [](Scene&) {});
        engine.LoadScene(0);
    }
    static EngineServices Services(int width, int height) {
        EngineServices s;
        auto device = std::make_unique<RecordingDevice>(width, height);
        s.render = std::move(device);
        return s;
    }
    // The cast holds because Services always installs a RecordingDevice.
    RecordingDevice& device() { return static_cast<RecordingDevice&>(engine.render()); }
    Scene& scene() { return *engine.scene(); }

    GameObject* Layer(const std::string& name, int order = 0, bool blocks = false) {
        return tree::Build(scene(), nullptr, tree::CanvasLayer(name, order, blocks));
    }
    GameObject* Add(GameObject* parent, const tree::Node& node) {
        return tree::Build(*parent, node);
    }

    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine.Step();
        }
    }
    void Down(ScreenPoint p, int finger = 1) {
        engine.input().FingerDown(finger, p);
        Step();
    }
    void Move(ScreenPoint p, int finger = 1) {
        engine.input().FingerMove(finger, p);
        Step();
    }
    void Up(ScreenPoint p, int finger = 1) {
        engine.input().FingerUp(finger, p);
        Step();
    }
    // Press and release fall in separate frames.
    void Tap(ScreenPoint p) {
        Down(p);
        Up(p);
    }
    // Presses, moves in even steps, releases at the end point.
    void Drag(ScreenPoint from, ScreenPoint to, int steps = 6) {
        Down(from);
        for (int i = 1; i <= steps; ++i) {
            // With 6 steps from x = 0 to x = 60 the moves land on 10, 20 and so on to 60, so the
            // release adds no movement. The whole drag takes steps + 2 frames.
            const double t = static_cast<double>(i) / steps;
            Move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
        Up(to);
    }
    void Type(const std::string& text) {
        engine.input().Type(text);
        Step();
    }
    void Press(Key key) {
        engine.input().Press(key);
        Step();
    }
    // The object must have a RectTransform. A rect of {540, 270, 200, 100} gives (640, 320).
    static ScreenPoint Centre(GameObject* go) {
        const Rect r = go->GetComponent<RectTransform>()->rect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    static Rect RectOfObject(GameObject* go) { return go->GetComponent<RectTransform>()->rect(); }
    std::vector<std::string> ReachableNames() {
        std::vector<std::string> names;
        for (const ControlInfo& c : ui->ReachableControls()) {
            names.push_back(c.name);
        }
        return names;
    }

    Engine engine;
    // Not owned: the engine holds the UiSystem.
    UiSystem* ui = nullptr;
};

}  // namespace lumera::ui::testing
