#pragma once
// The interface system: one per engine. Each frame it turns the touches into presses, clicks,
// drags and scrolls on the controls under them, feeds the keyboard, and after the world has
// been drawn it draws every canvas.
//
// A click is a press and a release on the same control with no drag between. A finger that
// moves further than a small threshold drags the nearest list or slider under it, and then no
// longer clicks. A two-finger pinch over a list (the desktop wheel arrives as one) scrolls it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"
#include "engine/ui/keyboard.h"
#include "engine/ui/painter.h"

namespace lumera {
class Engine;
class Input;
class GameObject;
class RenderDevice;
struct Touch;
}  // namespace lumera

namespace lumera::ui {

class Canvas;
class Graphic;
class Dropdown;
class InputField;
class PointerHandler;
struct PointerEvent;

// A control a finger can reach, for tools that drive the game.
struct ControlInfo {
    std::string name;  // its object's name
    std::string text;  // what it reads (its label, a field's text, a dropdown's choice)
    Rect rect;         // the part of it that is on screen, logical pixels
    bool enabled = true;
    GameObject* object = nullptr;
};

// The controls whose whole rectangle is smaller than a fingertip (theme::kMinTouch) either way,
// for tests that check every screen.
std::vector<ControlInfo> TooSmallToTouch(const std::vector<ControlInfo>& controls);

// A graphic as the interface draws it, for checks of how a screen looks.
struct DrawnGraphic {
    GameObject* object = nullptr;
    const Graphic* graphic = nullptr;
    Rect rect;  // its rectangle on the logical screen
    Rect clip;  // what the masks around it let through
};

class UiSystem {
  public:
    UiSystem();
    explicit UiSystem(Engine& engine);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    void SetLogicalSize(double width, double height);
    Vec2 logicalSize() const { return logical_; }

    // The frame's touches and keys, from the engine's input.
    void ProcessInput(Engine& engine);
    void ProcessInput(const Input& input);
    // Places everything that layout groups and fitters size.
    void UpdateLayout();
    // Draws every canvas, then the keyboard's line when it is open.
    void Draw(RenderDevice& device);
    // Whether anything drawn has changed since the last draw, so a still screen costs nothing.
    bool NeedsRedraw();
    // After NeedsRedraw: whether all that changed lies in a small part of the screen, which it
    // sets (logical pixels); false when the screen must be drawn whole.
    bool ChangedRegion(Rect& region);
    // A change over more than this share of the screen is drawn whole.
    static constexpr double kMostOfScreen = 0.25;
    // The scene is going: forget its touches, focus and open lists; close the keyboard.
    void OnSceneUnloaded();

    bool IsPointerOverUI(ScreenPoint point);
    // Every object hit at the point, topmost first: only objects shown together with all
    // their parents, and nothing beneath a blocking canvas.
    std::vector<GameObject*> RaycastAll(ScreenPoint point);
    // Controls a finger can reach now: shown, on screen, not covered.
    std::vector<ControlInfo> ReachableControls();
    // Texts on screen, in drawing order.
    std::vector<std::string> VisibleTexts();
    // Every enabled graphic of the shown objects, in the order they are drawn, as the last
    // draw laid them out.
    std::vector<DrawnGraphic> DrawnGraphics();

    // A wheel turn at a point, in notches (positive: away from the player).
    void Scroll(ScreenPoint at, double notches);

    // The keyboard. Opening one closes the one before.
    KeyboardPtr OpenKeyboard(const KeyboardOptions& options);
    const KeyboardPtr& keyboard() const { return keyboard_; }
    bool keyboardVisible() const { return keyboard_ && keyboard_->active(); }

    // Called by the widgets.
    void Register(Canvas* canvas);
    void SetFocus(InputField* field);
    void SetOpenDropdown(Dropdown* dropdown, Dropdown* closing = nullptr);
    Painter* painter() { return painter_.get(); }

  private:
    struct Finger;
    struct Layer;
    std::vector<Layer> Layers();
    void HitWalk(GameObject& go, ScreenPoint p, bool layerRoot, std::vector<GameObject*>& hits,
                 bool& stop);
    void DrawWalk(GameObject& go, bool layerRoot);
    void CollectWalk(GameObject& go, bool layerRoot, Rect clip, std::vector<ControlInfo>* controls,
                     std::vector<std::string>* texts);
    void GraphicsWalk(GameObject& go, bool layerRoot, Rect clip, std::vector<DrawnGraphic>& out);
    PointerHandler* HandlerAt(ScreenPoint p, int want);
    // The steps of ProcessInput.
    void FeedKeys(const Input& input);
    void FeedTouch(const Touch& touch, bool pinch);
    std::unique_ptr<Finger> BeginFinger(const Touch& touch, bool pinch);
    void TurnIntoPinch(Finger& f, const PointerEvent& e);
    void MoveFinger(Finger& f, const PointerEvent& e, ScreenPoint p);
    void ReleaseFinger(Finger& f, const PointerEvent& e, ScreenPoint p, bool ended);
    void ForgetVanishedFingers(const Input& input);
    void ScrollByPinch(const Input& input);
    void SyncFocus();
    bool KeyboardBarButton(ScreenPoint p, int& which) const;
    void DrawKeyboardBar();
    void EnsurePainter(RenderDevice& device);
    std::size_t Signature();
    struct WalkBounds {
        bool any = false;
        Rect rect;
    };
    // Mixes the look of an object and all under it into h, and notes it in current_; returns
    // where it and all under it are drawn.
    WalkBounds SignatureWalk(GameObject& go, bool layerRoot, std::size_t& h);
    // An object's look as a signature walk found it, and where it and all under it are drawn.
    struct Drawn {
        GameObject* object = nullptr;
        std::size_t own = 0, text = 0;
        Rect bounds;
    };
    std::vector<Drawn> current_;  // from the last signature walk
    std::vector<Drawn> drawn_;    // as last drawn

    Engine* engine_ = nullptr;
    Vec2 logical_{1280, 640};
    // Takes the engine's logical screen, which follows the window.
    void FollowScreen();
    std::unique_ptr<Painter> painter_;
    std::vector<Ref<Canvas>> canvases_;
    std::uint64_t nextSequence_ = 0;
    std::map<int, std::unique_ptr<Finger>> fingers_;
    double lastSpread_ = -1;
    ScreenPoint pinchAt_;
    KeyboardPtr keyboard_;
    Ref<InputField> focused_;
    Ref<Dropdown> openDropdown_;
    int barPressed_ = -1;
    std::int64_t frame_ = 0;
    std::size_t drawnSignature_ = 0;
};

}  // namespace lumera::ui
