/*
 * Turns pointer, wheel and keyboard actions into the finger and key input the engine reads, one
 * frame at a time. Calls between frames only queue events or adjust the pinch; ApplyFrame then
 * starts the input frame, delivers what may go now, keeps the rest for the next one and advances
 * the pinch. The list of fingers now down decides what is delivered or held back, and is shared by
 * queued touches and the wheel's two fingers.
 */
#include "platform/touch_feeder.h"

#include <algorithm>

namespace lumera {

ScreenPoint WindowToLogical(double x, double y, int windowW, int windowH, int outputW, int outputH,
                            const Rect& viewport, double scale) {
    // Window units are first scaled to output pixels, then shifted and divided into logical ones.
    // In an 800 wide window with a 1600 wide output, viewport.x 100 and scale 2, x = 400 gives
    // (800 - 100) / 2 = 350. A zero window size counts as 1.
    double sx = outputW / static_cast<double>(std::max(1, windowW));
    double sy = outputH / static_cast<double>(std::max(1, windowH));
    if (scale <= 0) {
        scale = 1;
    }
    return {(x * sx - viewport.x) / scale, (y * sy - viewport.y) / scale};
}

void TouchFeeder::Down(int finger, ScreenPoint at) {
    events_.push_back({Kind::Down, finger, at});
}
void TouchFeeder::Move(int finger, ScreenPoint to) {
    events_.push_back({Kind::Move, finger, to});
}
void TouchFeeder::Up(int finger, ScreenPoint at) {
    events_.push_back({Kind::Up, finger, at});
}
void TouchFeeder::Type(const std::string& utf8) {
    events_.push_back({Kind::Type, 0, {}, utf8});
}
void TouchFeeder::Press(Key key) {
    events_.push_back({Kind::Key, 0, {}, {}, key});
}

void TouchFeeder::Wheel(ScreenPoint at, double notches) {
    if (notches == 0) {
        return;
    }
    // Further notches during a pinch keep its centre and current spread; they only move the target
    // and restart the frame count.
    if (!pinch_.active) {
        pinch_ = {};
        pinch_.active = true;
        pinch_.center = at;
        pinch_.spread = kPinchStart;
        pinch_.target = kPinchStart;
    }
    // Fingers never meet nor leave the screen's reach.
    pinch_.target = std::clamp(pinch_.target + notches * kSpreadPerNotch, 4.0, 1200.0);
    pinch_.framesLeft = kPinchFrames;
}

bool TouchFeeder::IsDown(int finger) const {
    return std::find(down_.begin(), down_.end(), finger) != down_.end();
}

bool TouchFeeder::busy() const {
    return pinch_.active || !down_.empty() || !events_.empty();
}

void TouchFeeder::PinchFrame(Input& input) {
    // The fingers come down either side of the pointer, so the pinch zooms there; then only the
    // second moves, so that the first does not drag the map.
    auto place = [&](int i) {
        const double first = pinch_.center.x - kPinchStart / 2;
        return ScreenPoint{i == 0 ? first : first + pinch_.spread, pinch_.center.y};
    };
    if (!pinch_.active) {
        return;
    }
    // The fingers land in a frame of their own, and the spreading starts in the next.
    if (!IsDown(kWheelFingers[0])) {
        for (int i = 0; i < 2; ++i) {
            input.FingerDown(kWheelFingers[i], place(i));
            down_.push_back(kWheelFingers[i]);
        }
        return;
    }
    if (pinch_.framesLeft > 0) {
        // Dividing by the frames left gives even steps that end on the target: a gap of 60 over 3
        // frames moves 20 each time.
        pinch_.spread += (pinch_.target - pinch_.spread) / pinch_.framesLeft;
        --pinch_.framesLeft;
        for (int i = 0; i < 2; ++i) {
            input.FingerMove(kWheelFingers[i], place(i));
        }
        return;
    }
    for (int i = 0; i < 2; ++i) {
        input.FingerUp(kWheelFingers[i], place(i));
        std::erase(down_, kWheelFingers[i]);
    }
    pinch_.active = false;
}

void TouchFeeder::ApplyFrame(Input& input) {
    input.BeginFrame();
    std::vector<Event> later;
    std::vector<int> wentDown;
    // Down, Move and Up queued together for one finger take two frames: Down goes first, then Move
    // and Up. Typed text and keys are not held back by waiting touches.
    for (Event& e : events_) {
        bool finger = e.kind == Kind::Down || e.kind == Kind::Move || e.kind == Kind::Up;
        bool justDown = std::find(wentDown.begin(), wentDown.end(), e.finger) != wentDown.end();
        // A finger shows each phase in a frame of its own; what follows a held-back event waits
        // with it, so the order stays.
        if (finger && (!later.empty() || justDown || (e.kind == Kind::Down && IsDown(e.finger)))) {
            later.push_back(e);
            continue;
        }
        switch (e.kind) {
            case Kind::Down:
                input.FingerDown(e.finger, e.at);
                down_.push_back(e.finger);
                wentDown.push_back(e.finger);
                break;
            case Kind::Move:
                // A Move or Up for a finger that is not down is dropped.
                if (IsDown(e.finger)) {
                    input.FingerMove(e.finger, e.at);
                }
                break;
            case Kind::Up:
                if (IsDown(e.finger)) {
                    input.FingerUp(e.finger, e.at);
                    std::erase(down_, e.finger);
                }
                break;
            case Kind::Type:
                input.Type(e.text);
                break;
            case Kind::Key:
                input.Press(e.key);
                break;
        }
    }
    events_ = std::move(later);
    PinchFrame(input);
}

}  // namespace lumera
