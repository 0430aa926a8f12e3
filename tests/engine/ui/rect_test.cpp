#include "ui_fixture.h"

namespace lumera::ui::testing {
namespace {

using tree::Box;

struct AnchorCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;  // on the 1280 x 640 screen, top left, y down
};

class AnchorTest : public UiTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorTest, PlacesTheRectangleInItsParent) {
    const AnchorCase& c = GetParam();
    GameObject* root = Layer("Root");
    GameObject* box = Add(root, Box("Box"));
    auto* rt = box->GetComponent<RectTransform>();
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.position;
    rt->sizeDelta = c.size;
    EXPECT_THAT(rt->rect(), RectIs(c.expected)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Screen, AnchorTest,
    ::testing::Values(
        AnchorCase{"centred",
                   {0.5, 0.5},
                   {0.5, 0.5},
                   {0.5, 0.5},
                   {0, 0},
                   {200, 100},
                   {540, 270, 200, 100}},
        AnchorCase{"lower left corner, y up",
                   {0, 0},
                   {0, 0},
                   {0, 0},
                   {10, 20},
                   {100, 50},
                   {10, 570, 100, 50}},
        AnchorCase{
            "upper right corner", {1, 1}, {1, 1}, {1, 1}, {-8, -8}, {56, 56}, {1216, 8, 56, 56}},
        AnchorCase{"stretched less 10 each side",
                   {0, 0},
                   {1, 1},
                   {0.5, 0.5},
                   {0, 0},
                   {-20, -20},
                   {10, 10, 1260, 620}},
        AnchorCase{"the tutorial's bubble at Left",
                   {0.1977296, 0.125},
                   {0.49, 0.35},
                   {0.5, 0.5},
                   {0, 0},
                   {0, 0},
                   {0.1977296 * 1280, 640 * (1 - 0.35), (0.49 - 0.1977296) * 1280, 0.225 * 640}},
        AnchorCase{"top strip", {0, 1}, {1, 1}, {0.5, 1}, {0, 0}, {0, 64}, {0, 0, 1280, 64}}));

TEST_F(UiTest, OffsetsAreMeasuredFromTheAnchors) {
    GameObject* root = Layer("Root");
    auto* rt = Add(root, Box("Box"))->GetComponent<RectTransform>();
    rt->SetAnchors({0.25, 0.5}, {0.75, 1});
    rt->SetOffsets({0, 0}, {0, 0});
    EXPECT_THAT(rt->rect(), RectIs(Rect{320, 0, 640, 320}));
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    EXPECT_EQ(rt->offsetMin(), Vec2(10, 20));
    EXPECT_EQ(rt->offsetMax(), Vec2(-30, -40));
    EXPECT_THAT(rt->rect(), RectIs(Rect{330, 40, 600, 260}));
}

TEST_F(UiTest, NestedRectanglesFollowTheirParents) {
    GameObject* root = Layer("Root");
    GameObject* panel = Add(root, Box("Panel").Fill(100, 50, 100, 50));
    GameObject* corner = Add(panel, Box("Close").Corner({1, 1}, {-10, -10}, {40, 40}));
    EXPECT_THAT(RectOfObject(panel), RectIs(Rect{100, 50, 1080, 540}));
    EXPECT_THAT(RectOfObject(corner), RectIs(Rect{1130, 60, 40, 40}));
}

TEST_F(UiTest, HorizontalScaleMinusOneMirrorsAboutThePivot) {
    GameObject* root = Layer("Root");
    // A bubble on the right half, mirrored, holding a text at its left edge and a button child
    // mirrored back so it reads normally.
    GameObject* bubble = Add(root, Box("Bubble").Anchors({0.5, 0}, {1, 0.5}).Inset(0, 0, 0, 0));
    GameObject* text = Add(bubble, Box("Text").Anchors({0, 0}, {0.25, 1}).Inset(0, 0, 0, 0));
    const Rect before = RectOfObject(text);
    EXPECT_THAT(before, RectIs(Rect{640, 320, 160, 320}));

    bubble->transform().localScale.x = -1;
    // The bubble covers the same place, but what was at its left is now at its right.
    EXPECT_THAT(RectOfObject(bubble), RectIs(Rect{640, 320, 640, 320}));
    EXPECT_THAT(RectOfObject(text), RectIs(Rect{1120, 320, 160, 320}));
    EXPECT_TRUE(text->GetComponent<RectTransform>()->worldMatrix().mirrored());

    // Mirroring the text too makes it read normally inside the mirrored bubble.
    text->transform().localScale.x = -1;
    EXPECT_FALSE(text->GetComponent<RectTransform>()->worldMatrix().mirrored());
    EXPECT_THAT(RectOfObject(text), RectIs(Rect{1120, 320, 160, 320}));

    // Hit tests follow the mirrored place.
    text->AddComponent<Image>();
    ASSERT_FALSE(ui->RaycastAll({1200, 400}).empty());
    EXPECT_EQ(ui->RaycastAll({1200, 400}).front(), text);
    EXPECT_TRUE(ui->RaycastAll({700, 400}).empty());
}

class WideWindowTest : public UiTest {
  protected:
    WideWindowTest() : UiTest(1920, 1080) {}
};

// The rectangle of the first filled rectangle of that colour drawn in the last frame, in real
// pixels.
const RecordingDevice::Call* Drawn(const RecordingDevice& device, Color color) {
    for (const auto& c : device.calls) {
        if (c.kind == "rect" && c.color == color) {
            return &c;
        }
    }
    return nullptr;
}

TEST_F(WideWindowTest, TheInterfaceFillsTheWindowAndFollowsAResize) {
    GameObject* root = Layer("Root");
    GameObject* corner =
        Add(root, tree::Panel("Corner", theme::kGo, 0).Corner({1, 1}, {-8, -8}, {56, 56}));
    GameObject* bottom =
        Add(root, tree::Panel("Bottom", theme::kDanger, 0).Corner({0.5, 0}, {0, 8}, {200, 56}));
    Add(root, tree::Text("Title", "Lumera", theme::Title()).Top(60));
    Step();
    // 1920 x 1080 is a logical screen of 1280 x 720 at 1.5: the corners are the window's.
    EXPECT_THAT(RectOfObject(corner), RectIs(Rect{1216, 8, 56, 56}));
    EXPECT_THAT(RectOfObject(bottom), RectIs(Rect{540, 656, 200, 56}));
    const auto* drawn = Drawn(device(), theme::kGo);
    ASSERT_NE(drawn, nullptr);
    EXPECT_THAT(drawn->rect, RectIs(Rect{1216 * 1.5, 8 * 1.5, 56 * 1.5, 56 * 1.5}));
    drawn = Drawn(device(), theme::kDanger);
    ASSERT_NE(drawn, nullptr);
    EXPECT_DOUBLE_EQ(drawn->rect.y + drawn->rect.h, 1080 - 8 * 1.5);
    // Text is rasterised at the real size, not scaled up from the logical one.
    const auto* title = device().FindText("Lumera");
    ASSERT_NE(title, nullptr);
    EXPECT_DOUBLE_EQ(title->textSize, theme::kTitleSize * 1.5);
    // Touches arrive in logical pixels and hit the same control.
    EXPECT_EQ(ui->RaycastAll({1240, 30}).front(), corner);

    // Turned upright while running: the next frame lays out and draws the narrow screen, with
    // nothing asking for it but the new size.
    device().Resize(720, 1280);
    device().calls.clear();
    Step();
    const double scale = 720.0 / 1120;
    EXPECT_THAT(RectOfObject(corner), RectIs(Rect{1120 - 64, 8, 56, 56}));
    EXPECT_THAT(RectOfObject(bottom), RectIs(Rect{460, 1280 / scale - 64, 200, 56}));
    drawn = Drawn(device(), theme::kGo);
    ASSERT_NE(drawn, nullptr);
    EXPECT_NEAR(drawn->rect.x + drawn->rect.w, 720 - 8 * scale, 1e-9);
    EXPECT_NEAR(drawn->rect.y, 8 * scale, 1e-9);
    drawn = Drawn(device(), theme::kDanger);
    ASSERT_NE(drawn, nullptr);
    EXPECT_NEAR(drawn->rect.y + drawn->rect.h, 1280 - 8 * scale, 1e-9);
    EXPECT_EQ(ui->RaycastAll({1120 - 30, 30}).front(), corner);
    EXPECT_EQ(ui->RaycastAll({560, 1280 / scale - 30}).front(), bottom);
}

}  // namespace
}  // namespace lumera::ui::testing
