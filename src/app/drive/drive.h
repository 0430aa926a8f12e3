#pragma once
// The drive: plays the game through touches and keys, one command a line, on the engine's
// virtual clock. Each command answers one JSON object, {"ok":true,...} or
// {"ok":false,"error":"..."}. lumera-drive reads the commands from stdin; the play tests call
// the same interpreter in-process.
//
// The commands are listed in kCommandHelp (drive.cpp), which lumera-drive --help prints.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/drive/see_registry.h"
#include "engine/math.h"
#include "platform/touch_feeder.h"

namespace lumera {
class Engine;
}

namespace lumera::drive {

using Json = nlohmann::ordered_json;

// Every command, one a line, and what a point is.
extern const char* const kCommandHelp;

struct Word;

// A control a finger can reach.
struct Control {
    std::string name;
    std::string text;
    Rect rect;  // logical pixels
    bool enabled = true;
    // What it is set to, for a control that holds a setting: a slider's value, a toggle's 1 or
    // 0; null for the others.
    Json value;
};

// What the layers above the engine tell the drive. Empty functions mean "nothing of that kind
// yet": no texts, no controls, no camera.
struct Hooks {
    std::function<std::vector<std::string>(Engine&)> texts;  // every visible text
    std::function<std::vector<Control>(Engine&)> controls;   // reachable, front first
    // The camera as [lat, lon, z], or null.
    std::function<Json(Engine&)> camera;
    // Puts the camera at the place and height and ends a gesture; false with a reason.
    std::function<bool(Engine&, double lat, double lon, double z, std::string& error)> look;
    // Lets seconds pass while the app is away (the embedded service shares the clock).
    std::function<void(Engine&, double seconds)> away;
    // Whether pictures are still being prepared off the frame (map tiles): a look waits for
    // them, for a while, so screenshots show the finished view.
    std::function<bool(Engine&)> busy;
};

class Drive {
  public:
    static constexpr double kRequestWaitSeconds = 2;  // real time a frame waits for requests
    static constexpr int kGestureFrames = 20;         // frames a drag or pinch moves over
    static constexpr double kSettleSeconds = 5;       // real time a look waits for pictures

    explicit Drive(Engine& engine);

    // Runs one command; the answer as an object, or as one line of JSON.
    Json Run(const std::string& line);
    std::string Answer(const std::string& line);

    Hooks& hooks() { return hooks_; }
    SeeRegistry& see() { return see_; }

    // One frame: the fed input, a wait (real time) for requests on their way, the frame.
    void Frame();
    void Frames(int count);
    bool quit() const { return quit_; }

    // Draws the current frame, so what is visible is up to date.
    void Observe();
    std::vector<std::string> VisibleTexts();
    std::vector<Control> ReachableControls();

  private:
    Json Wait(double seconds);
    Json WaitUntil(const std::string& text, double seconds);
    Json TapAt(ScreenPoint at);
    Json TapControl(const std::string& name);
    Json DragFrom(ScreenPoint from, ScreenPoint to, double holdSeconds);
    Json Pinch(ScreenPoint at, double factor);
    Json Shot(const std::string& path);
    void MoveFingers(const std::vector<int>& fingers, const std::vector<ScreenPoint>& from,
                     const std::vector<ScreenPoint>& to);
    void WaitForRequests();
    // One function for each command, given the command's words, its name first.
    Json RunWait(const std::vector<Word>& words);
    Json RunUntil(const std::vector<Word>& words);
    Json RunTap(const std::vector<Word>& words);
    Json RunDrag(const std::vector<Word>& words);
    Json RunHold(const std::vector<Word>& words);
    Json RunPinch(const std::vector<Word>& words);
    Json RunType(const std::vector<Word>& words);
    Json RunKey(const std::vector<Word>& words);
    Json RunLook(const std::vector<Word>& words);
    Json RunAway(const std::vector<Word>& words);
    Json RunSee(const std::vector<Word>& words);
    Json RunShot(const std::vector<Word>& words);

    Engine& engine_;
    TouchFeeder feeder_;
    Hooks hooks_;
    SeeRegistry see_;
    bool quit_ = false;
    bool stalling_ = false;
    std::chrono::steady_clock::time_point stallStart_;
};

}  // namespace lumera::drive
