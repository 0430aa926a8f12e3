#pragma once
// Components that answer touches. The interface system finds, for a touch, the topmost hit
// object and walks up from it to the first handler that takes presses, drags or scrolls.

#include "engine/math.h"
#include "engine/object.h"

namespace lumera::ui {

struct PointerEvent {
    int fingerId = 0;
    ScreenPoint position;
    ScreenPoint pressPosition;
    Vec2 delta{0, 0};  // movement since the last event, logical pixels
};

class PointerHandler : public Component {
  public:
    virtual bool HandlesPress() const { return false; }
    virtual bool HandlesDrag() const { return false; }
    virtual bool HandlesScroll() const { return false; }

    virtual void OnPointerDown(const PointerEvent& /*e*/) {}
    // The finger went up, or the press was taken over by a drag or cancelled.
    virtual void OnPointerUp(const PointerEvent& /*e*/) {}
    // Press and release on this handler without a drag between.
    virtual void OnPointerClick(const PointerEvent& /*e*/) {}
    virtual void OnBeginDrag(const PointerEvent& /*e*/) {}
    virtual void OnDrag(const PointerEvent& /*e*/) {}
    virtual void OnEndDrag(const PointerEvent& /*e*/) {}
    // Positive y scrolls towards the top of a list (the wheel turned away from the player).
    virtual void OnScroll(ScreenPoint /*at*/, Vec2 /*delta*/) {}
};

}  // namespace lumera::ui
