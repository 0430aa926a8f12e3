// Small cases for faults the random player and the fuzzers found.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>

#include "app/logo_clip.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "play/play_game.h"
#include "service/service.h"
#include "state/game_info.h"
#include "state/launch.h"
#include "state/purchase_google.h"

namespace lumera::play {
namespace {

namespace fs = std::filesystem;

class GameFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("lumera-faults-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// The logo's tracks were read through a temporary that was gone before the loop ran.
TEST_F(GameFixture, TheLogoClipKeepsEveryTrackOfItsModel) {
    PlayGame game(dir.string(), 1);
    ASSERT_TRUE(game.ok()) << game.error();
    std::ifstream file(fs::path(LUMERA_SOURCE_DIR) / "assets/art/launch/logo.model.json");
    const auto model = nlohmann::json::parse(file);
    const auto& tracks = model["clips"]["Intro"]["tracks"];
    ASSERT_FALSE(tracks.empty());

    LogoClip* clip = nullptr;
    for (GameObject* root : game.engine().scene()->roots()) {
        for (LogoClip* c : root->GetComponentsInChildren<LogoClip>(true)) {
            clip = c;
        }
    }
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->clip.tracks.size(), tracks.size());
    for (const auto& item : tracks.items()) {
        SCOPED_TRACE(item.key());
        const auto& keys = clip->clip.tracks.at(item.key());
        ASSERT_EQ(keys.size(), item.value().size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            EXPECT_DOUBLE_EQ(keys[i].time, item.value()[i].value("time", 0.0));
            EXPECT_DOUBLE_EQ(keys[i].alpha, item.value()[i].value("alpha", 1.0));
        }
    }
}

// A game made after another in the same program bought its gems from the first game's store,
// which was gone.
TEST_F(GameFixture, AGameGoneTakesItsStoreWithIt) {
    {
        PlayGame game(dir.string(), 1);
        ASSERT_TRUE(game.ok()) << game.error();
        ASSERT_TRUE(game.WaitForLoad(60));
        game.drive().Run("wait 1");  // the store reports between frames
        EXPECT_TRUE(PurchaseGoogle::IsInitialized());
    }
    EXPECT_FALSE(PurchaseGoogle::IsInitialized());
    EXPECT_EQ(PurchaseGoogle::service, nullptr);
}

// A lost-city notice whose refund passed an int was added to the gold whole while the battle log
// kept it wrapped round to a negative number.
TEST_F(GameFixture, ALostCityRefundPastTheRangeIsIgnored) {
    PlayGame game(dir.string(), 2);
    ASSERT_TRUE(game.ok()) << game.error();
    ASSERT_TRUE(game.WaitForLoad(60));
    GameInfo* info = PersistentManager::gameInfo();
    ASSERT_NE(info, nullptr);
    auto city = std::make_shared<CityData>();
    city->uniqueCityID = "c1";
    city->CityName = "Avalon";
    info->UserCities.insert_or_assign(city->uniqueCityID, city);
    const double gold = info->Cash;
    const std::string head = "a*b*c1*rival*Rival*";
    for (const char* refunds : {"2147483648*0*log1", "0*4294967296*log2"}) {
        info->OnHostMessage("ReceiveRPCtoPlayerWhoLostCity", head + refunds);
        game.drive().Frames(2);
        EXPECT_EQ(info->Cash, gold) << refunds;
        EXPECT_TRUE(info->UserCities.contains("c1")) << refunds;
    }
    info->OnHostMessage("ReceiveRPCtoPlayerWhoLostCity", head + "2147483647*5*log3");
    game.drive().Frames(2);
    EXPECT_EQ(info->Cash, gold + 2147483647.0);
    EXPECT_FALSE(info->UserCities.contains("c1"));
}

// A user row with numbers the game's fields cannot hold (a pushed-up account's gems past 32 bits,
// gold far past what a double counts exactly, oil null) made the whole row unreadable, and every
// start ended on the no-connection screen.
TEST_F(GameFixture, AUserRowWithNumbersPastTheirRangeLoadsClamped) {
    PlayGame game(dir.string(), 3);
    ASSERT_TRUE(game.ok()) << game.error();
    game.http().rewrite = [](const std::string& url, std::string& body) {
        if (url.find("/GetUserInfo") == std::string::npos) {
            return;
        }
        auto reply = nlohmann::json::parse(body);
        auto& row = reply["UserInfo"][0];
        row["Gems"] = 4294967294u;
        row["Cash"] = 1e300;
        row["Oil"] = nullptr;
        row["BatteryLife"] = -99999999999LL;
        body = reply.dump();
    };
    std::vector<std::string> lines;
    log::SetSink([&lines](int, const std::string& line) { lines.push_back(line); });
    const bool loaded = game.WaitForLoad(60);
    const auto hud = game.drive().Run("until \"2147483647\" 5");
    log::SetSink(nullptr);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(hud.value("ok", false)) << hud.dump();
    GameInfo* info = PersistentManager::gameInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Gems, 2147483647);
    EXPECT_EQ(info->Cash, 9007199254740992.0);
    EXPECT_EQ(info->BatteryLife, -2147483647 - 1);
    auto count = [&lines](const std::string& text) {
        return std::count_if(lines.begin(), lines.end(), [&text](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    };
    for (const char* key : {"'Gems'", "'Cash'", "'Oil'", "'BatteryLife'"}) {
        EXPECT_EQ(count(std::string("Reply key ") + key), 1) << key;
    }
    EXPECT_EQ(count("Error Retreiving database info."), 0);
}

// A service stopped right after it started (the game quitting at once, as without a display) could
// stop before its server ran, and then waited for ever.
TEST_F(GameFixture, AServiceStoppedAtOnceStops) {
    auto startAndStop = [this] {
        service::ServiceSettings settings;
        settings.databasePath = (dir / "quick.db").string();
        settings.rivals = 0;
        // A hundred times, or for a few seconds where the build is slow (the sanitizers).
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (int i = 0; i < 100 && std::chrono::steady_clock::now() < until; ++i) {
            service::Service service(settings);
            service.Start(0);
            service.Stop();
        }
    };
    auto done = std::async(std::launch::async, startAndStop);
    if (done.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        std::fprintf(stderr, "a service stopped at once never stopped\n");
        std::abort();  // the hung thread cannot be joined
    }
    done.get();
}

}  // namespace
}  // namespace lumera::play
