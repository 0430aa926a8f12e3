#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "world/flags.h"
#include "world/land_geometry.h"
#include "world/map_tile.h"
#include "world_fixture.h"

namespace lumera {
namespace {

using test::World;

TEST(WorldData, PlacesLieInTheirCountries) {
    struct Case {
        const char* place;
        LatLon at;
        const char* country;
    };
    const Case cases[] = {
        {"Paris", {48.8566, 2.3522}, "France"},
        {"Nairobi", {-1.2921, 36.8219}, "Kenya"},
        {"Tokyo", {35.6895, 139.6917}, "Japan"},
        {"Honolulu", {21.3069, -157.8583}, "United States"},
        // The 1:10m coast puts the town's very centre in the estuary; this is its western part.
        {"Anadyr", {64.76, 177.42}, "Russia"},
        {"Chukotka east of 180", {66.0, -172.0}, "Russia"},
        {"Taveuni, Fiji, east of 180", {-16.85, -179.95}, "Fiji"},
        {"Viti Levu, Fiji", {-17.8, 178.0}, "Fiji"},
        {"South Pole plateau", {-80, 0}, "Antarctica"},
        {"Close to the South Pole", {-89.5, 120}, "Antarctica"},
        {"Pristina", {42.6629, 21.1655}, "Kosovo"},
        {"Buenos Aires", {-34.6037, -58.3816}, "Argentina"},
    };
    for (const Case& c : cases) {
        const Country* country = World()->CountryAt(c.at);
        EXPECT_EQ(country ? country->name : "(sea)", c.country) << c.place;
        EXPECT_TRUE(World()->IsLand(c.at)) << c.place;
    }
}

TEST(WorldData, OpenWaterIsNotLand) {
    const LatLon water[] = {
        {30, -40},       // mid-Atlantic
        {0, -140},       // mid-Pacific
        {-17, -178.5},   // the sea east of Fiji, across 180
        {62.5, 179.99},  // the Gulf of Anadyr, at the cut
        {42, 50.5},      // the Caspian Sea
        {-60, 0},        // Southern Ocean
        {89, 0},         // Arctic Ocean
    };
    for (const LatLon& w : water) {
        EXPECT_FALSE(World()->IsLand(w)) << w.lat << "," << w.lon;
        EXPECT_EQ(World()->CountryAt(w), nullptr);
    }
}

TEST(WorldData, NoEdgeRunsAcrossTheMap) {
    // An edge longer than half the map would draw a streak across it; only the edge of
    // Antarctica along the bottom of the map may be so long.
    const land::Layer& layer = World()->Geometry().Full();
    for (const land::CountryPolygon& cp : layer.polygons) {
        const land::Ring& ring = cp.polygon.outer();
        for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
            if (ring[i].y() < -kMapHalfHeight + 1e-6 && ring[i + 1].y() < -kMapHalfHeight + 1e-6)
                continue;
            ASSERT_LT(std::abs(ring[i + 1].x() - ring[i].x()), kMapHalfWidth)
                << World()->Countries()[cp.country].name;
        }
    }
    for (const land::Line& line : layer.borders) {
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            ASSERT_LT(std::abs(line[i + 1].x() - line[i].x()), kMapHalfWidth);
        }
    }
}

TEST(WorldData, EveryCountryWithLandHasItsLabelOnItsOwnLand) {
    int labelled = 0;
    for (const Country& c : World()->Countries()) {
        if (!c.labelPoint)
            continue;
        EXPECT_TRUE(c.hasLand) << c.name;
        ++labelled;
        EXPECT_GE(c.labelRoom, 0) << c.name;
        const Country* under = World()->CountryAt(*c.labelPoint);
        EXPECT_EQ(under ? under->name : "(sea)", c.name)
            << c.labelPoint->lat << "," << c.labelPoint->lon;
    }
    EXPECT_GT(labelled, 230);
    // On the country's main land, away from its coast: not on Corsica, Alaska or Sakhalin.
    struct Case {
        const char* country;
        LatLon near;
        double within;  // degrees
    };
    // Room for the name: France's inner point lies some 3.5 degrees from its coast and borders.
    EXPECT_NEAR(World()->FindCountry("France")->labelRoom, 3.46, 0.1);
    EXPECT_LT(World()->FindCountry("Monaco")->labelRoom, 0.1);
    const Case cases[] = {
        {"France", {46.6, 2.5}, 2.0},
        {"United States", {39.0, -98.0}, 4.0},
        {"Russia", {63.0, 95.0}, 8.0},
        {"Japan", {36.5, 139.0}, 2.0},
    };
    for (const Case& c : cases) {
        const Country* country = World()->FindCountry(c.country);
        ASSERT_TRUE(country && country->labelPoint) << c.country;
        EXPECT_NEAR(country->labelPoint->lat, c.near.lat, c.within) << c.country;
        EXPECT_NEAR(country->labelPoint->lon, c.near.lon, c.within) << c.country;
    }
}

TEST(WorldData, CountriesHaveNamesCodesAndCities) {
    const auto& countries = World()->Countries();
    EXPECT_GT(countries.size(), 240u);
    std::set<std::string> names;
    for (const Country& c : countries) {
        EXPECT_TRUE(names.insert(c.name).second) << "repeated " << c.name;
        EXPECT_EQ(c.iso2.size(), 2u) << c.name;
        EXPECT_EQ(c.iso3.size(), 3u) << c.name;
        EXPECT_LE(c.cityNames.size(), 50u);
    }
    const Country* france = World()->FindCountry("France");
    ASSERT_NE(france, nullptr);
    EXPECT_EQ(france->iso2, "FR");
    EXPECT_EQ(france->iso3, "FRA");
    EXPECT_EQ(World()->FindCountryByIso2("FR"), france);
    const auto cities = World()->CityNames("France");
    EXPECT_EQ(cities.size(), 50u);
    EXPECT_EQ(cities.front(), "Paris");
    EXPECT_NE(std::find(cities.begin(), cities.end(), "Marseille"), cities.end());
    EXPECT_TRUE(World()->CityNames("Atlantis").empty());
    EXPECT_EQ(World()->FindCountry("Atlantis"), nullptr);
}

TEST(Flags, CountryFlagsAndTheNeutralOne) {
    const FlagSources sources{.assetsFolder = LUMERA_SOURCE_DIR "/assets"};
    EXPECT_EQ(FlagPath(*World(), sources, "France").filename(), "fr.png");
    EXPECT_EQ(FlagPath(*World(), sources, "Japan").filename(), "jp.png");
    EXPECT_EQ(FlagPath(*World(), sources, kInternationalFlag).filename(), "international_flag.svg");
    EXPECT_TRUE(FlagPath(*World(), sources, "Atlantis").empty());
    const auto all = AllFlags(*World(), sources);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front().first, kInternationalFlag);
    EXPECT_GT(all.size(), 200u);
}

// Tiles far out, painted: bands of open sea without islands must be all sea, so no polygon
// that crosses longitude 180 (Russia, Fiji, Antarctica) smears across the map.
TEST(MapPainting, NoStreakCrossesTheSea) {
    struct Band {
        double lonMin, lonMax, latMin, latMax;
    };
    // A streak runs right across the map, so ocean bands at the latitudes of the three show it.
    const Band bands[] = {
        {-125, -115, -65, 22}, {-160, -150, 25, 50}, {-140, -128, -5, 50}, {-4, 4, 64, 70}};
    const int level = 2;
    const double side = MapTileSide(level);
    const double texel = side / kMapTileSize;
    for (const Band& band : bands) {
        const WorldPoint a = WorldPointFromLatLon({band.latMax, band.lonMin});
        const WorldPoint b = WorldPointFromLatLon({band.latMin, band.lonMax});
        int seaPixels = 0;
        for (int column = 0; column < (2 << level); ++column) {
            for (int row = 0; row < (1 << level); ++row) {
                const MapTileKey key{level, column, row};
                const WorldRect r = MapTileRect(key);
                if (!r.Intersects({a.x, b.y, b.x, a.y}))
                    continue;
                const MapImage image = PaintMapTile(*World(), key, {.clouds = false});
                for (int y = 0; y < kMapTileSize; ++y) {
                    const double wy = r.top - (y + 0.5) * texel;
                    if (wy < b.y || wy > a.y)
                        continue;
                    for (int x = 0; x < kMapTileSize; ++x) {
                        const double wx = r.left + (x + 0.5) * texel;
                        if (wx < a.x || wx > b.x)
                            continue;
                        const std::uint8_t* px = &image.rgba[(y * kMapTileSize + x) * 4];
                        // Sea is far bluer than red; a sixth of land in a pixel already tips it.
                        ASSERT_LT(px[0] * 2.6, px[2])
                            << "land colour at lat " << wy / kUnitsPerDegree << " lon "
                            << wx / kUnitsPerDegree;
                        ++seaPixels;
                    }
                }
            }
        }
        EXPECT_GT(seaPixels, 100);
    }
}

TEST(MapPainting, LandAndSeaWhereTheyAre) {
    // One level-3 tile over western Europe: Paris is painted as land, the Bay of Biscay as sea.
    const int level = 3;
    const auto pixelAt = [&](LatLon at) {
        const WorldPoint p = WorldPointFromLatLon(at);
        const double side = MapTileSide(level);
        const MapTileKey key{level, static_cast<int>((p.x + kMapHalfWidth) / side),
                             static_cast<int>((kMapHalfHeight - p.y) / side)};
        const WorldRect r = MapTileRect(key);
        const MapImage image = PaintMapTile(*World(), key);
        const int x = static_cast<int>((p.x - r.left) / side * kMapTileSize);
        const int y = static_cast<int>((r.top - p.y) / side * kMapTileSize);
        const std::uint8_t* px = &image.rgba[(y * kMapTileSize + x) * 4];
        return std::array<int, 3>{px[0], px[1], px[2]};
    };
    const auto paris = pixelAt({48.85, 2.35});
    EXPECT_GT(paris[1], paris[2]);  // green over blue
    const auto biscay = pixelAt({45.5, -5});
    EXPECT_GT(biscay[2], biscay[0] + 60);
    const auto southPole = pixelAt({-85, 40});
    EXPECT_GT(southPole[0], 200);  // snow
    EXPECT_GT(southPole[2], 200);
}

// What is painted depends on the place alone, not on the tile it falls in: a square straddling
// two tiles shows the same pixels as they do, so no seam shows between tiles.
TEST(MapPainting, TilesAgreeAcrossTheirEdges) {
    struct Case {
        const char* where;
        LatLon at;
        int level;
    };
    const Case cases[] = {
        {"Europe", {50, 12}, 5}, {"Riviera", {43.70, 7.27}, 13}, {"Bosporus", {41.1, 29.05}, 10}};
    for (const Case& c : cases) {
        const WorldPoint p = WorldPointFromLatLon(c.at);
        const double side = MapTileSide(c.level);
        const MapTileKey left{c.level, static_cast<int>((p.x + kMapHalfWidth) / side),
                              static_cast<int>((kMapHalfHeight - p.y) / side)};
        const MapTileKey right{left.level, left.column + 1, left.row};
        const WorldRect r = MapTileRect(left);
        const double texel = side / kMapTileSize;
        const int shift = kMapTileSize / 2;
        const MapImage a = PaintMapTile(*World(), left);
        const MapImage b = PaintMapTile(*World(), right);
        const MapImage straddle = PaintMapArea(*World(), {r.left + shift * texel, r.top, texel});
        double total = 0;
        int worst = 0;
        for (int y = 0; y < kMapTileSize; ++y) {
            for (int x = 0; x < kMapTileSize; ++x) {
                const int sx = x + shift;
                const MapImage& from = sx < kMapTileSize ? a : b;
                const std::uint8_t* p0 = &from.rgba[(y * kMapTileSize + sx % kMapTileSize) * 4];
                const std::uint8_t* p1 = &straddle.rgba[(y * kMapTileSize + x) * 4];
                for (int ch = 0; ch < 3; ++ch) {
                    const int d = std::abs(int(p0[ch]) - int(p1[ch]));
                    total += d;
                    worst = std::max(worst, d);
                }
            }
        }
        EXPECT_LT(total / (kMapTileSize * kMapTileSize * 3), 0.5) << c.where;
        EXPECT_LE(worst, 24) << c.where;
    }
}

}  // namespace
}  // namespace lumera
