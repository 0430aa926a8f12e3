/*
 * Turns drags, wheel steps and direct requests into shifts of the content's anchoredPosition. The
 * offset is never stored but measured afresh from the screen rectangles of content and viewport,
 * so it follows layout changes. Moves end in SetScrollOffset, which clamps them to the range. The
 * drag handlers leave a velocity behind, and Update lets it glide out or, with none or during a
 * drag, just clamps again.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/clock.h"

namespace lumera::ui {

RectTransform* ScrollRect::view() const {
    return viewport != nullptr ? viewport : gameObject()->GetComponent<RectTransform>();
}

Vec2 ScrollRect::scrollOffset() const {
    const RectTransform* v = view();
    if (content == nullptr || v == nullptr) {
        return {0, 0};
    }
    const Rect c = content->rect(), r = v->rect();
    return {r.x - c.x, r.y - c.y};
}

Vec2 ScrollRect::maxScroll() const {
    const RectTransform* v = view();
    if (content == nullptr || v == nullptr) {
        return {0, 0};
    }
    // Content smaller than the view gives 0 rather than a negative range, which also keeps the
    // bounds passed to std::clamp in order.
    const Rect c = content->rect(), r = v->rect();
    return {std::max(0.0, c.w - r.w), std::max(0.0, c.h - r.h)};
}

void ScrollRect::SetScrollOffset(Vec2 offset) {
    if (content == nullptr) {
        return;
    }
    const Vec2 most = maxScroll();
    const Vec2 now = scrollOffset();
    // An axis that is switched off keeps its measured offset, so its anchored position changes by
    // zero.
    const Vec2 want{horizontal ? std::clamp(offset.x, 0.0, most.x) : now.x,
                    vertical ? std::clamp(offset.y, 0.0, most.y) : now.y};
    // A larger offset moves the content left and up: x down, y up in anchored terms.
    content->anchoredPosition.x -= want.x - now.x;
    content->anchoredPosition.y += want.y - now.y;
}

double ScrollRect::verticalNormalizedPosition() const {
    const double most = maxScroll().y;
    return most <= 0 ? 1.0 : 1.0 - scrollOffset().y / most;
}

void ScrollRect::SetVerticalNormalizedPosition(double value) {
    SetScrollOffset({scrollOffset().x, (1.0 - std::clamp(value, 0.0, 1.0)) * maxScroll().y});
}

void ScrollRect::ScrollIntoView(const RectTransform& child) {
    const RectTransform* v = view();
    if (content == nullptr || v == nullptr) {
        return;
    }
    const Rect c = child.rect(), r = v->rect();
    Vec2 offset = scrollOffset();
    if (c.y < r.y) {
        offset.y -= r.y - c.y;
    } else if (c.y + c.h > r.y + r.h) {
        // The smaller shift wins, so a child taller than the view stops with its top at the view's
        // top: for a view from 0 to 100 and a child from 50 to 200, the overflow is 100 but the
        // offset grows by 50.
        offset.y += std::min(c.y + c.h - (r.y + r.h), c.y - r.y);
    }
    if (c.x < r.x) {
        offset.x -= r.x - c.x;
    } else if (c.x + c.w > r.x + r.w) {
        offset.x += std::min(c.x + c.w - (r.x + r.w), c.x - r.x);
    }
    StopMovement();
    SetScrollOffset(offset);
}

void ScrollRect::MoveBy(Vec2 screenDelta) {
    SetScrollOffset(scrollOffset() - screenDelta);
}

void ScrollRect::OnBeginDrag(const PointerEvent& /*e*/) {
    dragging_ = true;
    velocity_ = {0, 0};
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    const Vec2 d{horizontal ? e.delta.x : 0, vertical ? e.delta.y : 0};
    MoveBy(d);
    // A smoothed speed, so the glide matches the last few frames of the drag.
    const Vec2 now = d / GameClock::kFrameSeconds;
    velocity_ = velocity_ * 0.5 + now * 0.5;
}

void ScrollRect::OnEndDrag(const PointerEvent& /*e*/) {
    dragging_ = false;
    if (!inertia) {
        velocity_ = {0, 0};
    }
}

void ScrollRect::OnScroll(ScreenPoint /*at*/, Vec2 delta) {
    StopMovement();
    // Wheel up (positive) brings the top of the list back into view.
    MoveBy({horizontal && !vertical ? delta.y * scrollSensitivity : delta.x * scrollSensitivity,
            vertical ? delta.y * scrollSensitivity : 0});
}

void ScrollRect::Update() {
    if (dragging_ || (velocity_.x == 0 && velocity_.y == 0)) {
        SetScrollOffset(scrollOffset());  // keeps the content inside its range as it changes
        return;
    }
    const double dt = GameClock::kFrameSeconds;
    const Vec2 before = scrollOffset();
    MoveBy(velocity_ * dt);
    // Raising the rate to the frame's length makes the factors of one second multiply up to
    // decelerationRate.
    velocity_ *= std::pow(decelerationRate, dt);
    const Vec2 after = scrollOffset();
    // Running into an end leaves the offset unchanged, which ends the glide as well.
    if (std::hypot(velocity_.x, velocity_.y) < 5 || (after == before)) {
        velocity_ = {0, 0};
    }
}

}  // namespace lumera::ui
