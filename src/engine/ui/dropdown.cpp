/*
 * Shows the chosen option and opens a list to pick another. Show measures the room on screen,
 * builds the list as a separate layer at the scene's root, attaches one row per option and reports
 * itself to the interface system as the open dropdown. Hide takes all of this down, whether after
 * a pick, a tap outside, or the control being disabled or destroyed. Highlight only marks and
 * scrolls to a row; Pick changes the value. Rows, rowFaces_ and options share one index while the
 * list is open.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/tree.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/utf8.h"

namespace lumera::ui {
namespace {

constexpr double kRowGap = 2;
constexpr double kListPadding = 4;
constexpr int kListSortingOrder = 30000;  // above every screen

}  // namespace

void Dropdown::SetValueWithoutNotify(int index) {
    if (options.empty()) {
        value_ = 0;
    } else {
        // With four options, -1 becomes 0 and 9 becomes 3. The empty case is handled apart because
        // the upper bound would be -1, below the lower one.
        value_ = std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    }
    RefreshShownValue();
}

std::string Dropdown::selectedText() const {
    if (value_ < 0 || value_ >= static_cast<int>(options.size())) {
        return {};
    }
    return options[value_].text;
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) {
        options.push_back({t, nullptr});
    }
    // The value stays as it was, but the caption may change: in an empty dropdown, value 0 had no
    // text until now.
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (captionText != nullptr) {
        captionText->text = selectedText();
    }
    if (captionImage != nullptr) {
        // The index is tested before the option is read, as value_ is 0 even with no options.
        // Without a picture the image object is hidden too.
        const bool has = value_ < static_cast<int>(options.size()) && options[value_].image;
        captionImage->sprite = has ? options[value_].image : nullptr;
        captionImage->gameObject()->SetActive(has);
    }
}

ScrollRect* Dropdown::listScroll() const {
    return list_ ? scroll_ : nullptr;
}

void Dropdown::OnPointerClick(const PointerEvent& /*e*/) {
    if (interactable) {
        Show();
    }
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::OnDestroy() {
    Hide();
}

void Dropdown::Show() {
    if (expanded() || !interactable || options.empty()) {
        return;
    }
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (rt == nullptr) {
        return;
    }
    using namespace tree;
    const Rect r = rt->rect();
    const Vec2 screen = RectTransform::screenSize();
    const int n = static_cast<int>(options.size());
    // Five rows of 40 need 4 + 200 + 8 + 4 = 216: the gaps lie only between rows, the padding at
    // both ends.
    const double contentH = 2 * kListPadding + n * rowHeight + (n - 1) * kRowGap;
    const double wanted =
        std::min(contentH, 2 * kListPadding + visibleRows * (rowHeight + kRowGap));
    const double below = screen.y - (r.y + r.h) - 8;
    const double above = r.y - 8;
    // Opens downwards if the list fits there or there is at least as much room as above. On a
    // screen 700 high, a control from 560 to 600 has 92 below and 552 above, so a list of 216
    // opens upwards.
    const bool down = below >= wanted || below >= above;
    // However little room there is, one row's height remains.
    const double h = std::max(rowHeight, std::min(wanted, down ? below : above));
    const double w = std::max(r.w, 240.0);
    // The inner max keeps the upper bound from dropping under 8 when the list is nearly as wide as
    // the screen or wider.
    const double x = std::clamp(r.x, 8.0, std::max(8.0, screen.x - w - 8));
    const double y = down ? r.y + r.h + 4 : r.y - 4 - h;

    // The list does not hang under this object, so its listeners hold this reference and test it
    // before each use.
    Ref<Dropdown> self(this);
    std::vector<Node> rows;
    for (int i = 0; i < n; ++i) {
        Node row = Panel("DropdownOption", theme::kPanelRaised, 8);
        row.Preferred(-1, rowHeight).With<Button>([self, i](Button& b) {
            b.onClick.AddListener([self, i] {
                if (self) {
                    self->Pick(i);
                }
            });
        });
        double textLeft = 12;
        if (options[i].image) {
            row.Child(Box("Icon")
                          .Corner({0, 0.5}, {10, 0}, {rowHeight - 14, rowHeight - 14})
                          .SpriteImage(options[i].image));
            // In a row of 40 the icon runs from 10 to 36 and the text starts at 44.
            textLeft = rowHeight + 4;
        }
        row.Child(Text("Text", options[i].text, theme::Body()).Fill(textLeft, 2, 12, 2));
        rows.push_back(std::move(row));
    }
    GameObject* list = nullptr;
    GameObject* content = nullptr;
    // The blocker comes before the panel because a layer draws in hierarchy order, which puts the
    // panel on top. The panel hangs from the top left corner, so the downward distance y is passed
    // negated.
    Build(scene(), nullptr,
          CanvasLayer("DropdownList", kListSortingOrder, true)
              .Get(list)
              .Children({
                  // A tap anywhere outside the list closes it.
                  Box("Blocker").Fill().Paint(Color{0, 0, 0, 0}).With<Button>([self](Button& b) {
                      b.onClick.AddListener([self] {
                          if (self) {
                              self->Hide();
                          }
                      });
                  }),
                  Panel("Panel", theme::kPanel, theme::kControlCorner)
                      .Corner({0, 1}, {x, -y}, {w, h})
                      .Do([](GameObject& go) {
                          auto* image = go.GetComponent<Image>();
                          image->outlineColor = theme::kPanelEdge;
                          image->outlineWidth = 2;
                      })
                      .Child(ScrollList("List", kRowGap, kListPadding)
                                 .Fill(2, 2, 2, 2)
                                 .Do([&content](GameObject& go) {
                                     content =
                                         go.transform().Find("Viewport/Content")->gameObject();
                                 })),
              }));
    // Rows can only be attached now: `content` is filled in by the Do callback while the list is
    // built.
    for (const Node& row : rows) {
        row.Build(scene(), &content->transform());
    }
    list_ = list;
    scroll_ = list->GetComponentInChildren<ScrollRect>();
    rowFaces_.clear();
    // Children are read in order, so face i belongs to option i.
    for (Transform* t : content->transform().children()) {
        rowFaces_.push_back(t->gameObject()->GetComponent<Image>());
    }
    // The content's height is known now, so the list can open at the chosen option.
    content->GetComponent<RectTransform>()->sizeDelta.y = contentH;
    highlighted_ = -1;
    // Makes the first typed letter search from the top, not from the option the list opened at.
    jumped_ = false;
    Highlight(value_);
    engine().ui().SetOpenDropdown(this);
}

void Dropdown::Hide() {
    if (!list_) {
        return;
    }
    GameObject* list = list_.get();
    // Cleared before the list is switched off, so a nested call to Hide would return at once.
    list_.reset();
    // Destroy takes effect at the end of the frame; switching the list off removes it from view
    // now. The delay also keeps a tapped row alive while its click listener, which led here, is
    // still running.
    list->SetActive(false);
    list->scene().Destroy(list);
    // These point into the list and must not outlast it.
    rowFaces_.clear();
    scroll_ = nullptr;
    highlighted_ = -1;
    if (gameObject() != nullptr) {
        engine().ui().SetOpenDropdown(nullptr, this);
    }
}

void Dropdown::Highlight(int index) {
    highlighted_ = index;
    for (int i = 0; i < static_cast<int>(rowFaces_.size()); ++i) {
        if (rowFaces_[i] != nullptr) {
            // The highlight wins over the mark of the chosen option when both fall on one row.
            rowFaces_[i]->color = i == highlighted_ ? theme::kHighlight
                                  : i == value_     ? theme::kPanelEdge
                                                    : theme::kPanelRaised;
        }
    }
    if (scroll_ != nullptr && index >= 0) {
        // Movement still under way would carry the list off the row. The offset is the height of
        // the rows and gaps before it: row 3 at height 40 gives 126.
        scroll_->StopMovement();
        scroll_->SetScrollOffset({0, index * (rowHeight + kRowGap)});
    }
}

void Dropdown::JumpToLetter(const std::string& typed) {
    // Goes through the text by whole UTF-8 characters, so several keys typed at once act one after
    // another.
    for (std::size_t i = 0; i < typed.size();) {
        const std::string ch = utf8::First(std::string_view(typed).substr(i));
        i += ch.size();
        const std::string key = utf8::FoldCase(ch);
        if (key == " " || options.empty()) {
            continue;
        }
        auto startsWith = [&](int k) {
            return utf8::FoldCase(utf8::First(options[k].text)) == key;
        };
        const int n = static_cast<int>(options.size());
        // The first key goes to the first option with its letter; the same letter again goes on
        // to the next one.
        const int from =
            jumped_ && highlighted_ >= 0 && startsWith(highlighted_) ? highlighted_ + 1 : 0;
        jumped_ = true;
        // Wraps round and tries each option once, the highlighted one last when going on from it.
        // With Alma, Bern and Aden, typing "a" three times goes to 0, 2 and 0 again. Without a
        // match the highlight stays put.
        for (int step = 0; step < n; ++step) {
            const int k = (from + step) % n;
            if (startsWith(k)) {
                Highlight(k);
                break;
            }
        }
    }
}

void Dropdown::PickHighlighted() {
    if (highlighted_ >= 0) {
        Pick(highlighted_);
    }
}

void Dropdown::Pick(int index) {
    // Closed before the listeners run, so they may change the options or open the list again.
    // Picking the current option only closes the list.
    Hide();
    if (index != value_) {
        SetValueWithoutNotify(index);
        onValueChanged.Invoke(value_);
    }
}

}  // namespace lumera::ui
