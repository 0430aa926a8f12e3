// Two players on one service, each a lumera-drive process with a data folder of its own, as two
// people on one machine would play: both follow the tutorial, the defender keeps playing while
// the attacker takes the defender's city in a battle; the defender sees the alert, loses the
// city, gets the refund and the attack-log entry. The service's records are read for both.
//
// The service runs in this process, so that its records can be read and a new city comes with
// no shield (a real shield lasts an hour). An army is hours of production: the service hands
// the attacker's soldiers out before the attacker's game starts again, as it would after them.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "play/drive_process.h"
#include "play/touch_run.h"
#include "play/tutorial_walk.h"
#include "service/game_request.h"
#include "service/service.h"

namespace lumera::play {
namespace {

namespace fs = std::filesystem;

class TwoPlayers : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = lumera::testing::FreshRunFolder("two-players");
        world = lumera::testing::StartLocalWorld(dir, 0);
    }
    void TearDown() override {
        players.clear();
        world->Stop();
        if (!HasFailure()) {
            fs::remove_all(dir);
        } else {
            std::printf("the players' logs and the world are kept in %s\n", dir.c_str());
        }
    }

    DriveProcess& Start(const std::string& who) {
        auto game = std::make_unique<DriveProcess>(LUMERA_DRIVE_BIN, world->Url(), dir / who,
                                                   ++seeds, dir / (who + ".log"));
        DriveProcess& ref = *game;
        players[who] = std::move(game);
        return ref;
    }

    Json Do(DriveProcess& game, const std::string& line) {
        Json answer = game.Run(line);
        EXPECT_TRUE(answer.is_object() && answer.value("ok", false)) << line << ": " << answer;
        return answer.is_object() ? answer : Json::object();
    }

    // The service's reply to one of the game's own operations.
    nlohmann::json Ask(const std::string& path, std::map<std::string, std::string> fields) {
        return lumera::testing::ReplyRows(
            lumera::testing::CallAsTheGame(*world, path, std::move(fields)).body);
    }

    // A new player's way through the tutorial; the last `see`.
    Json PlayTutorial(DriveProcess& game, const std::string& nickname, const std::string& letter,
                      double aside) {
        TutorialWalk walk;
        walk.nickname = nickname;
        walk.countryLetter = letter;
        walk.cityAside = aside;
        Json last;
        std::string why;
        auto run = [&game](const std::string& line) { return game.Run(line); };
        EXPECT_TRUE(WalkTutorial(run, walk, last, why)) << nickname << ": " << why;
        return last;
    }

    // Runs the game until a visible text holds `text`; the last `see`.
    Json WaitFor(DriveProcess& game, const std::string& text, double seconds, double step = 2) {
        Json see;
        for (double waited = 0; waited <= seconds; waited += step) {
            see = Do(game, "see");
            if (ShowsText(see, text) || ::testing::Test::HasFailure()) {
                return see;
            }
            Do(game, "wait " + std::to_string(step));
        }
        ADD_FAILURE() << "no \"" << text << "\" after " << seconds << " s: " << see.dump();
        return see;
    }

    fs::path dir;
    std::unique_ptr<service::Service> world;
    std::map<std::string, std::unique_ptr<DriveProcess>> players;
    int seeds = 0;
};

TEST_F(TwoPlayers, OneTakesTheOthersCityAndTheOtherSeesItAndIsRefunded) {
    // Ivo starts first and places his city where the hand points; Mira's first choice is
    // then too close to his, so she places hers beside it.
    DriveProcess& ivo = Start("ivo");
    ASSERT_TRUE(ivo.running());
    Json ivoSee = PlayTutorial(ivo, "Ivo", "G", 0);
    ASSERT_FALSE(HasFailure());
    DriveProcess* mira = &Start("mira");
    Json miraSee = PlayTutorial(*mira, "Mira", "F", 400);
    ASSERT_FALSE(HasFailure());

    const std::string ivoId = ivoSee["player"]["UserID"], miraId = miraSee["player"]["UserID"];
    ASSERT_NE(ivoId, miraId);
    auto ivoCities = Ask("GetUserCities", {{"UserID", ivoId}});
    ASSERT_EQ(ivoCities.size(), 1u) << ivoCities.dump();
    const std::string cityId = ivoCities[0]["uniqueCityID"];
    const std::string cityName = ivoCities[0]["CityName"];
    const double lon = ivoCities[0]["location"][0], lat = ivoCities[0]["location"][1];
    EXPECT_EQ(ivoSee["player"]["cities"][0]["uniqueCityID"], cityId);
    ASSERT_EQ(Ask("GetUserCities", {{"UserID", miraId}}).size(), 1u);

    // Mira's army, then she comes back to the game and finds it in the placement bar.
    EXPECT_EQ(mira->Quit(), 0);
    int soldiers = 40;
    for (const auto& unit : Ask("GetUserUnits", {{"UserID", miraId}})) {
        if (unit["UnitType"] == "ASoldier") {
            soldiers += unit["UnitAmount"].get<int>();
        }
    }
    EXPECT_EQ(world
                  ->Call("ws", "UpdateUserUnits",
                         {{"UserID", miraId},
                          {"UnitType", "ASoldier"},
                          {"UnitLevel", "1"},
                          {"UnitAmount", "40"},
                          {"version", "0.6"},
                          {"ProductionServer", "Pro"}})
                  .body,
              "True");
    mira = &Start("mira");
    Do(*mira, "until \"Shop\" 60");
    Do(*mira, "wait 3");

    // She flies to Ivo's city and taps around its middle until she hits the town hall.
    Do(*mira, "look " + std::to_string(lat) + " " + std::to_string(lon) + " -1.3");
    Do(*mira, "wait 2");
    Json see = TapAroundMiddle([&](const std::string& line) { return Do(*mira, line); },
                               "attackCityButton");
    ASSERT_TRUE(HasControl(see, "attackCityButton")) << see.dump();
    EXPECT_TRUE(ShowsText(see, cityName + " - Ivo")) << see.dump();
    Do(*mira, "tap \"attackCityButton\"");
    Do(*mira, "wait 1");
    Do(*mira, "tap \"confirmationButton\"");
    see = WaitFor(*mira, "Battle Time Remaining", 10, 1);
    ASSERT_FALSE(HasFailure());

    // Ivo, playing on, is told at once.
    Json alert = WaitFor(ivo, "Mira is attacking your city " + cityName, 30);
    ASSERT_FALSE(HasFailure());

    // Mira sends her soldiers in from the west, outside the wall.
    Do(*mira, "tap \"UnitsButton\"");
    Do(*mira, "wait 1");
    see = Do(*mira, "see");
    ASSERT_TRUE(HasControl(see, "DeployASoldier") && ShowsText(see, "x" + std::to_string(soldiers)))
        << see.dump();
    Do(*mira, "tap \"DeployASoldier\"");
    Do(*mira, "wait 0.3");
    for (int i = 0; i < soldiers; ++i) {
        Do(*mira, "tap " + At(380 + i % 4, 200 + (i * 5) % 240));
        Do(*mira, "wait 0.1");
    }
    see = WaitFor(*mira, "You have won the battle! You have conquered " + cityName, 300, 5);
    ASSERT_FALSE(HasFailure());
    Do(*mira, "wait 3");
    see = Do(*mira, "see");
    EXPECT_FALSE(HasControl(see, "ReloadButton")) << "Mira lost the connection: " << see.dump();
    Do(*mira, "tap \"confirmationButton\"");

    // The service: the city is Mira's, with a town hall and a wall of hers; both logs hold the
    // battle, Ivo's as new, with the refund.
    auto miraCities = Ask("GetUserCities", {{"UserID", miraId}});
    ASSERT_EQ(miraCities.size(), 2u) << miraCities.dump();
    EXPECT_TRUE(Ask("GetUserCities", {{"UserID", ivoId}}).empty());
    auto taken = Ask("GetCitiesBuildingsOnlyOne", {{"uniqueCityID", cityId}});
    EXPECT_EQ(taken.size(), 2u) << taken.dump();
    auto miraLog = Ask("GetAttackLog", {{"UserID", miraId}});
    auto ivoLog = Ask("GetAttackLog", {{"UserID", ivoId}});
    ASSERT_EQ(miraLog.size(), 1u) << miraLog.dump();
    ASSERT_EQ(ivoLog.size(), 1u) << ivoLog.dump();
    EXPECT_EQ(ivoLog[0]["UniqueID"], miraLog[0]["UniqueID"]);
    for (const auto& entry : {miraLog[0], ivoLog[0]}) {
        EXPECT_EQ(entry["CityName"], cityName);
        EXPECT_TRUE(entry["CityLost"].get<bool>());
        EXPECT_EQ(entry["AttackerNickname"], "Mira");
        EXPECT_EQ(entry["DefenderNickname"], "Ivo");
    }
    EXPECT_TRUE(ivoLog[0]["isNew"].get<bool>());
    const int refundGold = ivoLog[0]["cashBackGold"], refundOil = ivoLog[0]["cashBackElixir"];
    EXPECT_GT(refundGold + refundOil, 0) << ivoLog.dump();

    // Ivo's game: the alert, the city gone, the refund in his purse, the log's count.
    const double cashBefore = ivoSee["player"]["Cash"], oilBefore = ivoSee["player"]["Oil"];
    Json lost = WaitFor(ivo, "You lost the city " + cityName + " againt Mira", 30);
    ASSERT_FALSE(HasFailure());
    Do(ivo, "wait 2");
    lost = Do(ivo, "see");
    EXPECT_TRUE(lost["player"]["cities"].empty()) << lost.dump();
    EXPECT_DOUBLE_EQ(lost["player"]["Cash"].get<double>(), cashBefore + refundGold);
    EXPECT_DOUBLE_EQ(lost["player"]["Oil"].get<double>(), oilBefore + refundOil);
    EXPECT_TRUE(ShowsText(lost, "Attack logs:\n1 new.")) << lost.dump();

    // His attack log shows the entry.
    Do(ivo, "tap \"AttackLogsButton\"");
    Do(ivo, "wait 1");
    Json logScreen = Do(ivo, "see");
    EXPECT_TRUE(ShowsText(logScreen, cityName)) << logScreen.dump();
    EXPECT_TRUE(ShowsText(logScreen, "Mira")) << logScreen.dump();

    // Both come back to what they held: Mira with two cities, Ivo with none and the refund.
    see = Do(*mira, "see");
    EXPECT_EQ(see["player"]["cities"].size(), 2u) << see.dump();
    EXPECT_EQ(mira->Quit(), 0);
    EXPECT_EQ(ivo.Quit(), 0);
    mira = &Start("mira");
    Do(*mira, "until \"Shop\" 60");
    see = Do(*mira, "see");
    EXPECT_EQ(see["player"]["cities"].size(), 2u) << see.dump();
    DriveProcess& ivoAgain = Start("ivo");
    Do(ivoAgain, "until \"Shop\" 60");
    Do(ivoAgain, "wait 2");
    Json back = Do(ivoAgain, "see");
    EXPECT_TRUE(back["player"]["cities"].empty()) << back.dump();
    EXPECT_DOUBLE_EQ(back["player"]["Cash"].get<double>(), cashBefore + refundGold);
    EXPECT_DOUBLE_EQ(back["player"]["Oil"].get<double>(), oilBefore + refundOil);
    EXPECT_TRUE(ShowsText(back, "Attack logs:\n1 new.")) << back.dump();
    EXPECT_EQ(mira->Quit(), 0);
    EXPECT_EQ(ivoAgain.Quit(), 0);
}

}  // namespace
}  // namespace lumera::play
