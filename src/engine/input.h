#pragma once
// Touches and keys of the current frame. The platform feeds it: the mouse is one finger, the
// wheel a pinch at the pointer (two touches), a touch screen works as it is. Positions are
// logical interface pixels from the top left.

#include <string>
#include <vector>

#include "engine/math.h"

namespace lumera {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    ScreenPoint position;
    ScreenPoint deltaPosition;  // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
};

enum class Key { Enter, Escape, Backspace, Tab, Left, Right, Up, Down };

// The desktop wheel as the platform feeds it: two fingers come down this far apart either side
// of the pointer, and each notch moves the second this much further out (up) or in (down).
inline constexpr double kWheelPinchStart = 400;
inline constexpr double kWheelSpreadPerNotch = 90;

class Input {
  public:
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(index); }
    const std::vector<Touch>& touches() const { return touches_; }

    // Text typed this frame (UTF-8) and keys pressed this frame.
    const std::string& typedText() const { return typed_; }
    bool KeyPressed(Key key) const;

    // Fed by the platform between frames. The engine closes each frame with BeginFrame (calling
    // it again before feeding changes nothing). A finger that went up is reported once with
    // phase Ended and is gone the frame after.
    void BeginFrame();
    void FingerDown(int fingerId, ScreenPoint at);
    void FingerMove(int fingerId, ScreenPoint to);
    void FingerUp(int fingerId, ScreenPoint at);
    void Type(const std::string& utf8) { typed_ += utf8; }
    void Press(Key key) { keys_.push_back(key); }

  private:
    std::vector<Touch> touches_;
    std::string typed_;
    std::vector<Key> keys_;
};

}  // namespace lumera
