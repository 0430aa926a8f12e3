#pragma once
// Turns pointer, touch and key events into the engine's per-frame Input. Events gather between
// frames and are handed over just before a frame runs. The mouse is one finger; a wheel turn is
// a pinch at the pointer, two touches that move apart (zoom in) or together over a few frames.

#include <string>
#include <vector>

#include "engine/input.h"

namespace lumera {

// A point of the window (in SDL's window coordinates) on the logical screen, which lies in the
// viewport of the drawing output (real pixels) at the given scale. HiDPI windows have more
// output pixels than window points.
ScreenPoint WindowToLogical(double x, double y, int windowW, int windowH, int outputW, int outputH,
                            const Rect& viewport, double scale);

class TouchFeeder {
  public:
    static constexpr int kMouseFinger = 0;
    static constexpr int kWheelFingers[2] = {1000, 1001};
    static constexpr int kPinchFrames = 4;
    // Each notch spreads or closes the wheel's fingers by the same step: a pinch zooms by how
    // far the fingers move, so equal steps make equal notches, each about a quarter of the
    // camera's height at the usual width.
    static constexpr double kPinchStart = kWheelPinchStart;
    static constexpr double kSpreadPerNotch = kWheelSpreadPerNotch;

    void Down(int finger, ScreenPoint at);
    void Move(int finger, ScreenPoint to);
    void Up(int finger, ScreenPoint at);
    // Notches up (positive) zoom in.
    void Wheel(ScreenPoint at, double notches);
    void Type(const std::string& utf8);
    void Press(Key key);

    // Starts the frame's input and feeds it what happened since the last frame. A finger that
    // went down and up within one frame is lifted the frame after, so no tap is lost.
    void ApplyFrame(Input& input);
    // Whether fingers are down or a wheel pinch is under way.
    bool busy() const;

  private:
    enum class Kind { Down, Move, Up, Type, Key };
    struct Event {
        Kind kind;
        int finger = 0;
        ScreenPoint at;
        std::string text;
        Key key = Key::Enter;
    };
    struct Pinch {
        bool active = false;
        bool fresh = false;  // its fingers went down this frame
        ScreenPoint center;
        double spread = kPinchStart, target = kPinchStart;
        int framesLeft = 0;
    };
    void PinchFrame(Input& input);
    bool IsDown(int finger) const;

    std::vector<Event> events_;
    std::vector<int> down_;  // fingers the engine sees as down
    Pinch pinch_;
};

}  // namespace lumera
