#pragma once
// The pieces every screen is laid out with (a window with its title and close button, price tags
// with their currency's icon, progress bars, captions) and the few operations the behaviours
// share: rewiring a button, showing a part, writing a number.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/render.h"
#include "engine/ui/tree.h"
#include "rules/catalogs/cost_class.h"

namespace lumera {
class PlayerState;
namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

namespace screens {

using ui::tree::Node;

// Sorting orders of the interface's layers: the HUD lies under the screens, the cards and the
// wheel over them, then the dialogs and messages. The status screens lie over everything else
// the game shows (the tutorial's guide and panels and the desktop's advert and store dialogs
// included), so that a lost connection always shows its way out.
inline constexpr int kScreenLayer = 20;
inline constexpr int kCardLayer = 30;
inline constexpr int kStatusLayer = 980;

// A main screen: a shade over the map and a window below the resource bar, with a title strip
// (icon and title) and a close button; `body` fills the window under the strip.
Node ScreenWindow(std::string name, std::string title, SpritePtr icon, std::function<void()> close,
                  std::vector<Node> body, int layer = kScreenLayer);
// The window's body area: everything under the title strip.
inline constexpr double kTitleStrip = 60;
// Sizes the window of a screen built by ScreenWindow to hold a body of that size, centred in the
// room the screen leaves it (under the resource bar); a side of 0, or one larger than the room,
// takes the whole room. It gives the body's size it set.
Vec2 FitWindowBody(GameObject& screen, Vec2 body);
// The largest body the window of such a screen can have.
Vec2 WindowBodyRoom(GameObject& screen);
// A screen whose body holds a fixed set of parts keeps its window no larger than `body` (a side
// of 0 takes the room), centred, as the window it is shown in changes size; put on the screen
// built by ScreenWindow.
std::function<void(GameObject&)> FitsBody(Vec2 body);
// The same for a body whose size depends on what it shows and on the room the window has: each
// frame the screen is shown, after its parts' work, `size` is asked for the body in that room;
// none leaves the window as it stands.
using BodySizeFunction = std::function<std::optional<Vec2>(Vec2 room)>;
std::function<void(GameObject&)> FitsBody(BodySizeFunction size);
// The body's height in the window the screens are laid out for (1280 x 640).
double DesignBodyHeight();

// Placements for rectangles along the top or bottom edge of the parent: the edge, how far from it,
// how tall, and the margins at the sides.
std::function<void(GameObject&)> Strip(double top, double height, double left = 0,
                                       double right = 0);
std::function<void(GameObject&)> BottomStrip(double bottom, double height, double left = 0,
                                             double right = 0);

// The body text in bold, at a size and alignment.
TextStyle BoldText(double size, TextAlign align = TextAlign::Left);
// A small muted line of text.
Node Caption(std::string name, std::string text, double size = 16);
// A text that wraps inside its rectangle.
Node Paragraph(std::string name, std::string text, double size = 18);
// An amount with its currency's icon before it; the label carries the name. The label and the
// icon are handed back through `label` and `icon` once built, when given.
Node PriceTag(std::string name, SpritePtr currency, std::string amount, double height = 32,
              ui::Label** label = nullptr, ui::Image** icon = nullptr);
// A horizontal bar that fills from the left; the fill image is the child "Fill", handed back
// through `fillImage` once built, when given.
Node Bar(std::string name, Color fill, ui::Image** fillImage = nullptr);
// A raised button with an icon at its left and a label (handed back through `label`).
Node IconTextButton(std::string name, SpritePtr icon, std::string text, Color face,
                    ui::Label** label = nullptr);
// A button that names what it does and, at its right, the price with its currency's icon
// ("Swap", a gem and 14). The amount is the label "Text", handed back through `amount`.
Node PriceButton(std::string name, std::string word, SpritePtr currency, std::string price,
                 Color face, ui::Label** amount = nullptr);

// Shows whether the player can pay a price before it is tapped: while any part of the cost is
// more than the player holds, the amount is drawn in the short red and the button's face (when
// it has one) dimmed; once the player can pay, both return to their own colours. It looks again
// every frame, so a change of the player's resources or of the price shows at once. A tap still
// runs the button's action, which gives its own message.
class PriceWatch : public Component {
  public:
    PriceWatch(const PlayerState& player, std::function<CostClass()> cost, ui::Label* amount,
               ui::Image* face)
        : player_(player), cost_(std::move(cost)), amount_(amount), face_(face) {}
    void Start() override;
    void Update() override;
    bool payable() const { return payable_; }

  private:
    void Look();
    const PlayerState& player_;
    std::function<CostClass()> cost_;
    ui::Label* amount_;
    ui::Image* face_;
    Color amountColor_, faceColor_;
    bool started_ = false, payable_ = true;
};

enum class Currency { Gold, Oil, Gems };
// Puts a PriceWatch on a price tag or button: the amount is its first label (the one it reads
// as), the face its own image. The first form watches a fixed cost, the second the amount the
// label shows in one currency (a price that a countdown rewrites).
std::function<void(GameObject&)> WatchPrice(const PlayerState& player, CostClass cost);
std::function<void(GameObject&)> WatchPrice(const PlayerState& player, Currency currency);
// A price that its screen works out as it shows it.
std::function<void(GameObject&)> WatchPrice(const PlayerState& player,
                                            std::function<CostClass()> cost);
// Whether the player holds at least every part of the cost.
bool CanPay(const PlayerState& player, const CostClass& cost);

// A tab of a row of tabs: a tap runs the action (which opens the tab and highlights it).
Node TabButton(std::string name, SpritePtr icon, std::string text, std::function<void()> action,
               bool highlighted = false);
// Highlights the chosen tab of a row of tab images and dims the others.
void HighlightTab(const std::vector<ui::Image*>& tabs, std::size_t chosen);
// A picture that keeps its shape.
Node Picture(std::string name, SpritePtr sprite);
// A click action bound when the button is built.
std::function<void(GameObject&)> OnClick(std::function<void()> action);

// Binds a click to an operation of the behaviour on the screen that holds the button, as a scene
// binds a button to a handler with its argument.
template <class B>
std::function<void(GameObject&)> Calls(std::function<void(B&)> handler) {
    return [handler](GameObject& go) {
        GameObject* button = &go;
        AddClick(go, [button, handler] {
            if (B* b = button->template GetComponentInParent<B>()) {
                handler(*b);
            }
        });
    };
}
void AddClick(GameObject& go, std::function<void()> action);

// A descendant of the root by its name, shown or not. The screens never need it (their layouts
// hand them their controls); the tests and tools use it to find a control as a player would, by
// the name it carries. A miss logs an error naming the control and the screen, and gives null.
GameObject* FindObject(GameObject& root, const std::string& name);
// Logs that a control found by name lacks the component looked for.
void MissingPart(GameObject& control);
template <class T>
T* FindPart(GameObject& root, const std::string& name) {
    GameObject* go = FindObject(root, name);
    if (go == nullptr) {
        return nullptr;
    }
    T* part = go->GetComponent<T>();
    if (part == nullptr) {
        MissingPart(*go);
    }
    return part;
}

// A redraw replaces the click handlers it wires.
void Rewire(ui::Button* button, std::function<void()> action);
void Show(GameObject* part, bool shown);
void Show(ui::Button* button, bool shown);
void SetText(ui::Label* label, std::string text);
void SetFill(ui::Image* bar, double fraction);
void SetPicture(ui::Image* image, const SpritePtr& sprite);
// Whole numbers without decimals, others in the short general form.
std::string Num(double value);
std::string Num(float value);
std::string Num(int value);

}  // namespace screens
}  // namespace lumera
