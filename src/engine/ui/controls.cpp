/*
 * Turns touches into presses, clicks and values. Toggles and sliders store the new value, refresh
 * their visible parts and only then call listeners, which therefore see the control up to date.
 * The WithoutNotify setters share that path but stop before the listeners.
 */
#include "engine/ui/controls.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/label.h"
#include "engine/ui/theme.h"

namespace lumera::ui {

Color Selectable::StateTint() const {
    if (!interactable) {
        return theme::kDisabledTint;
    }
    return pressed() ? theme::kPressedTint : Color{};
}

void Selectable::OnPointerDown(const PointerEvent& /*e*/) {
    pressed_ = true;
}
void Selectable::OnPointerUp(const PointerEvent& /*e*/) {
    pressed_ = false;
}

std::string Selectable::ControlText() const {
    if (auto* label = gameObject()->GetComponentInChildren<Label>()) {
        return label->text;
    }
    return {};
}

void Button::OnPointerClick(const PointerEvent& /*e*/) {
    if (interactable) {
        onClick.Invoke();
    }
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    Refresh();
}

void Toggle::Refresh() {
    if (graphic != nullptr) {
        graphic->SetActive(isOn_);
    }
    if (track != nullptr) {
        track->color = isOn_ ? onColor : offColor;
    }
    if (knob != nullptr) {
        const double x = isOn_ ? 1.0 : 0.0;
        // Anchors and pivot move together, so the knob's own edge meets the track's end: its right
        // edge when on, its left when off.
        knob->anchorMin.x = knob->anchorMax.x = x;
        knob->pivot.x = x;
        knob->anchoredPosition.x = isOn_ ? -3 : 3;  // a little inside the track's ends
    }
}

void Toggle::OnPointerClick(const PointerEvent& /*e*/) {
    if (!interactable) {
        return;
    }
    SetIsOnWithoutNotify(!isOn_);
    onValueChanged.Invoke(isOn_);
}

// std::clamp needs ordered bounds, so the limits are sorted in case minValue is the larger.
float Slider::Clamp(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. Reversed ones work: from 10 to 0, a value of 7.5 gives
    // 0.25.
    if (maxValue == minValue) {
        return 0;
    }
    return (value_ - minValue) / (maxValue - minValue);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    Refresh();
}

void Slider::Refresh() {
    const double t = normalizedValue();
    if (fillRect != nullptr) {
        fillRect->anchorMin.x = 0;
        fillRect->anchorMax.x = t;
    }
    if (handleRect != nullptr) {
        handleRect->anchorMin.x = handleRect->anchorMax.x = t;
    }
}

void Slider::FollowFinger(ScreenPoint p) {
    if (!interactable) {
        return;
    }
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (rt == nullptr) {
        return;
    }
    const Rect r = rt->rect();
    if (r.w <= 0) {
        return;
    }
    // A touch at 150 on a track starting at 100 and 200 wide gives 0.25, which is 2 on a range of
    // 0 to 8. Past either end it stays at that end.
    double t = std::clamp((p.x - r.x) / r.w, 0.0, 1.0);
    if (rt->worldMatrix().mirrored()) {
        t = 1 - t;
    }
    const float before = value_;
    SetValueWithoutNotify(minValue + static_cast<float>(t) * (maxValue - minValue));
    // Compared after clamping and rounding, so a drag within one whole number calls no listener.
    if (value_ != before) {
        onValueChanged.Invoke(value_);
    }
}

void Slider::OnPointerDown(const PointerEvent& e) {
    // The base class records the press, which the pressed tint depends on.
    Selectable::OnPointerDown(e);
    FollowFinger(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    FollowFinger(e.position);
}

}  // namespace lumera::ui
