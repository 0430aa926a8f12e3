#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera.h"
#include "engine_fixture.h"

namespace lumera::testing {
namespace {

TEST_F(EngineTest, CameraMapsTheLogicalScreenOntoThePlaneBelowIt) {
    GameObject* o = Make("cam");
    auto* cam = o->AddComponent<Camera>();
    EXPECT_EQ(engine.mainCamera(), cam);
    o->transform().localPosition = {10, 20, -1.3};

    double half = 1.3 * std::tan(11.048 / 2 * 3.14159265358979323846 / 180);
    EXPECT_NEAR(cam->HalfViewHeightAt(1.3), half, 1e-12);
    Vec3 centre = cam->ScreenToPlane({640, 320});
    EXPECT_NEAR(centre.x, 10, 1e-12);
    EXPECT_NEAR(centre.y, 20, 1e-12);
    EXPECT_NEAR(centre.z, 0, 1e-12);
    // The top left corner is north-west: y up on the map is up on the screen.
    Vec3 corner = cam->ScreenToWorldPoint({0, 0}, 1.3);
    EXPECT_NEAR(corner.x, 10 - 2 * half, 1e-12);
    EXPECT_NEAR(corner.y, 20 + half, 1e-12);
    // A cell of 0.025 is 64 logical pixels at this height.
    EXPECT_NEAR(0.025 / cam->UnitsPerPixel(1.3), 64, 1.0);

    double depth = 0;
    ScreenPoint back = cam->WorldToScreenPoint({10.01, 19.97, 0}, &depth);
    Vec3 again = cam->ScreenToWorldPoint(back, depth);
    EXPECT_NEAR(again.x, 10.01, 1e-12);
    EXPECT_NEAR(again.y, 19.97, 1e-12);
    cam->transform()->localPosition.z = 1;
    cam->WorldToScreenPoint({0, 0, 0}, &depth);
    EXPECT_LT(depth, 0);

    scene().Destroy(o);
    engine.Step();
    EXPECT_EQ(engine.mainCamera(), nullptr);
}

}  // namespace
}  // namespace lumera::testing
