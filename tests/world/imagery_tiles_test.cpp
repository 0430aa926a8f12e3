/*
 * Checks how map imagery is chosen and prepared: the camera's height picks a zoom, the zoom and
 * the visible rectangle pick tiles, a tile's column, row and zoom fill an address, and an image
 * can be shrunk to fit given bounds. Columns count from the west edge of the map and rows from the
 * north.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "world/imagery_tiles.h"

namespace lumera {
namespace {

TEST(ImageryTiles, AddressFillsTheTemplate) {
    EXPECT_EQ(ImageryTileAddress("https://tiles.example/{z}/{x}/{y}.png", 3, 5, 4),
              "https://tiles.example/4/3/5.png");
    // A placeholder the function has no value for, here {key}, must stay as written.
    EXPECT_EQ(ImageryTileAddress("t?x={x}&y={y}&z={z}&k={key}", 10, 20, 7),
              "t?x=10&y=20&z=7&k={key}");
    EXPECT_EQ(ImageryTileAddress("{z}{z}", 0, 0, 12), "1212");
}

TEST(ImageryTiles, ZoomFollowsHeight) {
    struct Case {
        double z;
        int zoom;
    };
    // Heights are negative, and nearer to 0 means closer to the map and a deeper zoom. A threshold
    // belongs to the deeper side: -1850.001 still gives 4, -1850 gives 5.
    const Case cases[] = {{-4800, 4}, {-1850.001, 4}, {-1850, 5},  {-950, 6},   {-500, 6},
                          {-100, 9},  {-10, 12},      {-0.93, 15}, {-0.92, 16}, {-0.6, 16}};
    for (const Case& c : cases)
        EXPECT_EQ(ImageryZoomForHeight(c.z), c.zoom) << c.z;
}

TEST(ImageryTiles, ColumnsAndRowsAtZoomFour) {
    // The camera at the map's centre, a view of 300 x 200 units.
    const auto tiles = ImageryTilesForView({-150, -100, 150, 100}, {0, 0, 0}, 4);
    // Looking tiles up by their centre keeps the test independent of the order of the list.
    const auto find = [&](double cx, double cy) {
        return std::find_if(tiles.begin(), tiles.end(), [&](const ImageryTile& t) {
            return std::abs(t.centre.x - cx) < 1e-6 && std::abs(t.centre.y - cy) < 1e-3;
        });
    };
    // Columns at +-62.5, +-187.5 (one of margin), none at 312.5.
    for (double cx : {-187.5, -62.5, 62.5, 187.5}) {
        EXPECT_NE(find(cx, 60.95), tiles.end()) << cx;
    }
    EXPECT_EQ(find(312.5, 60.95), tiles.end());
    const auto north = find(62.5, 60.95);  // band between 0 and 121.9
    ASSERT_NE(north, tiles.end());
    // Sixteen columns of 125 units span the map, so column 8 starts at -1000 + 8 * 125 = 0. Row 7
    // is the last one north of the equator and row 8 the first one south.
    EXPECT_EQ(north->x, 8);
    EXPECT_EQ(north->y, 7);
    EXPECT_DOUBLE_EQ(north->width, 125);
    EXPECT_NEAR(north->height, 121.9, 1e-9);
    const auto south = find(62.5, -60.95);
    ASSERT_NE(south, tiles.end());
    EXPECT_EQ(south->y, 8);
    // The rows are the two bands the view reaches into, each in four columns.
    EXPECT_EQ(tiles.size(), 2u * 4u);
}

TEST(ImageryTiles, DeeperZoomsSliceTheRows) {
    const auto tiles = ImageryTilesForView({10, 10, 12, 12}, {11, 11, 0}, 6);
    ASSERT_FALSE(tiles.empty());
    for (const ImageryTile& t : tiles) {
        EXPECT_DOUBLE_EQ(t.width, 31.25);
        // Each zoom step halves a tile, so two steps past zoom 4 cut its 121.9 band into four
        // equal slices of 30.475.
        EXPECT_NEAR(t.height, 121.9 / 4, 1e-9);
        EXPECT_EQ(t.zoom, 6);
        // Row 0 is the top of the map: rows just north of the equator at zoom 6 are 28 to 31.
        if (t.centre.y > 0 && t.centre.y < 121.9) {
            // Row 7 at zoom 4 splits into rows 7 * 4 = 28 to 31.
            EXPECT_GE(t.y, 28);
            EXPECT_LE(t.y, 31);
        }
    }
    const auto first = std::find_if(tiles.begin(), tiles.end(), [](const ImageryTile& t) {
        return t.centre.y > 0 && t.centre.y < 121.9 / 4;
    });
    ASSERT_NE(first, tiles.end());
    EXPECT_EQ(first->y, 31);
    EXPECT_EQ(first->x, 32);  // 10..12 lies in the column from 0 to 31.25
}

TEST(ImageryTiles, EachZoomIsShownNearestAtTheLowerEdgeOfItsBand) {
    // The loop stops short of the deepest zoom because that one has no zoom + 1 to switch to; its
    // nearest height is just the limit passed in.
    for (int zoom = kImageryMinZoom; zoom < kImageryMaxZoom; ++zoom) {
        const double nearest = ImageryNearestHeight(zoom, -0.6);
        EXPECT_EQ(ImageryZoomForHeight(nearest - 1e-9), zoom) << zoom;
        EXPECT_EQ(ImageryZoomForHeight(nearest), zoom + 1) << zoom;
    }
    EXPECT_EQ(ImageryNearestHeight(kImageryMaxZoom, -0.6), -0.6);
    // A camera held higher than a band's edge sees that zoom nearest at its own limit.
    EXPECT_EQ(ImageryNearestHeight(15, -1.2), -1.2);
}

std::uint32_t Rgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    std::uint32_t v = 0;
    // Copying the bytes keeps red first in memory whatever the machine's byte order.
    const std::uint8_t bytes[4] = {r, g, b, a};
    std::memcpy(&v, bytes, 4);
    return v;
}

TEST(ImageryTiles, ShrinkingAveragesWhatEachPixelCovers) {
    const std::uint32_t red = Rgba(255, 0, 0, 255), blue = Rgba(0, 0, 255, 255);
    const std::uint32_t clear = Rgba(0, 0, 0, 0), white = Rgba(255, 255, 255, 255);
    struct Case {
        const char* what;
        RenderDevice::Image in;
        // These are upper bounds, not the target size: a width of 2 under a bound of 5 stays 2.
        int w, h;
        RenderDevice::Image out;
    };
    // In "thirds" each output pixel covers 1.5 inputs, so the second mixes half a red with a whole
    // blue: 255 * 0.5 / 1.5 = 85 and 255 * 1 / 1.5 = 170. Colours are weighted by alpha, which
    // keeps white at 255 beside a clear pixel while alpha averages to 127.5, rounded to 128.
    const Case cases[] = {
        {"halves", {4, 2, {red, red, blue, blue, red, red, blue, blue}}, 2, 1, {2, 1, {red, blue}}},
        {"thirds", {3, 1, {red, red, blue}}, 2, 1, {2, 1, {red, Rgba(85, 0, 170, 255)}}},
        {"a clear pixel does not darken",
         {2, 1, {white, clear}},
         1,
         1,
         {1, 1, {Rgba(255, 255, 255, 128)}}},
        {"a side within its bound is kept",
         {2, 2, {red, blue, blue, red}},
         5,
         1,
         {2, 1, {Rgba(128, 0, 128, 255), Rgba(128, 0, 128, 255)}}},
        {"within both bounds", {2, 1, {red, blue}}, 2, 1, {2, 1, {red, blue}}},
    };
    for (const Case& c : cases) {
        RenderDevice::Image image = c.in;
        ShrinkImagery(image, c.w, c.h);
        EXPECT_EQ(image.w, c.out.w) << c.what;
        EXPECT_EQ(image.h, c.out.h) << c.what;
        EXPECT_EQ(image.rgba, c.out.rgba) << c.what;
    }
}

}  // namespace
}  // namespace lumera
