/*
 * Builds small trees of interface objects, runs the layout or a whole draw, and compares the
 * resulting rectangles and the calls the test device recorded with figures worked out by hand.
 * Objects hang under one root layer that fills a screen of 1280 by 640. Expected rectangles count
 * from the top left with y downwards, whereas offsets given to Corner count y upwards, so -100
 * there is 100 here. A change to a component shows in the rectangles after the next UpdateLayout,
 * and in the recorded calls after the next Draw.
 */
#include "ui_fixture.h"

namespace lumera::ui::testing {
namespace {

using namespace tree;

class LayoutTest : public UiTest {
  protected:
    LayoutTest() { root = Layer("Root"); }
    // A size of -1 states no wish for that direction: without forced expansion such a child comes
    // out 0 wide in a column.
    GameObject* Child(GameObject* parent, const std::string& name, double w, double h) {
        return Add(parent, Box(name).Preferred(w, h));
    }
    GameObject* root = nullptr;
};

// Records the key it was given as it wakes and is enabled, as a component that registers itself.
class KeyedPart : public Component {
  public:
    // The recorded keys start at -1, so "not called" can be told from "called before the key was
    // set", which would leave 0.
    int key = 0, keyAwake = -1, keyEnabled = -1;
    void Awake() override { keyAwake = key; }
    void OnEnable() override { keyEnabled = key; }
};

TEST_F(LayoutTest, AComponentIsSetUpBeforeItWakesOrIsEnabled) {
    // The function given to With has to run before Awake; otherwise keyAwake would be 0 here.
    GameObject* shown = Add(root, Box("Shown").With<KeyedPart>([](KeyedPart& p) { p.key = 1; }));
    GameObject* hidden =
        Add(root, Box("Hidden").Active(false).With<KeyedPart>([](KeyedPart& p) { p.key = 2; }));
    auto* first = shown->GetComponent<KeyedPart>();
    EXPECT_EQ(first->keyAwake, 1);
    EXPECT_EQ(first->keyEnabled, 1);
    auto* second = hidden->GetComponent<KeyedPart>();
    hidden->SetActive(true);
    EXPECT_EQ(second->keyAwake, 2);
    EXPECT_EQ(second->keyEnabled, 2);
}

TEST_F(LayoutTest, AColumnStacksPreferredHeightsWithPaddingAndSpacing) {
    GameObject* column = Add(root, Column("Column", 10, 0).Corner({0, 1}, {0, 0}, {300, 400}));
    auto* group = column->GetComponent<LayoutGroup>();
    // Left, right, top, bottom: the rectangles below start at x 5 and y 20.
    group->padding = {5, 5, 20, 0};
    GameObject* a = Child(column, "A", -1, 50);
    GameObject* b = Child(column, "B", -1, 80);
    GameObject* hidden = Child(column, "Hidden", -1, 500);
    hidden->SetActive(false);
    GameObject* c = Child(column, "C", 100, 30);
    // With no flexible width and no forced expansion C keeps its preferred 100.
    c->GetComponent<LayoutElement>()->flexibleWidth = 0;
    group->childForceExpandWidth = false;
    ui->UpdateLayout();
    // From the top padding down: A at 20, B at 20 + 50 + 10 = 80, C at 80 + 80 + 10 = 170.
    // Counting the hidden child would push C down by 510.
    EXPECT_THAT(RectOfObject(a), RectIs(Rect{5, 20, 0, 50}));
    EXPECT_THAT(RectOfObject(b), RectIs(Rect{5, 80, 0, 80}));
    EXPECT_THAT(RectOfObject(c), RectIs(Rect{5, 170, 100, 30}));  // hidden children take no room
    const LayoutSizes s = SizesOf(*column, nullptr);
    EXPECT_DOUBLE_EQ(s.preferred.y, 20 + 50 + 10 + 80 + 10 + 30);
    // The widest child sets the width, here C with 100, and the padding of both sides is added.
    EXPECT_DOUBLE_EQ(s.preferred.x, 5 + 100 + 5);

    group->childForceExpandWidth = true;
    group->childAlignment = ChildAlignment::LowerLeft;
    ui->UpdateLayout();
    // Forced expansion gives A the width inside the padding, 300 - 5 - 5 = 290. The stack is 50 +
    // 10 + 80 + 10 + 30 = 180 high and now rests on the bottom edge, as the bottom padding is 0,
    // so A starts at 220.
    EXPECT_THAT(RectOfObject(a), RectIs(Rect{5, 400 - 180, 290, 50}));
}

TEST_F(LayoutTest, ARowSharesSpareRoomByFlexibleWeights) {
    GameObject* row = Add(root, Row("Row", 10, 0).Corner({0, 1}, {0, 0}, {500, 60}));
    GameObject* icon = Child(row, "Icon", 60, -1);
    GameObject* name = Child(row, "Name", 100, -1);
    GameObject* price = Child(row, "Price", 100, -1);
    name->GetComponent<LayoutElement>()->flexibleWidth = 3;
    price->GetComponent<LayoutElement>()->flexibleWidth = 1;
    ui->UpdateLayout();
    // 500 - 2 gaps - 260 preferred leaves 220: three quarters to the name.
    EXPECT_THAT(RectOfObject(icon), RectIs(Rect{0, 0, 60, 60}));
    // The name gets 100 + 165 = 265 and the price 100 + 55 = 155. The icon has no flexible weight
    // and stays at 60, so the name starts at 70 and the price at 70 + 265 + 10 = 345.
    EXPECT_THAT(RectOfObject(name), RectIs(Rect{70, 0, 265, 60}));
    EXPECT_THAT(RectOfObject(price), RectIs(Rect{345, 0, 155, 60}));
}

TEST_F(LayoutTest, AGridFillsRowsOfCellsAndAFitterGrowsTheContentWithIt) {
    // As the shop's grid: cells and spacing are fractions of the screen width.
    const double w = 1280;
    GameObject* grid = Add(root, Grid("Grid", {0.15 * w, 0.2 * w}, {0.01 * w, 0.01 * w})
                                     .Corner({0, 1}, {0, 0}, {700, 10})
                                     .With<ContentSizeFitter>([](ContentSizeFitter& f) {
                                         // Only the height follows the content. The width stays as
                                         // given, because it decides how many cells fit in a row.
                                         f.verticalFit = ContentSizeFitter::Fit::PreferredSize;
                                     }));
    std::vector<GameObject*> cells;
    for (int i = 0; i < 7; ++i) {
        cells.push_back(Add(grid, Box("Cell" + std::to_string(i))));
    }
    ui->UpdateLayout();
    // 700 wide fits 3 cells of 192 with gaps of 12.8.
    EXPECT_THAT(RectOfObject(cells[0]), RectIs(Rect{0, 0, 192, 256}));
    // Three cells and two gaps take 601.6; a fourth would need 806.4, more than 700, so the cell
    // after this one opens the second row.
    EXPECT_THAT(RectOfObject(cells[2]), RectIs(Rect{2 * (192 + 12.8), 0, 192, 256}));
    EXPECT_THAT(RectOfObject(cells[3]), RectIs(Rect{0, 256 + 12.8, 192, 256}));
    // Seven cells in rows of three make three rows, the last with a single cell. The fitter
    // replaces the height of 10 with 793.6.
    EXPECT_DOUBLE_EQ(RectOfObject(grid).h, 3 * 256 + 2 * 12.8);

    auto* g = grid->GetComponent<LayoutGroup>();
    g->constraint = LayoutGroup::Constraint::FixedColumnCount;
    // The fixed count wins over the width, which would hold three: cell 2 now opens the second
    // row, and seven cells need four rows.
    g->constraintCount = 2;
    ui->UpdateLayout();
    EXPECT_THAT(RectOfObject(cells[2]), RectIs(Rect{0, 256 + 12.8, 192, 256}));
    EXPECT_DOUBLE_EQ(RectOfObject(grid).h, 4 * 256 + 3 * 12.8);

    // At most six to a row: three where the width holds no more, six where it holds seven.
    g->constraint = LayoutGroup::Constraint::MaxColumnCount;
    g->constraintCount = 6;
    ui->UpdateLayout();
    EXPECT_THAT(RectOfObject(cells[3]), RectIs(Rect{0, 256 + 12.8, 192, 256}));
    // Exactly wide enough for seven cells, so it is the limit of six, not the room, that sends the
    // last cell to the second row.
    RectOf(grid)->SetSize(7 * 192 + 6 * 12.8, 10);
    ui->UpdateLayout();
    EXPECT_THAT(RectOfObject(cells[5]), RectIs(Rect{5 * (192 + 12.8), 0, 192, 256}));
    EXPECT_THAT(RectOfObject(cells[6]), RectIs(Rect{0, 256 + 12.8, 192, 256}));
}

TEST_F(LayoutTest, TheAspectFitterKeepsItsShape) {
    GameObject* area =
        Add(root, Box("BuildingsPart").Fill().With<AspectRatioFitter>([](AspectRatioFitter& f) {
            f.aspectMode = AspectRatioFitter::Mode::FitInParent;
            f.aspectRatio = 1;
        }));
    ui->UpdateLayout();
    // The ratio is width over height. The largest square in 1280 by 640 has sides of 640 and is
    // centred, (1280 - 640) / 2 = 320 from the left.
    EXPECT_THAT(RectOfObject(area), RectIs(Rect{320, 0, 640, 640}));
    // Code changes the ratio; the next layout follows it.
    area->GetComponent<AspectRatioFitter>()->aspectRatio = 4;
    ui->UpdateLayout();
    // Now the width is the limit: 1280 / 4 = 320 high, centred 160 from the top.
    EXPECT_THAT(RectOfObject(area), RectIs(Rect{0, 160, 1280, 320}));

    GameObject* bar = Add(root, Box("Bar")
                                    .Corner({0, 1}, {0, 0}, {300, 10})
                                    .With<AspectRatioFitter>([](AspectRatioFitter& f) {
                                        f.aspectMode = AspectRatioFitter::Mode::WidthControlsHeight;
                                        f.aspectRatio = 3;
                                    }));
    ui->UpdateLayout();
    // The width is kept and the height of 10 is replaced by 300 / 3 = 100, growing down from the
    // top left corner.
    EXPECT_THAT(RectOfObject(bar), RectIs(Rect{0, 0, 300, 100}));
}

TEST_F(LayoutTest, LongTextShrinksToTheSmallestSizeThenIsCutNeverSpilling) {
    // The labels share one corner and lie over each other; that does no harm, as the sizes and
    // texts drawn are checked and not how they look together.
    auto makeLabel = [&](const std::string& name, const std::string& text, double w, bool wrap) {
        Label* l = nullptr;
        Add(root, Text(name, text).Corner({0, 1}, {0, 0}, {w, 40}).Get(l));
        l->fontSize = 24;
        l->wrap = wrap;
        return l;
    };
    // Fits at 24: 10 characters of 12 pixels.
    Label* fits = makeLabel("Fits", "Gold mine!", 200, false);
    // Fits only when shrunk: 20 characters take 180 pixels at 18.
    Label* shrinks = makeLabel("Shrinks", "Not enough Gold here", 180, false);
    // Too long even at 14: cut with an ellipsis.
    Label* cut = makeLabel("Cut", "This city is already researching an upgrade!", 200, false);
    // Wrapped text that would run out of its rectangle is clipped to it.
    Label* wrapped = makeLabel("Wrapped", std::string(200, 'w'), 200, true);
    // Asked for small print: still drawn at the smallest size allowed.
    Label* tiny = makeLabel("Tiny", "small print", 200, false);
    // Both the size and the label's own minimum lie below the theme's smallest, so neither may
    // bring the text under it.
    tiny->fontSize = 10;
    tiny->minFontSize = 8;
    // The drawn sizes and texts read below are the outcome of this draw.
    engine.Draw();
    EXPECT_DOUBLE_EQ(tiny->drawnFontSize(), theme::kMinTextSize);
    EXPECT_DOUBLE_EQ(fits->drawnFontSize(), 24);
    EXPECT_DOUBLE_EQ(shrinks->drawnFontSize(), 18);
    // At 7 pixels a character the 44 characters would still take 308 of the 200 pixels, so
    // shrinking stops at 14 and the text is cut.
    EXPECT_DOUBLE_EQ(cut->drawnFontSize(), 14);
    // The ellipsis is one character but three bytes in UTF-8, hence the last three bytes.
    EXPECT_EQ(cut->drawnText().substr(cut->drawnText().size() - 3), "\xE2\x80\xA6");
    EXPECT_LE(device().MeasureText(cut->drawnText(), {"regular", 14}).w, 200);
    // 200 letters of 7 pixels need at least seven lines of 200 pixels, far more than 40 pixels can
    // hold even at the smallest size.
    EXPECT_DOUBLE_EQ(wrapped->drawnFontSize(), 14);
    const auto* call = device().FindText(std::string(200, 'w'));
    ASSERT_NE(call, nullptr);
    EXPECT_TRUE(call->clipped);
    EXPECT_THAT(call->clip, RectIs(Rect{0, 0, 200, 40}));
    for (const auto& c : device().calls) {
        if (c.kind == "text") {
            EXPECT_GE(c.textSize, theme::kMinTextSize) << c.text;
        }
    }
}

TEST_F(LayoutTest, FillAmountsClipTheImageToTheFilledPart) {
    Image* bar = nullptr;
    Add(root, Panel("ProductionBarFill", theme::kGold, 0)
                  .Corner({0, 1}, {100, -100}, {200, 20})
                  .Get(bar));
    bar->type = ImageType::Filled;
    bar->SetFillAmount(0.25);
    engine.Draw();
    ASSERT_EQ(device().calls.size(), 1u);
    EXPECT_TRUE(device().calls[0].clipped);
    // A quarter of 200 pixels, measured from the left edge. The image is still one call; the clip
    // does the filling.
    EXPECT_THAT(device().calls[0].clip, RectIs(Rect{100, 100, 50, 20}));

    // Radial, clockwise from the top: a quarter lies in the upper right quarter only.
    device().calls.clear();
    bar->fillMethod = FillMethod::Radial360;
    bar->fillOrigin = 2;
    // The box now runs from 100 to 300 both ways, so its middle is at (200, 200) and the upper
    // right quarter has x from 200 and y up to 200.
    bar->gameObject()->GetComponent<RectTransform>()->sizeDelta = {200, 200};
    engine.Draw();
    // Without a call the loop below would check nothing.
    ASSERT_FALSE(device().calls.empty());
    double covered = 0;
    for (const auto& c : device().calls) {
        ASSERT_TRUE(c.clipped);
        EXPECT_GE(c.clip.x, 200 - 1e-9);
        EXPECT_LE(c.clip.y + c.clip.h, 200 + 1e-9);
        // The shape may be made of several clipped pieces, so their areas are added up. Pieces
        // that overlapped would push the sum above the quarter's 10000, and gaps would pull it
        // below; 5 percent is allowed either way.
        covered += c.clip.w * c.clip.h;
    }
    EXPECT_NEAR(covered, 100 * 100, 100 * 100 * 0.05);
    // An empty fill makes no call at all, rather than one with an empty clip.
    bar->SetFillAmount(0);
    device().calls.clear();
    engine.Draw();
    EXPECT_TRUE(device().calls.empty());
}

TEST_F(LayoutTest, CanvasesDrawBySortingOrderAndControlsShowTheirState) {
    GameObject* top = Layer("Top", 5);
    // Added before First, yet it has to be drawn after it: the sorting order of the layer decides,
    // not the order of adding.
    Add(top, Panel("Second", theme::kDanger, 0).Center(10, 10));
    Add(root, Panel("First", theme::kGo, 0).Center(10, 10));
    Add(root, Box("IconStillLoading").Center(40, 40).SpriteImage(nullptr));  // draws nothing yet
    Button* b = nullptr;
    Add(root, TextButton("Go", "Go", theme::kOil).Corner({0, 0}, {0, 0}, {100, 50}).Get(b));
    b->interactable = false;
    engine.Draw();
    std::vector<std::string> order;
    for (const auto& c : device().calls) {
        // The two panels' fills; the button's rounded face fills its own colour.
        if (c.kind == "rect" && (c.color == theme::kGo || c.color == theme::kDanger)) {
            order.push_back(c.color == theme::kGo ? "first" : "second");
        }
    }
    EXPECT_THAT(order, ::testing::ElementsAre("first", "second"));
    // The disabled button and its text are faded.
    const auto* text = device().FindText("Go");
    ASSERT_NE(text, nullptr);
    EXPECT_FLOAT_EQ(text->color.a, theme::kDisabledTint.a);
}

TEST_F(LayoutTest, AStillScreenNeedsNoRedraw) {
    Label* timer = nullptr;
    Add(root, Text("Timer", "00:10").Center(200, 40).Get(timer));
    engine.Draw();
    EXPECT_FALSE(ui->NeedsRedraw());
    timer->text = "00:09";
    // The new text was assigned with no call to announce it, so the interface has to notice the
    // difference itself. The draw that follows settles it again.
    EXPECT_TRUE(ui->NeedsRedraw());
    engine.Draw();
    EXPECT_FALSE(ui->NeedsRedraw());
}

}  // namespace
}  // namespace lumera::ui::testing
