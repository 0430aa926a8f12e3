/*
 * Plays the game from text commands and answers each with JSON. Answer passes a line to Run, which
 * splits it, finds the handler by its first word and lets that check the arguments before anything
 * is played. Gestures are queued in the feeder and take effect as Frame runs, which waits for
 * pending loads, applies the input and steps the engine. Commands that read the screen call
 * Observe first, so that they see a fresh drawing. Once the engine has stopped, quit_ stays set
 * and further commands are refused.
 */
#include "app/drive/drive.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "app/drive/command_line.h"
#include "engine/engine.h"
#include "engine/sprite.h"

namespace lumera::drive {
namespace {

constexpr int kDriveFinger = 1;
constexpr int kPinchFingers[2] = {2000, 2001};
constexpr double kUntilDefaultSeconds = 30;
// A search costs a redraw, so it is not done on each frame.
constexpr int kUntilCheckFrames = 6;  // how often `until` looks, in frames

Json Fail(const std::string& error) {
    return Json{{"ok", false}, {"error", error}};
}
Json Ok() {
    return Json{{"ok", true}};
}
Json Usage(const char* form) {
    return Fail(std::string("usage: ") + form);
}

// True only for a bare word that is a finite number from its first to its last character. "12px"
// stops strtod early, 1e999 overflows to infinity, and a quoted "12" counts as text, so all three
// are refused.
bool Number(const Word& word, double& out) {
    if (word.quoted || word.text.empty()) {
        return false;
    }
    char* end = nullptr;
    out = std::strtod(word.text.c_str(), &end);
    return end == word.text.c_str() + word.text.size() && std::isfinite(out);
}

// Reads the numbers of words[first..first+count), naming the command in the error.
bool Numbers(const std::vector<Word>& words, std::size_t first, std::size_t count,
             std::vector<double>& out, std::string& error) {
    out.clear();
    for (std::size_t i = first; i < first + count; ++i) {
        double v = 0;
        // The index is tested first, so a missing word ends here and the message leaves out the
        // "got" part.
        if (i >= words.size() || !Number(words[i], v)) {
            error = words[0].text + ": expected a number" +
                    (i < words.size() ? ", got '" + words[i].text + "'" : "");
            return false;
        }
        out.push_back(v);
    }
    return true;
}

int FramesFor(double seconds) {
    return static_cast<int>(std::lround(std::max(0.0, seconds) / GameClock::kFrameSeconds));
}

Json RectJson(const Rect& r) {
    return Json::array({r.x, r.y, r.w, r.h});
}

// Texts standing on the map that were in view when last drawn.
std::vector<std::string> MapTexts(Engine& engine) {
    std::vector<std::string> out;
    if (engine.scene() == nullptr) {
        return out;
    }
    for (GameObject* root : engine.scene()->roots()) {
        for (WorldText* text : root->GetComponentsInChildren<WorldText>()) {
            if (text->isActiveAndEnabled() && text->isVisible() && !text->text.empty()) {
                out.push_back(text->text);
            }
        }
    }
    return out;
}

}  // namespace

const char* const kCommandHelp =
    "Commands, one a line on stdin, each answered by one line of JSON:\n"
    "  wait S                  runs S game seconds\n"
    "  until \"TEXT\" [S]        runs until a visible text contains TEXT (fails after S, 30)\n"
    "  tap X Y | tap \"NAME\"    taps a point, or the reachable control of that name or text\n"
    "  drag X1 Y1 X2 Y2        presses, moves and lifts\n"
    "  hold X Y S [X2 Y2]      presses for S seconds, then drags on request\n"
    "  pinch X Y FACTOR        two fingers spreading by FACTOR (below 1: closing)\n"
    "  type \"TEXT\" | key enter|escape|backspace\n"
    "  look LAT LON Z          puts the camera there\n"
    "  away S                  pauses, lets S seconds pass, resumes\n"
    "  see                     the screen, texts, controls (with what a slider or toggle is set\n"
    "                          to), hand, camera, player, messages (the warning, top alert and\n"
    "                          dialog shown, with their rectangles and the dialog's look)\n"
    "  shot FILE.png           a screenshot\n"
    "Points are logical pixels from the top left of the screen. The screen is 1280 x 640 or\n"
    "larger in one direction, as the window's shape gives (--size 1920x1080 gives 1280 x 720;\n"
    "an upright window, narrower than 9:14, is 1120 across: 720x1280 gives 1120 x 1991); see\n"
    "answers it as screen: width, height and the real pixels of one logical pixel (scale).\n";

Drive::Drive(Engine& engine) : engine_(engine) {
    // Replaceable default; the other hooks may stay empty, and the code that calls them tests for
    // that.
    hooks_.texts = MapTexts;
    see_.Set("screen", [](Engine& e) {
        const LogicalScreen screen = e.logicalScreen();
        return Json{{"width", screen.width}, {"height", screen.height}, {"scale", screen.scale}};
    });
    see_.Set("texts", [this](Engine&) {
        Json out = Json::array();
        for (const std::string& text : VisibleTexts()) {
            out.push_back(text);
        }
        return out;
    });
    see_.Set("controls", [this](Engine&) {
        Json out = Json::array();
        for (const Control& c : ReachableControls()) {
            Json control{{"name", c.name},
                         {"text", c.text},
                         {"rect", RectJson(c.rect)},
                         {"enabled", c.enabled}};
            // The key is left out for a control without a value, so its presence tells a reader
            // that there is something set.
            if (!c.value.is_null()) {
                control["value"] = c.value;
            }
            out.push_back(std::move(control));
        }
        return out;
    });
    see_.Set("hand", [](Engine&) { return Json(); });
    see_.Set("camera", [this](Engine& e) { return hooks_.camera ? hooks_.camera(e) : Json(); });
    see_.Set("player", [](Engine&) { return Json(); });
}

void Drive::WaitForRequests() {
    HttpClient& http = engine_.http();
    AssetLoader& assets = engine_.assets();
    auto busy = [&] { return http.pending() > 0 || assets.pendingCount() > 0; };
    if (!busy()) {
        stalling_ = false;
        return;
    }
    auto now = std::chrono::steady_clock::now();
    // The start is kept across frames while anything is still pending. A request that hangs
    // therefore uses up the waiting time once; later frames find the limit already past and go
    // straight on, instead of each waiting in full again.
    if (!stalling_) {
        stalling_ = true;
        stallStart_ = now;
    }
    // The game's clock stands still while a request or an asset load is on its way, for a while
    // at most: one that hangs must not hang the drive. Frames run far faster than real time, so
    // without this a picture asked for would arrive only seconds of game time later.
    auto limit = stallStart_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(kRequestWaitSeconds));
    while (busy() && std::chrono::steady_clock::now() < limit) {
        // The engine does not step during this wait, so both are polled here to let finished work
        // be taken in.
        http.Poll();
        assets.Poll();
        if (busy()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Only an idle moment ends the stall, and the next request then gets the full waiting time.
    if (!busy()) {
        stalling_ = false;
    }
}

void Drive::Frame() {
    if (quit_) {
        return;
    }
    WaitForRequests();
    // Input goes in before the step, so that this frame already handles it.
    feeder_.ApplyFrame(engine_.input());
    if (!engine_.Step()) {
        quit_ = true;
    }
}

void Drive::Frames(int count) {
    for (int i = 0; i < count && !quit_; ++i) {
        Frame();
    }
}

// Redraws without stepping the game, so looking costs no game time. While the busy hook reports
// work, it draws again every few milliseconds, for kSettleSeconds of real time at most, and then
// carries on with what is there.
void Drive::Observe() {
    engine_.RequestRedraw();
    engine_.Draw();
    auto limit = std::chrono::steady_clock::now() +
                 std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                     std::chrono::duration<double>(kSettleSeconds));
    while (hooks_.busy && hooks_.busy(engine_) && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        engine_.RequestRedraw();
        engine_.Draw();
    }
}

std::vector<std::string> Drive::VisibleTexts() {
    return hooks_.texts ? hooks_.texts(engine_) : std::vector<std::string>{};
}

std::vector<Control> Drive::ReachableControls() {
    return hooks_.controls ? hooks_.controls(engine_) : std::vector<Control>{};
}

Json Drive::Wait(double seconds) {
    Frames(FramesFor(seconds));
    return Json{{"ok", true}, {"time", engine_.clock().time()}};
}

// Looks before the first frame, then every kUntilCheckFrames frames, and once more at the limit.
// With a limit of 10 frames it looks at 0, 6 and 10; with 0 it looks once and runs nothing. The
// match is a case-sensitive part of a text, and the answer holds the whole text found.
Json Drive::WaitUntil(const std::string& text, double seconds) {
    int limit = FramesFor(seconds);
    for (int frame = 0;; ++frame) {
        if (frame % kUntilCheckFrames == 0 || frame == limit) {
            Observe();
            for (const std::string& visible : VisibleTexts()) {
                if (visible.find(text) != std::string::npos) {
                    return Json{{"ok", true}, {"text", visible}, {"time", engine_.clock().time()}};
                }
            }
        }
        if (frame >= limit || quit_) {
            break;
        }
        Frame();
    }
    return Fail("no visible text contains \"" + text + "\" after " + Json(seconds).dump() + " s");
}

// The press and the lift get a frame each, so the game sees the finger down before it goes up.
Json Drive::TapAt(ScreenPoint at) {
    feeder_.Down(kDriveFinger, at);
    Frame();
    feeder_.Up(kDriveFinger, at);
    Frame();
    Frame();  // the click is handled in the frame after the lift
    return Ok();
}

Json Drive::TapControl(const std::string& name) {
    Observe();
    auto controls = ReachableControls();
    // Names win over texts: a control that merely reads the same is taken only when none has that
    // name. Among equals the first in the list is used.
    auto found = std::find_if(controls.begin(), controls.end(),
                              [&](const Control& c) { return c.name == name; });
    if (found == controls.end()) {
        found = std::find_if(controls.begin(), controls.end(),
                             [&](const Control& c) { return c.text == name; });
    }
    if (found == controls.end()) {
        return Fail("no reachable control is named or reads \"" + name + "\"");
    }
    // The answer describes the control as it was before the tap, which may itself move or remove
    // it. A disabled control is tapped too, and "enabled" tells the caller so.
    Control control = *found;
    TapAt({control.rect.x + control.rect.w / 2, control.rect.y + control.rect.h / 2});
    return Json{{"ok", true},
                {"control", Json{{"name", control.name},
                                 {"text", control.text},
                                 {"rect", RectJson(control.rect)},
                                 {"enabled", control.enabled}}}};
}

// Moves the fingers in straight lines over kGestureFrames frames. The three lists run in parallel,
// so from and to need an entry for each finger. Steps start at 1 because the caller has already
// played the press at the starting points, and the last has t = 1, the end point. All fingers are
// moved before the frame runs, so they advance together.
void Drive::MoveFingers(const std::vector<int>& fingers, const std::vector<ScreenPoint>& from,
                        const std::vector<ScreenPoint>& to) {
    for (int step = 1; step <= kGestureFrames; ++step) {
        double t = static_cast<double>(step) / kGestureFrames;
        for (std::size_t i = 0; i < fingers.size(); ++i) {
            feeder_.Move(fingers[i], {from[i].x + (to[i].x - from[i].x) * t,
                                      from[i].y + (to[i].y - from[i].y) * t});
        }
        Frame();
    }
}

Json Drive::DragFrom(ScreenPoint from, ScreenPoint to, double holdSeconds) {
    feeder_.Down(kDriveFinger, from);
    Frame();
    Frames(FramesFor(holdSeconds));
    // With equal points this is a long press: the finger stays put until the lift.
    if (!(from == to)) {
        MoveFingers({kDriveFinger}, {from}, {to});
    }
    Frame();  // still for a frame, so the lift carries no movement
    feeder_.Up(kDriveFinger, to);
    Frame();
    Frame();
    return Ok();
}

Json Drive::Pinch(ScreenPoint at, double factor) {
    // Closing starts wide to leave room to shrink. Factor 2 goes from 100 to 200 pixels apart, and
    // 0.5 from 400 to 200. The clamp limits extreme factors: 20 would end at 2000 but stops at
    // 1200, which is a spread of 12 times.
    double start = factor >= 1 ? 100 : 400;
    double end = std::clamp(start * factor, 8.0, 1200.0);
    auto pair = [&](double spread) {
        // Both fingers lie level and equally far from the given point, so the middle of the pinch
        // does not move.
        return std::vector<ScreenPoint>{{at.x - spread / 2, at.y}, {at.x + spread / 2, at.y}};
    };
    std::vector<int> fingers(std::begin(kPinchFingers), std::end(kPinchFingers));
    auto first = pair(start), last = pair(end);
    for (std::size_t i = 0; i < fingers.size(); ++i) {
        feeder_.Down(fingers[i], first[i]);
    }
    Frame();
    MoveFingers(fingers, first, last);
    // As in a drag, a still frame comes before the lift.
    Frame();
    for (std::size_t i = 0; i < fingers.size(); ++i) {
        feeder_.Up(fingers[i], last[i]);
    }
    Frame();
    Frame();
    return Ok();
}

Json Drive::Shot(const std::string& path) {
    Observe();
    if (!engine_.render().SavePng(path)) {
        return Fail("cannot write the screenshot " + path);
    }
    return Json{{"ok", true}, {"file", path}};
}

Json Drive::Run(const std::string& line) {
    using Handler = Json (Drive::*)(const std::vector<Word>& words);
    static const std::pair<const char*, Handler> kCommands[] = {
        {"wait", &Drive::RunWait}, {"until", &Drive::RunUntil}, {"tap", &Drive::RunTap},
        {"drag", &Drive::RunDrag}, {"hold", &Drive::RunHold},   {"pinch", &Drive::RunPinch},
        {"type", &Drive::RunType}, {"key", &Drive::RunKey},     {"look", &Drive::RunLook},
        {"away", &Drive::RunAway}, {"see", &Drive::RunSee},     {"shot", &Drive::RunShot},
    };
    std::vector<Word> words;
    std::string error;
    // These checks come in order: the handlers rely on words[0] being there and on a game that
    // still runs. An empty line is reported as such even after the game has quit.
    if (!SplitCommand(line, words, error)) {
        return Fail(error);
    }
    if (words.empty()) {
        return Fail("empty command");
    }
    if (quit_) {
        return Fail("the game has quit");
    }
    const std::string& command = words[0].text;
    std::string names;
    for (const auto& [name, handler] : kCommands) {
        if (command == name) {
            return (this->*handler)(words);
        }
        // Collects the names passed over, so that an unknown command is answered with the full
        // list.
        names += (names.empty() ? "" : ", ") + std::string(name);
    }
    return Fail("unknown command '" + command + "' (" + names + ")");
}

Json Drive::RunWait(const std::vector<Word>& words) {
    const std::size_t args = words.size() - 1;
    std::vector<double> n;
    std::string error;
    // The count is tested first, so a wrong one gives the usage and Numbers is not run. "wait"
    // alone shows the form, while "wait x" says that a number was expected. The other handlers
    // with numbers follow this pattern.
    if (args != 1 || !Numbers(words, 1, 1, n, error)) {
        return args != 1 ? Usage("wait S") : Fail(error);
    }
    if (n[0] < 0) {
        return Fail("wait: the seconds must not be negative");
    }
    return Wait(n[0]);
}

Json Drive::RunUntil(const std::vector<Word>& words) {
    const std::size_t args = words.size() - 1;
    std::vector<double> n;
    std::string error;
    if (args < 1 || args > 2) {
        return Usage("until \"TEXT\" [S]");
    }
    double seconds = kUntilDefaultSeconds;
    if (args == 2) {
        if (!Numbers(words, 2, 1, n, error)) {
            return Fail(error);
        }
        // A negative time becomes 0, which still looks once. An empty TEXT is found in any visible
        // text.
        seconds = std::max(0.0, n[0]);
    }
    return WaitUntil(words[1].text, seconds);
}

Json Drive::RunTap(const std::vector<Word>& words) {
    const std::size_t args = words.size() - 1;
    std::vector<double> n;
    std::string error;
    // A single argument is a name even when it looks like a number: "tap 5" searches for a control
    // called or reading 5.
    if (args == 1) {
        return TapControl(words[1].text);
    }
    if (args != 2 || !Numbers(words, 1, 2, n, error)) {
        return args != 2 ? Usage("tap X Y | tap \"NAME\"") : Fail(error);
    }
    return TapAt({n[0], n[1]});
}

Json Drive::RunDrag(const std::vector<Word>& words) {
    const std::size_t args = words.size() - 1;
    std::vector<double> n;
    std::string error;
    if (args != 4 || !Numbers(words, 1, 4, n, error)) {
        return args != 4 ? Usage("drag X1 Y1 X2 Y2") : Fail(error);
    }
    return DragFrom({n[0], n[1]}, {n[2], n[3]}, 0);
}

Json Drive::RunHold(const std::vector<Word>& words) {
    const std::size_t args = words.size() - 1;
    std::vector<double> n;
    std::string error;
    if ((args != 3 && args != 5) || !Numbers(words, 1, args, n, error)) {
        return (args != 3 && args != 5) ? Usage("hold X Y S [X2 Y2]") : Fail(error);
    }
    ScreenPoint from{n[0], n[1]};
    // Without a second point the finger lifts where it pressed. With one, n[2] is still the time,
    // so the target is in n[3] and n[4].
    ScreenPoint to = args == 5 ? ScreenPoint{n[3], n[4]} : from;
    return DragFrom(from, to, std::max(0.0, n[2]));
}

Json Drive::RunPinch(const std::vector<Word>& words) {
    const std::size_t args = words.size() - 1;
    std::vector<double> n;
    std::string error;
    if (args != 3 || !Numbers(words, 1, 3, n, error)) {
        return args != 3 ? Usage("pinch X Y FACTOR") : Fail(error);
    }
    // Zero or less has no meaning as a ratio of two distances.
    if (n[2] <= 0) {
        return Fail("pinch: the factor must be above 0");
    }
    return Pinch({n[0], n[1]}, n[2]);
}

Json Drive::RunType(const std::vector<Word>& words) {
    const std::size_t args = words.size() - 1;
    if (args != 1) {
        return Usage("type \"TEXT\"");
    }
    feeder_.Type(words[1].text);
    // Two frames run before the answer, so the next command finds the game past the input.
    Frame();
    Frame();
    return Ok();
}

Json Drive::RunKey(const std::vector<Word>& words) {
    const std::size_t args = words.size() - 1;
    static const std::pair<const char*, Key> keys[] = {
        {"enter", Key::Enter}, {"escape", Key::Escape}, {"backspace", Key::Backspace}};
    if (args != 1) {
        return Usage("key enter|escape|backspace");
    }
    for (const auto& [name, key] : keys) {
        if (words[1].text == name) {
            feeder_.Press(key);
            Frame();
            Frame();
            return Ok();
        }
    }
    return Fail("key: unknown key '" + words[1].text + "' (enter, escape or backspace)");
}

Json Drive::RunLook(const std::vector<Word>& words) {
    const std::size_t args = words.size() - 1;
    std::vector<double> n;
    std::string error;
    if (args != 3 || !Numbers(words, 1, 3, n, error)) {
        return args != 3 ? Usage("look LAT LON Z") : Fail(error);
    }
    // The limits themselves are allowed, so 90 and -180 pass. Z is not checked here but goes to
    // the hook as given.
    if (std::abs(n[0]) > 90 || std::abs(n[1]) > 180) {
        return Fail("look: latitude must lie within ±90 and longitude within ±180");
    }
    if (!hooks_.look) {
        return Fail("look: there is no map camera to move");
    }
    // The hook gives its reason through error, which is empty until then because the numbers were
    // read without fault.
    if (!hooks_.look(engine_, n[0], n[1], n[2], error)) {
        return Fail("look: " + error);
    }
    Frame();
    return Ok();
}

Json Drive::RunAway(const std::vector<Word>& words) {
    const std::size_t args = words.size() - 1;
    std::vector<double> n;
    std::string error;
    if (args != 1 || !Numbers(words, 1, 1, n, error)) {
        return args != 1 ? Usage("away S") : Fail(error);
    }
    if (n[0] < 0) {
        return Fail("away: the seconds must not be negative");
    }
    engine_.Pause(true);
    // One frame runs while paused and one after resuming, so the game passes through both states.
    // The time away is added between them, by the hook if there is one and otherwise by skipping
    // the clock.
    Frame();
    if (hooks_.away) {
        hooks_.away(engine_, n[0]);
    } else {
        engine_.clock().Skip(n[0]);
    }
    engine_.Pause(false);
    Frame();
    return Json{{"ok", true}, {"time", engine_.clock().time()}};
}

Json Drive::RunSee(const std::vector<Word>& words) {
    const std::size_t args = words.size() - 1;
    if (args != 0) {
        return Usage("see");
    }
    Observe();
    // Starts with "ok", and the registered sections are then added to the same object.
    Json out = Ok();
    see_.Fill(engine_, out);
    return out;
}

Json Drive::RunShot(const std::vector<Word>& words) {
    const std::size_t args = words.size() - 1;
    if (args != 1) {
        return Usage("shot FILE.png");
    }
    return Shot(words[1].text);
}

std::string Drive::Answer(const std::string& line) {
    // An indent of -1 keeps the JSON on one line, and line breaks inside texts are escaped, so one
    // command gets one line. Bytes that are not valid UTF-8 are replaced, where the default
    // handler would throw.
    return Run(line).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace lumera::drive
