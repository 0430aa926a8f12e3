// How the web client behaves when the service or the network does not play along, how the shared
// request slot drops superseded fetches, and what a scene load does to requests on their way.

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "client_bed.h"
#include "net/web_server_manager.h"

namespace lumera {
namespace {

using testing::ClientBed;

// A result handler that remembers what it was handed (only the reply) and that it ran.
struct Seen {
    std::optional<std::string> reply;
    int calls = 0;
    auto Text() {
        return [this](const std::string& r, const auto&...) {
            reply = r;
            ++calls;
        };
    }
};

BoolCallback NoCallback() {
    return [](bool) {};
}

int LinesContaining(const ClientBed& bed, const std::string& text) {
    int count = 0;
    for (const auto& line : bed.logLines()) {
        count += line.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

// Answers each path with its own rows, optionally holding one path back until released.
struct PathReplies {
    std::shared_ptr<std::promise<void>> gate = std::make_shared<std::promise<void>>();
    std::shared_future<void> opened = gate->get_future().share();

    testing::LoopbackService::Handler Handler(std::string heldPath, int heldStatus = 200) {
        return [opened = opened, heldPath, heldStatus](const httplib::Request& request,
                                                       httplib::Response& response) {
            auto name = request.path.substr(request.path.rfind('/') + 1);
            if (request.path.ends_with(heldPath)) {
                opened.wait();
                response.status = heldStatus;
            }
            response.set_content(R"({"UserInfo":[{"uniqueCityID":")" + name + R"("}]})",
                                 "application/json");
        };
    }
    void Open() { gate->set_value(); }
};

TEST(RequestProtocol, ARefusedConnectionHandsOnErrorAndLogsNoPassword) {
    ClientBed bed;
    bed.manager().serverAddress =
        "http://127.0.0.1:" + std::to_string(testing::UnusedLoopbackPort());
    bed.ResetRecords();
    Seen login, cities;
    std::string handed;
    bed.manager().AttemptLogIn("a@b.c", "hunter2-secret", "u1", NoCallback(),
                               testing::Show(handed, bed));
    bed.manager().SendRegistration("a@b.c", "hunter2-secret", "u1");
    bed.manager().GetUserCities("u1", cities.Text());
    EXPECT_EQ(handed, "") << "handed on inside the call";
    ASSERT_TRUE(bed.RunUntil([&] { return !handed.empty() && cities.calls == 1; }));
    bed.RunFrames(5);
    EXPECT_EQ(handed, "error|a@b.c|hunter2-secret|cb");
    EXPECT_EQ(cities.reply, "error");
    EXPECT_EQ(ClientBed::FirstRow(bed.manager().UserInfo_ref), "stale");
    EXPECT_EQ(bed.manager().UserInfo_ref.response, "stale");
    EXPECT_EQ(LinesContaining(bed, "AttemptLogIn"), 1);
    EXPECT_EQ(LinesContaining(bed, "SendRegistration"), 1);
    EXPECT_EQ(LinesContaining(bed, "GetUserCities"), 1);
    EXPECT_EQ(LinesContaining(bed, "hunter2"), 0);
}

TEST(RequestProtocol, PlainHttpReachesNoHostButLoopback) {
    ClientBed bed;
    bed.manager().serverAddress = "http://game.example.org";
    Seen version;
    bed.manager().GetGameVersion(version.Text());
    ASSERT_TRUE(bed.RunUntil([&] { return version.calls == 1; }));
    EXPECT_EQ(version.reply, "error");
    EXPECT_EQ(LinesContaining(bed, "GetGameVersion"), 1);
}

TEST(RequestProtocol, AnErrorStatusIsAFailureWhateverTheBody) {
    ClientBed bed;
    bed.service().Answer([](const httplib::Request&, httplib::Response& response) {
        response.status = 500;
        response.set_content(R"({"UserInfo":[{"uniqueCityID":"from-500"}]})", "text/plain");
    });
    bed.ResetRecords();
    Seen user, buildings;
    bed.manager().SetDataUser("u1", -30, 0, 0, 0, 0, NoCallback(), user.Text());
    bed.manager().GetCitiesBuildings("u1", buildings.Text());
    bed.manager().ClaimDailyPrizeReward("u1", 86400);
    ASSERT_TRUE(bed.RunUntil([&] {
        return user.calls == 1 && buildings.calls == 1 &&
               LinesContaining(bed, "ClaimDailyPrizeReward") == 1;
    }));
    EXPECT_EQ(user.reply, "error");
    EXPECT_EQ(buildings.reply, "error");
    EXPECT_EQ(ClientBed::FirstRow(bed.manager().UserInfo_ref2), "stale");
    EXPECT_EQ(bed.manager().UserInfo_ref.response, "stale");
    EXPECT_EQ(LinesContaining(bed, "500"), 3);
}

TEST(RequestProtocol, ABodyCutShortIsAFailure) {
    ClientBed bed;
    bed.service().Answer([](const httplib::Request&, httplib::Response& response) {
        // Promises 200 bytes, sends 16, then drops the connection.
        response.set_content_provider(200, "application/json",
                                      [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                          if (offset == 0) {
                                              sink.write(R"({"UserInfo":[{"u)", 16);
                                              return true;
                                          }
                                          return false;
                                      });
    });
    bed.ResetRecords();
    Seen version, units;
    bed.manager().GetGameVersion(version.Text());
    bed.manager().GetUserCitiesUnits("u1", NoCallback(), units.Text());
    ASSERT_TRUE(bed.RunUntil([&] { return version.calls == 1 && units.calls == 1; }));
    EXPECT_EQ(version.reply, "error");
    EXPECT_EQ(units.reply, "error");
    EXPECT_EQ(ClientBed::FirstRow(bed.manager().UserInfo_ref), "stale");
    EXPECT_EQ(LinesContaining(bed, "GetGameVersion"), 1);
}

TEST(RequestProtocol, RowRepliesAreReadOnlyWhenTheyAreSound) {
    struct Case {
        const char* body;
        const char* handed;
        const char* firstRow;  // of ClassInfo3 after the reply
    };
    const Case cases[] = {
        {R"({"UserInfo":[{"uniqueCityID":)", "error", "stale"},  // garbage JSON
        {"<html>oops</html>", "error", "stale"},
        {R"(["not","an","object"])", "error", "stale"},
        {R"({"UserInfo":[{"CityLevel":"three"}]})", "error", "stale"},
        {"error", "error", "stale"},
        {"", "finish", "<no rows>"},
        {"{}", "finish", "<no rows>"},
        {R"({"UserInfo":null})", "finish", "<no rows>"},
        {R"({"UserInfo":[]})", "finish", "<no rows>"},
        {R"({"UserInfo":[{"uniqueCityID":"fresh","CityLevel":3}]})", "finish", "fresh"},
    };
    ClientBed bed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        bed.service().AnswerWith(c.body);
        bed.ResetRecords();
        Seen log;
        bed.manager().GetAttackLog("u1", log.Text());
        ASSERT_TRUE(bed.RunUntil([&] { return log.calls == 1; }));
        EXPECT_EQ(log.reply, c.handed);
        EXPECT_EQ(ClientBed::FirstRow(bed.manager().UserInfo_ref3), c.firstRow);
        EXPECT_EQ(ClientBed::FirstRow(bed.manager().UserInfo_ref), "stale");
    }
}

TEST(RequestProtocol, TextRepliesHandOnTheBodyAsItStands) {
    ClientBed bed;
    for (const char* body : {"", "error", "LoginDetected", "7*1200"}) {
        SCOPED_TRACE(body);
        bed.service().AnswerWith(body);
        Seen battery;
        bed.manager().GetBatteryTime("u1", NoCallback(), battery.Text());
        ASSERT_TRUE(bed.RunUntil([&] { return battery.calls == 1; }));
        EXPECT_EQ(battery.reply, body);
    }
}

TEST(RequestProtocol, ANewerSlotFetchSupersedesAnOlderOneWhicheverReplyComesFirst) {
    for (bool olderRepliesLast : {true, false}) {
        SCOPED_TRACE(olderRepliesLast ? "older reply arrives last" : "older reply arrives first");
        ClientBed bed;
        PathReplies replies;
        bed.service().Answer(
            replies.Handler(olderRepliesLast ? "GetLeaderboard" : "GetDataZoomCities"));
        bed.ResetRecords();
        Seen board, zoom, percentile;
        bed.manager().GetLeaderboard("none", 0, bed.leaderboardCallback(), board.Text());
        bed.manager().GetDataZoomMiddleCities(48.85f, 2.35f, 150, NoCallback(), zoom.Text());
        bed.manager().GetDataPercentile("u1", bed.percentileCallback(), percentile.Text());
        if (olderRepliesLast) {
            ASSERT_TRUE(bed.RunUntil([&] { return zoom.calls == 1 && percentile.calls == 1; }));
            EXPECT_EQ(ClientBed::FirstRow(bed.manager().UserInfo_ref), "GetDataZoomCities");
            replies.Open();
        } else {
            ASSERT_TRUE(bed.RunUntil([&] { return percentile.calls == 1; }));
            bed.RunFrames(30);  // the leaderboard's reply has come and gone by now
            EXPECT_EQ(ClientBed::FirstRow(bed.manager().UserInfo_ref), "stale");
            replies.Open();
            ASSERT_TRUE(bed.RunUntil([&] { return zoom.calls == 1; }));
        }
        bed.RunFrames(30);
        EXPECT_EQ(bed.service().receivedCount(), 3u) << "superseded requests are still sent";
        EXPECT_EQ(board.calls, 0);
        EXPECT_EQ(zoom.reply, "finish");
        EXPECT_EQ(percentile.reply, R"({"UserInfo":[{"uniqueCityID":"GetDataPercentile"}]})");
        EXPECT_EQ(ClientBed::FirstRow(bed.manager().UserInfo_ref), "GetDataZoomCities");
    }
}

TEST(RequestProtocol, ASupersededFetchThatFailsLogsNothing) {
    ClientBed bed;
    PathReplies replies;
    bed.service().Answer(replies.Handler("GetUserQuest", 500));
    Seen quests, countries;
    bed.manager().GetUserQuest("u1", quests.Text());
    bed.manager().GetCountryTotal("u1", NoCallback(), countries.Text());
    ASSERT_TRUE(bed.RunUntil([&] { return countries.calls == 1; }));
    replies.Open();
    ASSERT_TRUE(bed.RunUntil([&] { return bed.service().receivedCount() == 2; }));
    bed.RunFrames(30);
    EXPECT_EQ(quests.calls, 0);
    EXPECT_EQ(countries.reply, "finish");
    EXPECT_TRUE(bed.logLines().empty());
}

TEST(RequestProtocol, EmptyingTheSlotDropsTheFetchInFlight) {
    ClientBed bed;
    PathReplies replies;
    bed.service().Answer(replies.Handler("GetUserUnits"));
    bed.ResetRecords();
    Seen units, tutorial;
    bed.manager().GetUserUnits("u1", units.Text());
    ASSERT_TRUE(bed.RunUntil([&] { return bed.service().receivedCount() == 1; }));
    bed.slot().currentCacheRequest.reset();  // an attack starts
    bed.manager().SetDataTutorial("u1", 4, NoCallback(), tutorial.Text());
    replies.Open();
    ASSERT_TRUE(bed.RunUntil([&] { return tutorial.calls == 1; }));
    bed.RunFrames(30);
    EXPECT_EQ(units.calls, 0);
    EXPECT_EQ(ClientBed::FirstRow(bed.manager().UserInfo_ref), "stale");
}

TEST(RequestProtocol, ASceneLoadDropsEveryRequestOnItsWay) {
    ClientBed bed;
    bed.service().Hold();
    bed.service().AnswerWith(R"({"UserInfo":[{"uniqueCityID":"late"}]})");
    Seen cities, user, leaderboard;
    bed.manager().GetUserCities("u1", cities.Text());
    bed.manager().SetDataUser("u1", 10, 0, 0, 0, 10, NoCallback(), user.Text());
    bed.manager().GetLeaderboard("u1", 0, bed.leaderboardCallback(), leaderboard.Text());
    bed.manager().SendRegistration("a@b.c", "secret", "u1");
    ASSERT_TRUE(bed.RunUntil([&] { return bed.service().receivedCount() == 4; }));

    bed.ReloadScene();
    EXPECT_TRUE(bed.managerAlive());  // the new scene's client
    EXPECT_EQ(ClientBed::FirstRow(bed.manager().UserInfo_ref), "<no rows>");
    bed.service().Release();
    bed.RunFrames(60);
    EXPECT_EQ(cities.calls + user.calls + leaderboard.calls, 0);
    EXPECT_EQ(ClientBed::FirstRow(bed.manager().UserInfo_ref), "<no rows>");
    EXPECT_EQ(bed.manager().UserInfo_ref.response, "");
    EXPECT_TRUE(bed.logLines().empty());

    Seen version;
    bed.manager().GetGameVersion(version.Text());
    ASSERT_TRUE(bed.RunUntil([&] { return version.calls == 1; }));
    EXPECT_EQ(version.reply, R"({"UserInfo":[{"uniqueCityID":"late"}]})");
}

TEST(RequestProtocol, SettingsAreReadEachTimeAFormIsBuilt) {
    ClientBed bed;
    bed.manager().version = "7.1";
    bed.manager().ProductionServer = "Dev";
    Seen version;
    bed.manager().GetGameVersion(version.Text());
    ASSERT_TRUE(bed.RunUntil([&] { return version.calls == 1; }));
    ASSERT_EQ(bed.service().receivedCount(), 1u);
    EXPECT_EQ(testing::DecodePairs(bed.service().received()[0].body),
              (testing::FormFields{{"version", "7.1"}, {"ProductionServer", "Dev"}}));
}

TEST(RequestProtocol, ValuesCannotAddFieldsOrKeys) {
    ClientBed bed;
    bed.manager().SendRPCtoPlayerBeingAttacked("u9", "c9", "u1", "A&B=C?D#E F+");
    bed.manager().CheckAndSaveUserNickName("u1", "A&B=C", NoCallback(), {});
    ASSERT_TRUE(bed.RunUntil([&] { return bed.service().receivedCount() == 2; }));
    auto received = bed.service().received();
    const auto& get = received[0].method == "GET" ? received[0] : received[1];
    const auto& post = received[0].method == "GET" ? received[1] : received[0];
    EXPECT_NE(get.target.find("attackerNickname=A%26B%3DC%3FD%23E%20F%2B&attackedID=u9"),
              std::string::npos)
        << get.target;
    EXPECT_NE(post.body.find("UserNickname=A%26B%3DC&version="), std::string::npos) << post.body;
}

}  // namespace
}  // namespace lumera
