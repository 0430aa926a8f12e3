#pragma once
// Controls a finger presses: buttons, toggles and sliders. Each looks normal, pressed (darker
// and pushed down) or disabled (faded), together with everything drawn inside it.
//
// Setting a value from code never fires the change listeners; only the player's touch does.

#include <string>

#include "engine/ui/event.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"

namespace lumera::ui {

class Selectable : public PointerHandler {
  public:
    bool interactable = true;

    bool pressed() const { return pressed_ && interactable; }
    // Tint over the control and its contents, and how far the contents sink when pressed.
    Color StateTint() const;
    double StateNudge() const { return pressed() ? 3.0 : 0.0; }

    bool HandlesPress() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDisable() override { pressed_ = false; }

    // The text a player reads on the control (its first label), for tools that find controls.
    virtual std::string ControlText() const;

  protected:
    bool pressed_ = false;
};

class Button : public Selectable {
  public:
    Event<> onClick;
    void OnPointerClick(const PointerEvent& e) override;
};

// An on/off switch. `graphic` is shown while on; a switch also recolours its track and moves
// its knob.
class Toggle : public Selectable {
  public:
    Event<bool> onValueChanged;
    GameObject* graphic = nullptr;
    Image* track = nullptr;
    RectTransform* knob = nullptr;
    Color onColor = Color::Hex(0x3fb55b);
    Color offColor = Color::Hex(0x34506e);

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value) { SetIsOnWithoutNotify(value); }
    void SetIsOnWithoutNotify(bool value);
    void Awake() override { Refresh(); }
    void OnPointerClick(const PointerEvent& e) override;

  private:
    void Refresh();
    bool isOn_ = false;
};

// A value between minValue and maxValue, left to right. Pressing the track jumps to the touch;
// dragging follows the finger.
class Slider : public Selectable {
  public:
    Event<float> onValueChanged;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;

    float value() const { return value_; }
    float normalizedValue() const;
    void SetValue(float v) { SetValueWithoutNotify(v); }
    void SetValueWithoutNotify(float v);

    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

  private:
    float Clamp(float v) const;
    void FollowFinger(ScreenPoint p);
    void Refresh();
    float value_ = 0;
};

}  // namespace lumera::ui
