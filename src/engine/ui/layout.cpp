/*
 * Sizes and places interface objects from their content and settings. UpdateLayout walks the tree
 * from parent to child: fitters size an object, its layout group places the children, and only
 * then are the children visited, so they work from the rectangles just given to them. Measuring
 * goes the other way: SizesOf and GroupSizes call each other down through nested groups and add
 * the results up. Measuring and arranging share Measure and GridShape, so that both reach the same
 * sizes and grid.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/graphic.h"

namespace lumera::ui {
namespace {

// One child during a pass. The current rectangle is copied before anything moves and supplies the
// size on an axis the group does not control.
struct Child {
    RectTransform* rect;
    LayoutSizes sizes;
    Rect current;
};

// Collects the children that take part, in sibling order. Children that are inactive, have no
// RectTransform or ask to be ignored take neither a slot nor spacing.
std::vector<Child> LayoutChildren(GameObject& parent) {
    std::vector<Child> out;
    for (Transform* t : parent.transform().children()) {
        GameObject* go = t->gameObject();
        if (!go->activeSelf()) {
            continue;
        }
        auto* rt = go->GetComponent<RectTransform>();
        if (rt == nullptr) {
            continue;
        }
        if (auto* e = go->GetComponent<LayoutElement>(); e != nullptr && e->ignoreLayout) {
            continue;
        }
        out.push_back({rt, {}, rt->layoutRect()});
    }
    return out;
}

// 0 at the start of an axis, 0.5 in the middle, 1 at its end (x: left to right; y: top down).
Vec2 AlignFraction(ChildAlignment a) {
    // Relies on the alignments being numbered row by row, three to a row. Value 5 gives x = 2 *
    // 0.5 = 1 and y = 1 * 0.5 = 0.5: the right edge, halfway down.
    const int i = static_cast<int>(a);
    return {(i % 3) * 0.5, (i / 3) * 0.5};
}

// Grid columns and rows for n children in the given inner width.
std::pair<int, int> GridShape(const LayoutGroup& g, int n, double innerWidth) {
    int cols = 1;
    if (g.constraint == LayoutGroup::Constraint::FixedColumnCount) {
        cols = std::max(1, g.constraintCount);
    } else if (g.constraint == LayoutGroup::Constraint::FixedRowCount) {
        const int rows = std::max(1, g.constraintCount);
        // Division rounded up: 10 children in 3 rows need (10 + 2) / 3 = 4 columns. The row count
        // is then derived again from the columns, so it can come out lower than asked: 5 children
        // with 4 rows give 2 columns and 3 rows.
        cols = std::max(1, (n + rows - 1) / rows);
    } else {
        const double step = g.cellSize.x + g.cellSpacing.x;
        // The last column has no spacing after it, so one spacing is added to the width first.
        // With width 320, cells of 100 and spacing 10, 330 / 110 gives 3 columns, where 320 / 110
        // would give 2. A step of zero or less falls back to one column instead of dividing by it.
        cols = step > 0 ? static_cast<int>(std::floor((innerWidth + g.cellSpacing.x) / step)) : 1;
        cols = std::max(1, cols);
        if (g.constraint == LayoutGroup::Constraint::MaxColumnCount) {
            cols = std::min(cols, std::max(1, g.constraintCount));
        }
    }
    const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    return {cols, rows};
}

void Measure(const LayoutGroup& g, std::vector<Child>& children, Painter* painter,
             double innerWidth) {
    for (Child& c : children) {
        // A child whose width the group will set is measured at that width, so wrapped text
        // reports the height it will really need. Otherwise its present width counts.
        const double width =
            g.kind == LayoutGroup::Kind::Vertical && g.childControlWidth ? innerWidth : c.current.w;
        c.sizes = SizesOf(*c.rect->gameObject(), painter, width);
        // On an axis the group does not control, the present size serves as both minimum and
        // preferred, so the totals match what Arrange will place.
        if (!g.childControlWidth) {
            c.sizes.min.x = c.sizes.preferred.x = c.current.w;
        }
        if (!g.childControlHeight) {
            c.sizes.min.y = c.sizes.preferred.y = c.current.h;
        }
    }
}

LayoutSizes GroupSizes(const LayoutGroup& g, Painter* painter, double width) {
    GameObject& self = *g.gameObject();
    auto* rt = self.GetComponent<RectTransform>();
    // A width of zero or less means none was given, and the group's own rectangle is used.
    const double ownWidth = width > 0 ? width : (rt != nullptr ? rt->layoutRect().w : 0);
    const double padX = g.padding.left + g.padding.right;
    const double padY = g.padding.top + g.padding.bottom;
    std::vector<Child> children = LayoutChildren(self);
    LayoutSizes out;
    const int n = static_cast<int>(children.size());
    if (g.kind == LayoutGroup::Kind::Grid) {
        const auto [cols, rows] = GridShape(g, n, ownWidth - padX);
        const double w = padX + cols * g.cellSize.x + std::max(0, cols - 1) * g.cellSpacing.x;
        const double h = padY + rows * g.cellSize.y + std::max(0, rows - 1) * g.cellSpacing.y;
        // Cells have a fixed size, so a grid has no smaller minimum to shrink to.
        out.min = out.preferred = {w, h};
        return out;
    }
    Measure(g, children, painter, ownWidth - padX);
    // Index of the axis the children follow: 1 is y, 0 is x. The same code then serves rows and
    // columns.
    const int main = g.kind == LayoutGroup::Kind::Vertical ? 1 : 0;
    const int cross = 1 - main;
    const double gaps = g.spacing * std::max(0, n - 1);
    // Sizes add up along the main axis, while the largest child decides the cross axis. In a
    // vertical group with spacing 10 and padding 5 on each side, children of 30, 40 and 50 give
    // 120 + 20 + 10 = 150 in height.
    out.min[main] = out.preferred[main] = gaps;
    for (const Child& c : children) {
        out.min[main] += c.sizes.min[main];
        out.preferred[main] += c.sizes.preferred[main];
        out.min[cross] = std::max(out.min[cross], c.sizes.min[cross]);
        out.preferred[cross] = std::max(out.preferred[cross], c.sizes.preferred[cross]);
    }
    out.min += Vec2(padX, padY);
    out.preferred += Vec2(padX, padY);
    return out;
}

}  // namespace

// Works out an object's sizes in three steps. An enabled layout group answers from its children;
// without one, the largest wish among the object's graphics counts. An enabled LayoutElement then
// overrides single values. With a null painter, labels state no preference.
LayoutSizes SizesOf(GameObject& object, Painter* painter, double width) {
    LayoutSizes s;
    if (auto* g = object.GetComponent<LayoutGroup>(); g != nullptr && g->enabled()) {
        s = GroupSizes(*g, painter, width);
    } else {
        for (Graphic* graphic : object.GetComponents<Graphic>()) {
            const Vec2 p = graphic->PreferredSize(painter, width);
            s.preferred.x = std::max(s.preferred.x, p.x);
            s.preferred.y = std::max(s.preferred.y, p.y);
        }
    }
    if (auto* e = object.GetComponent<LayoutElement>(); e != nullptr && e->enabled()) {
        // A negative value means not set; zero is a real setting and does override.
        if (e->minWidth >= 0) {
            s.min.x = e->minWidth;
        }
        if (e->minHeight >= 0) {
            s.min.y = e->minHeight;
        }
        if (e->preferredWidth >= 0) {
            s.preferred.x = e->preferredWidth;
        }
        if (e->preferredHeight >= 0) {
            s.preferred.y = e->preferredHeight;
        }
        if (e->flexibleWidth >= 0) {
            s.flexible.x = e->flexibleWidth;
        }
        if (e->flexibleHeight >= 0) {
            s.flexible.y = e->flexibleHeight;
        }
    }
    // Preferred is never below the minimum; Arrange relies on this when it shrinks children
    // between the two.
    s.preferred = {std::max(s.preferred.x, s.min.x), std::max(s.preferred.y, s.min.y)};
    return s;
}

void LayoutGroup::Arrange(Painter* painter) {
    GameObject& self = *gameObject();
    auto* rt = self.GetComponent<RectTransform>();
    if (rt == nullptr) {
        return;
    }
    const Rect r = rt->layoutRect();
    const Vec2 origin{r.x + padding.left, r.y + padding.top};
    const Vec2 inner{r.w - padding.left - padding.right, r.h - padding.top - padding.bottom};
    const Vec2 align = AlignFraction(childAlignment);
    std::vector<Child> children = LayoutChildren(self);
    const int n = static_cast<int>(children.size());
    if (n == 0) {
        return;
    }

    if (kind == Kind::Grid) {
        const auto [cols, rows] = GridShape(*this, n, inner.x);
        const double blockW = cols * cellSize.x + (cols - 1) * cellSpacing.x;
        const double blockH = rows * cellSize.y + (rows - 1) * cellSpacing.y;
        // The spare space is not clamped here, so a grid too big for its group spills out
        // according to its alignment: 400 wide in 300 and centred, it starts 50 before the inner
        // edge.
        const double x0 = origin.x + (inner.x - blockW) * align.x;
        const double y0 = origin.y + (inner.y - blockH) * align.y;
        for (int i = 0; i < n; ++i) {
            // Fills row by row: with 3 columns, the child at index 4 goes to row 1, column 1.
            const int col = i % cols, row = i / cols;
            children[i].rect->SetLayoutRect({x0 + col * (cellSize.x + cellSpacing.x),
                                             y0 + row * (cellSize.y + cellSpacing.y), cellSize.x,
                                             cellSize.y});
        }
        return;
    }

    Measure(*this, children, painter, inner.x);
    const int main = kind == Kind::Vertical ? 1 : 0;
    const int cross = 1 - main;
    const bool controlMain = main == 1 ? childControlHeight : childControlWidth;
    const bool controlCross = main == 1 ? childControlWidth : childControlHeight;
    const bool expandMain = main == 1 ? childForceExpandHeight : childForceExpandWidth;
    const bool expandCross = main == 1 ? childForceExpandWidth : childForceExpandHeight;

    const double available = inner[main] - spacing * (n - 1);
    std::vector<double> sizes(n);
    double sumMin = 0, sumPref = 0, flexTotal = 0;
    for (int i = 0; i < n; ++i) {
        const LayoutSizes& s = children[i].sizes;
        sizes[i] = controlMain ? s.preferred[main]
                               : (main == 1 ? children[i].current.h : children[i].current.w);
        sumMin += s.min[main];
        sumPref += sizes[i];
        // With force expand on, a child without a flexible size of its own gets weight 1.
        flexTotal += s.flexible[main] > 0 ? s.flexible[main] : (expandMain ? 1 : 0);
    }
    double slotExtra = 0;  // space added after each child when sizes are not controlled
    // Spare space is shared by weight. With 300 available, preferred sizes 60 and 90 and weights 1
    // and 2, the extra 150 splits into 50 and 100, giving 110 and 190. Children whose size is not
    // controlled keep it, and force expand widens the gaps evenly instead.
    if (available >= sumPref) {
        const double extra = available - sumPref;
        if (flexTotal > 0) {
            for (int i = 0; i < n; ++i) {
                const double f = children[i].sizes.flexible[main];
                const double weight = f > 0 ? f : (expandMain ? 1 : 0);
                if (controlMain) {
                    sizes[i] += extra * weight / flexTotal;
                } else if (expandMain) {
                    slotExtra = extra / n;
                }
            }
        }
    } else if (controlMain && sumPref > sumMin) {
        // Each child gives up the same share of its range between minimum and preferred. With
        // minimums 20 and 40, preferred sizes 60 and 80 and 100 available, t = (100 - 60) / (140 -
        // 60) = 0.5, giving 40 and 60. Below the total minimum t stays 0 and the children run past
        // the end. The test above keeps the divisor from being zero.
        const double t = std::clamp((available - sumMin) / (sumPref - sumMin), 0.0, 1.0);
        for (int i = 0; i < n; ++i) {
            const LayoutSizes& s = children[i].sizes;
            sizes[i] = s.min[main] + (s.preferred[main] - s.min[main]) * t;
        }
    }
    double used = spacing * (n - 1) + slotExtra * n;
    for (double s : sizes) {
        used += s;
    }
    // A run longer than the group starts at the leading edge whatever the alignment, so it
    // overflows only at the end.
    double pos = origin[main] + std::max(0.0, inner[main] - used) * align[main];
    for (int i = 0; i < n; ++i) {
        const Child& c = children[i];
        double crossSize = cross == 0 ? c.current.w : c.current.h;
        if (controlCross) {
            // A flexible child fills the cross axis as force expand would; others get their
            // preferred size, limited to the inner size.
            const bool fill = expandCross || c.sizes.flexible[cross] > 0;
            crossSize = fill ? inner[cross]
                             : std::min(std::max(c.sizes.preferred[cross], c.sizes.min[cross]),
                                        inner[cross]);
        }
        const double crossPos = origin[cross] + (inner[cross] - crossSize) * align[cross];
        Rect placed;
        if (main == 1) {
            placed = {crossPos, pos, crossSize, sizes[i]};
        } else {
            placed = {pos, crossPos, sizes[i], crossSize};
        }
        c.rect->SetLayoutRect(placed);
        pos += sizes[i] + spacing + slotExtra;
    }
}

namespace {

// Resizes the object itself before its children are placed. The aspect ratio goes first and the
// content fit reads the resulting rectangle, so where both set a size the content fit has the last
// word.
void ApplyFitters(GameObject& go, RectTransform& rt, Painter* painter) {
    if (auto* a = go.GetComponent<AspectRatioFitter>();
        a != nullptr && a->enabled() && a->aspectRatio > 0) {
        const Rect r = rt.layoutRect();
        const double ratio = a->aspectRatio;
        switch (a->aspectMode) {
            case AspectRatioFitter::Mode::None:
                break;
            case AspectRatioFitter::Mode::WidthControlsHeight:
                rt.SetSize(r.w, r.w / ratio);
                break;
            case AspectRatioFitter::Mode::HeightControlsWidth:
                rt.SetSize(r.h * ratio, r.h);
                break;
            case AspectRatioFitter::Mode::FitInParent:
            case AspectRatioFitter::Mode::EnvelopeParent: {
                const RectTransform* parent = rt.parentRect();
                const Vec2 p = parent != nullptr ? parent->size() : RectTransform::screenSize();
                if (p.x <= 0 || p.y <= 0) {
                    break;
                }
                // For a square in a 1600x900 parent, wider is true. Fitting inside then goes by
                // height and gives 900x900; enveloping goes by width and gives 1600x1600, covering
                // the parent.
                const bool wider = p.x / p.y > ratio;
                const bool byHeight =
                    a->aspectMode == AspectRatioFitter::Mode::FitInParent ? wider : !wider;
                const Vec2 s = byHeight ? Vec2(p.y * ratio, p.y) : Vec2(p.x, p.x / ratio);
                // With the anchors on the parent's corners, sizeDelta is the difference from the
                // parent's size: 900x900 in 1600x900 needs -700 and 0.
                rt.anchorMin = {0, 0};
                rt.anchorMax = {1, 1};
                rt.anchoredPosition = {0, 0};
                rt.sizeDelta = s - p;
                break;
            }
        }
    }
    if (auto* f = go.GetComponent<ContentSizeFitter>(); f != nullptr && f->enabled()) {
        using Fit = ContentSizeFitter::Fit;
        const Rect r = rt.layoutRect();
        // Measured at the present width, so a vertical fit follows the wrapping of the text.
        const LayoutSizes s = SizesOf(go, painter, r.w);
        auto pick = [](Fit fit, double min, double pref, double now) {
            return fit == Fit::MinSize ? min : fit == Fit::PreferredSize ? pref : now;
        };
        rt.SetSize(pick(f->horizontalFit, s.min.x, s.preferred.x, r.w),
                   pick(f->verticalFit, s.min.y, s.preferred.y, r.h));
    }
}

}  // namespace

// The order matters: the group needs its own final size before it places children, and the
// children need their rectangles before their own turn. An inactive object is skipped with
// everything below it, while one without a RectTransform is passed over but its children are still
// visited.
void UpdateLayout(GameObject& go, Painter* painter) {
    if (!go.activeSelf()) {
        return;
    }
    if (auto* rt = go.GetComponent<RectTransform>()) {
        ApplyFitters(go, *rt, painter);
        if (auto* g = go.GetComponent<LayoutGroup>(); g != nullptr && g->enabled()) {
            g->Arrange(painter);
        }
    }
    for (Transform* child : go.transform().children()) {
        UpdateLayout(*child->gameObject(), painter);
    }
}

}  // namespace lumera::ui
