/*
 * Runs the interface layer: it lays out canvases, turns touches, keys and pinches into handler
 * calls, draws the result and reports what can be seen or reached. ProcessInput takes layout
 * first, then keys, touches and pinch scrolling, and keeps a Finger for each touch between frames.
 * Drawing, hit tests and the tool queries walk the same layers, hit tests from front to back and
 * the others from back to front. Draw records a hash and a list of what it drew; NeedsRedraw
 * builds the same for the present state, and ChangedRegion compares the two lists, so it belongs
 * after NeedsRedraw.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/theme.h"

namespace lumera::ui {
namespace {

enum Want { kPress, kDrag, kScroll };

// The nearest handler of that kind on the object or above it.
PointerHandler* FindHandler(GameObject* top, int want) {
    // The climb goes on past a handler that refuses this kind of gesture. A press on a button
    // inside a scrolling list can therefore find the button while a drag from the same point finds
    // the list.
    for (Transform* t = top != nullptr ? &top->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h == nullptr || !h->isActiveAndEnabled()) {
                continue;
            }
            const bool fits = want == kPress  ? h->HandlesPress()
                              : want == kDrag ? h->HandlesDrag()
                                              : h->HandlesScroll();
            if (fits) {
                return h;
            }
        }
    }
    return nullptr;
}

// The part of a layer canvas that is drawn elsewhere: a nested canvas with its own sorting.
bool IsOtherLayer(GameObject& go) {
    // The tree walks skip such a canvas when they meet it below another, because Layers() lists it
    // on its own. Without the check its contents would be drawn and hit twice.
    auto* c = go.GetComponent<Canvas>();
    return c != nullptr && c->enabled() && c->isLayer();
}

// Logical units. The bar's hit test, its drawing and ReachableControls each work out the button
// rectangles from these values, so a change to the formula in one place has to be made in all
// three.
constexpr double kBarHeight = 84;
constexpr double kBarButton = 150;
constexpr double kBarMargin = 16;

}  // namespace

// A control is listed when either side is short of the minimum. The tiny tolerance keeps a side
// that equals the minimum, but for rounding, off the list.
std::vector<ControlInfo> TooSmallToTouch(const std::vector<ControlInfo>& controls) {
    std::vector<ControlInfo> out;
    for (const ControlInfo& c : controls) {
        Rect r = c.rect;
        if (c.object != nullptr) {
            if (auto* rt = c.object->GetComponent<RectTransform>()) {
                r = rt->rect();  // the whole control, also where a list hides part of it
            }
        }
        if (r.w < theme::kMinTouch - 1e-6 || r.h < theme::kMinTouch - 1e-6) {
            out.push_back(c);
        }
    }
    return out;
}

// What one touch is doing from its Began to its end. A finger with onBar or pinched set sends no
// further events to press or drag; start is fixed at touch-down and last moves on with each frame.
struct UiSystem::Finger {
    Ref<PointerHandler> press;
    Ref<PointerHandler> drag;
    ScreenPoint start;
    ScreenPoint last;
    bool dragging = false;
    bool pinched = false;
    bool onBar = false;
};

struct UiSystem::Layer {
    Canvas* canvas;
};

// With no engine attached FollowScreen does nothing, and the size given to SetLogicalSize stays in
// force.
UiSystem::UiSystem() = default;
UiSystem::UiSystem(Engine& engine) : engine_(&engine) {
    logical_ = {engine.logicalWidth(), engine.logicalHeight()};
    RectTransform::SetScreenSize(logical_.x, logical_.y);
}
UiSystem::~UiSystem() = default;

// While an engine is attached this holds only until the next FollowScreen, which takes the
// engine's size again.
void UiSystem::SetLogicalSize(double width, double height) {
    logical_ = {width, height};
    RectTransform::SetScreenSize(width, height);
}

// The rising sequence number settles the order of layers with equal sortingOrder: the canvas
// registered later lies in front.
void UiSystem::Register(Canvas* canvas) {
    canvas->sequence_ = ++nextSequence_;
    canvases_.emplace_back(canvas);
}

void UiSystem::FollowScreen() {
    if (engine_ != nullptr) {
        logical_ = {engine_->logicalWidth(), engine_->logicalHeight()};
    }
}

// The painter is made once, on the first device seen, and begun anew on each call with the current
// logical size.
void UiSystem::EnsurePainter(RenderDevice& device) {
    FollowScreen();
    if (!painter_) {
        painter_ = std::make_unique<Painter>(device);
    }
    painter_->Begin(device, logical_.x, logical_.y);
}

// Gives the active layers from back to front, and drops references to canvases that are gone on
// the way. The list holds plain pointers, so it is fetched afresh for each use and not kept.
std::vector<UiSystem::Layer> UiSystem::Layers() {
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Layer> layers;
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* c = ref.get();
        if (c->enabled() && !c->gameObject()->destroyRequested() &&
            c->gameObject()->activeInHierarchy() && c->isLayer()) {
            layers.push_back({c});
        }
    }
    // Orders (0, seq 5), (1, seq 2), (0, seq 3) come out as (0, 3), (0, 5), (1, 2): sorting order
    // first, then age.
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) {
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        }
        return a.canvas->sequence() < b.canvas->sequence();
    });
    return layers;
}

// The painter may still be null here, when layout is asked for before the first Draw or
// engine-driven ProcessInput.
void UiSystem::UpdateLayout() {
    FollowScreen();
    RectTransform::SetScreenSize(logical_.x, logical_.y);
    for (const Layer& layer : Layers()) {
        ui::UpdateLayout(*layer.canvas->gameObject(), painter_.get());
    }
}

// ---- Hit tests ----

void UiSystem::HitWalk(GameObject& go, ScreenPoint p, bool layerRoot,
                       std::vector<GameObject*>& hits, bool& stop) {
    // layerRoot exempts the canvas the walk began at, which is itself a layer and would otherwise
    // be skipped at once.
    if (stop || !go.activeSelf() || go.destroyRequested() || (!layerRoot && IsOtherLayer(go))) {
        return;
    }
    auto* rt = go.GetComponent<RectTransform>();
    const bool inside = rt != nullptr && rt->Contains(p);
    const bool masked = rt != nullptr && go.GetComponent<RectMask>() != nullptr;
    // Children are visited last to first and before their parent, the reverse of drawing, so that
    // hits runs from front to back. Under a mask that the point misses, the children are clipped
    // away and cannot be hit; without a mask a child may be hit outside its parent's rectangle.
    if (!masked || inside) {
        const auto& children = go.transform().children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            HitWalk(*(*it)->gameObject(), p, false, hits, stop);
            if (stop) {
                return;
            }
        }
    }
    if (inside) {
        // One enabled graphic that takes raycasts is enough, and the break keeps the object from
        // being entered twice.
        for (Graphic* g : go.GetComponents<Graphic>()) {
            if (g->enabled() && g->raycastTarget) {
                hits.push_back(&go);
                break;
            }
        }
    }
    // A blocking canvas counts as hit even where it shows nothing, so the touch is taken by it and
    // does not fall through. The test of hits.back() avoids a second entry when the canvas was
    // just added for its own graphic, and stop ends the walk through all layers beneath.
    if (auto* c = go.GetComponent<Canvas>(); c != nullptr && c->enabled() && c->blocksBeneath) {
        if (hits.empty() || hits.back() != &go) {
            hits.push_back(&go);
        }
        stop = true;
    }
}

std::vector<GameObject*> UiSystem::RaycastAll(ScreenPoint point) {
    std::vector<GameObject*> hits;
    bool stop = false;
    const std::vector<Layer> layers = Layers();
    for (auto it = layers.rbegin(); it != layers.rend() && !stop; ++it) {
        HitWalk(*it->canvas->gameObject(), point, true, hits, stop);
    }
    return hits;
}

// The keyboard bar is painted directly and is no object in the tree, so a raycast cannot find it
// and it is asked first.
bool UiSystem::IsPointerOverUI(ScreenPoint point) {
    int which = -1;
    if (keyboardVisible() && KeyboardBarButton(point, which)) {
        return true;
    }
    return !RaycastAll(point).empty();
}

// Only the front object and its ancestors are tried. A plain image in front of a button therefore
// shields it, even though the image handles nothing itself.
PointerHandler* UiSystem::HandlerAt(ScreenPoint p, int want) {
    const std::vector<GameObject*> hits = RaycastAll(p);
    return FindHandler(hits.empty() ? nullptr : hits.front(), want);
}

// ---- Touches ----

void UiSystem::ProcessInput(Engine& engine) {
    engine_ = &engine;
    const Vec2 before = logical_;
    FollowScreen();
    if (logical_ != before && openDropdown_) {
        // Its list was placed on the screen before the window changed: it closes, as a
        // window's pop-up does when the window is resized.
        openDropdown_->Hide();
    }
    // Comes before the input pass so that the layout in it has a painter.
    EnsurePainter(engine.render());
    ProcessInput(engine.input());
}

void UiSystem::ProcessInput(const Input& input) {
    // The frame count also drives the caret: frame_ / 30 is even for frames 0 to 29 (caret shown)
    // and odd for 30 to 59 (hidden).
    ++frame_;
    // Rectangles must be current before the touches are tested against them.
    UpdateLayout();

    // Focus is synchronised after the keys, so that the touches meet an up-to-date focused field,
    // and once more after the touches, which may have pressed OK or Cancel on the bar.
    FeedKeys(input);
    SyncFocus();

    const bool pinch = input.touchCount() >= 2;
    for (const Touch& touch : input.touches()) {
        FeedTouch(touch, pinch);
    }
    ForgetVanishedFingers(input);

    SyncFocus();

    ScrollByPinch(input);
}

// Keys go to the open keyboard, or else to an open list.
void UiSystem::FeedKeys(const Input& input) {
    // The two are exclusive: while the keyboard is up, an open list sees no keys. Within one frame
    // Escape wins over Enter.
    if (keyboardVisible()) {
        keyboard_->Feed(input);
    } else if (openDropdown_ && openDropdown_->expanded()) {
        Dropdown* d = openDropdown_.get();
        if (!input.typedText().empty()) {
            d->JumpToLetter(input.typedText());
        }
        if (input.KeyPressed(Key::Escape)) {
            d->Hide();
        } else if (input.KeyPressed(Key::Enter)) {
            d->PickHighlighted();
        }
    }
}

// One touch of the frame: its finger found or begun, then moved, and released at its end.
void UiSystem::FeedTouch(const Touch& touch, bool pinch) {
    const ScreenPoint p = touch.position;
    auto found = fingers_.find(touch.fingerId);
    if (touch.phase == TouchPhase::Began && found != fingers_.end()) {
        fingers_.erase(found);  // the same finger id down again: a new touch
        found = fingers_.end();
    }
    if (found == fingers_.end()) {
        // A finger may go down and up within one frame; one that was already down before
        // anything listened is ignored.
        if (touch.phase != TouchPhase::Began && touch.phase != TouchPhase::Ended) {
            return;
        }
        // A touch first seen as Ended goes on from here and is released in the same call, so a tap
        // shorter than a frame still gives down, up and click. One that has just begun waits for
        // the next frame.
        found = fingers_.emplace(touch.fingerId, BeginFinger(touch, pinch)).first;
        if (touch.phase == TouchPhase::Began) {
            return;
        }
    }
    Finger& f = *found->second;
    // The delta is measured from where this finger was last seen, not from its start.
    const PointerEvent e{touch.fingerId, p, f.start, {p.x - f.last.x, p.y - f.last.y}};
    if (pinch && !f.pinched && !f.onBar) {
        TurnIntoPinch(f, e);
    }
    if (!f.onBar && !f.pinched) {
        MoveFinger(f, e, p);
    }
    f.last = p;
    if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled) {
        return;
    }
    // A canceled touch takes the same path with ended false: drags and presses are closed, but no
    // click and no bar button follows.
    ReleaseFinger(f, e, p, touch.phase == TouchPhase::Ended);
    fingers_.erase(touch.fingerId);
}

// A finger coming down: on the keyboard's bar, as part of a pinch, or pressing what lies under it.
std::unique_ptr<UiSystem::Finger> UiSystem::BeginFinger(const Touch& touch, bool pinch) {
    const ScreenPoint p = touch.position;
    auto f = std::make_unique<Finger>();
    f->start = f->last = p;
    int which = -1;
    // The bar lies over everything, so it is tested first, and a finger between its buttons is
    // held by it too, with which left at -1.
    if (keyboardVisible() && KeyboardBarButton(p, which)) {
        f->onBar = true;
        barPressed_ = which;
    } else if (pinch) {
        f->pinched = true;
    } else {
        PointerHandler* press = HandlerAt(p, kPress);
        PointerHandler* drag = HandlerAt(p, kDrag);
        // A press anywhere but on the focused field ends its editing. This comes before
        // OnPointerDown, so that the newly pressed control can take the focus.
        if (focused_ && press != focused_.get()) {
            focused_->DeactivateInputField();
            focused_.reset();
        }
        f->press = press;
        f->drag = drag;
        if (press != nullptr) {
            press->OnPointerDown({touch.fingerId, p, p, {0, 0}});
        }
    }
    return f;
}

// A second finger turns the gesture into a pinch: no click, no drag.
void UiSystem::TurnIntoPinch(Finger& f, const PointerEvent& e) {
    // The press gets its up without a click, and a running drag gets its end. Clearing both
    // references keeps later events of this finger from reaching them.
    if (f.press) {
        f.press->OnPointerUp(e);
    }
    if (f.dragging && f.drag) {
        f.drag->OnEndDrag(e);
    }
    f.press.reset();
    f.drag.reset();
    f.dragging = false;
    f.pinched = true;
}

// A finger that moves far enough, or over a control that drags at once, begins a drag.
void UiSystem::MoveFinger(Finger& f, const PointerEvent& e, ScreenPoint p) {
    const bool moved = e.delta.x != 0 || e.delta.y != 0;
    const double travel = std::hypot(p.x - f.start.x, p.y - f.start.y);
    // One control that takes both press and drag has nothing to decide between, so it follows the
    // first movement. With different handlers, such as a button in a list, the finger must travel
    // the threshold before the drag wins.
    const bool sameHandler = f.press && f.drag && f.press.get() == f.drag.get();
    if (!f.dragging && moved && (sameHandler || travel >= theme::kDragThreshold)) {
        // The button lets go when the drag takes over, and with press cleared no click can follow.
        // This holds also when nothing takes the drag: moving too far gives up the click.
        if (f.press && !sameHandler) {
            f.press->OnPointerUp(e);
            f.press.reset();
        }
        if (f.drag) {
            f.dragging = true;
            f.drag->OnBeginDrag(e);
        }
    }
    // The frame that begins a drag sends OnDrag as well, so the movement that crossed the
    // threshold is not lost.
    if (f.dragging && f.drag && moved) {
        f.drag->OnDrag(e);
    }
}

// A finger lifted (ended) or lost (canceled): the keyboard bar's button, the drag's end, the
// click.
void UiSystem::ReleaseFinger(Finger& f, const PointerEvent& e, ScreenPoint p, bool ended) {
    if (f.onBar) {
        int which = -1;
        // The finger must lift on the same button it came down on; sliding from OK to Cancel does
        // neither.
        if (ended && KeyboardBarButton(p, which) && which == barPressed_ && keyboard_) {
            if (which == 0) {
                keyboard_->Done();
            } else if (which == 1) {
                keyboard_->Cancel();
            }
        }
        barPressed_ = -1;
    } else if (!f.pinched) {
        if (f.dragging && f.drag) {
            f.drag->OnEndDrag(e);
        }
        // The end of a drag was sent before this up. OnPointerUp runs the control's own code, so
        // f.press is tested again before the click.
        if (PointerHandler* press = f.press.get()) {
            press->OnPointerUp(e);
            // The release must land on the control that was pressed.
            if (ended && !f.dragging && f.press && HandlerAt(p, kPress) == press) {
                press->OnPointerClick(e);
            }
        }
    }
}

// Fingers that vanished without an end are let go.
void UiSystem::ForgetVanishedFingers(const Input& input) {
    std::erase_if(fingers_, [&input](const auto& entry) {
        for (const Touch& t : input.touches()) {
            if (t.fingerId == entry.first) {
                return false;
            }
        }
        return true;
    });
}

// Two fingers scroll the list under the point where they came down.
void UiSystem::ScrollByPinch(const Input& input) {
    // Exactly two touches scroll; one or three set lastSpread_ back to -1, the mark for no pinch.
    // The first frame of a pinch records its spread and centre without scrolling, and the centre
    // then stays put. A spread grown by 2 * kWheelSpreadPerNotch scrolls two notches.
    if (input.touchCount() == 2) {
        const Touch& a = input.GetTouch(0);
        const Touch& b = input.GetTouch(1);
        const double spread = std::hypot(a.position.x - b.position.x, a.position.y - b.position.y);
        if (lastSpread_ < 0) {
            // The list under the point where the fingers came down (the wheel's pointer).
            pinchAt_ = {(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2};
        } else if (spread != lastSpread_) {
            // Fingers moving apart (the wheel turned away from the player) go towards the top,
            // a notch's worth for each step of the spread that one wheel notch makes.
            Scroll(pinchAt_, (spread - lastSpread_) / kWheelSpreadPerNotch);
        }
        lastSpread_ = spread;
    } else {
        lastSpread_ = -1;
    }
}

void UiSystem::SyncFocus() {
    if (focused_) {
        // The call may change the focus, so focused_ is tested again before it is asked whether it
        // still has it.
        focused_->SyncWithKeyboard((frame_ / 30) % 2 == 0);
        if (focused_ && !focused_->isFocused()) {
            focused_.reset();
        }
    }
}

void UiSystem::Scroll(ScreenPoint at, double notches) {
    if (PointerHandler* h = HandlerAt(at, kScroll)) {
        h->OnScroll(at, {0, notches});
    }
}

// ---- Keyboard ----

KeyboardPtr UiSystem::OpenKeyboard(const KeyboardOptions& options) {
    // The earlier keyboard is told that it lost focus before it is replaced. Ownership is shared,
    // so a holder of the old pointer can still read it.
    if (keyboard_) {
        keyboard_->LoseFocus();
    }
    keyboard_ = std::make_shared<TouchScreenKeyboard>(options);
    return keyboard_;
}

void UiSystem::SetFocus(InputField* field) {
    // The field losing focus gets one last synchronisation, with the caret phase off.
    if (focused_ && focused_.get() != field) {
        focused_->SyncWithKeyboard(false);
    }
    focused_ = field;
}

void UiSystem::SetOpenDropdown(Dropdown* dropdown, Dropdown* closing) {
    // A list that closes clears the entry only if it is still the one recorded, so a late close
    // cannot wipe out a newer list. With closing null the entry is cleared whatever it holds.
    if (dropdown == nullptr) {
        if (closing == nullptr || openDropdown_.get() == closing) {
            openDropdown_.reset();
        }
        return;
    }
    // The entry is cleared before Hide, so that a call back into this method from Hide finds
    // nothing left to clear. One list at most is recorded as open.
    if (openDropdown_ && openDropdown_.get() != dropdown) {
        Dropdown* old = openDropdown_.get();
        openDropdown_.reset();
        old->Hide();
    }
    openDropdown_ = dropdown;
}

// The result says whether the point is on the bar at all; which says what it hit: 0 for OK, 1 for
// Cancel, -1 for the rest of the bar. Screen y grows downwards, so the bar starts at logical_.y -
// 84.
bool UiSystem::KeyboardBarButton(ScreenPoint p, int& which) const {
    const double top = logical_.y - kBarHeight;
    which = -1;
    if (p.y < top) {
        return false;
    }
    const double y = top + (kBarHeight - theme::kButtonHeight) / 2;
    // On a screen 1280 wide, OK spans x 952 to 1102 and Cancel 1114 to 1264, which leaves 12
    // between them and the margin of 16 at the right.
    const Rect ok{logical_.x - kBarMargin - 2 * kBarButton - 12, y, kBarButton,
                  theme::kButtonHeight};
    const Rect cancel{logical_.x - kBarMargin - kBarButton, y, kBarButton, theme::kButtonHeight};
    if (ok.Contains(p.x, p.y)) {
        which = 0;
    } else if (cancel.Contains(p.x, p.y)) {
        which = 1;
    }
    return true;
}

// Needs the painter and an open keyboard; Draw sees to both. The bar is painted after the layers
// and so covers them.
void UiSystem::DrawKeyboardBar() {
    Painter& pt = *painter_;
    const double top = logical_.y - kBarHeight;
    const double y = top + (kBarHeight - theme::kButtonHeight) / 2;
    pt.FillRect({0, top, logical_.x, kBarHeight}, theme::kPanel);
    pt.FillRect({0, top, logical_.x, 2}, theme::kPanelEdge);
    // At width 1280 the field is 920 wide, from 16 to 936, one margin short of the OK button at
    // 952.
    const Rect field{kBarMargin, y, logical_.x - 3 * kBarMargin - 2 * kBarButton - 12,
                     theme::kButtonHeight};
    // The frame is a full rounded rectangle with a smaller one laid over it, which leaves an edge
    // of 2 units.
    pt.FillRounded(field, theme::kControlCorner, theme::kPanelEdge);
    pt.FillRounded({field.x + 2, field.y + 2, field.w - 4, field.h - 4}, theme::kControlCorner - 2,
                   theme::kPanelRaised);
    TextStyle style = theme::Body();
    std::string shown = keyboard_->shownText();
    if (shown.empty()) {
        shown = keyboard_->options().placeholder;
        style.color = theme::kTextMuted;
    }
    if ((frame_ / 30) % 2 == 0) {
        shown += "|";
    }
    const Rect textBox{field.x + 14, field.y, field.w - 28, field.h};
    pt.PushClip(textBox);
    // A space stands in for an empty string, so that there is still a line to measure. Text 1000
    // wide in a box 892 wide at x 30 is drawn from -78, which puts its right end at 922, the box's
    // edge; the clip hides the rest.
    const TextSize t = pt.MeasureText(shown.empty() ? " " : shown, style);
    // Long text keeps its end, where the typing is, in view.
    const double x = t.w > textBox.w ? textBox.x + textBox.w - t.w : textBox.x;
    pt.DrawText(shown, style, {x, field.y + (field.h - t.h) / 2, std::max(t.w, textBox.w), t.h});
    pt.PopClip();
    const char* labels[2] = {"OK", "Cancel"};
    const Color faces[2] = {theme::kGo, theme::kDanger};
    for (int i = 0; i < 2; ++i) {
        // Gives the same rectangles as KeyboardBarButton: i = 0 adds the second button's width and
        // the gap of 12.
        const Rect b{logical_.x - kBarMargin - (2 - i) * kBarButton - (i == 0 ? 12 : 0), y,
                     kBarButton, theme::kButtonHeight};
        const bool down = barPressed_ == i;
        const Color face = faces[i];
        // A raised button has a darker copy 4 units below it as its side. A pressed one loses
        // that, sinks by 3 and darkens.
        if (!down) {
            pt.FillRounded({b.x, b.y + 4, b.w, b.h}, theme::kControlCorner,
                           {face.r * 0.55f, face.g * 0.55f, face.b * 0.55f, 1});
        }
        const Rect faceRect{b.x, b.y + (down ? 3 : 0), b.w, b.h};
        pt.FillRounded(faceRect, theme::kControlCorner,
                       down ? Color{face.r * 0.8f, face.g * 0.8f, face.b * 0.8f, 1} : face);
        const TextStyle bs = theme::ButtonText();
        const TextSize ts = pt.MeasureText(labels[i], bs);
        pt.DrawText(labels[i], bs,
                    {faceRect.x, faceRect.y + (faceRect.h - ts.h) / 2, faceRect.w, ts.h});
    }
}

// ---- Drawing ----

void UiSystem::DrawWalk(GameObject& go, bool layerRoot) {
    // Draws an object before its children, and siblings in order, so later ones cover earlier
    // ones. HitWalk depends on this order being its exact reverse.
    if (!go.activeSelf() || go.destroyRequested() || (!layerRoot && IsOtherLayer(go))) {
        return;
    }
    auto* rt = go.GetComponent<RectTransform>();
    bool tinted = false;
    if (auto* s = go.GetComponent<Selectable>(); s != nullptr && s->enabled()) {
        const Color tint = s->StateTint();
        // The tint stays pushed until the children are drawn, so a button's label and icon change
        // and move with its face.
        if (tint != Color{} || s->StateNudge() != 0) {
            painter_->PushTint(tint, s->StateNudge());
            tinted = true;
        }
    }
    if (rt != nullptr) {
        for (Graphic* g : go.GetComponents<Graphic>()) {
            if (g->enabled()) {
                g->Draw(*painter_, *rt);
            }
        }
    }
    // The clip begins after the object's own graphics, so a mask cuts its children but not itself.
    // Each push is undone in reverse order before the return.
    const bool masked = rt != nullptr && go.GetComponent<RectMask>() != nullptr;
    if (masked) {
        painter_->PushClip(rt->rect());
    }
    for (Transform* child : go.transform().children()) {
        DrawWalk(*child->gameObject(), false);
    }
    if (masked) {
        painter_->PopClip();
    }
    if (tinted) {
        painter_->PopTint();
    }
}

void UiSystem::Draw(RenderDevice& device) {
    EnsurePainter(device);
    UpdateLayout();
    for (const Layer& layer : Layers()) {
        DrawWalk(*layer.canvas->gameObject(), true);
    }
    if (keyboardVisible()) {
        DrawKeyboardBar();
    }
    device.SetClip(nullptr);
    // The record is taken from the state just drawn, swapped into drawn_, and current_ is emptied.
    // Until the next Signature() call there is nothing for ChangedRegion to compare.
    drawnSignature_ = Signature();
    drawn_.swap(current_);
    current_.clear();
}

namespace {

// Folds a value into the hash in a way that depends on order, so the same objects in another order
// give another result.
void Mix(std::size_t& h, std::size_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
}
void Mix(std::size_t& h, double v) {
    Mix(h, std::hash<double>{}(v));
}
void Mix(std::size_t& h, const Color& c) {
    Mix(h, static_cast<double>(c.r + 3 * c.g + 7 * c.b + 11 * c.a));
}

// The smallest rectangle around both: {0, 0, 10, 10} and {20, 5, 10, 10} give {0, 0, 30, 15}. An
// empty rectangle would still pull the result towards its position, so callers leave those out.
Rect Union(const Rect& a, const Rect& b) {
    const double x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const double x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// Adds one entry per visited object to current_, parents before children, and mixes each into h.
// The bounds returned cover the object and everything below it, so a parent that moves or is
// tinted brings its whole subtree along.
UiSystem::WalkBounds UiSystem::SignatureWalk(GameObject& go, bool layerRoot, std::size_t& h) {
    if (!go.activeSelf() || go.destroyRequested() || (!layerRoot && IsOtherLayer(go))) {
        return {};
    }
    // Text is hashed apart from the rest of the look, because ChangedRegion gives up on a changed
    // text but can confine any other change to a region.
    std::size_t own = 0, text = 0;
    Mix(own, reinterpret_cast<std::size_t>(&go));
    // The entry's place is taken before the children add theirs and filled in afterwards. It is
    // kept as an index, since the growing vector may move its elements.
    const std::size_t index = current_.size();
    current_.push_back({&go, 0, 0, {}});
    WalkBounds bounds;
    if (auto* rt = go.GetComponent<RectTransform>()) {
        const Rect r = rt->rect();
        Mix(own, r.x);
        Mix(own, r.y);
        Mix(own, r.w);
        Mix(own, r.h);
        Mix(own, go.transform().localRotation);
        // The bounds of its corners as scaled and turned: all it draws lies within.
        bounds = {true, r};
    }
    for (const auto& c : go.components()) {
        if (!c->enabled()) {
            continue;
        }
        if (auto* image = dynamic_cast<Image*>(c.get())) {
            Mix(own, image->color);
            Mix(own, image->fillAmount());
            Mix(own, reinterpret_cast<std::size_t>(image->sprite.get()));
        } else if (auto* label = dynamic_cast<Label*>(c.get())) {
            Mix(text, std::hash<std::string>{}(label->text));
            Mix(own, label->color);
            Mix(own, label->fontSize);
        } else if (auto* sel = dynamic_cast<Selectable*>(c.get())) {
            Mix(own, sel->StateTint());
        }
    }
    Mix(h, own);
    Mix(h, text);
    for (Transform* child : go.transform().children()) {
        const WalkBounds b = SignatureWalk(*child->gameObject(), false, h);
        if (b.any) {
            bounds.rect = bounds.any ? Union(bounds.rect, b.rect) : b.rect;
            bounds.any = true;
        }
    }
    current_[index].own = own;
    current_[index].text = text;
    current_[index].bounds = bounds.any ? bounds.rect : Rect{};
    return bounds;
}

// Zero is turned into 1, so 0 cannot stand for a picture that was really drawn.
std::size_t UiSystem::Signature() {
    std::size_t h = 0;
    current_.clear();
    for (const Layer& layer : Layers()) {
        SignatureWalk(*layer.canvas->gameObject(), true, h);
    }
    if (keyboardVisible()) {
        Mix(h, std::hash<std::string>{}(keyboard_->text()));
        // Mixing in the caret phase makes an open keyboard ask for a redraw every 30 frames. The +
        // 2 turns barPressed_ of -1, 0, 1 into 1, 2, 3 before the unsigned cast.
        Mix(h, static_cast<std::size_t>((frame_ / 30) % 2));
        Mix(h, static_cast<std::size_t>(barPressed_ + 2));
    }
    return h == 0 ? 1 : h;
}

// False means that the whole screen must be drawn, and region is then left untouched. Works on the
// list the last Signature() call left in current_.
bool UiSystem::ChangedRegion(Rect& region) {
    // The same objects in the same order, none with a new text (which may reach past its
    // rectangle), and the keyboard's line closed: then what changed is the old and the new
    // place of each object whose look changed, with everything under it.
    if (keyboardVisible() || current_.size() != drawn_.size()) {
        return false;
    }
    bool any = false;
    Rect changed;
    auto add = [&](const Rect& r) {
        if (r.w <= 0 || r.h <= 0) {
            return;
        }
        changed = any ? Union(changed, r) : r;
        any = true;
    };
    for (std::size_t i = 0; i < current_.size(); ++i) {
        const Drawn& now = current_[i];
        const Drawn& then = drawn_[i];
        if (now.object != then.object || now.text != then.text) {
            return false;
        }
        // Both places count, so that the old picture is wiped and the new one painted. A box 50
        // wide moving from x 100 to 140 gives 100 to 190, and 92 to 198 with the margin.
        if (now.own != then.own) {
            add(now.bounds);
            add(then.bounds);
        }
    }
    if (!any) {
        return false;
    }
    // Outlines, a pressed control's nudge and rounding reach a little past a rectangle.
    constexpr double kMargin = 8;
    changed = Intersect({changed.x - kMargin, changed.y - kMargin, changed.w + 2 * kMargin,
                         changed.h + 2 * kMargin},
                        {0, 0, logical_.x, logical_.y});
    // A large change is drawn whole: a region saves little there.
    if (changed.w <= 0 || changed.h <= 0 ||
        changed.w * changed.h > kMostOfScreen * logical_.x * logical_.y) {
        return false;
    }
    region = changed;
    return true;
}

// Also fills current_, which ChangedRegion reads next.
bool UiSystem::NeedsRedraw() {
    UpdateLayout();
    return Signature() != drawnSignature_;
}

// Drops what points into the scene: fingers, focus, open list and canvases. The painter and the
// logical size stay for the next scene. No up or drag end is sent to the controls.
void UiSystem::OnSceneUnloaded() {
    fingers_.clear();
    focused_.reset();
    openDropdown_.reset();
    canvases_.clear();
    lastSpread_ = -1;
    barPressed_ = -1;
    if (keyboard_) {
        keyboard_->LoseFocus();
        keyboard_.reset();
    }
}

// ---- What a tool sees ----

void UiSystem::CollectWalk(GameObject& go, bool layerRoot, Rect clip,
                           std::vector<ControlInfo>* controls, std::vector<std::string>* texts) {
    if (!go.activeSelf() || go.destroyRequested() || (!layerRoot && IsOtherLayer(go))) {
        return;
    }
    auto* rt = go.GetComponent<RectTransform>();
    if (rt != nullptr) {
        const Rect visible = Intersect(rt->rect(), clip);
        const bool shown = visible.w > 0 && visible.h > 0;
        if (controls != nullptr && shown) {
            if (auto* s = go.GetComponent<Selectable>(); s != nullptr && s->enabled()) {
                // The centre of the visible part is tested, not that of the whole control. A row
                // 100 high of which the list shows the top 60 is tried 30 below its top edge.
                const ScreenPoint centre{visible.x + visible.w / 2, visible.y + visible.h / 2};
                int which = -1;
                const bool underBar = keyboardVisible() && KeyboardBarButton(centre, which);
                // A control counts when a press at that point would really reach it, so one
                // covered by a panel or shut off by a blocking canvas is left out. One that is not
                // interactable can still be listed, with its state noted.
                if (!underBar && HandlerAt(centre, kPress) == s) {
                    controls->push_back({go.name, s->ControlText(), visible, s->interactable, &go});
                }
            }
        }
        if (texts != nullptr && shown) {
            if (auto* l = go.GetComponent<Label>();
                l != nullptr && l->enabled() && !l->text.empty()) {
                texts->push_back(l->text);
            }
        }
        // clip is a copy, so the narrowing reaches the children of this object but not its
        // siblings.
        if (go.GetComponent<RectMask>() != nullptr) {
            clip = Intersect(clip, rt->rect());
        }
    }
    for (Transform* child : go.transform().children()) {
        CollectWalk(*child->gameObject(), false, clip, controls, texts);
    }
}

// Lists graphics in drawing order, each with the clip its ancestors impose; an object's own mask
// applies from its children on, as in DrawWalk. Graphics clipped away entirely are listed too.
void UiSystem::GraphicsWalk(GameObject& go, bool layerRoot, Rect clip,
                            std::vector<DrawnGraphic>& out) {
    if (!go.activeSelf() || go.destroyRequested() || (!layerRoot && IsOtherLayer(go))) {
        return;
    }
    auto* rt = go.GetComponent<RectTransform>();
    if (rt != nullptr) {
        for (Graphic* g : go.GetComponents<Graphic>()) {
            if (g->enabled()) {
                out.push_back({&go, g, rt->rect(), clip});
            }
        }
        if (go.GetComponent<RectMask>() != nullptr) {
            clip = Intersect(clip, rt->rect());
        }
    }
    for (Transform* child : go.transform().children()) {
        GraphicsWalk(*child->gameObject(), false, clip, out);
    }
}

// Takes the rectangles as they stand and runs no layout itself, unlike the two queries below.
std::vector<DrawnGraphic> UiSystem::DrawnGraphics() {
    std::vector<DrawnGraphic> out;
    const Rect screen{0, 0, logical_.x, logical_.y};
    for (const Layer& layer : Layers()) {
        GraphicsWalk(*layer.canvas->gameObject(), true, screen, out);
    }
    return out;
}

std::vector<ControlInfo> UiSystem::ReachableControls() {
    UpdateLayout();
    std::vector<ControlInfo> out;
    const Rect screen{0, 0, logical_.x, logical_.y};
    for (const Layer& layer : Layers()) {
        CollectWalk(*layer.canvas->gameObject(), true, screen, &out, nullptr);
    }
    // The bar's buttons have no object behind them, so they are added by hand with a null object,
    // and TooSmallToTouch then judges them by this rectangle.
    if (keyboardVisible()) {
        const double y = logical_.y - kBarHeight + (kBarHeight - theme::kButtonHeight) / 2;
        out.push_back(
            {"KeyboardDone",
             "OK",
             {logical_.x - kBarMargin - 2 * kBarButton - 12, y, kBarButton, theme::kButtonHeight},
             true,
             nullptr});
        out.push_back({"KeyboardCancel",
                       "Cancel",
                       {logical_.x - kBarMargin - kBarButton, y, kBarButton, theme::kButtonHeight},
                       true,
                       nullptr});
    }
    return out;
}

std::vector<std::string> UiSystem::VisibleTexts() {
    UpdateLayout();
    std::vector<std::string> out;
    const Rect screen{0, 0, logical_.x, logical_.y};
    for (const Layer& layer : Layers()) {
        CollectWalk(*layer.canvas->gameObject(), true, screen, nullptr, &out);
    }
    // The typed line is painted by the bar and belongs to no Label, so the walk cannot find it.
    if (keyboardVisible() && !keyboard_->shownText().empty()) {
        out.push_back(keyboard_->shownText());
    }
    return out;
}

}  // namespace lumera::ui
