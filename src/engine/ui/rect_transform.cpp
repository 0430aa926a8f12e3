/*
 * Works out where interface rectangles lie from their anchors, pivot and size, then applies
 * rotation and scale. layoutRect gives the unturned rectangle, worldMatrix gathers the turns and
 * scales of the object and its parents, and rect and Contains combine the two. Anchors, pivots and
 * offsets count y upwards while the resulting rectangles count it downwards, hence the repeated 1
 * - y. Both layoutRect and worldMatrix climb the parents anew at each call, so a change to a
 * parent shows at once.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumera::ui {
namespace {

// Shared by all RectTransforms: the rectangle of any that has no parent rectangle.
Vec2 gScreen{1280, 640};

}  // namespace

// The result applies this matrix first and o second; swapping them changes the outcome once a turn
// or scale is combined with a move.
Affine Affine::Then(const Affine& o) const {
    Affine r;
    r.a = o.a * a + o.c * b;
    r.b = o.b * a + o.d * b;
    r.c = o.a * c + o.c * d;
    r.d = o.b * c + o.d * d;
    r.tx = o.a * tx + o.c * ty + o.tx;
    r.ty = o.b * tx + o.d * ty + o.ty;
    return r;
}

Affine Affine::Inverse() const {
    const double det = a * d - b * c;
    // A scale of 0 on either axis makes the determinant 0; the default matrix is returned instead
    // of dividing by it.
    if (std::abs(det) < 1e-12) {
        return {};
    }
    Affine r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // The move is undone in the inverse's own scale: scale 2 with tx 10 gives a = 0.5 and tx = -5,
    // which takes 10 back to 0.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

double Affine::degrees() const {
    // The local x axis after mirroring is undone: on a y-down screen, counter-clockwise is -y.
    const double sign = mirrored() ? -1.0 : 1.0;
    return std::atan2(-b * sign, a * sign) * 180.0 / std::numbers::pi;
}

Vec2 Affine::scale() const {
    // These are the lengths of the mapped axes, so they are never negative and do not show
    // mirroring.
    return {std::hypot(a, b), std::hypot(c, d)};
}

void RectTransform::SetScreenSize(double width, double height) {
    gScreen = {width, height};
}
Vec2 RectTransform::screenSize() {
    return gScreen;
}

RectTransform* RectOf(GameObject* object) {
    return object == nullptr ? nullptr : object->GetComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    // Ancestors without a RectTransform are passed over, so their own rotation and scale do not
    // enter worldMatrix.
    for (Transform* t = transform()->parent(); t != nullptr; t = t->parent()) {
        if (auto* r = t->gameObject()->GetComponent<RectTransform>()) {
            return r;
        }
    }
    return nullptr;
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition - pivot * sizeDelta;
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition + (Vec2(1, 1) - pivot) * sizeDelta;
}

void RectTransform::SetOffsetMin(Vec2 value) {
    // The opposite corner stays put: with pivot 0.5, size 100 and position 0, moving the minimum
    // from -50 to -30 gives size 80 and position 10, and the maximum is still 50.
    const Vec2 offset = value - offsetMin();
    sizeDelta -= offset;
    anchoredPosition += offset * (Vec2(1, 1) - pivot);
}

void RectTransform::SetOffsetMax(Vec2 value) {
    const Vec2 offset = value - offsetMax();
    sizeDelta += offset;
    anchoredPosition += offset * pivot;
}

void RectTransform::Stretch(double left, double top, double right, double bottom) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // Margins point inwards, but the maximum offset grows outwards, so right and top change sign.
    SetOffsets({left, bottom}, {-right, -top});
}

void RectTransform::SetSize(double width, double height) {
    const RectTransform* parent = parentRect();
    Vec2 parentSize = gScreen;
    if (parent != nullptr) {
        parentSize = parent->size();
    }
    // sizeDelta is what is added to the anchors' span: full-width anchors in a parent 400 wide
    // need -100 for a width of 300. Set the anchors first, since the result depends on them.
    sizeDelta = {width - (anchorMax.x - anchorMin.x) * parentSize.x,
                 height - (anchorMax.y - anchorMin.y) * parentSize.y};
}

Rect RectTransform::layoutRect() const {
    const RectTransform* parent = parentRect();
    if (parent == nullptr) {
        return {0, 0, gScreen.x, gScreen.y};
    }
    const Rect p = parent->layoutRect();
    // In the parent's frame, y down from the parent's top.
    const double left = p.x + anchorMin.x * p.w;
    const double right = p.x + anchorMax.x * p.w;
    const double lower = p.y + (1 - anchorMin.y) * p.h;
    const double upper = p.y + (1 - anchorMax.y) * p.h;
    const double w = (right - left) + sizeDelta.x;
    const double h = (lower - upper) + sizeDelta.y;
    // The pivot is placed within the anchors' span and the rectangle laid around it: parent
    // 0..200, anchors 0 and 1, sizeDelta -20, pivot 0.5 and position 0 give w = 180, pivotX = 100
    // and x = 10.
    const double pivotX = left + (right - left) * pivot.x + anchoredPosition.x;
    const double pivotY = lower - (lower - upper) * pivot.y - anchoredPosition.y;
    return {pivotX - pivot.x * w, pivotY - (1 - pivot.y) * h, w, h};
}

Affine RectTransform::worldMatrix() const {
    Affine parentWorld;
    const RectTransform* parent = parentRect();
    if (parent == nullptr) {
        return parentWorld;  // a root canvas is never scaled
    }
    parentWorld = parent->worldMatrix();
    const Rect r = layoutRect();
    const Vec2 pv{r.x + pivot.x * r.w, r.y + (1 - pivot.y) * r.h};
    const Transform* t = transform();
    const double rad = t->localRotation * std::numbers::pi / 180.0;
    const double cs = std::cos(rad), sn = std::sin(rad);
    const double sx = t->localScale.x, sy = t->localScale.y;
    if (sx == 1 && sy == 1 && t->localRotation == 0) {
        return parentWorld;
    }
    // Counter-clockwise on a y-down screen, scaled, about the pivot.
    Affine local;
    local.a = cs * sx;
    local.b = -sn * sx;
    local.c = sn * sy;
    local.d = cs * sy;
    // This move maps the pivot onto itself, so turning and scaling leave it in place.
    local.tx = pv.x - (local.a * pv.x + local.c * pv.y);
    local.ty = pv.y - (local.b * pv.x + local.d * pv.y);
    // pv is in unturned layout coordinates, so the local turn must come before the parents'
    // matrix.
    return local.Then(parentWorld);
}

Rect RectTransform::rect() const {
    const Rect r = layoutRect();
    const Affine m = worldMatrix();
    const Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}),
                             m.Apply({r.x, r.y + r.h}), m.Apply({r.x + r.w, r.y + r.h})};
    double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool RectTransform::Contains(ScreenPoint p) const {
    // The point is taken back to the unturned layout rather than tested against rect(), whose
    // bounds include empty corners around a turned object.
    const Vec2 local = worldMatrix().Inverse().Apply({p.x, p.y});
    const Rect r = layoutRect();
    // The right and lower edges are excluded, so a point on the border of two adjoining rectangles
    // hits just one.
    return local.x >= r.x && local.y >= r.y && local.x < r.x + r.w && local.y < r.y + r.h;
}

void RectTransform::SetLayoutRect(const Rect& r) {
    const RectTransform* parent = parentRect();
    const Rect p = parent == nullptr ? Rect{0, 0, gScreen.x, gScreen.y} : parent->layoutRect();
    // Both anchors go to the parent's upper left corner, so sizeDelta is the size itself and the
    // object no longer stretches with its parent.
    anchorMin = {0, 1};
    anchorMax = {0, 1};
    sizeDelta = {r.w, r.h};
    const double relX = r.x - p.x;
    const double relY = r.y - p.y;
    // Reverses layoutRect: relY 30, height 20 and pivot 0.5 give y = -40, from which layoutRect
    // gets the top back as 40 - 10 = 30.
    anchoredPosition = {relX + pivot.x * r.w, -(relY + (1 - pivot.y) * r.h)};
}

}  // namespace lumera::ui
