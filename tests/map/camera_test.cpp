// The camera under the fingers, the set-up's starting resources, and taps on buildings.

#include "map_fixture.h"

namespace lumera::testing {
namespace {

TEST(CameraMath, PanStopsAtTheMapEdgeAndSkipsImpossibleMoves) {
    const double z = -1000;
    const double lx = camera_math::PanLimitX(z);
    const double ly = camera_math::PanLimitY(z);
    EXPECT_NEAR(lx, 805.4578, 1e-4);
    EXPECT_NEAR(ly, 402.3258, 1e-4);
    // A long pan ends exactly on the limits.
    auto to = camera_math::Pan({0, 0, z}, {1e6, -1e6, 0}, 1, {-lx, lx}, {-ly, ly});
    ASSERT_TRUE(to);
    EXPECT_NEAR(to->x, lx, 1e-9);
    EXPECT_NEAR(to->y, -ly, 1e-9);
    // A vertical drag while the camera lies beyond the x limit leaves it where it is.
    EXPECT_FALSE(camera_math::Pan({900, 0, z}, {0, 5, 0}, 1, {-lx, lx}, {-ly, ly}));
}

TEST(CameraMath, AScreenWiderThanTheMapsShapeNeverSeesPastItsSides) {
    // On the design's 2:1 screen the limits are the ones above, and the whole world fits.
    EXPECT_DOUBLE_EQ(camera_math::PanLimitX(-1000, 2), camera_math::PanLimitX(-1000));
    EXPECT_LT(camera_math::FarthestZ(2), -4800);
    // A 2560 x 1080 window (1517 x 640 logical) may go only as high as the map is wide: there
    // the view spans it side to side, and no pan is left.
    const double aspect = (2560 / 1.6875) / 640;
    const double farthest = camera_math::FarthestZ(aspect);
    EXPECT_GT(farthest, -4800);
    EXPECT_NEAR(camera_math::PanLimitX(farthest, aspect), 0, 1e-9);
    EXPECT_GT(camera_math::PanLimitX(farthest / 2, aspect), 0);
}

TEST(CameraMath, PinchKeepsWithinTheHeightLimits) {
    // Spreading the fingers a long way stops at the lowest height allowed.
    auto in = camera_math::Pinch({0, 0, -10}, {0, 0, 0}, 1e6, 1.0 / 60, 0.2, -4800, -0.6);
    ASSERT_TRUE(in);
    EXPECT_NEAR(in->z, -0.6, 1e-9);
    auto out = camera_math::Pinch({0, 0, -10}, {0, 0, 0}, -1e9, 1.0 / 60, 0.2, -4800, -0.6);
    ASSERT_TRUE(out);
    EXPECT_NEAR(out->z, -4800, 1e-6);
}

class OneFingerPan : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(OneFingerPan, KeepsTheMapUnderTheFingerInAnyWindow) {
    MapWorld world({}, nullptr, MakeNullRenderDevice(GetParam().first, GetParam().second));
    world.Start();
    world.Look({100, 50, -10});
    const ScreenPoint from{640, 320};
    const Vec3 under = world.camera->ScreenToPlane(from, 0);
    world.Drag(from, {540, 420});
    // The world point that was under the finger is under it again, within a pixel.
    const ScreenPoint now = world.ScreenOf(under);
    EXPECT_NEAR(now.x, 540, 2.0);
    EXPECT_NEAR(now.y, 420, 2.0);
    world.manager->camera.ZoomOutCamera();
    EXPECT_EQ(world.CameraAt(), Vec3(0, 0, -4800));
}

INSTANTIATE_TEST_SUITE_P(Windows, OneFingerPan,
                         ::testing::Values(std::pair{1280, 640}, std::pair{1920, 1080},
                                           std::pair{720, 1280}));

struct StartCase {
    double cash, oil;
    bool hasCity;
    std::string expected;  // the top-up, or empty for none
};

class StartingResources : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartingResources, OnlyEverRaiseGoldAndOil) {
    const StartCase& c = GetParam();
    MapWorld world;
    world.store.cash = c.cash;
    world.store.oil = c.oil;
    if (c.hasCity) {
        world.store.cities.insert_or_assign("c1", std::make_shared<CityData>());
    }
    world.Start();
    std::string topUp;
    for (const std::string& call : world.store.calls) {
        if (call.rfind("ModifyUserResources", 0) == 0) {
            topUp = call;
        }
    }
    EXPECT_EQ(topUp, c.expected);
    EXPECT_TRUE(world.store.Called("CheckForAvailableVideoAds"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartingResources,
    ::testing::Values(StartCase{0, 0, false, "ModifyUserResources 3000 1000 0 0"},
                      // More gold than the start, too little oil: the gold stays.
                      StartCase{5000, 200, false, "ModifyUserResources 0 800 0 0"},
                      StartCase{100, 9000, false, "ModifyUserResources 2900 0 0 0"},
                      StartCase{0, 0, true, ""}, StartCase{3000, 1000, false, ""}));

// An own city with a gold mine, the camera close over it.
struct OwnCity {
    CityPtr city;
    BuildingPtr mine;
};

OwnCity PlaceOwnCity(MapWorld& world) {
    OwnCity own;
    own.city = world.RivalCity("mine-city", {10, 20}, {"4GoldMine"});
    own.city->OwnerUniqueID = "me";
    own.mine = own.city->ContainedBuildings.back();
    world.store.cities.insert_or_assign(own.city->uniqueCityID, own.city);
    return own;
}

TEST(MapTaps, ATapOpensTheBuildingButATouchFromTheInterfaceOrAPinchNever) {
    MapWorld world;
    OwnCity own = PlaceOwnCity(world);
    world.prepare = [](TarvoGameManager& gm) {
        GameObject* specs = gm.scene().CreateObject("SpecsCanvas");
        gm.screens.allScreens[UIScreenType::SpecsCanvas] = Ref<GameObject>(specs);
        specs->SetActive(false);
    };
    world.Start();
    const Vec3 mineAt = world.manager->WorldPointOf(own.mine->buildingCoordinates);
    // The mine lies under the screen's top-left corner.
    world.Look({mineAt.x, mineAt.y, -1.3});
    const double h = world.camera->HalfViewHeightAt(1.3);
    world.Look({mineAt.x + h * 2, mineAt.y - h, -1.3});
    ASSERT_NEAR(world.ScreenOf(mineAt).x, 0, 1.0);
    ASSERT_NEAR(world.ScreenOf(mineAt).y, 0, 1.0);
    // A press on the interface band, lifted at once.
    world.Tap({640, 20});
    EXPECT_FALSE(world.manager->screens.IsShown(UIScreenType::SpecsCanvas));
    // A quick pinch whose first finger lies on the building and holds still opens nothing:
    // a pinch is never a tap.
    world.Look({mineAt.x, mineAt.y, -1.3});
    world.engine->input().FingerDown(0, {640, 320});
    world.engine->input().FingerDown(1, {840, 320});
    world.Steps(1);
    world.engine->input().FingerMove(1, {900, 320});
    world.Steps(1);
    world.engine->input().FingerUp(0, {640, 320});
    world.engine->input().FingerUp(1, {900, 320});
    world.Steps(3);
    EXPECT_FALSE(world.manager->screens.IsShown(UIScreenType::SpecsCanvas));
    // The same building tapped on the map opens its panel.
    world.Look({mineAt.x, mineAt.y, -1.3});
    world.Tap({640, 320});
    EXPECT_TRUE(world.manager->screens.IsShown(UIScreenType::SpecsCanvas));
    EXPECT_EQ(world.manager->placement.SelectedBuilding, own.mine);
}

TEST(MapTaps, BelowTheTutorialGateATapOpensNothing) {
    MapWorld world;
    OwnCity own = PlaceOwnCity(world);
    world.store.tutorial = 5;
    world.prepare = [](TarvoGameManager& gm) {
        GameObject* specs = gm.scene().CreateObject("SpecsCanvas");
        gm.screens.allScreens[UIScreenType::SpecsCanvas] = Ref<GameObject>(specs);
        specs->SetActive(false);
    };
    world.Start();
    const Vec3 mineAt = world.manager->WorldPointOf(own.mine->buildingCoordinates);
    world.Look({mineAt.x, mineAt.y, -1.3});
    world.Tap({640, 320});
    EXPECT_FALSE(world.manager->screens.IsShown(UIScreenType::SpecsCanvas));
}

TEST(MapScreens, TheAttackLogLabelCountsNewEntries) {
    MapWorld world;
    auto entry = std::make_shared<AttackLogDetails>();
    entry->isNew = true;
    world.store.logs.insert_or_assign("l1", entry);
    world.Start();
    EXPECT_EQ(world.manager->screens.AttackLogsButtonLabel(), "Attack logs:\n1 new.");
    world.store.logs.clear();
    EXPECT_EQ(world.manager->screens.AttackLogsButtonLabel(), "Attack logs:\n0 new.");
}

}  // namespace
}  // namespace lumera::testing
