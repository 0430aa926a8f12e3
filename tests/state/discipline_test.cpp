// Call discipline: the deferred-action queue, the watchdog of each blocking call, and the serial
// production queue with its pause-time and quit-time batch.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "state_bed.h"

namespace lumera::testing {
namespace {

// Drives the client's GameInfo through a StateBed, which steps the engine, moves time and can make
// a named request fail or hang. The watchdog tests hold a reply, run the clock to either side of a
// limit and look at what the manager shows, while webcalls tells how many blocking calls are still
// out. The production tests look at the requests that were sent, since changes wait in
// PendingWebcalls while one is in flight. A fault is set before the call it is meant for, and
// Launch comes before everything that needs a loaded store.
TEST(Discipline, DeferredActionsRunInOrderAndThoseTheyQueueRunInTheSamePass) {
    StateBed bed;
    ASSERT_TRUE(bed.Launch());
    GameInfo& info = bed.info();
    std::vector<int> ran;
    info.AddDeferred([&] {
        ran.push_back(1);
        info.AddDeferred([&] { ran.push_back(3); });
    });
    // Queued before the first action runs, so it stands ahead of the one which that action
    // appends. Running a nested action on the spot would give 1, 3, 2.
    info.AddDeferred([&] { ran.push_back(2); });
    bed.engine().Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(info.DictionariesModifyingActions.empty());
}

TEST(Discipline, AHangingCallShowsWaitingAt3_5sAndConnectionLostAt15s) {
    StateBed bed;
    ASSERT_TRUE(bed.Launch());
    bed.EnterMainGame();
    GameInfo& info = bed.info();
    FakeManager& manager = bed.manager();
    bed.http().Set("GetUserCitiesShield", {Fault::Kind::Hold});
    std::vector<bool> results;
    // -1 cannot be a real count, so it would show that the callback did not run.
    int pendingDuringCallback = -1;
    info.ReloadShields([&](bool ok) {
        results.push_back(ok);
        pendingDuringCallback = info.webcalls;
    });
    EXPECT_EQ(info.webcalls, 1);
    // The steps fall on either side of both limits, counted from ReloadShields: 3.4 and 3.6 s
    // around 3.5, then 14.9 and 15.1 s around 15.
    bed.RunSeconds(3.4);
    EXPECT_FALSE(manager.waiting);
    bed.RunSeconds(0.2);
    EXPECT_TRUE(manager.waiting);
    EXPECT_TRUE(info.WaitingForServerOn);
    bed.RunSeconds(11.3);  // 14.9 s
    EXPECT_FALSE(manager.connectionLost);
    bed.RunSeconds(0.2);  // 15.1 s
    EXPECT_TRUE(manager.connectionLost);
    EXPECT_FALSE(manager.waiting);
    EXPECT_EQ(info.webcalls, 1);  // spending stays refused until the reply
    bed.http().Release("GetUserCitiesShield");
    bed.Settle();
    EXPECT_EQ(results, std::vector<bool>{true});
    // The callback runs while its own call still counts; webcalls drops to 0 after it returns.
    EXPECT_EQ(pendingDuringCallback, 1);
    EXPECT_EQ(info.webcalls, 0);
}

TEST(Discipline, AReplyAfterTheWaitingScreenHidesIt) {
    StateBed bed;
    ASSERT_TRUE(bed.Launch());
    bed.EnterMainGame();
    bed.http().Set("GetUserCitiesShield", {Fault::Kind::Hold});
    bed.info().ReloadShields({});
    bed.RunSeconds(4);
    EXPECT_TRUE(bed.manager().waiting);
    bed.http().Release("GetUserCitiesShield");
    bed.Settle();
    EXPECT_FALSE(bed.manager().waiting);
    EXPECT_FALSE(bed.info().WaitingForServerOn);
    // More than 16 s after the request, past the 15 s limit: the reply ended the watch as well as
    // hiding the screen.
    bed.RunSeconds(12);
    EXPECT_FALSE(bed.manager().connectionLost);
}

TEST(Discipline, OneReplyDoesNotHideAnotherCallThatHangs) {
    StateBed bed;
    ASSERT_TRUE(bed.Launch());
    bed.EnterMainGame();
    GameInfo& info = bed.info();
    bed.http().Set("GetUserCitiesShield", {Fault::Kind::Hold});
    bed.http().Set("GetUserCitiesProductionReload", {Fault::Kind::Hold});
    info.ReloadShields({});
    bed.RunSeconds(1);
    info.ReloadCityProductions({});
    EXPECT_EQ(info.webcalls, 2);
    // Now 5 s after the shields were asked for and 4 s after the productions, both past 3.5 s.
    bed.RunSeconds(4);  // both watchdogs have shown the waiting screen
    bed.http().Release("GetUserCitiesProductionReload");
    bed.RunSeconds(0.5);
    EXPECT_EQ(info.webcalls, 1);
    EXPECT_TRUE(bed.manager().waiting);  // the shields are still out
    bed.RunSeconds(9.7);                 // 15.2 s after the shields were asked for
    EXPECT_TRUE(bed.manager().connectionLost);
}

TEST(Discipline, AWaitWithoutACallStopsWithoutEndingTheWatchOfACallThatHangs) {
    StateBed bed;
    ASSERT_TRUE(bed.Launch());
    bed.EnterMainGame();
    GameInfo& info = bed.info();
    bed.http().Set("GetUserCitiesShield", {Fault::Kind::Hold});
    info.ReloadShields({});
    // Opens a wait that belongs to no request, so webcalls stays at 1 for the shields and the stop
    // below must not lower it.
    info.waitForServer();
    bed.RunSeconds(1);
    info.stopServerWait();  // a wait for no call ends, and changes nothing when nothing shows
    EXPECT_EQ(info.webcalls, 1);
    EXPECT_FALSE(bed.manager().waiting);
    bed.RunSeconds(3);
    EXPECT_TRUE(bed.manager().waiting);
    info.stopServerWait();
    EXPECT_TRUE(bed.manager().waiting);  // shown for the shields, which are still out
    bed.RunSeconds(11.2);
    EXPECT_TRUE(bed.manager().connectionLost);
}

// The CurrentProduction of every production request, in the order they were sent.
std::vector<std::string> ProductionsSent(const FaultyHttp& http) {
    std::vector<std::string> sent;
    for (const auto& s : http.sent) {
        if (s.path == "updateUserCityProduction") {
            const auto at = s.fields.find("CurrentProduction=");
            // The marker is 18 characters long, and its equals sign keeps it from matching
            // CurrentProductionTime. For "CurrentProduction=Gold&" at 0 the next & is at 22, so 22
            // - 0 - 18 = 4 characters are taken. With no & after it, the length is huge and substr
            // stops at the end of the string.
            sent.push_back(s.fields.substr(at + 18, s.fields.find('&', at) - at - 18));
        }
    }
    return sent;
}

TEST(Discipline, ProductionChangesGoOneAtATimeInOrderAndGoOnAfterAnError) {
    StateBed bed;
    ASSERT_TRUE(bed.Launch());
    bed.EnterMainGame();
    GameInfo& info = bed.info();
    CityPtr a = bed.MakeCity("a", 46.5f, 2.5f);
    CityPtr b = bed.MakeCity("b", 44.0f, 4.0f);
    // The 1 limits the failure to one request, so it falls on a's Gold and the two changes behind
    // it get through.
    bed.http().Set("updateUserCityProduction", {Fault::Kind::Fail, "", 1});
    std::vector<std::string> results;
    auto note = [&](const std::string& what) {
        // The text is captured by copy because the returned callback outlives the parameter;
        // results outlives both, so a reference will do.
        return [&results, what](bool ok) { results.push_back(what + (ok ? " ok" : " failed")); };
    };
    info.SetCityProduction(a, "Gold", 600, 40, note("a gold"));
    info.SetCityProduction(b, "Elixir", 600, 40, note("b oil"));
    info.CancelCityProduction(a, note("a cancel"));
    EXPECT_EQ(ProductionsSent(bed.http()).size(), 1u);  // one in flight
    EXPECT_EQ(info.PendingWebcalls.size(), 2u);
    bed.Settle();
    EXPECT_EQ(ProductionsSent(bed.http()), (std::vector<std::string>{"Gold", "Elixir", "none"}));
    EXPECT_FALSE(info.executingWebCalls);
    // The first failed and was reported; the queue still sent the rest.
    EXPECT_NE(std::find(results.begin(), results.end(), "a gold failed"), results.end());
    // What the service holds: a idle, b producing oil.
    ASSERT_TRUE(bed.Reload());
    EXPECT_FALSE(bed.info().UserCities.at("a")->ProductionAcitve);
    EXPECT_EQ(bed.info().UserCities.at("b")->CurrentProduction, "Elixir");
}

TEST(Discipline, PauseAndQuitSendTheQueuedChangesInOneBatch) {
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "pause");
        StateBed bed;
        ASSERT_TRUE(bed.Launch());
        bed.EnterMainGame();
        GameInfo& info = bed.info();
        CityPtr a = bed.MakeCity("a", 46.5f, 2.5f);
        CityPtr b = bed.MakeCity("b", 44.0f, 4.0f);
        bed.http().Set("updateUserCityProduction", {Fault::Kind::Hold});
        // Holding this request keeps the next two changes in PendingWebcalls, which is what the
        // batch is made from.
        info.SetCityProduction(a, "Gold", 600, 40, {});  // in flight, held
        info.SetCityProduction(b, "Elixir", 900, 60, {});
        info.CancelCityProduction(a, {});
        if (quit) {
            bed.engine().Quit();
            bed.engine().Step();
        } else {
            bed.engine().Pause(true);
            bed.engine().Step();
        }
        ASSERT_EQ(bed.http().Count("SetJson"), 1);
        EXPECT_TRUE(info.PendingWebcalls.empty());
        // The batch has to be the last request sent for back() to find it.
        std::string body = bed.http().sent.back().fields;
        ASSERT_EQ(body.rfind("json=", 0), 0u);
        // The batch holds the two changes behind the one in flight, in order.
        std::string json;
        for (std::size_t i = 5; i < body.size() && body[i] != '&'; ++i) {
            // Undoes the form encoding from index 5, just after "json=", up to the & that starts
            // the next field. "%7B" becomes the character 0x7B, an opening brace; i moves on by 2
            // here and by 1 in the loop, past all three characters.
            if (body[i] == '%' && i + 2 < body.size()) {
                json += static_cast<char>(std::stoi(body.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                json += body[i] == '+' ? ' ' : body[i];
            }
        }
        const auto batch = nlohmann::json::parse(json);
        ASSERT_EQ(batch.size(), 2u);
        EXPECT_EQ(batch[0]["uniqueCityID"], "b");
        EXPECT_EQ(batch[0]["CurrentProduction"], "Elixir");
        EXPECT_EQ(batch[0]["CurrentProductionTime"], 900);
        EXPECT_EQ(batch[1]["uniqueCityID"], "a");
        EXPECT_EQ(batch[1]["ProductionAcitve"], false);
        // Only a paused game can go on. Its held request is for Gold on a, so Elixir in the reply
        // has to come from the batch.
        if (!quit) {
            bed.engine().Pause(false);
            bed.http().Release("updateUserCityProduction");
            bed.Settle();
            // The service applied the batch: b produces oil.
            const auto reply = bed.service().Call(
                "ws", "GetUserCities",
                {{"UserID", info.UserID}, {"version", "0.6"}, {"ProductionServer", "Pro"}});
            EXPECT_NE(reply.body.find("Elixir"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace lumera::testing
