/*
 * Holds the text being edited and how the edit ended. Input goes through SetText, which cleans it
 * and cuts it to the limit; once the status leaves Visible, typing, deleting and closing have no
 * effect.
 */
#include "engine/ui/keyboard.h"

#include "engine/input.h"
#include "engine/ui/utf8.h"

namespace lumera::ui {
namespace {

// Drops control characters, and line breaks from one-line text.
std::string Clean(const std::string& utf8, bool multiline) {
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        // Compared as unsigned, so the bytes of multi-byte UTF-8 characters, 0x80 and up, are
        // kept.
        const auto u = static_cast<unsigned char>(c);
        if ((c == '\n' && multiline) || (u >= 0x20 && u != 0x7f)) {
            out += c;
        }
    }
    return out;
}

}  // namespace

TouchScreenKeyboard::TouchScreenKeyboard(KeyboardOptions options) : options_(std::move(options)) {
    SetText(options_.text);
    // Cancel restores this copy, so it must be the cleaned and cut text, not the raw one passed
    // in.
    options_.text = text_;
}

void TouchScreenKeyboard::SetText(const std::string& text) {
    text_ = Clean(text, options_.multiline);
    if (options_.characterLimit > 0) {
        text_ = utf8::Prefix(text_, static_cast<std::size_t>(options_.characterLimit));
    }
}

std::string TouchScreenKeyboard::shownText() const {
    if (!options_.secure) {
        return text_;
    }
    return utf8::Repeat("\xE2\x80\xA2", utf8::Length(text_));
}

void TouchScreenKeyboard::Type(const std::string& utf8) {
    if (!active()) {
        return;
    }
    SetText(text_ + utf8);
}

void TouchScreenKeyboard::Backspace() {
    if (active()) {
        utf8::PopBack(text_);
    }
}

void TouchScreenKeyboard::Done() {
    if (active()) {
        status_ = Status::Done;
    }
}

void TouchScreenKeyboard::Cancel() {
    if (active()) {
        text_ = options_.text;
        status_ = Status::Canceled;
    }
}

void TouchScreenKeyboard::LoseFocus() {
    if (active()) {
        status_ = Status::LostFocus;
    }
}

void TouchScreenKeyboard::Feed(const Input& input) {
    if (!active()) {
        return;
    }
    // Backspace goes first, so it deletes a character from before this frame, not one typed in it.
    // Escape comes after the typing and undoes it as well, and wins over Enter.
    if (input.KeyPressed(Key::Backspace)) {
        Backspace();
    }
    if (!input.typedText().empty()) {
        Type(input.typedText());
    }
    if (input.KeyPressed(Key::Escape)) {
        Cancel();
    } else if (input.KeyPressed(Key::Enter)) {
        Done();
    }
}

}  // namespace lumera::ui
