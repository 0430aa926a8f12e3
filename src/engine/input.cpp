/*
 * Keeps one record per finger and turns the platform's down, move and up calls into a phase and a
 * movement for the frame. BeginFrame drops the fingers that ended or were cancelled and makes the
 * rest Stationary, so the feeding calls build on a fresh start.
 */
#include "engine/input.h"

#include <algorithm>

namespace lumera {

bool Input::KeyPressed(Key key) const {
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

void Input::BeginFrame() {
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    typed_.clear();
    keys_.clear();
}

void Input::FingerDown(int fingerId, ScreenPoint at) {
    for (Touch& t : touches_) {
        if (t.fingerId == fingerId) {
            t.position = at;
            t.phase = TouchPhase::Began;
            t.deltaPosition = {};
            return;
        }
    }
    touches_.push_back(Touch{fingerId, at, {}, TouchPhase::Began});
}

void Input::FingerMove(int fingerId, ScreenPoint to) {
    for (Touch& t : touches_) {
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended) {
            // Several moves in one frame add up: from x 10, moves to 14 and 20 give 4 + 6 = 10.
            t.deltaPosition.x += to.x - t.position.x;
            t.deltaPosition.y += to.y - t.position.y;
            t.position = to;
            // A finger that came down this frame stays Began while it moves, or the press would go
            // unseen.
            if (t.phase != TouchPhase::Began) {
                t.phase = TouchPhase::Moved;
            }
            return;
        }
    }
}

void Input::FingerUp(int fingerId, ScreenPoint at) {
    for (Touch& t : touches_) {
        if (t.fingerId == fingerId) {
            t.deltaPosition.x += at.x - t.position.x;
            t.deltaPosition.y += at.y - t.position.y;
            t.position = at;
            t.phase = TouchPhase::Ended;
            return;
        }
    }
}

}  // namespace lumera
