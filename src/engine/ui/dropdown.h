#pragma once
// A choice among options, each a text with an optional icon. A tap opens the list over
// everything else; it scrolls, shows the current option, and typing a letter jumps to the first
// option that starts with it (again to the next). A tap on an option picks it; a tap outside,
// or Escape, closes the list without a change.

#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/render.h"
#include "engine/ui/controls.h"

namespace lumera::ui {

class Label;
class ScrollRect;

struct OptionData {
    std::string text;
    SpritePtr image;
};

class Dropdown : public Selectable {
  public:
    Event<int> onValueChanged;
    std::vector<OptionData> options;
    Label* captionText = nullptr;
    Image* captionImage = nullptr;
    double rowHeight = 48;
    int visibleRows = 7;

    int value() const { return value_; }
    void SetValue(int index) { SetValueWithoutNotify(index); }
    void SetValueWithoutNotify(int index);
    // The text of the chosen option, or empty.
    std::string selectedText() const;
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& more);
    void ClearOptions();
    // Shows the chosen option in the caption.
    void RefreshShownValue();

    bool expanded() const { return static_cast<bool>(list_); }
    void Show();
    void Hide();
    // The open list's scroll view, and the option under the keyboard's highlight (-1: none).
    ScrollRect* listScroll() const;
    int highlighted() const { return highlighted_; }
    // Keyboard use while the list is open: letters jump, Enter picks, Escape closes.
    void JumpToLetter(const std::string& typed);
    void PickHighlighted();

    void OnPointerClick(const PointerEvent& e) override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string ControlText() const override { return selectedText(); }

  private:
    void Pick(int index);
    void Highlight(int index);
    int value_ = 0;
    int highlighted_ = -1;
    bool jumped_ = false;  // a key has moved the highlight since the list opened
    Ref<GameObject> list_;
    std::vector<Image*> rowFaces_;
    ScrollRect* scroll_ = nullptr;
};

}  // namespace lumera::ui
