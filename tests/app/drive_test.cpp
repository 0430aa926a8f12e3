// The drive's interpreter, in-process, on the offscreen renderer.

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <thread>

#include "app/drive/command_line.h"
#include "app/drive/drive.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/sprite.h"
#include "platform/image_decoder.h"

#include "offscreen_engine.h"

namespace lumera {
namespace {

namespace fs = std::filesystem;

// Remembers every touch the game saw.
class TouchLog : public Component {
  public:
    // Pairs a touch with the frame it was seen in, so that a test can count how many frames a
    // gesture took.
    struct Seen {
        std::int64_t frame;
        Touch touch;
    };
    std::vector<Seen> seen;
    std::string typed;
    int enters = 0;
    void Update() override {
        // The input is polled once per update, so a finger that stays down over several frames
        // leaves one entry for each of them. Entries stay in the order of the frames: `front()` is
        // the start of a gesture and `back()` its end.
        for (const Touch& t : engine().input().touches()) {
            seen.push_back({engine().clock().frameCount(), t});
        }
        typed += engine().input().typedText();
        enters += engine().input().KeyPressed(Key::Enter) ? 1 : 0;
    }
};

// Owns an engine with one small scene, a camera, a visible label and a `TouchLog`, and a drive
// working on that same engine. `drive` is declared after `engine` and so is destroyed before it,
// which matters because the drive is built on a reference to the engine.
class DriveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        engine = MakeOffscreenEngine(error);
        ASSERT_TRUE(engine) << error;
        // The scene is built by this callback and not here, so `log` is set only once scene 0 has
        // loaded. The scene's object owns the log; the fixture just points at it.
        engine->RegisterScene(0, [this](Scene& scene) {
            GameObject* cam = scene.CreateObject("Main Camera");
            cam->transform().localPosition = {0, 0, -10};
            scene.engine().SetMainCamera(cam->AddComponent<Camera>());
            GameObject* label = scene.CreateObject("Label");
            WorldText* text = label->AddComponent<WorldText>();
            text->text = "Welcome, commander";
            text->style.size = 24;
            log = scene.CreateObject("Log")->AddComponent<TouchLog>();
        });
        engine->LoadScene(0);
        drive = std::make_unique<drive::Drive>(*engine);
        // The process id keeps test processes that run at the same time out of each other's
        // folders, which `TearDown` removes whole.
        dir = fs::temp_directory_path() / ("lumera-drive-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Gives back the answer as JSON whether the command worked or not, so callers check "ok"
    // themselves. A failed command still has to carry "ok", as false.
    drive::Json Run(const std::string& line) {
        auto answer = drive->Run(line);
        // Every answer is one line of JSON with "ok".
        std::string text = drive->Answer("see");
        EXPECT_EQ(text.find('\n'), std::string::npos);
        EXPECT_TRUE(answer.contains("ok")) << answer.dump();
        return answer;
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<drive::Drive> drive;
    TouchLog* log = nullptr;
    fs::path dir;
};

TEST_F(DriveTest, WaitRunsGameTime) {
    double before = engine->clock().time();
    auto answer = Run("wait 1.5");
    EXPECT_TRUE(answer["ok"]);
    // The tolerance is far below one frame: the wait has to add up to the asked game time, however
    // fast the machine runs the frames.
    EXPECT_NEAR(engine->clock().time() - before, 1.5, 1e-9);
    EXPECT_NEAR(answer["time"].get<double>(), engine->clock().time(), 1e-9);
}

TEST_F(DriveTest, AwayPausesWhileTimePasses) {
    struct PauseLog : Component {
        std::vector<bool> seen;
        void OnApplicationPause(bool paused) override { seen.push_back(paused); }
    };
    auto* pauses = engine->scene()->CreateObject("Pauses")->AddComponent<PauseLog>();
    double wall = engine->clock().wallTime();
    double game = engine->clock().time();
    auto answer = Run("away 3600");
    ASSERT_TRUE(answer["ok"]);
    // Exactly one pause and then one resume. The list keeps order and repeats, so a second pause
    // or a missing resume would fail here.
    EXPECT_EQ(pauses->seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(engine->paused());
    // An hour passed on the wall clock, but hardly any game time.
    EXPECT_GE(engine->clock().wallTime() - wall, 3600);
    EXPECT_LT(engine->clock().time() - game, 0.1);
}

TEST_F(DriveTest, SeeAnswersEveryFieldInOrder) {
    auto answer = Run("see");
    ASSERT_TRUE(answer["ok"]);
    // The names are compared in the order the answer lists them, so the JSON type has to keep the
    // order of insertion. One sorted by key would put "camera" first.
    std::vector<std::string> keys;
    for (auto& [key, value] : answer.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"ok", "screen", "texts", "controls", "hand", "camera",
                                              "player"}));
    // The logical screen the points are given on, here the 1280 x 640 window's own.
    EXPECT_EQ(answer["screen"],
              (drive::Json{{"width", 1280.0}, {"height", 640.0}, {"scale", 1.0}}));
    EXPECT_EQ(answer["texts"], drive::Json::array({"Welcome, commander"}));
    EXPECT_TRUE(answer["controls"].is_array());
    EXPECT_TRUE(answer["hand"].is_null());

    // `Set` takes both a field that is already in the answer ("player") and a new one ("battle").
    // The value comes from a callback, and the next `see` shows it.
    drive->see().Set("player", [](Engine&) { return drive::Json{{"Cash", 3000}}; });
    drive->see().Set("battle", [](Engine&) { return drive::Json(false); });
    answer = Run("see");
    EXPECT_EQ(answer["player"]["Cash"], 3000);
    EXPECT_EQ(answer["battle"], false);
}

TEST_F(DriveTest, UntilWaitsForAVisibleText) {
    // Part of a text is enough to match, and the answer gives back the whole text it was found in.
    auto found = Run("until \"commander\" 1");
    EXPECT_TRUE(found["ok"]);
    EXPECT_EQ(found["text"], "Welcome, commander");
    double before = engine->clock().time();
    auto missing = Run("until \"Victory\" 0.5");
    EXPECT_FALSE(missing["ok"]);
    EXPECT_NE(missing["error"].get<std::string>().find("Victory"), std::string::npos);
    // A text that never shows uses up the whole limit in game time. The limit is noticed at a
    // frame, so the wait may be off by one frame of 1/60 s.
    EXPECT_NEAR(engine->clock().time() - before, 0.5, 1.0 / 60 + 1e-9);
}

TEST_F(DriveTest, ShotWritesAPng) {
    std::string path = (dir / "shot.png").string();
    auto answer = Run("shot " + path);
    ASSERT_TRUE(answer["ok"]) << answer.dump();
    RenderDevice::Image image;
    // Automatic drawing is off in this engine, so the command itself has to get a picture drawn.
    // Decoding the file shows that it is a readable image of the window's size, not just that
    // something was written.
    ASSERT_TRUE(DecodeImageFile(path, 0, 0, image));
    EXPECT_EQ(image.w, 1280);
    EXPECT_EQ(image.h, 640);
    EXPECT_FALSE(Run("shot " + (dir / "no" / "such" / "x.png").string())["ok"]);
}

TEST_F(DriveTest, GesturesArriveAsTouches) {
    ASSERT_TRUE(Run("tap 100 200")["ok"]);
    ASSERT_FALSE(log->seen.empty());
    EXPECT_EQ(log->seen.front().touch.phase, TouchPhase::Began);
    EXPECT_EQ(log->seen.front().touch.position, (ScreenPoint{100, 200}));
    EXPECT_EQ(log->seen.back().touch.phase, TouchPhase::Ended);
    // Began and Ended, with at most one entry between them: a tap must stay too short to pass for
    // a hold.
    EXPECT_LE(log->seen.size(), 3u);

    // Cleared before the next gesture, or `front()` would still be the first touch of the tap.
    log->seen.clear();
    ASSERT_TRUE(Run("drag 100 100 300 150")["ok"]);
    EXPECT_EQ(log->seen.front().touch.position, (ScreenPoint{100, 100}));
    EXPECT_EQ(log->seen.back().touch.phase, TouchPhase::Ended);
    EXPECT_EQ(log->seen.back().touch.position, (ScreenPoint{300, 150}));

    log->seen.clear();
    ASSERT_TRUE(Run("pinch 640 320 2")["ok"]);
    // Start and end position by finger: `try_emplace` keeps the first position seen for an id,
    // while the plain assignment goes on overwriting until the last one is left.
    std::map<int, ScreenPoint> first, last;
    for (const auto& s : log->seen) {
        first.try_emplace(s.touch.fingerId, s.touch.position);
        last[s.touch.fingerId] = s.touch.position;
    }
    // With exactly two fingers, `begin()` and `rbegin()` are the two different ones. With a single
    // finger both would name the same entry and the spread would be zero.
    ASSERT_EQ(first.size(), 2u);
    double startSpread = std::abs(first.begin()->second.x - first.rbegin()->second.x);
    double endSpread = std::abs(last.begin()->second.x - last.rbegin()->second.x);
    // The last argument of `pinch` is the ratio of the spreads: with 2, fingers that start 100
    // apart end 200 apart. Only the horizontal distance is measured.
    EXPECT_NEAR(endSpread / startSpread, 2, 1e-9);

    log->seen.clear();
    ASSERT_TRUE(Run("hold 50 60 1")["ok"]);
    std::int64_t down = log->seen.front().frame, up = log->seen.back().frame;
    // One second is at least 60 frames of 1/60 s: a finger first seen in frame 10 may be last seen
    // in frame 70 at the earliest.
    EXPECT_GE(up - down, 60);

    // After the C++ escapes the drive reads `type "Zoë \"Z\""`, so its own escapes are tested too,
    // along with a letter of more than one byte.
    ASSERT_TRUE(Run("type \"Zoë \\\"Z\\\"\"")["ok"]);
    EXPECT_EQ(log->typed, "Zoë \"Z\"");
    ASSERT_TRUE(Run("key enter")["ok"]);
    EXPECT_EQ(log->enters, 1);
}

TEST_F(DriveTest, MistakesAreAnsweredNotFatal) {
    // Unknown commands, missing, surplus and malformed arguments, values out of range and an
    // unclosed quote. The last line is well formed but names a control this scene does not have.
    for (const char* line : {"fly 1 2", "wait", "wait soon", "wait -1", "tap 1", "tap 1 2 3",
                             "drag 1 2 3", "pinch 1 2 0", "key space", "until", "see me",
                             "type \"open", "look 0 0 -10", "tap \"ShopButton\""}) {
        auto answer = Run(line);
        EXPECT_FALSE(answer["ok"]) << line;
        EXPECT_FALSE(answer["error"].get<std::string>().empty()) << line;
    }
    EXPECT_TRUE(Run("wait 0")["ok"]);  // and the drive goes on
}

TEST_F(DriveTest, TheClockStandsStillWhileARequestIsOnItsWay) {
    httplib::Server server;
    server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.set_content("late", "text/plain");
    });
    server.set_keep_alive_max_count(1);  // no idle connection to wait for at the end
    // Binding comes before the thread starts, so the port picked by the system is already known
    // here.
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    // Waits until the server says it runs, so that neither the request nor the `stop` at the end
    // can get ahead of it.
    while (!server.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    auto request = engine->http().Get("http://127.0.0.1:" + std::to_string(port) + "/slow");
    std::int64_t start = engine->clock().frameCount();
    // The limit of 600 frames ends the loop with a failed check if the answer never comes. At 1/60
    // s a frame, the server's 300 ms would be some 18 frames if the clock ran on.
    while (!request->done && engine->clock().frameCount() - start < 600) {
        drive->Frame();
    }
    EXPECT_TRUE(request->succeeded());
    // 300 real milliseconds, yet the game saw the answer within a frame or two.
    EXPECT_LE(engine->clock().frameCount() - start, 2);
    // `listen_after_bind` returns only after the stop, so joining first would wait forever. The
    // join is needed as well: destroying a thread that is still joinable ends the process.
    server.stop();
    thread.join();
}

TEST(DriveCommandLine, WordsAndQuotes) {
    std::vector<drive::Word> words;
    std::string error;
    ASSERT_TRUE(drive::SplitCommand("  tap  \"Shop Button\" 3\t", words, error));
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[1].text, "Shop Button");
    // The flag tells a quoted word from a bare one with the same letters, which the text alone no
    // longer shows.
    EXPECT_TRUE(words[1].quoted);
    EXPECT_EQ(words[2].text, "3");
    // The vector still holds the three words from before; finding three again shows that a split
    // replaces them and does not append. The empty quotes count as a word of their own.
    ASSERT_TRUE(drive::SplitCommand(R"(type "a\\b\"c" "")", words, error));
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[1].text, "a\\b\"c");
    EXPECT_EQ(words[2].text, "");
    EXPECT_FALSE(drive::SplitCommand("type \"never closed", words, error));
}

}  // namespace
}  // namespace lumera
