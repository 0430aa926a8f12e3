#include "ui_fixture.h"

namespace lumera::ui::testing {
namespace {

using namespace tree;

// A HUD with a button, and a dialog layer above it that starts hidden.
class LayeredTest : public UiTest {
  protected:
    LayeredTest() {
        hud = Layer("Hud", 0);
        Add(hud, TextButton("ShopButton", "Shop").Corner({0, 0}, {20, 20}, {160, 56}).Get(shop));
        shop->onClick.AddListener([this] { ++shopClicks; });
        dialog = Layer("Dialog", 10, true);
        Add(dialog, Panel("Box").Center(400, 200).Child(
                        TextButton("OkButton", "OK").Corner({0.5, 0}, {0, 16}, {120, 56}).Get(ok)));
        ok->onClick.AddListener([this] { ++okClicks; });
        dialog->SetActive(false);
    }
    ScreenPoint ShopPoint() const { return {100, 640 - 48}; }

    GameObject* hud = nullptr;
    GameObject* dialog = nullptr;
    Button* shop = nullptr;
    Button* ok = nullptr;
    int shopClicks = 0;
    int okClicks = 0;
};

TEST_F(LayeredTest, AShownDialogBlocksEverythingBeneathIt) {
    EXPECT_EQ(ui->RaycastAll(ShopPoint()).front(), shop->gameObject());
    EXPECT_FALSE(ui->IsPointerOverUI({640, 100}));  // empty HUD space is the map's

    dialog->SetActive(true);
    const auto hits = ui->RaycastAll(ShopPoint());
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits.front(), dialog);  // only the blocker, nothing of the HUD
    EXPECT_TRUE(ui->IsPointerOverUI({640, 100}));
    Tap(ShopPoint());
    EXPECT_EQ(shopClicks, 0);
    Tap(Centre(ok->gameObject()));
    EXPECT_EQ(okClicks, 1);

    EXPECT_THAT(ReachableNames(), ::testing::ElementsAre("OkButton"));
    dialog->SetActive(false);
    EXPECT_THAT(ReachableNames(), ::testing::ElementsAre("ShopButton"));
    Tap(ShopPoint());
    EXPECT_EQ(shopClicks, 1);
}

TEST_F(LayeredTest, HitsComeTopmostFirstAndHiddenParentsHideTheirChildren) {
    GameObject* over = Layer("Over", 5);
    GameObject* badge = Add(over, Panel("Badge").Corner({0, 0}, {20, 20}, {40, 40}));
    auto hits = ui->RaycastAll({30, 610});
    ASSERT_EQ(hits.size(), 2u);  // labels are not targets: the badge, then the button
    EXPECT_EQ(hits[0], badge);
    EXPECT_EQ(hits[1], shop->gameObject());

    // The button's parent hidden: the button is not found even though it is active itself.
    GameObject* holder = Add(hud, Box("Holder").Fill());
    shop->gameObject()->transform().SetParent(&holder->transform(), false);
    holder->SetActive(false);
    EXPECT_TRUE(shop->gameObject()->activeSelf());
    hits = ui->RaycastAll(ShopPoint());
    EXPECT_TRUE(std::find(hits.begin(), hits.end(), shop->gameObject()) == hits.end());
    Tap(ShopPoint());
    EXPECT_EQ(shopClicks, 0);
}

TEST_F(LayeredTest, AClickIsAPressAndReleaseOnTheSameControlWithoutADrag) {
    Tap(ShopPoint());
    EXPECT_EQ(shopClicks, 1);

    // Moving a little (under the drag threshold) is still a tap.
    Down(ShopPoint());
    Move({ShopPoint().x + 4, ShopPoint().y - 3});
    Up({ShopPoint().x + 4, ShopPoint().y - 3});
    EXPECT_EQ(shopClicks, 2);

    // A drag that comes back to where it began is no click.
    Down(ShopPoint());
    Move({ShopPoint().x + 40, ShopPoint().y});
    Move(ShopPoint());
    Up(ShopPoint());
    EXPECT_EQ(shopClicks, 2);

    // Released off the control: no click.
    Down(ShopPoint());
    Up({640, 100});
    EXPECT_EQ(shopClicks, 2);

    // Pressed and released within one frame.
    engine.input().FingerDown(3, ShopPoint());
    engine.input().FingerUp(3, ShopPoint());
    Step();
    EXPECT_EQ(shopClicks, 3);
}

TEST_F(LayeredTest, ADisabledButtonLooksDisabledIsListedAsSuchAndDoesNotClick) {
    shop->interactable = false;
    Tap(ShopPoint());
    EXPECT_EQ(shopClicks, 0);
    const auto controls = ui->ReachableControls();
    ASSERT_EQ(controls.size(), 1u);
    EXPECT_EQ(controls[0].name, "ShopButton");
    EXPECT_EQ(controls[0].text, "Shop");
    EXPECT_FALSE(controls[0].enabled);
    EXPECT_THAT(controls[0].rect, RectIs(Rect{20, 564, 160, 56}));
    EXPECT_EQ(shop->StateTint(), theme::kDisabledTint);
}

TEST_F(LayeredTest, ControlsSmallerThanAFingertipAreFound) {
    EXPECT_TRUE(TooSmallToTouch(ui->ReachableControls()).empty());
    Add(hud, TextButton("Tiny", "x").Corner({1, 1}, {-10, -10}, {30, 60}));
    const auto small = TooSmallToTouch(ui->ReachableControls());
    ASSERT_EQ(small.size(), 1u);
    EXPECT_EQ(small[0].name, "Tiny");
}

TEST_F(LayeredTest, APressedButtonSinksUntilReleased) {
    Down(ShopPoint());
    EXPECT_TRUE(shop->pressed());
    EXPECT_GT(shop->StateNudge(), 0);
    Up(ShopPoint());
    EXPECT_FALSE(shop->pressed());
}

// A list of 50 rows in a clipped view of 300 pixels.
class ListTest : public UiTest {
  protected:
    ListTest() {
        GameObject* root = Layer("Root");
        GameObject* list =
            Add(root, ScrollList("List", 0, 0).Corner({0, 1}, {100, -100}, {400, 300}));
        scroll = list->GetComponent<ScrollRect>();
        for (int i = 0; i < 50; ++i) {
            Button* b = nullptr;
            Add(scroll->content->gameObject(),
                TextButton("Row" + std::to_string(i), "Row " + std::to_string(i))
                    .Preferred(-1, 50)
                    .Get(b));
            b->onClick.AddListener([this, i] { clicked.push_back(i); });
        }
        Step();
    }
    ScrollRect* scroll = nullptr;
    std::vector<int> clicked;
};

TEST_F(ListTest, RowsAreLaidOutAndClippedToTheView) {
    EXPECT_DOUBLE_EQ(scroll->maxScroll().y, 50 * 50 - 300);
    Tap({300, 125});
    EXPECT_THAT(clicked, ::testing::ElementsAre(0));
    // Row 7 lies below the view: not hit, not reachable.
    EXPECT_TRUE(ui->RaycastAll({300, 100 + 7 * 50 + 25}).empty());
    const auto names = ReachableNames();
    EXPECT_EQ(names.size(), 6u);
    EXPECT_EQ(names.front(), "Row0");
    EXPECT_EQ(names.back(), "Row5");
}

TEST_F(ListTest, DraggingScrollsTheListAndClicksNothing) {
    Down({300, 350});
    for (int y = 310; y >= 150; y -= 40) {
        Move({300, static_cast<double>(y)});
    }
    EXPECT_NEAR(scroll->scrollOffset().y, 200, 1e-6);  // the content follows the finger
    Up({300, 150});
    EXPECT_TRUE(clicked.empty());
    // After the finger lets go the list glides on a little and stops.
    Step(240);
    const double rest = scroll->scrollOffset().y;
    EXPECT_GT(rest, 200);
    Step(10);
    EXPECT_DOUBLE_EQ(scroll->scrollOffset().y, rest);
    // A tap now hits the row that is under the finger.
    clicked.clear();
    const int row = static_cast<int>((125 - 100 + rest) / 50);
    Tap({300, 125});
    EXPECT_THAT(clicked, ::testing::ElementsAre(row));
}

TEST_F(ListTest, TheWheelAndPinchesScrollAndTheEndsHold) {
    ui->Scroll({300, 200}, -2);  // towards the player: down the list
    EXPECT_DOUBLE_EQ(scroll->scrollOffset().y, 2 * theme::kWheelStep);
    ui->Scroll({300, 200}, 10);
    EXPECT_DOUBLE_EQ(scroll->scrollOffset().y, 0);
    ui->Scroll({300, 200}, -1000);
    EXPECT_DOUBLE_EQ(scroll->scrollOffset().y, 2200);
    // Outside the list the wheel does nothing to it.
    ui->Scroll({900, 200}, 5);
    EXPECT_DOUBLE_EQ(scroll->scrollOffset().y, 2200);

    // Two fingers spreading over the list (the desktop wheel) scroll it towards the top, a notch
    // for each step of the spread, wherever the moving finger goes.
    engine.input().FingerDown(1, {100, 250});
    engine.input().FingerDown(2, {500, 250});
    Step();
    engine.input().FingerMove(2, {500 + kWheelSpreadPerNotch, 250});
    Step();
    EXPECT_NEAR(scroll->scrollOffset().y, 2200 - theme::kWheelStep, 1e-9);
    engine.input().FingerUp(1, {100, 250});
    engine.input().FingerUp(2, {500 + kWheelSpreadPerNotch, 250});
    Step();
    EXPECT_TRUE(clicked.empty());
}

}  // namespace
}  // namespace lumera::ui::testing
