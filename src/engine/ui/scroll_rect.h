#pragma once
// A view that scrolls its content inside a clipped viewport, by drag (with a little glide after
// the finger lets go) and by the wheel. The content never scrolls past its ends.

#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/theme.h"

namespace lumera::ui {

class ScrollRect : public PointerHandler {
  public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // defaults to this object's rectangle
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    double decelerationRate = 0.135;               // share of the speed left after one second
    double scrollSensitivity = theme::kWheelStep;  // content pixels per wheel notch

    bool HandlesDrag() const override { return true; }
    bool HandlesScroll() const override { return true; }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnScroll(ScreenPoint at, Vec2 delta) override;
    void Update() override;

    // How far the content is scrolled from its start (top left), in logical pixels, and the
    // most it can be.
    Vec2 scrollOffset() const;
    Vec2 maxScroll() const;
    void SetScrollOffset(Vec2 offset);
    // 1 at the top, 0 at the bottom.
    double verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(double value);
    // Scrolls the least that shows the child's rectangle whole.
    void ScrollIntoView(const RectTransform& child);
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {0, 0}; }

  private:
    RectTransform* view() const;
    void MoveBy(Vec2 screenDelta);
    Vec2 velocity_{0, 0};
    bool dragging_ = false;
};

}  // namespace lumera::ui
