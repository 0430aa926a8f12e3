/*
 * Runs the engine on a render device that writes down what it is asked to draw, to check draw
 * order, placement, clearing and when a frame is drawn at all. DrawTest hands the device to the
 * engine and keeps a raw pointer for its counters; the device and the fixture share one journal.
 * Sprites are told apart by the names of their textures. The last test needs no engine and feeds
 * touches and keys straight to an Input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/camera.h"
#include "engine/sprite.h"
#include "engine_fixture.h"

namespace lumera::testing {
namespace {

using ::testing::ElementsAre;

// The name is what RecordingDevice writes to the journal; the size is fixed and no pixels exist.
class TaggedTexture : public Texture {
  public:
    explicit TaggedTexture(std::string n) : name(std::move(n)) {}
    int width() const override { return 100; }
    int height() const override { return 50; }
    std::string name;
};

// Records what is drawn, on a 2560 x 1440 output (scale 2, letterboxed top and bottom).
class RecordingDevice : public RenderDevice {
  public:
    // The null device does the work whose result is not under test, such as decoding pictures and
    // measuring text.
    explicit RecordingDevice(Journal j) : journal(std::move(j)), null(MakeNullRenderDevice(1, 1)) {}
    int width() const override { return 2560; }
    int height() const override { return 1440; }
    TexturePtr CreateTexture(int w, int h, const std::uint32_t* p) override {
        return null->CreateTexture(w, h, p);
    }
    void UpdateTexture(Texture&, const std::uint32_t*) override {}
    bool DecodeImage(const std::string& path, int w, int h, Image& out) override {
        return null->DecodeImage(path, w, h, out);
    }
    bool DecodeImageBytes(const std::string& b, Image& out) override {
        return null->DecodeImageBytes(b, out);
    }
    void Clear(Color) override { ++clears; }
    void DrawTexture(const Texture& t, const Rect&, const Rect& dst, Color, double degrees, Vec2,
                     bool, bool) override {
        // The cast is unchecked, so each texture drawn in these tests has to be a TaggedTexture.
        // Those from CreateTexture are made by the null device and are not.
        const std::string& name = static_cast<const TaggedTexture&>(t).name;
        journal->push_back(name);
        placed[name] = {dst, degrees};
    }
    void FillRect(const Rect&, Color) override {}
    void FillTriangles(const std::vector<Vec2>&, Color) override {}
    void SetClip(const Rect*) override {}
    TextSize MeasureText(const std::string& s, const TextStyle& st) override {
        return null->MeasureText(s, st);
    }
    void DrawText(const std::string& s, const TextStyle& st, const Rect&) override {
        // The size goes into the entry as a whole number, which lets a test see the scaled size:
        // "text:Paris@32".
        journal->push_back("text:" + s + "@" + std::to_string(int(st.size)));
    }
    void Present() override { ++presents; }
    bool SavePng(const std::string&) override { return false; }

    Journal journal;
    std::unique_ptr<RenderDevice> null;
    std::map<std::string, std::pair<Rect, double>> placed;  // where each was drawn last
    int presents = 0;
    int clears = 0;
};

EngineServices WithRecorder(Journal j, RecordingDevice*& out) {
    auto device = std::make_unique<RecordingDevice>(std::move(j));
    // Taken before the move, after which the engine's services own the device. The pointer is good
    // only as long as the engine keeps it.
    out = device.get();
    EngineServices s;
    s.render = std::move(device);
    return s;
}

// Made before the engine, which is given the device.
struct DrawState {
    Journal drawn = MakeJournal();
    RecordingDevice* device = nullptr;
};

// Bases are built in the order they are listed, so DrawState must stay first. WithRecorder uses
// drawn and sets device during the construction of EngineTest; listed second, DrawState would be
// initialized afterwards and reset the pointer to null.
class DrawTest : protected DrawState, public EngineTest {
  protected:
    DrawTest() : EngineTest(WithRecorder(drawn, device)) {
        GameObject* cam = Make("camera");
        cam->AddComponent<Camera>();
        cam->transform().localPosition = {0, 0, -1.3};
    }
    // Object and texture get the same name, so one string serves for scene().Find, the journal and
    // the placed map. Inside this class the name Sprite means this method, hence the qualified
    // type below.
    SpriteRenderer* Sprite(const std::string& name, Vec3 at, int order = 0) {
        auto sprite = std::make_shared<lumera::Sprite>();
        sprite->texture = std::make_shared<TaggedTexture>(name);
        sprite->pixelsPerUnit = 4000;  // 100 px = 0.025 world units
        GameObject* o = Make(name);
        o->transform().localPosition = at;
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        r->sortingOrder = order;
        return r;
    }
};

TEST_F(DrawTest, WorldIsDrawnBackToFrontAndOnlyWhenSomethingChanged) {
    Sprite("south", {0, -0.01, 0});
    Sprite("north", {0.01, 0.01, 0});
    Sprite("flag", {0, -0.02, 0}, 1);  // a higher order draws over everything
    // At a camera height of 1.3 the view reaches about 0.22 units to either side, so x = 5 is far
    // outside.
    SpriteRenderer* offscreen = Sprite("far", {5, 0, 0});
    engine.Step();
    EXPECT_THAT(*drawn, ElementsAre("north", "south", "flag"));
    EXPECT_FALSE(offscreen->isVisible());

    // A still world is not drawn again; a move is.
    int presents = device->presents;
    Steps(3);
    EXPECT_EQ(device->presents, presents);
    drawn->clear();
    SpriteRenderer* north = scene().Find("north")->GetComponent<SpriteRenderer>();
    north->transform()->localPosition = {0, 0, 0};
    north->transform()->localRotation = 30;
    engine.Step();
    EXPECT_EQ(device->presents, presents + 1);
    // The 2560 x 1440 window is a logical screen of 1280 x 720 at twice the size, and the
    // camera's field of view spans its 720 logical pixels of height; the centre of the screen
    // is (1280, 720) in real pixels.
    auto [dst, degrees] = device->placed.at("north");
    // Comes to about 2863 logical pixels per world unit. A sprite 0.025 wide is thus some 71.6
    // logical or 143.2 real pixels wide.
    double logicalPerUnit = 720 / (2 * 1.3 * std::tan(11.048 / 2 * M_PI / 180));
    EXPECT_NEAR(dst.w, 2 * 0.025 * logicalPerUnit, 1e-6);
    EXPECT_NEAR(dst.x + dst.w / 2, 1280, 1e-6);
    EXPECT_NEAR(dst.y + dst.h / 2, 720, 1e-6);
    EXPECT_EQ(degrees, -30);  // counter-clockwise in the world, y down on screen
}

// Draws nothing itself; says whether it would cover the view.
class Backdrop : public Renderer {
  public:
    bool covers = false;
    bool Draw(RenderDevice&, const Camera&, double) override { return true; }
    bool CoversView(const Camera&, double) const override { return covers; }
};

TEST_F(DrawTest, TheViewIsClearedUnlessWhatIsDrawnFirstCoversIt) {
    auto* backdrop = Make("backdrop")->AddComponent<Backdrop>();
    // The sorting orders -1000, 0 and 10 put the backdrop first, the sprite between, and the other
    // renderer last.
    backdrop->sortingOrder = -1000;
    auto* over = Make("over")->AddComponent<Backdrop>();
    over->sortingOrder = 10;
    Sprite("unit", {0, 0, 0});
    // Goes through all four combinations. Only the first renderer's answer may save the clear:
    // with first false and later true, one clear is still expected.
    for (bool first : {false, true}) {
        for (bool later : {false, true}) {
            backdrop->covers = first;
            over->covers = later;  // drawn over the others: too late to stand for the clear
            drawn->clear();
            const int clears = device->clears;
            // Needed because nothing in the world moves when a flag changes, and a still world is
            // not drawn again.
            engine.RequestRedraw();
            engine.Step();
            EXPECT_THAT(*drawn, ElementsAre("unit"));
            EXPECT_EQ(device->clears, clears + (first ? 0 : 1)) << first << later;
        }
    }
}

TEST_F(DrawTest, MapTextKeepsItsPixelSizeAndHidesAboveItsHeight) {
    GameObject* o = Make("label");
    auto* text = o->AddComponent<WorldText>();
    text->text = "Paris";
    text->style.size = 16;
    text->maxHeight = 4;
    engine.Step();
    // The style's size of 16 is doubled by the output scale of 2.
    EXPECT_THAT(*drawn, ElementsAre("text:Paris@32"));
    drawn->clear();
    // Raises the camera to a height of 5, above the text's limit of 4. The move also causes a new
    // frame, so the empty journal shows the text was left out.
    engine.mainCamera()->transform()->localPosition.z = -5;
    engine.Step();
    EXPECT_TRUE(drawn->empty());
    EXPECT_FALSE(text->isVisible());
}

// BeginFrame closes the previous frame: what is fed in between two calls counts as one frame's
// input.
TEST(Input, TouchesBeginMoveEndAndLeave) {
    Input in;
    in.FingerDown(0, {10, 10});
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    in.BeginFrame();
    in.BeginFrame();  // closing an empty frame again changes nothing
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    in.FingerMove(0, {15, 12});
    in.FingerMove(0, {20, 14});
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    // Moves within a frame add up: from (10, 10) by way of (15, 12) to (20, 14) is (10, 4), not
    // the (5, 2) of the last move alone.
    EXPECT_EQ(in.GetTouch(0).deltaPosition, (ScreenPoint{10, 4}));
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).deltaPosition, (ScreenPoint{0, 0}));
    // A lifted finger stays in the list as Ended until the next BeginFrame, so a game frame can
    // still see it. Typed text and pressed keys last just as long.
    in.FingerUp(0, {20, 14});
    in.Type("é");
    in.Press(Key::Enter);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(in.KeyPressed(Key::Enter));
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_TRUE(in.typedText().empty());
    EXPECT_FALSE(in.KeyPressed(Key::Enter));
}

}  // namespace
}  // namespace lumera::testing
