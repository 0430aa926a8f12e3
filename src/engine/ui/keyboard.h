#pragma once
// The on-screen keyboard. Game code opens it with a text, reads the text back and waits for it to
// report done or cancelled. On the desktop the physical keyboard types into it: typed text is
// added, Backspace deletes a character, Enter finishes, Escape cancels and puts back the text it
// opened with. While it is open the interface shows its line at the bottom of the screen with
// OK and Cancel buttons, as a phone would.

#include <memory>
#include <string>

namespace lumera {
class Input;
}

namespace lumera::ui {

struct KeyboardOptions {
    std::string text;
    std::string placeholder;
    int characterLimit = 0;  // characters, not bytes; 0: no limit
    bool multiline = false;
    bool autocorrection = false;
    bool secure = false;  // shows dots in place of the characters
};

class TouchScreenKeyboard {
  public:
    enum class Status { Visible, Done, Canceled, LostFocus };

    explicit TouchScreenKeyboard(KeyboardOptions options);

    const std::string& text() const { return text_; }
    // Replaces the text, cut to the character limit and to one line.
    void SetText(const std::string& text);
    const KeyboardOptions& options() const { return options_; }
    int characterLimit() const { return options_.characterLimit; }
    Status status() const { return status_; }
    bool active() const { return status_ == Status::Visible; }
    // The text as the keyboard's line shows it (dots when secure).
    std::string shownText() const;

    // Typing, from the physical keyboard or the drive tool.
    void Type(const std::string& utf8);
    void Backspace();
    void Done();
    void Cancel();
    // Closed by something else (another keyboard, a scene load).
    void LoseFocus();
    // Applies a frame's typed text and keys.
    void Feed(const Input& input);

  private:
    KeyboardOptions options_;
    std::string text_;
    Status status_ = Status::Visible;
};

using KeyboardPtr = std::shared_ptr<TouchScreenKeyboard>;

}  // namespace lumera::ui
