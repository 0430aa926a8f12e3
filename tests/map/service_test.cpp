// The map over the real player store and the local service: a city placed by touch is placed
// on the service, and one at sea is refused before anything is sent.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/camera.h"
#include "engine/ui/label.h"
#include "map/main_game.h"
#include "map/tarvo_game_manager.h"
#include "state/state_bed.h"
#include "world/world_data.h"

namespace lumera::testing {
namespace {

TEST(MapOverTheService, ACityPlacedByTouchStandsOnTheServiceAndOneAtSeaIsRefused) {
    // The bed's engine reads assets from the working folder.
    std::filesystem::current_path(std::string(LUMERA_SOURCE_DIR) + "/assets");
    StateBed bed;
    ASSERT_TRUE(bed.Launch());
    bed.EnterMainGame();
    GameInfo& info = bed.info();
    auto world = WorldData::Load(std::string(LUMERA_SOURCE_DIR) + "/assets/world");
    std::string error;
    TarvoGameManager* manager =
        BuildMainGame(*bed.engine().scene(), info, *info.support(), {}, world, error);
    ASSERT_NE(manager, nullptr) << error;
    bed.RunSeconds(0.2);
    ASSERT_TRUE(manager->gameStarted);

    auto city = std::make_shared<CityData>(
        NewUnplacedCity("paris-1", "Lutetia", info.UserID, info.CityCount()));
    info.PurchaseCity(city, {});
    bed.Settle();
    Camera* cam = manager->mainCam.get();
    auto place = [&](GeoPosition at) {
        const Vec3 p = manager->WorldPointOf(at);
        cam->transform()->SetPosition({p.x, p.y, -3});
        manager->placement.SelecteABuidlingForSpawn("City");
        bed.engine().input().FingerDown(0, {640, 320});
        bed.RunSeconds(0.1);
        bed.engine().input().FingerUp(0, {640, 320});
        bed.RunSeconds(0.1);
        manager->placement.PlaceBuilding();
        bed.Settle();
    };
    const int sentBefore = static_cast<int>(bed.http().sent.size());
    place({30.0f, -40.0f});  // the Atlantic
    for (std::size_t i = sentBefore; i < bed.http().sent.size(); ++i) {
        EXPECT_EQ(bed.http().sent[i].path.find("Position"), std::string::npos)
            << bed.http().sent[i].path;
    }
    EXPECT_FALSE(info.UserCities.at("paris-1")->ElementActive);

    place({48.85f, 2.35f});  // Paris
    ASSERT_TRUE(info.UserCities.at("paris-1")->ElementActive);
    EXPECT_EQ(info.UserCities.at("paris-1")->ContainedBuildings.size(), 2u);
    const auto reply = bed.service().Call(
        "ws", "GetUserCities",
        {{"UserID", info.UserID}, {"version", "0.6"}, {"ProductionServer", "Pro"}});
    EXPECT_NE(reply.body.find("paris-1"), std::string::npos) << reply.body;
    // It stands where the finger put it, on the service too.
    EXPECT_NE(reply.body.find("48.8"), std::string::npos) << reply.body;
    EXPECT_NE(reply.body.find("2.3"), std::string::npos) << reply.body;
    EXPECT_EQ(manager->spawning.UserSpawnedBuildings.size(), 2u);
}

}  // namespace
}  // namespace lumera::testing

namespace lumera::testing {
namespace {

// A rival's city from the middle band's markers, as the enemy panel would hand it over.
CityPtr RivalCity(StateBed& bed, int index) {
    GameInfo& info = bed.info();
    bool done = false;
    info.RequestCacheZoomData(1, 0, 0, 100000, [&done](bool) { done = true; });
    bed.RunUntil([&done] { return done; });
    int seen = 0;
    for (const MiddleZoomLevelData& marker : info.CacheMiddleZoomData) {
        if (marker.OwnerUniqueId == info.UserID || seen++ < index) {
            continue;
        }
        auto city = std::make_shared<CityData>();
        city->uniqueCityID = marker.UniqueCityId;
        city->OwnerUniqueID = marker.OwnerUniqueId;
        city->OwnerNickname = marker.UserNickname;
        city->CityName = marker.CityName;
        city->CityCoordinates = {marker.latitude, marker.longitude};
        city->CityLevel = 1;
        return city;
    }
    return nullptr;
}

// The cities of the player as the service holds them.
std::string CitiesOf(StateBed& bed, const std::string& user) {
    return bed.service()
        .Call("ws", "GetUserCities",
              {{"UserID", user}, {"version", "0.6"}, {"ProductionServer", "Pro"}})
        .body;
}

TEST(MapOverTheService, ABattleWonTakesTheCityAndOneLostOnTimeLeavesIt) {
    std::filesystem::current_path(std::string(LUMERA_SOURCE_DIR) + "/assets");
    StateBed bed;
    ASSERT_TRUE(bed.Launch());
    bed.EnterMainGame();
    GameInfo& info = bed.info();
    info.tutorialCompleted = 26;
    info.CheckAndSaveUserNickName("Tester", {});
    bed.Settle();
    ASSERT_EQ(info.UserNickname, "Tester");
    std::string error;
    MapSceneValues values;
    TarvoGameManager* manager =
        BuildMainGame(*bed.engine().scene(), info, *info.support(), values, nullptr, error);
    ASSERT_NE(manager, nullptr) << error;
    bed.RunSeconds(0.2);
    info.AddReduceUnit("CTank", 400, {});
    bed.Settle();

    // Lost on time: nothing is destroyed, the city stays its owner's.
    CityPtr held = RivalCity(bed, 1);
    ASSERT_TRUE(held);
    manager->mutableValues().BattleTimer = 3;
    manager->battle.RequestAttackOnCity(held);
    bed.Settle();
    auto* warning = manager->screens.WarningMessageScreen->GetComponent<WarningMessageBehaviour>();
    ASSERT_TRUE(manager->battle.UserAttacking)
        << "the attack did not start: " << (warning->WarningText ? warning->WarningText->text : "")
        << " " << bed.http().sent.back().path << " " << bed.http().sent.back().fields;
    bed.RunSeconds(4.5);
    bed.Settle();
    EXPECT_FALSE(manager->battle.UserAttacking);
    EXPECT_EQ(CitiesOf(bed, info.UserID).find(held->uniqueCityID), std::string::npos);

    // Won: every piece falls and the city changes hands on the service.
    CityPtr target = RivalCity(bed, 0);
    ASSERT_TRUE(target);
    manager->mutableValues().BattleTimer = 300;
    manager->battle.RequestAttackOnCity(target);
    bed.Settle();
    ASSERT_TRUE(manager->battle.UserAttacking);
    const Vec3 at = manager->battle.attackingLocation;
    for (int i = 0; i < 150; ++i) {
        const double a = 6.2831853 * i / 150;
        manager->deployment.DeployAt("CTank",
                                     {at.x + 0.11 * std::cos(a), at.y + 0.11 * std::sin(a), 0});
    }
    for (int s = 0; s < 280 && manager->battle.UserAttacking; ++s) {
        bed.RunSeconds(1);
    }
    bed.Settle();
    EXPECT_FALSE(manager->battle.UserAttacking);
    EXPECT_NE(CitiesOf(bed, info.UserID).find(target->uniqueCityID), std::string::npos)
        << bed.http().Count("UpdateUserCityUserID") << " transfers; "
        << manager->battle.CurrentBuildingsForVictory << " of "
        << manager->battle.BuildingsForVictoryCount;
    EXPECT_TRUE(info.UserCities.contains(target->uniqueCityID));
    EXPECT_FALSE(info.UserCities.contains(held->uniqueCityID));
    // Both battles are in the attacker's log on the service.
    const std::string logs =
        bed.service()
            .Call("ws", "GetAttackLog",
                  {{"UserID", info.UserID}, {"version", "0.6"}, {"ProductionServer", "Pro"}})
            .body;
    EXPECT_NE(logs.find(held->CityName), std::string::npos) << logs.substr(0, 300);
    EXPECT_NE(logs.find(target->CityName), std::string::npos) << logs.substr(0, 300);
}

}  // namespace
}  // namespace lumera::testing
