#pragma once
// What the runs that play the real game by touches share: the game in-process as lumera-drive
// runs it, on its own local service (PlayGame), the player's hands on it through the drive's
// commands, the service's own replies read over loopback, and a table of rows played in order.
// Each run keeps only its rows and their checks.

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "play/play_game.h"
#include "play/tutorial_walk.h"
#include "service/game_request.h"

namespace lumera::play {

// ---- What the drive is told and what it shows ----

// A screen point as the drive's commands take it.
inline std::string At(double x, double y) {
    return std::to_string(x) + " " + std::to_string(y);
}

inline std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The reachable controls of one name, in the order the drive lists them.
inline std::vector<Json> ControlsNamed(const Json& see, const std::string& name) {
    std::vector<Json> out;
    if (see.contains("controls")) {
        for (const Json& c : see["controls"]) {
            if (c["name"] == name) {
                out.push_back(c);
            }
        }
    }
    return out;
}

// The first reachable control of a name, if any.
inline std::optional<Json> ControlNamed(const Json& see, const std::string& name) {
    auto all = ControlsNamed(see, name);
    return all.empty() ? std::nullopt : std::optional<Json>(all.front());
}

// Taps around the middle of the screen, closing each other panel a tap opens, until a panel
// offers `control`; the last `see`. The camera is where the caller put it: over a city, a tap
// near its middle finds the town hall.
inline Json TapAroundMiddle(const std::function<Json(const std::string&)>& run,
                            const std::string& control) {
    Json see;
    for (int dy = -60; dy <= 60 && !HasControl(see, control); dy += 15) {
        for (int dx = -60; dx <= 60 && !HasControl(see, control); dx += 15) {
            run("tap " + At(640 + dx, 320 + dy));
            run("wait 0.5");
            see = run("see");
            if (!HasControl(see, control) && HasControl(see, "CloseButton")) {
                run("tap \"CloseButton\"");
                run("wait 0.5");
            }
        }
    }
    return see;
}

// A row of a run: what the player does, the part of the game it belongs to, in the game's own
// words, and what is checked.
template <class Run>
struct TouchRow {
    const char* action;
    const char* area;
    const char* check;
    std::function<void(Run&)> run;
};

class TouchRun : public ::testing::Test {
  public:
    void TearDown() override {
        game.reset();
        if (!HasFailure()) {
            std::filesystem::remove_all(dir);
        } else {
            std::printf("the run's folders, logs and screenshots are kept in %s\n", dir.c_str());
        }
    }

    // ---- The player's hands ----

    // One command of the drive; a refused one fails the test.
    Json Do(const std::string& line) {
        Json answer = game->drive().Run(line);
        EXPECT_TRUE(answer.is_object() && answer.value("ok", false)) << line << ": " << answer;
        return answer.is_object() ? answer : Json::object();
    }
    Json See() { return Do("see"); }
    void Wait(double s) { Do("wait " + std::to_string(s)); }
    void Tap(const std::string& name) { Do("tap " + Quoted(name)); }
    void Shot(const std::string& name) { Do("shot " + (shots / (name + ".png")).string()); }
    // Taps a control and waits for the game to answer.
    void Press(const std::string& name, double settle = 0.5) {
        Tap(name);
        Wait(settle);
    }
    // Taps a control found by its name in what is shown; fails when none is there.
    void TapControl(const std::string& name, double settle = 0.6) {
        Json see = See();
        ASSERT_TRUE(HasControl(see, name)) << "no " << name << " to tap: " << see.dump();
        Tap(name);
        Wait(settle);
    }
    // Runs until a visible text holds `text`; the `see` then.
    Json Until(const std::string& text, double seconds) {
        Json answer = game->drive().Run("until " + Quoted(text) + " " + std::to_string(seconds));
        EXPECT_TRUE(answer.value("ok", false)) << "no \"" << text << "\": " << See().dump();
        return See();
    }

    // ---- The service's own replies, over loopback ----

    // The body of the service's reply to one of the game's own operations, with the fields every
    // request carries.
    std::string Post(const std::string& root, const std::string& path,
                     std::map<std::string, std::string> fields) {
        fields.emplace("version", "0.6");
        fields.emplace("ProductionServer", "Pro");
        httplib::Client client(game->serverUrl());
        httplib::Params params(fields.begin(), fields.end());
        auto reply = client.Post("/tarvo/" + root + ".asmx/" + path, params);
        EXPECT_TRUE(reply && reply->status == 200) << path;
        return reply ? reply->body : "";
    }
    // The rows of a list reply; none when it holds none, which fails the test where rows are due.
    nlohmann::json Rows(const std::string& path, std::map<std::string, std::string> fields) {
        const std::string body = Post("ws", path, std::move(fields));
        if (rowsDue) {
            const auto parsed = nlohmann::json::parse(body, nullptr, false);
            EXPECT_TRUE(parsed.is_object() && parsed.contains("UserInfo")) << path << ": " << body;
        }
        return lumera::testing::ReplyRows(body);
    }
    // The player's row as the service holds it.
    nlohmann::json Me() {
        auto rows = Rows("GetUserInfo", {{"UserID", userId},
                                         {"CurrentCountry", ""},
                                         {"deviceUniqueIdentifier", userId},
                                         {"TokenPush", ""}});
        return rows.empty() ? nlohmann::json::object() : rows[0];
    }

    // ---- The rows ----

    // Plays the rows in order, each under a trace of its own, with a line for each and its
    // outcome. Stops after a row when `stop` says nothing more can be played; fails naming the
    // rows that failed.
    template <class Run>
    void PlayRows(const std::vector<TouchRow<Run>>& rows, const std::function<bool()>& stop) {
        std::vector<std::string> failed;
        const ::testing::TestResult* result =
            ::testing::UnitTest::GetInstance()->current_test_info()->result();
        for (const TouchRow<Run>& row : rows) {
            std::printf("[%s] %s: %s\n", row.area, row.action, row.check);
            std::fflush(stdout);
            const int before = result->total_part_count();
            {
                SCOPED_TRACE(std::string(row.area) + ": " + row.action + " (" + row.check + ")");
                row.run(static_cast<Run&>(*this));
            }
            bool rowFailed = false;
            for (int i = before; i < result->total_part_count(); ++i) {
                rowFailed = rowFailed || result->GetTestPartResult(i).failed();
            }
            std::printf("%s\n", rowFailed ? "FAIL" : "ok");
            if (rowFailed) {
                failed.push_back(row.action);
            }
            if (stop()) {
                break;
            }
        }
        EXPECT_TRUE(failed.empty()) << ::testing::PrintToString(failed);
    }

    // The run's folder, kept when it fails, and where its screenshots go.
    std::filesystem::path dir, shots;
    std::unique_ptr<PlayGame> game;
    std::string userId;
    // Whether every list reply the run reads must hold rows, even none.
    bool rowsDue = false;
};

}  // namespace lumera::play
