#pragma once
// Automatic layout: groups that place their children in a column, a row or a grid, elements
// that state the sizes a child would like, and fitters that size an object from its content or
// from a fixed shape. The interface system runs the layout before each hit test and draw.

#include "engine/object.h"
#include "engine/ui/rect_transform.h"

namespace lumera::ui {

class Painter;

struct Padding {
    double left = 0, right = 0, top = 0, bottom = 0;
};

enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// The sizes a child asks of a layout; a negative value leaves that size to its content.
class LayoutElement : public Component {
  public:
    double minWidth = -1, minHeight = -1;
    double preferredWidth = -1, preferredHeight = -1;
    double flexibleWidth = -1, flexibleHeight = -1;
    bool ignoreLayout = false;
};

class LayoutGroup : public Component {
  public:
    enum class Kind { Vertical, Horizontal, Grid };
    // Flexible: as many columns as the width holds; MaxColumnCount: as many, up to the count.
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount, MaxColumnCount };

    Kind kind = Kind::Vertical;
    Padding padding;
    double spacing = 0;  // between rows or columns
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    // Grid only.
    Vec2 cellSize{100, 100};
    Vec2 cellSpacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Places the children in this object's rectangle.
    void Arrange(Painter* painter);
};

class ContentSizeFitter : public Component {
  public:
    enum class Fit { Unconstrained, MinSize, PreferredSize };
    Fit horizontalFit = Fit::Unconstrained;
    Fit verticalFit = Fit::Unconstrained;
};

class AspectRatioFitter : public Component {
  public:
    enum class Mode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
    Mode aspectMode = Mode::None;
    double aspectRatio = 1;  // width / height
};

// The sizes the layout reads from an object.
struct LayoutSizes {
    Vec2 min{0, 0};
    Vec2 preferred{0, 0};
    Vec2 flexible{0, 0};
};
// What a layout would give this object, wrapping text at the given width (0: its own).
LayoutSizes SizesOf(GameObject& object, Painter* painter, double width = 0);

// Runs the fitters and groups of a subtree, parents before children.
void UpdateLayout(GameObject& root, Painter* painter);

}  // namespace lumera::ui
