// The main game put into a scene with the real world data: land, flags and the HUD.

#include "map/main_game.h"

#include "map_fixture.h"
#include "world/world_data.h"

namespace lumera::testing {
namespace {

TEST(MainGame, StandsOnTheRealWorldWithItsFlagsAndLand) {
    FakeStore store;
    EngineServices services;
    services.render = MakeNullRenderDevice(1280, 640);
    services.audio = MakeSilentAudioDevice();
    services.prefs = std::make_unique<Preferences>("");
    services.assetRoot = std::string(LUMERA_SOURCE_DIR) + "/assets";
    Engine engine(std::move(services));
    auto ui = std::make_unique<ui::UiSystem>(engine);
    ui->SetLogicalSize(1280, 640);
    engine.InstallUi(std::move(ui));
    auto world = WorldData::Load(std::string(LUMERA_SOURCE_DIR) + "/assets/world");
    TarvoGameManager* manager = nullptr;
    std::string error;
    engine.RegisterScene(0, [&](Scene& scene) {
        auto* support = scene.CreateObject("Persistent")->AddComponent<SupportFunctions>();
        support->BindPlayer(&store, nullptr);
        manager = BuildMainGame(scene, store, *support, {}, world, error);
    });
    engine.LoadScene(0);
    ASSERT_NE(manager, nullptr) << error;
    for (int i = 0; i < 600 && manager->WorldFlags.size() < 100; ++i) {
        engine.Step();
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

}  // namespace
}  // namespace lumera::testing
