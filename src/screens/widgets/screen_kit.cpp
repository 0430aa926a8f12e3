/*
 * Supplies the shared parts from which screens are built and kept up to date. The node functions
 * describe windows, buttons, bars and captions; the functions returning a std::function are steps
 * run on the finished object through Do. ScreenWindow and FitWindowBody work from the same margins
 * and are tied together by a WindowFrame component, and PriceWatch recolours a price as the
 * player's means change. The small setters at the end accept null controls, so a screen missing a
 * part goes on working without it.
 */
#include "screens/widgets/screen_kit.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/theme.h"
#include "rules/numbers.h"
#include "rules/player_state.h"

namespace lumera::screens {

using namespace ui::tree;
namespace theme = ui::theme;

// An object without a Button is passed over silently. The action is copied into the listener, so
// the returned step can be run on more than one object.
std::function<void(GameObject&)> OnClick(std::function<void()> action) {
    return [action](GameObject& go) {
        if (auto* b = go.GetComponent<ui::Button>()) {
            b->onClick.AddListener(action);
        }
    };
}

// Anchored to the top edge, where y grows upwards, hence the negative offsets. Strip(130, 40, 24,
// 24) gives corners (24, -170) and (-24, -130): a band 40 high starting 130 below the top,
// stretching with the parent's width.
std::function<void(GameObject&)> Strip(double top, double height, double left, double right) {
    return [=](GameObject& go) {
        auto* r = go.GetComponent<ui::RectTransform>();
        r->SetAnchors({0, 1}, {1, 1});
        r->SetOffsets({left, -(top + height)}, {-right, -top});
    };
}

// Measured up from the bottom edge: BottomStrip(10, 40, 5, 5) gives corners (5, 10) and (-5, 50).
std::function<void(GameObject&)> BottomStrip(double bottom, double height, double left,
                                             double right) {
    return [=](GameObject& go) {
        auto* r = go.GetComponent<ui::RectTransform>();
        r->SetAnchors({0, 0}, {1, 0});
        r->SetOffsets({left, bottom}, {-right, bottom + height});
    };
}

// Adds to the listeners already there; Rewire replaces them.
void AddClick(GameObject& go, std::function<void()> action) {
    if (auto* b = go.GetComponent<ui::Button>()) {
        b->onClick.AddListener(std::move(action));
    }
}

namespace {

// Depth first: a child's whole subtree is searched before its next sibling, so with repeated names
// the first in that order wins. The root's own name is not compared.
GameObject* Descendant(GameObject& root, const std::string& name) {
    for (Transform* child : root.transform().children()) {
        GameObject* go = child->gameObject();
        if (go->name == name) {
            return go;
        }
        if (GameObject* found = Descendant(*go, name)) {
            return found;
        }
    }
    return nullptr;
}

// "Screen/Window/Panel": where a lookup looked, from the top object down.
std::string PathOf(const GameObject& go) {
    std::string path = go.name;
    for (const Transform* t = go.transform().parent(); t != nullptr; t = t->parent()) {
        path = t->gameObject()->name + "/" + path;
    }
    return path;
}

}  // namespace

// Returns null after logging, so a misspelt name shows in the log and the caller has to cope with
// null, as the setters below do.
GameObject* FindObject(GameObject& root, const std::string& name) {
    GameObject* found = Descendant(root, name);
    if (found == nullptr) {
        log::Error("screen " + PathOf(root) + " has no control named \"" + name + "\"");
    }
    return found;
}

void MissingPart(GameObject& control) {
    log::Error("control " + PathOf(control) + " lacks the part its screen looks for");
}

namespace {
// The room a window has on its screen (left, top, right, bottom) and what its body leaves of it.
constexpr double kRoomLeft = 24, kRoomTop = 64, kRoomRight = 24, kRoomBottom = 12;
// The body starts 4 below the title strip.
constexpr double kBodySides = 12, kBodyBottom = 12, kBodyTop = kTitleStrip + 4;
}  // namespace

namespace {

// What ScreenWindow hands its screen: the window, to be sized to the body it holds.
class WindowFrame : public Component {
  public:
    // Filled in by the step in ScreenWindow; the window belongs to the object tree, not to this
    // component.
    GameObject* window = nullptr;
};

// Fits the window to its body on every frame the screen is shown, before it is laid out.
class BodyFit : public Component {
  public:
    explicit BodyFit(BodySizeFunction size) : size_(std::move(size)) {}
    void LateUpdate() override {
        // An empty answer from the size function leaves the window at its present size.
        if (const std::optional<Vec2> body = size_(WindowBodyRoom(*gameObject()))) {
            FitWindowBody(*gameObject(), *body);
        }
    }

  private:
    BodySizeFunction size_;
};

}  // namespace

// The height WindowBodyRoom would give on a screen 640 high, which comes to 548 less kTitleStrip.
// A change to the margins has to keep the two in step.
double DesignBodyHeight() {
    return 640 - kRoomTop - kRoomBottom - kBodyTop - kBodyBottom;
}

std::function<void(GameObject&)> FitsBody(Vec2 body) {
    return FitsBody([body](Vec2) -> std::optional<Vec2> { return body; });
}

std::function<void(GameObject&)> FitsBody(BodySizeFunction size) {
    return [size](GameObject& go) { go.AddComponent<BodyFit>(size); };
}

// Sizes the window to the body plus its borders, centres it in the room and returns the size the
// body really got. On a screen 1000 wide the room is 952; a body of 400 makes a window of 424 with
// left 24 + (952 - 424) / 2 = 288 and the same 288 on the right.
Vec2 FitWindowBody(GameObject& screen, Vec2 body) {
    const auto* frame = screen.GetComponent<WindowFrame>();
    GameObject* window = frame != nullptr ? frame->window : nullptr;
    auto* rect = window != nullptr ? window->GetComponent<ui::RectTransform>() : nullptr;
    auto* room = rect != nullptr ? rect->parentRect() : nullptr;
    // Reached when the screen was not made by ScreenWindow or has no laid-out parent; nothing is
    // moved and the result is zero.
    if (room == nullptr) {
        return {};
    }
    const Vec2 screenSize = room->size();
    const double roomW = std::max(0.0, screenSize.x - kRoomLeft - kRoomRight);
    const double roomH = std::max(0.0, screenSize.y - kRoomTop - kRoomBottom);
    const double chromeW = 2 * kBodySides, chromeH = kBodyTop + kBodyBottom;
    // A width or height of 0 or less asks for all the room. A body too large is cut to the room,
    // so callers should lay out by the returned size, not by the one they asked for.
    const double w = body.x > 0 ? std::min(roomW, body.x + chromeW) : roomW;
    const double h = body.y > 0 ? std::min(roomH, body.y + chromeH) : roomH;
    const double left = kRoomLeft + (roomW - w) / 2;
    const double top = kRoomTop + (roomH - h) / 2;
    rect->Stretch(left, top, screenSize.x - left - w, screenSize.y - top - h);
    return {w - chromeW, h - chromeH};
}

// The largest body that fits: 1000 wide leaves 1000 - 48 - 24 = 928. Clamped at 0 for screens
// smaller than the margins.
Vec2 WindowBodyRoom(GameObject& screen) {
    auto* rect = screen.GetComponent<ui::RectTransform>();
    if (rect == nullptr) {
        return {};
    }
    const Vec2 size = rect->size();
    return {std::max(0.0, size.x - kRoomLeft - kRoomRight - 2 * kBodySides),
            std::max(0.0, size.y - kRoomTop - kRoomBottom - kBodyTop - kBodyBottom)};
}

Node ScreenWindow(std::string name, std::string title, SpritePtr icon, std::function<void()> close,
                  std::vector<Node> body, int layer) {
    TextStyle titleStyle = theme::Title();
    titleStyle.align = TextAlign::Left;
    // A slot shared by two steps of the build: Get writes the window's address into it and the Do
    // step copies that into WindowFrame. The window must be built before the step runs, or
    // FitWindowBody finds no window. The captured shared pointer keeps the slot alive after this
    // function returns.
    auto window = std::make_shared<GameObject*>(nullptr);
    return CanvasLayer(std::move(name), layer, true)
        .Do([window](GameObject& go) { go.AddComponent<WindowFrame>()->window = *window; })
        .Children({
            Panel("Shade", theme::kShade, 0).Fill(),
            Panel("Window")
                .Fill(kRoomLeft, kRoomTop, kRoomRight, kRoomBottom)
                .Get(*window)
                .Children({
                    Panel("TitleStrip", theme::kPanelRaised)
                        .Do(Strip(6, kTitleStrip - 8, 6, 6))
                        .Children({
                            Picture("TitleIcon", std::move(icon))
                                .Corner({0, 0.5}, {12, 0}, {40, 40}),
                            Text("Title", std::move(title), titleStyle).Fill(62, 4, 80, 4),
                            IconTextButton("CloseButton", nullptr, "X", theme::kDanger)
                                .Corner({1, 0.5}, {-6, 0}, {52, 44})
                                .Do(OnClick(std::move(close))),
                        }),
                    Box("Body")
                        .Fill(kBodySides, kBodyTop, kBodySides, kBodyBottom)
                        .Children(std::move(body)),
                }),
        });
}

TextStyle BoldText(double size, TextAlign align) {
    TextStyle s = theme::Body();
    s.font = theme::kFontBold;
    s.size = size;
    s.align = align;
    return s;
}

Node Caption(std::string name, std::string text, double size) {
    TextStyle s = theme::Small();
    // Sizes below the theme's minimum are raised to it; Paragraph takes its size as given.
    s.size = std::max(size, theme::kMinTextSize);
    return Text(std::move(name), std::move(text), s);
}

Node Paragraph(std::string name, std::string text, double size) {
    TextStyle s = theme::Body();
    s.size = size;
    return Text(std::move(name), std::move(text), s).Do([](GameObject& go) {
        if (auto* l = go.GetComponent<ui::Label>()) {
            l->wrap = true;
            l->verticalAlignment = ui::VerticalAlign::Top;
        }
    });
}

// Label and icon are optional places to receive the built controls. They are written when the node
// is built, so they must still exist then.
Node PriceTag(std::string name, SpritePtr currency, std::string amount, double height,
              ui::Label** label, ui::Image** icon) {
    TextStyle s = theme::Body();
    s.font = theme::kFontBold;
    Node picture =
        Picture(name + "Icon", std::move(currency)).Corner({0, 0.5}, {0, 0}, {height, height});
    if (icon != nullptr) {
        picture.Get(*icon);
    }
    // The icon is a square as wide as the tag is high, and the text starts 6 after it: at height
    // 24 the text begins at 30.
    Node text = Text(name, std::move(amount), s).Fill(height + 6, 0, 0, 0);
    if (label != nullptr) {
        text.Get(*label);
    }
    return Box(name + "Tag").Children({std::move(picture), std::move(text)});
}

Node Bar(std::string name, Color fill, ui::Image** fillImage) {
    Node fillPart = Box("Fill").Fill(2, 2, 2, 2).With<ui::Image>([fill](ui::Image& i) {
        i.color = fill;
        i.cornerRadius = 5;
        i.type = ui::ImageType::Filled;
        i.fillMethod = ui::FillMethod::Horizontal;
        // Starts empty; SetFill moves it through the image handed out in fillImage.
        i.SetFillAmount(0);
    });
    if (fillImage != nullptr) {
        fillPart.Get(*fillImage);
    }
    return Panel(std::move(name), theme::kPanelEdge, 6).Children({std::move(fillPart)});
}

Node IconTextButton(std::string name, SpritePtr icon, std::string text, Color face,
                    ui::Label** label) {
    // Read before the icon is moved from below, because the caption's left margin still depends on
    // it. An icon covers 10 to 42 and the text starts at 48; without one it starts at 6.
    const bool hasIcon = static_cast<bool>(icon);
    Node n(std::move(name));
    n.With<ui::Image>([face](ui::Image& i) {
         i.color = face;
         i.cornerRadius = theme::kControlCorner;
         i.raised = true;
     }).With<ui::Button>();
    if (hasIcon) {
        n.Child(Picture("Icon", std::move(icon)).Corner({0, 0.5}, {10, 0}, {32, 32}));
    }
    Node caption =
        Text("Text", std::move(text), theme::ButtonText()).Fill(hasIcon ? 48 : 6, 4, 6, 4);
    if (label != nullptr) {
        caption.Get(*label);
    }
    n.Child(std::move(caption));
    return n;
}

Node PriceButton(std::string name, std::string word, SpritePtr currency, std::string price,
                 Color face, ui::Label** amount) {
    TextStyle priceStyle = theme::ButtonText();
    priceStyle.align = TextAlign::Left;
    TextStyle wordStyle = theme::ButtonText();
    wordStyle.align = TextAlign::Right;
    Node n(std::move(name));
    n.With<ui::Image>([face](ui::Image& i) {
         i.color = face;
         i.cornerRadius = theme::kControlCorner;
         i.raised = true;
     }).With<ui::Button>();
    // The word fills the left half up to the middle, the price the right half from it. The
    // amount comes first, so that it is what the button reads as.
    Node caption =
        Text("Text", std::move(price), priceStyle).Anchors({0.5, 0}, {1, 1}).Inset(40, 4, 8, 4);
    if (amount != nullptr) {
        caption.Get(*amount);
    }
    n.Child(std::move(caption));
    // The icon sits just right of the middle, from 6 to 34 and 28 high, which is why the price
    // text starts 40 from the middle.
    n.Child(Picture("Icon", std::move(currency))
                .Anchors({0.5, 0.5}, {0.5, 0.5})
                .Inset(6, -14, -34, -14));
    n.Child(Text("Word", std::move(word), wordStyle).Anchors({0, 0}, {0.5, 1}).Inset(8, 4, 4, 4));
    return n;
}

// All three currencies must be covered, and having exactly the price is enough.
bool CanPay(const PlayerState& player, const CostClass& cost) {
    return player.PlayerCash() >= cost.CoinAmount && player.PlayerOil() >= cost.ElixirAmount &&
           player.PlayerGems() >= cost.GemAmount;
}

// The normal colours are recorded before the first Look can replace them. Taken later, they might
// be the shortage colours, and the control would never return to its own look.
void PriceWatch::Start() {
    if (amount_ != nullptr) {
        amountColor_ = amount_->color;
    }
    if (face_ != nullptr) {
        faceColor_ = face_->color;
    }
    started_ = true;
    Look();
}

void PriceWatch::Update() {
    // Without the recorded colours a Look would paint the control with unset ones.
    if (started_) {
        Look();
    }
}

void PriceWatch::Look() {
    // The cost function is asked on every look, so a price that changes is followed without a new
    // watch.
    payable_ = CanPay(player_, cost_());
    const bool payable = payable_;
    if (amount_ != nullptr) {
        amount_->color = payable ? amountColor_ : theme::kShortText;
    }
    if (face_ != nullptr) {
        face_->color = payable ? faceColor_ : theme::kShortFace;
    }
}

namespace {

ui::Label* FirstLabel(GameObject& go) {
    // The argument true includes inactive children, so a label hidden at build time is found as
    // well.
    std::vector<ui::Label*> labels = go.GetComponentsInChildren<ui::Label>(true);
    return labels.empty() ? nullptr : labels.front();
}

void AddWatch(GameObject& go, const PlayerState& player, std::function<CostClass()> cost) {
    ui::Label* amount = FirstLabel(go);
    go.AddComponent<PriceWatch>(player, std::move(cost), amount, go.GetComponent<ui::Image>());
}

// The whole number a price label shows; 0 when it shows none.
int ShownAmount(const ui::Label* label) {
    if (label == nullptr) {
        return 0;
    }
    // Reads the first run of digits and stops at the character after it: "Buy 250 of 300" gives
    // 250. The cap of 2000000000 fits an int, and the wider type holds the step before the cap, at
    // most 20000000009.
    long long n = 0;
    bool any = false;
    for (char c : label->text) {
        if (c >= '0' && c <= '9') {
            n = std::min<long long>(n * 10 + (c - '0'), 2000000000);
            any = true;
        } else if (any) {
            break;
        }
    }
    return static_cast<int>(n);
}

}  // namespace

// The player is held by reference and must outlive the control; the cost is copied and stays
// fixed.
std::function<void(GameObject&)> WatchPrice(const PlayerState& player, CostClass cost) {
    return [&player, cost](GameObject& go) { AddWatch(go, player, [cost] { return cost; }); };
}

std::function<void(GameObject&)> WatchPrice(const PlayerState& player,
                                            std::function<CostClass()> cost) {
    return [&player, cost](GameObject& go) { AddWatch(go, player, cost); };
}

std::function<void(GameObject&)> WatchPrice(const PlayerState& player, Currency currency) {
    return [&player, currency](GameObject& go) {
        // The label is found once, but its text is read at each look, so setting a new price with
        // SetText is enough to update the watch.
        ui::Label* amount = FirstLabel(go);
        AddWatch(go, player, [amount, currency] {
            const int n = ShownAmount(amount);
            return currency == Currency::Gold  ? CostClass{n, 0, 0}
                   : currency == Currency::Oil ? CostClass{0, n, 0}
                                               : CostClass{0, 0, n};
        });
    };
}

Node TabButton(std::string name, SpritePtr icon, std::string text, std::function<void()> action,
               bool highlighted) {
    // The switch highlights the chosen tab among the registered tab images.
    return IconTextButton(std::move(name), std::move(icon), std::move(text),
                          highlighted ? theme::kHighlight : theme::kPanelEdge)
        .Preferred(220, 48)
        .Do(OnClick(std::move(action)));
}

// Null entries are skipped yet keep their position. A chosen index past the end leaves no tab
// highlighted.
void HighlightTab(const std::vector<ui::Image*>& tabs, std::size_t chosen) {
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (tabs[i] != nullptr) {
            tabs[i]->color = i == chosen ? theme::kHighlight : theme::kPanelEdge;
        }
    }
}

Node Picture(std::string name, SpritePtr sprite) {
    return Box(std::move(name)).SpriteImage(std::move(sprite), true);
}

// Clears the old listeners first, including any added by OnClick. Panels call this on each redraw,
// and without the clearing three redraws would make one click act three times.
void Rewire(ui::Button* button, std::function<void()> action) {
    if (button == nullptr) {
        return;
    }
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(action));
}

void Show(GameObject* part, bool shown) {
    // SetActive is called just on a real change, so repeated redraws do not switch an object that
    // is already right.
    if (part != nullptr && part->activeSelf() != shown) {
        part->SetActive(shown);
    }
}

void Show(ui::Button* button, bool shown) {
    if (button != nullptr) {
        Show(button->gameObject(), shown);
    }
}

void SetText(ui::Label* label, std::string text) {
    if (label != nullptr) {
        label->text = std::move(text);
    }
}

void SetFill(ui::Image* bar, double fraction) {
    if (bar != nullptr) {
        // Keeps out-of-range progress on the bar: 1.3 fills it and -0.2 empties it.
        bar->SetFillAmount(std::clamp(fraction, 0.0, 1.0));
    }
}

void SetPicture(ui::Image* image, const SpritePtr& sprite) {
    // A null sprite keeps the picture already shown, so a key the index lacks does not blank the
    // control.
    if (image != nullptr && sprite) {
        image->sprite = sprite;
    }
}

std::string Num(double value) {
    return FormatDouble(value);
}
// A separate overload keeps a float from widening to double before it is formatted; 0.1f widened
// is about 0.1000000015.
std::string Num(float value) {
    return FormatFloat(value);
}
std::string Num(int value) {
    return std::to_string(value);
}

}  // namespace lumera::screens
