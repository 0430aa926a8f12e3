// The main game put into a scene with the real world data: land, flags and the HUD.

#include "map/main_game.h"

#include "map_fixture.h"
#include "world/world_data.h"

namespace lumera::testing {
namespace {

// The main game over a fake store, in a scene of its own.
class MainGameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EngineServices services;
        services.render = MakeNullRenderDevice(1280, 640);
        services.audio = MakeSilentAudioDevice();
        services.prefs = std::make_unique<Preferences>("");
        services.assetRoot = std::string(LUMERA_SOURCE_DIR) + "/assets";
        engine = std::make_unique<Engine>(std::move(services));
        auto ui = std::make_unique<ui::UiSystem>(*engine);
        ui->SetLogicalSize(1280, 640);
        engine->InstallUi(std::move(ui));
        world = WorldData::Load(std::string(LUMERA_SOURCE_DIR) + "/assets/world");
        std::string error;
        engine->RegisterScene(0, [&](Scene& scene) {
            auto* support = scene.CreateObject("Persistent")->AddComponent<SupportFunctions>();
            support->BindPlayer(&store, nullptr);
            mainObject = scene.CreateObject("MainGame");
            manager = BuildMainGame(scene, store, *support, {}, world, error);
        });
        engine->LoadScene(0);
        ASSERT_NE(manager, nullptr) << error;
    }
    FakeStore store;
    std::unique_ptr<Engine> engine;
    std::shared_ptr<const WorldData> world;
    TarvoGameManager* manager = nullptr;
    GameObject* mainObject = nullptr;
};

TEST_F(MainGameTest, StandsOnTheRealWorldWithItsFlagsAndLand) {
    for (int i = 0; i < 600 && manager->WorldFlags.size() < 100; ++i) {
        engine->Step();
    }
    EXPECT_GT(manager->WorldFlags.size(), 100u);
    EXPECT_TRUE(manager->gameStarted);
    const auto& isLand = manager->scene_data().isLand;
    ASSERT_TRUE(isLand);
    EXPECT_TRUE(isLand(WorldPointFromLatLon({48.85, 2.35})));   // Paris
    EXPECT_FALSE(isLand(WorldPointFromLatLon({30.0, -40.0})));  // the Atlantic
    EXPECT_TRUE(manager->screens.WarningMessageScreen);
    // The screens find their pictures by registry and key.
    const auto& pictures = manager->scene_data().pictures;
    ASSERT_TRUE(pictures.contains("allBuildingImages"));
    EXPECT_EQ(pictures.at("allBuildingImages").at("1TownHall").size(), 4u);
    EXPECT_TRUE(pictures.at("allQuestImages").contains("CityReward"));
    // The conversions go through the world-map object: Paris back to Paris.
    const GeoPosition paris{48.85f, 2.35f};
    const GeoPosition back = manager->GeoOf(manager->WorldPointOf(paris));
    EXPECT_NEAR(back.x, paris.x, 1e-3);
    EXPECT_NEAR(back.y, paris.y, 1e-3);
}

// The host answers the network type by name on the main-game object, which the manager joins.
TEST_F(MainGameTest, TheHostsNetworkAnswerReachesTheManager) {
    engine->Step();
    ASSERT_EQ(manager->gameObject(), mainObject);
    HostMessageReceiver* receiver = nullptr;
    for (const auto& component : engine->scene()->Find("MainGame")->components()) {
        receiver = receiver ? receiver : dynamic_cast<HostMessageReceiver*>(component.get());
    }
    ASSERT_NE(receiver, nullptr);
    store.bypass = false;
    manager->tiles.showCacheTiles = false;
    engine->prefs().SetInt("TileCache", 1);
    EXPECT_TRUE(receiver->OnHostMessage("SetInitialeTileStatus", "Mobile"));
    EXPECT_FALSE(manager->tiles.showCacheTiles);
    EXPECT_TRUE(receiver->OnHostMessage("SetInitialeTileStatus", "WiFi"));
    EXPECT_TRUE(manager->tiles.showCacheTiles);
    EXPECT_FALSE(receiver->OnHostMessage("NoSuchMethod", ""));
}

TEST_F(MainGameTest, TheFarBandWritesEachCountrysTotalAtItsLabelPoint) {
    engine->Step();
    ZoomBands& bands = manager->zoomBands;
    ASSERT_TRUE(bands.TopCacheZoomRoot);
    ASSERT_GT(bands.TopCacheCountryNames.size(), 200u);
    auto label = [&](const std::string& country) -> WorldText& {
        EXPECT_TRUE(bands.TopCacheCountryNames.contains(country)) << country;
        return *bands.TopCacheCountryNames.at(country);
    };
    // Each label stands where the world data puts its country's name, on the country's land.
    for (const char* name : {"France", "Brazil", "Japan", "Canada"}) {
        const Country* country = world->FindCountry(name);
        ASSERT_TRUE(country && country->labelPoint) << name;
        const Vec3 at = label(name).transform()->position();
        const WorldPoint expected = WorldPointFromLatLon(*country->labelPoint);
        EXPECT_NEAR(at.x, expected.x, 1e-9) << name;
        EXPECT_NEAR(at.y, expected.y, 1e-9) << name;
        const Country* under = world->CountryAt(WorldPoint{at.x, at.y, 0});
        EXPECT_EQ(under ? under->name : "(sea)", name);
    }
    // They start shown with the name alone. A small country's name waits for a lower camera
    // than a large one's, so that the whole world's view is not a heap of names.
    EXPECT_EQ(label("France").text, "France");
    EXPECT_TRUE(label("France").isActiveAndEnabled());
    EXPECT_GE(label("France").maxHeight, 4800);
    EXPECT_LT(label("Luxembourg").maxHeight, label("Belgium").maxHeight);
    EXPECT_LT(label("Belgium").maxHeight, 4800);
    EXPECT_GT(label("Belgium").maxHeight, 300);  // the far band's lowest height

    // A far band request hides them until its answer, then writes the totals it holds; a
    // country without data keeps its name and is shown all the same.
    const Vec3 far{0, 0, -4800};
    bands.RequestLevelView(far);
    EXPECT_TRUE(store.Called("RequestCacheZoomData 2"));
    EXPECT_FALSE(label("France").isActiveAndEnabled());
    store.cacheTop.insert_or_assign("France", TopZoomLevelData{"France", 3});
    store.cacheTop.insert_or_assign("Brazil", TopZoomLevelData{"Brazil", 12});
    bands.SpawnCacheData(true);
    for (int i = 0; i < 40; ++i) {
        engine->Step();
    }
    EXPECT_EQ(label("France").text, "France\n3 cities.");
    EXPECT_EQ(label("Brazil").text, "Brazil\n12 cities.");
    EXPECT_EQ(label("Japan").text, "Japan");
    for (const char* name : {"France", "Brazil", "Japan"}) {
        EXPECT_TRUE(label(name).isActiveAndEnabled()) << name;
    }
}

}  // namespace
}  // namespace lumera::testing
