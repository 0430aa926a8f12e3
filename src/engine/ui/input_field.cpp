/*
 * Keeps a text field in step with the on-screen keyboard it opened. Holding the keyboard is what
 * makes the field focused: activation opens it, each sync copies its text, and the sync that finds
 * it closed lets it go and reports the end of the edit.
 */
#include "engine/ui/input_field.h"

#include "engine/engine.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/utf8.h"

namespace lumera::ui {

void InputField::SetText(const std::string& text) {
    text_ =
        characterLimit > 0 ? utf8::Prefix(text, static_cast<std::size_t>(characterLimit)) : text;
    // An open keyboard must get the new text too, or the next sync would put its old text back.
    if (keyboard_) {
        keyboard_->SetText(text_);
    }
    Refresh(isFocused());
}

std::string InputField::displayText() const {
    if (contentType == ContentType::Password) {
        return utf8::Repeat("\xE2\x80\xA2", utf8::Length(text_));
    }
    return text_;
}

std::string InputField::ControlText() const {
    return text_;
}

void InputField::Refresh(bool caret) {
    if (textComponent != nullptr) {
        textComponent->text = displayText() + (caret ? "|" : "");
    }
    if (placeholder != nullptr) {
        placeholder->gameObject()->SetActive(text_.empty() && !caret);
    }
}

void InputField::OnPointerClick(const PointerEvent& /*e*/) {
    if (interactable && !isFocused()) {
        ActivateInputField();
    }
}

void InputField::ActivateInputField() {
    KeyboardOptions options;
    options.text = text_;
    options.placeholder = placeholder != nullptr ? placeholder->text : std::string();
    options.characterLimit = characterLimit;
    options.secure = contentType == ContentType::Password;
    keyboard_ = engine().ui().OpenKeyboard(options);
    engine().ui().SetFocus(this);
    Refresh(true);
}

void InputField::DeactivateInputField() {
    if (keyboard_) {
        keyboard_->Done();
        // Syncing at once takes the last typed text and fires the end of the edit within this
        // call.
        SyncWithKeyboard(false);
    }
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Disabling drops the keyboard without a sync, so no listener runs and text typed since the
    // last sync is not taken over.
    if (keyboard_) {
        keyboard_->LoseFocus();
        keyboard_.reset();
        Refresh();
    }
}

void InputField::SyncWithKeyboard(bool caretOn) {
    if (!keyboard_) {
        return;
    }
    if (keyboard_->text() != text_) {
        text_ = keyboard_->text();
        Refresh(caretOn);
        onValueChanged.Invoke(text_);
    }
    if (keyboard_->active()) {
        Refresh(caretOn);
        return;
    }
    // Released before the listeners run, so they see an unfocused field.
    keyboard_.reset();
    Refresh();
    onEndEdit.Invoke(text_);
}

}  // namespace lumera::ui
