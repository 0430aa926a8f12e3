// The web client against the game's own local service: a new player's first start, step by step.
// The two sides read the wire separately, so a field one of them names or types differently shows
// here.

#include <gtest/gtest.h>
#include <sodium.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "client_bed.h"
#include "service/service.h"

namespace lumera {
namespace {

using testing::ClientBed;

// Plays a first session of the web client against a service::Service running inside the test, with
// its database in a temporary directory. SetUp starts the service and points both of the client's
// addresses at it. Each step passes a Reply's handler to a client call, and Wait runs the
// ClientBed until that handler has stored its text. Parsed rows land in lists the client owns,
// which Rows and BuildingRows expose. Later calls refill those lists, so each step checks them
// before the next call.
class WithService : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device seed;
        // Two random numbers in the name keep runs going on at the same time out of each other's
        // database.
        dir_ = std::filesystem::temp_directory_path() /
               ("lumera-net-service-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(dir_);
        service::ServiceSettings settings;
        settings.databasePath = (dir_ / "world.db").string();
        settings.rivals = 5;
        // Splits the world at longitude 0 and ignores latitude: the test's own city at longitude
        // 2.35 is in Eastland, while a longitude of -3.7 would give Westland.
        settings.countryOf = [](double, double lon) {
            return lon < 0 ? std::string("Westland") : std::string("Eastland");
        };
        // libsodium's lowest cost settings, so that hashing a password does not slow the test.
        settings.passwordOpsLimit = crypto_pwhash_OPSLIMIT_MIN;
        settings.passwordMemLimit = crypto_pwhash_MEMLIMIT_MIN;
        service_ = std::make_unique<service::Service>(settings);
        service_->Start(0);
        // Taken from the service after Start, so the test never fixes a port of its own.
        bed_.manager().serverAddress = service_->Url();
        bed_.manager().notificationServerAddress = service_->Url();
    }
    void TearDown() override {
        // The service goes first because its database file lives in the directory removed next.
        service_.reset();
        std::filesystem::remove_all(dir_);
    }

    // What a result handler is handed first; fails the test if it never runs.
    struct Reply {
        // An optional tells an empty reply from none at all.
        std::optional<std::string> value;
        // The handler keeps the first argument and swallows the rest, so one lambda fits callbacks
        // of different shapes. It holds a pointer to this Reply, which must therefore stay in
        // place until the call has answered.
        auto Handler() {
            return [this](const std::string& reply, const auto&...) { value = reply; };
        }
    };
    std::string Wait(Reply& reply) {
        EXPECT_TRUE(bed_.RunUntil([&] { return reply.value.has_value(); }));
        // A timeout has already failed the test on the line above; the placeholder lets the caller
        // carry on without reading an empty optional.
        return reply.value.value_or("<no reply>");
    }
    const std::vector<ServerBridge>& Rows() { return bed_.manager().UserInfo_ref.UserInfo; }
    const std::vector<ServerBridge>& BuildingRows() {
        return bed_.manager().UserInfo_ref2.UserInfo;
    }

    std::filesystem::path dir_;
    std::unique_ptr<service::Service> service_;
    ClientBed bed_;
    BoolCallback ignore_ = [](bool) {};
};

// The blocks build on one another and must keep their order: the city bought in one is placed and
// then read back, the nickname saved early is looked for on the leaderboard, and the far view
// supplies the city to attack.
TEST_F(WithService, ANewPlayersFirstStartReadsEveryReplyItNeeds) {
    WebServerManager& client = bed_.manager();
    const std::string me = "dev-a";
    {
        Reply r;
        client.GetGameVersion(r.Handler());
        EXPECT_EQ(Wait(r), "1");
    }
    {
        Reply r;
        client.getUserInfo(me, "none", me, "tok-a", r.Handler());
        ASSERT_EQ(Wait(r), "finish");
        // ASSERT rather than EXPECT, since reading Rows()[0] from an empty list would be
        // undefined.
        ASSERT_EQ(Rows().size(), 1u);
        EXPECT_EQ(Rows()[0].UserID, me);
        EXPECT_EQ(Rows()[0].BatteryLife, 10);
        EXPECT_FALSE(Rows()[0].currentQuestReward.empty());
    }
    {
        Reply r;
        client.GetUserUnits(me, r.Handler());
        ASSERT_EQ(Wait(r), "finish");
        ASSERT_EQ(Rows().size(), 6u);
        EXPECT_EQ(Rows()[0].UnitLevel, 1);
    }
    {
        Reply r;
        client.GetUserQuest(me, r.Handler());
        ASSERT_EQ(Wait(r), "finish");
        EXPECT_EQ(Rows().size(), 3u);
        EXPECT_FALSE(Rows()[0].QuestType.empty());
    }
    {
        // Three calls are under way at once, each with its own Reply, so the order in which they
        // finish does not matter.
        Reply log, nickname, resources;
        client.GetAttackLog(me, log.Handler());
        // The ampersand would split the form field if it were sent unescaped; the leaderboard step
        // looks for the same nickname whole.
        client.CheckAndSaveUserNickName(me, "Ana & Bo", ignore_, nickname.Handler());
        client.SetDataUser(me, 5000.5, 5000, 0, 0, 250.25, ignore_, resources.Handler());
        EXPECT_EQ(Wait(log), "finish");
        EXPECT_TRUE(bed_.manager().UserInfo_ref3.UserInfo.empty());
        EXPECT_EQ(Wait(nickname), "True");
        EXPECT_NE(Wait(resources), "error");
    }
    {
        Reply bought, free, placed;
        client.SetUserCities(me, "c-a", "Nova Roma", true, 0, 0, "none", "Ana & Bo", "Spain",
                             bed_.city, ignore_, bought.Handler());
        EXPECT_NE(Wait(bought), "error");
        // Asked between buying and placing, while c-a does not stand at this position yet.
        client.CheckCityPosAvailability(48.85f, 2.35f, {48.85f, 2.35f}, bed_.cityObject, "c-a",
                                        bed_.placementCallback(), free.Handler());
        EXPECT_EQ(Wait(free), "True");
        client.UpdateUserCitiesEstatusAndCoordinates(
            me, "c-a", "th-a", "w-a", 48.85f, 2.35f, 48.8501f, 2.3501f, {48.85f, 2.35f},
            bed_.townHall, bed_.wall, ignore_, placed.Handler());
        EXPECT_NE(Wait(placed), "error");
    }
    {
        Reply cities;
        client.GetUserCities(me, cities.Handler());
        ASSERT_EQ(Wait(cities), "finish");
        ASSERT_EQ(Rows().size(), 1u);
        const ServerBridge& city = Rows()[0];
        EXPECT_EQ(city.uniqueCityID, "c-a");
        EXPECT_EQ(city.CityName, "Nova Roma");
        EXPECT_TRUE(city.estatus);
        ASSERT_EQ(city.location.size(), 2u);
        // The tolerance covers the rounding of floats: near 48.85 they lie about 0.000004 apart.
        EXPECT_NEAR(city.location[0], 2.35, 1e-4);  // longitude first
        EXPECT_NEAR(city.location[1], 48.85, 1e-4);
    }
    {
        Reply buildings;
        client.GetCitiesBuildings(me, buildings.Handler());
        ASSERT_EQ(Wait(buildings), "finish");
        EXPECT_EQ(BuildingRows().size(), 2u);  // the town hall and the wall
    }
    // The reloads after a resume, and the far views of the map.
    for (auto call :
         {&WebServerManager::ReloadShields, &WebServerManager::GetUserCitiesProduction,
          &WebServerManager::GetUserCitiesUnits, &WebServerManager::getCitiesBuildingsOnlyUpgrading,
          &WebServerManager::GetCountryTotal}) {
        Reply r;
        (client.*call)(me, ignore_, r.Handler());
        EXPECT_EQ(Wait(r), "finish");
    }
    std::string rivalCity;  // an unshielded city of another player, to attack
    {
        Reply middle;
        client.GetDataZoomMiddleCities(48.85f, 2.35f, 500, ignore_, middle.Handler());
        EXPECT_EQ(Wait(middle), "finish");
        Reply far;
        client.GetDataZoomMaxCities(48.85f, 2.35f, 20000, ignore_, far.Handler());
        EXPECT_EQ(Wait(far), "finish");
        // Rows() still holds the far view here, as the buildings call comes later. The first row
        // that is neither the player's own nor shielded wins; once rivalCity is set, the last
        // condition skips the rest.
        for (const auto& row : Rows()) {
            if (row.UserID != me && !row.ShieldActive && rivalCity.empty()) {
                rivalCity = row.uniqueCityID;
            }
        }
        Reply buildings;
        client.GetDataZoomMaxBuldings(48.85f, 2.35f, 500, ignore_, buildings.Handler());
        EXPECT_EQ(Wait(buildings), "finish");
    }
    {
        Reply board;
        client.GetLeaderboard(me, 0, bed_.leaderboardCallback(), board.Handler());
        ASSERT_EQ(Wait(board), "finish");
        ASSERT_FALSE(Rows().empty());
        bool found = false;
        for (const auto& row : Rows()) {
            // Stops the test before the next line could dereference an empty optional.
            ASSERT_TRUE(row.DatosView.has_value());
            found = found || row.DatosView->UserNickname == "Ana & Bo";
        }
        EXPECT_TRUE(found);
        Reply percentile, battery, target, targetBuildings;
        client.GetDataPercentile(me, bed_.percentileCallback(), percentile.Handler());
        client.GetBatteryTime(me, ignore_, battery.Handler());
        EXPECT_NE(Wait(percentile).find('*'), std::string::npos);
        // The text before the first star is 10, the same battery figure the player's row gave at
        // the start.
        EXPECT_EQ(Wait(battery).substr(0, 3), "10*");
        // With no city found, the calls below would ask for an empty id and fail with a less
        // telling message.
        ASSERT_FALSE(rivalCity.empty()) << "the rivals' cities are all shielded";
        client.GetUserCitiesOnlyOne(rivalCity, 300, "Ana & Bo", bed_.cityCallback(),
                                    target.Handler());
        EXPECT_EQ(Wait(target), "finish");
        ASSERT_EQ(Rows().size(), 1u);
        EXPECT_EQ(Rows()[0].uniqueCityID, rivalCity);
        EXPECT_FALSE(Rows()[0].IsAttack);
        client.GetCitiesBuildingsOnlyOne(rivalCity, bed_.cityCallback(), targetBuildings.Handler());
        EXPECT_EQ(Wait(targetBuildings), "finish");
        EXPECT_GE(BuildingRows().size(), 2u);
    }
    // Calls nobody waits for: their failures would only reach the log.
    client.SetJson(
        R"([{"type":"updateUserCityProduction","UserID":"dev-a","uniqueCityID":"c-a",)"
        R"("CurrentProduction":"none","ProductionAcitve":false,"CurrentProductionTime":0,)"
        R"("ProductionAmount":0}])");
    client.SetUserFirebase(me, "tok-a");
    client.SchedulePush(400, "Production", "c-a", "tok-a");
    client.ClaimDailyPrizeReward(me, 86400);
    // Gives the calls above time to be sent and answered, since no handler reports their end.
    bed_.RunFrames(60);
    // The log covers the whole session, not just the last calls. front() is evaluated only when
    // the check fails, so it never touches an empty list.
    EXPECT_TRUE(bed_.logLines().empty()) << bed_.logLines().front();
}

}  // namespace
}  // namespace lumera
