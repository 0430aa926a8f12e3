// Rivals by zoom band: the request rules, markers five a frame, whole cities one a frame, and a
// band change that clears the band before.

#include "map_fixture.h"

namespace lumera::testing {
namespace {

TEST(ZoomBands, RequestsFollowPansAndZoomOutsAndSpawnTheirBand) {
    MapWorld world;
    world.Start();
    ZoomBands& bands = world.manager->zoomBands;
    EXPECT_NEAR(ZoomBands::RequestRadius(-100), 760.7251, 1e-3);

    // Far out in the middle band: the first request is a band change.
    bands.LoadLevelViews({50, 20, -100});
    EXPECT_TRUE(world.store.Called("RequestCacheZoomData 1"));
    for (int i = 0; i < 12; ++i) {
        MiddleZoomLevelData m;
        m.UniqueCityId = "m" + std::to_string(i);
        m.OwnerUniqueId = i == 0 ? "me" : "rival";
        m.CityName = "Town " + std::to_string(i);
        m.latitude = 10;
        m.longitude = 10 + i * 0.1f;
        world.store.cacheMiddle.push_back(m);
    }
    bands.SpawnCacheData(true);
    EXPECT_EQ(bands.Level1Loads.size(), 5u);  // five the first frame
    world.Steps(3);
    EXPECT_EQ(bands.Level1Loads.size(), 12u);

    // A small pan does not ask again; zooming out by 1.5 does.
    world.store.calls.clear();
    bands.LoadLevelViews({51, 20, -100});
    bands.LoadLevelViews({51, 20, -149});
    EXPECT_FALSE(world.store.Called("RequestCacheZoomData"));
    bands.LoadLevelViews({51, 20, -150});
    EXPECT_TRUE(world.store.Called("RequestCacheZoomData 1"));

    // Zooming in alone never asks; a pan in the nearest band does, and as a band change every
    // marker goes at once. Whole cities then come one a frame.
    world.store.calls.clear();
    bands.LoadLevelViews({51, 20, -5});
    EXPECT_FALSE(world.store.Called("RequestCacheZoomData"));
    bands.LoadLevelViews({52, 20, -5});
    EXPECT_TRUE(world.store.Called("RequestCacheZoomData 0"));
    EXPECT_TRUE(bands.Level1Loads.empty());
    for (int i = 0; i < 3; ++i) {
        CityPtr city = world.RivalCity("r" + std::to_string(i), {10.0f + i, 20}, {"4GoldMine"});
        city->ShieldActive = i == 0;
        city->CurrentShieldTime = 90;
        world.store.cacheFull.insert_or_assign(city->uniqueCityID, city);
    }
    bands.SpawnCacheData(true);
    EXPECT_EQ(bands.Level0Loads.size(), 1u);
    world.Steps(3);
    ASSERT_EQ(bands.Level0Loads.size(), 3u);
    // A city's entry holds its buildings' level texts and its label's text.
    EXPECT_EQ(bands.Level0Loads.at("r1").size(), 4u);

    // No band data moves during a battle.
    world.store.calls.clear();
    world.manager->battle.RequestAttackOnCity(world.store.cacheFull.at("r2"));
    EXPECT_TRUE(bands.Level0Loads.empty());
    bands.LoadLevelViews({300, 20, -5});
    EXPECT_FALSE(world.store.Called("RequestCacheZoomData"));
}

// A middle-band marker shows its owner's flag beside its name, and both are drawn.
TEST(ZoomBands, AMiddleBandMarkerShowsItsOwnersFlag) {
    MapWorld world;
    world.Start();
    auto flag = std::make_shared<Sprite>();
    flag->key = "flag:France";
    const std::vector<std::uint32_t> blue(4 * 4, 0xffc06020);
    flag->texture = world.engine->render().CreateTexture(4, 4, blue.data());
    world.manager->WorldFlags.insert_or_assign("France", flag);
    world.Look({MapWorld::World({46, 2}).x, MapWorld::World({46, 2}).y, -60});
    world.store.zoomLevel = 1;
    MiddleZoomLevelData marker;
    marker.UniqueCityId = "m1";
    marker.OwnerUniqueId = "rival";
    marker.CityName = "Bourges";
    marker.UserNickname = "Rival";
    marker.OwnerCountry = "France";
    marker.latitude = 46;
    marker.longitude = 2;
    world.store.cacheMiddle.push_back(marker);
    world.manager->zoomBands.SpawnCacheData(true);
    world.Steps(2);
    ASSERT_TRUE(world.manager->zoomBands.Level1Loads.contains("m1"));
    const Ref<SpriteRenderer>& shown = world.manager->zoomBands.Level1Loads.at("m1");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->sprite, flag);
    world.engine->RequestRedraw();
    world.engine->Draw();
    EXPECT_TRUE(shown->isVisible());
}

}  // namespace
}  // namespace lumera::testing
