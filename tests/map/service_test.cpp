// The map over the real player store and the local service: a city placed by touch is placed
// on the service, and one at sea is refused before anything is sent.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/camera.h"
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
