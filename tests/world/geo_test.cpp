/*
 * Pins down two mappings: degrees to flat world units and back, and world units to screen pixels
 * for a camera at a given height. World x runs from -1000 to 1000 and y from -500 to 500, east and
 * north positive.
 */
#include <gtest/gtest.h>

#include "world/geo.h"
#include "world/map_camera.h"

namespace lumera {
namespace {

TEST(Geo, MapCornersAndCentre) {
    struct Case {
        LatLon place;
        double x, y;
    };
    // Both axes are linear: longitude 90 gives 90 * 1000 / 180 = 500, latitude 21.9431 gives
    // 21.9431 * 500 / 90 = 121.906.
    const Case cases[] = {
        {{0, 0}, 0, 0},       {{90, 180}, 1000, 500},   {{-90, -180}, -1000, -500},
        {{45, 90}, 500, 250}, {{-45, -90}, -500, -250}, {{21.9431, 0}, 0, 121.906},
    };
    for (const Case& c : cases) {
        const WorldPoint p = WorldPointFromLatLon(c.place);
        EXPECT_NEAR(p.x, c.x, 1e-3) << c.place.lat << "," << c.place.lon;
        EXPECT_NEAR(p.y, c.y, 1e-3) << c.place.lat << "," << c.place.lon;
        EXPECT_EQ(p.z, 0);
    }
}

TEST(Geo, RoundTrips) {
    for (double lat = -90; lat <= 90; lat += 7.3) {
        for (double lon = -180; lon <= 180; lon += 11.9) {
            const LatLon back = LatLonFromWorldPoint(WorldPointFromLatLon({lat, lon}));
            EXPECT_NEAR(back.lat, lat, 1e-12);
            EXPECT_NEAR(back.lon, lon, 1e-12);
        }
    }
    const WorldPoint p{123.456, -321.5, -7};
    // WorldPointFromLatLon sets z to 0, so the -7 cannot come back and only x and y are compared.
    const WorldPoint q = WorldPointFromLatLon(LatLonFromWorldPoint(p));
    EXPECT_NEAR(q.x, p.x, 1e-9);
    EXPECT_NEAR(q.y, p.y, 1e-9);
}

TEST(MapCamera, SeesTheWholeWidthFromTheTop) {
    // From the highest camera the view is just under the map's size, so the pan limits end at
    // its edges.
    const MapViewport vp{0, 0, -4800, 1280, 640};
    EXPECT_NEAR(vp.VisibleHeight(), 2 * 4800 * std::tan(5.524 * std::numbers::pi / 180), 1e-9);
    const WorldRect r = vp.Visible();
    EXPECT_NEAR(r.Width(), 2 * r.Height(), 1e-9);
    // The height is about 928.4 units, and the 1280 / 640 screen doubles it to a width of about
    // 1856.9.
    EXPECT_LT(r.Width(), 2000);
    EXPECT_GT(r.Width(), 1800);
    EXPECT_NEAR(vp.ScreenX(r.left), 0, 1e-9);
    EXPECT_NEAR(vp.ScreenY(r.top), 0, 1e-9);
    EXPECT_NEAR(vp.ScreenX(r.right), 1280, 1e-9);
}

}  // namespace
}  // namespace lumera
