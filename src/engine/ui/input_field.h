#pragma once
// A one-line text field. A tap opens the on-screen keyboard with the field's text; what is typed
// shows in the field as it is typed, and the edit ends when the keyboard is done or cancelled
// (cancelling puts the old text back) or when the player taps elsewhere.

#include <string>

#include "engine/ui/controls.h"
#include "engine/ui/keyboard.h"

namespace lumera::ui {

class Label;

enum class ContentType { Standard, Password, Email };

class InputField : public Selectable {
  public:
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;
    int characterLimit = 0;  // characters; 0: none
    ContentType contentType = ContentType::Standard;
    Label* textComponent = nullptr;
    Label* placeholder = nullptr;

    const std::string& text() const { return text_; }
    // Sets the text from code, cut to the limit; fires no listener.
    void SetText(const std::string& text);
    // What the field shows: dots for a password.
    std::string displayText() const;
    bool isFocused() const { return static_cast<bool>(keyboard_); }

    void OnPointerClick(const PointerEvent& e) override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    void Awake() override { Refresh(); }
    // Opens the keyboard on this field.
    void ActivateInputField();
    // Ends the edit as if the keyboard had been finished.
    void DeactivateInputField();
    // Takes over what the keyboard holds; run by the interface system each frame.
    void SyncWithKeyboard(bool caretOn);
    std::string ControlText() const override;

  private:
    void Refresh(bool caret = false);
    std::string text_;
    KeyboardPtr keyboard_;
};

}  // namespace lumera::ui
