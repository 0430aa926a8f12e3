#pragma once
// Rectangles of the interface, placed in their parent's rectangle.
//
// As in the usual interface toolkits, anchors and the pivot are fractions of the parent from its
// lower-left corner (y up), anchoredPosition and the offsets are logical pixels with y up.
// What the rest of the engine sees, rect(), is on the window's logical screen from the top
// left with y down, like ScreenPoint.
//
// The object's localScale and localRotation act about the pivot on it and its children: a
// horizontal scale of -1 mirrors the rectangle and its contents.

#include "engine/math.h"
#include "engine/object.h"

namespace lumera::ui {

// A 2D affine map on the logical screen (y down): p' = m * p + t.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1;  // [a c; b d]
    double tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine Then(const Affine& outer) const;  // outer ∘ this
    Affine Inverse() const;
    bool mirrored() const { return a * d - b * c < 0; }
    // Counter-clockwise degrees as seen on the screen.
    double degrees() const;
    Vec2 scale() const;  // absolute scale along the local axes
};

class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5, 0.5};
    Vec2 anchorMax{0.5, 0.5};
    Vec2 pivot{0.5, 0.5};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // Offsets of the lower-left and upper-right corners from their anchors.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 value);
    void SetOffsetMax(Vec2 value);
    void SetOffsets(Vec2 min, Vec2 max) {
        SetOffsetMin(min);
        SetOffsetMax(max);
    }
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent, less the margins (left, top, right, bottom).
    void Stretch(double left = 0, double top = 0, double right = 0, double bottom = 0);
    // Keeps the anchors and pivot, sets the size.
    void SetSize(double width, double height);

    // The parent's rectangle transform, skipping plain objects in between; null at a root.
    RectTransform* parentRect() const;
    // The rectangle in the parent's unscaled frame (logical pixels, y down), before this
    // object's own scale and rotation. Root canvases fill the logical screen.
    Rect layoutRect() const;
    Vec2 size() const {
        const Rect r = layoutRect();
        return {r.w, r.h};
    }
    // Maps this object's frame (the one its layoutRect lives in, after its own scale and
    // rotation) to the logical screen.
    Affine worldMatrix() const;
    // The rectangle on the logical screen: the bounds of the transformed corners.
    Rect rect() const;
    // Whether a screen point lies inside the (possibly rotated) rectangle.
    bool Contains(ScreenPoint p) const;
    // Places the rectangle at r, given in the parent's frame from its top left (y down), as a
    // layout group does; anchors move to the parent's top left, the pivot is kept.
    void SetLayoutRect(const Rect& r);

    // The logical screen the roots fill; set by the interface system.
    static void SetScreenSize(double width, double height);
    static Vec2 screenSize();
};

// The rectangle of a game object, or null.
RectTransform* RectOf(GameObject* object);

}  // namespace lumera::ui
