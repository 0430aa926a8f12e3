#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <set>
#include <thread>
#include <vector>

#include "world/map_view.h"
#include "world_fixture.h"

namespace lumera {
namespace {

int LevelOf(std::uint64_t id) {
    return static_cast<int>(id >> 56);
}

// Every screen pixel is under some tile.
void ExpectScreenCovered(const std::vector<MapDrawItem>& items, const MapViewport& vp) {
    std::vector<std::uint8_t> covered(static_cast<std::size_t>(vp.widthPx) * vp.heightPx, 0);
    for (const MapDrawItem& item : items) {
        const int x0 = std::max(0, static_cast<int>(item.dest.x));
        const int y0 = std::max(0, static_cast<int>(item.dest.y));
        const int x1 = std::min(vp.widthPx, static_cast<int>(item.dest.x + item.dest.w));
        const int y1 = std::min(vp.heightPx, static_cast<int>(item.dest.y + item.dest.h));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x)
                covered[static_cast<std::size_t>(y) * vp.widthPx + x] = 1;
        }
    }
    for (int y = 0; y < vp.heightPx; ++y) {
        for (int x = 0; x < vp.widthPx; ++x) {
            ASSERT_TRUE(covered[static_cast<std::size_t>(y) * vp.widthPx + x])
                << "gap at " << x << "," << y;
        }
    }
}

// Shows a view until everything it asks for is painted: the pyramid's tiles, then those at the
// screen's scale. Gives the ids of what it draws.
std::set<std::uint64_t> ShowInFull(MapView& view, const MapViewport& vp) {
    view.Frame(vp);
    view.WaitIdle();
    view.Frame(vp);
    view.WaitIdle();
    std::set<std::uint64_t> ids;
    for (const MapDrawItem& item : view.Frame(vp))
        ids.insert(item.id);
    return ids;
}

MapViewport Over(double lat, double lon) {
    const WorldPoint p = WorldPointFromLatLon({lat, lon});
    return {p.x, p.y, -20, 1280, 640};
}

TEST(MapView, OverItsBoundTheLeastRecentlyShownPicturesGo) {
    const MapViewport paris = Over(48.85, 2.35), lima = Over(-12.05, -77.04),
                      perth = Over(-31.95, 115.86);
    // What each view keeps, with no bound to speak of.
    std::size_t bytes[3] = {};
    {
        MapView unbounded(test::World(), {.workers = 2, .cacheBytes = std::size_t(1) << 40});
        std::size_t before = 0;
        int i = 0;
        for (const MapViewport& vp : {paris, lima, perth}) {
            ShowInFull(unbounded, vp);
            bytes[i++] = unbounded.cachedBytes() - before;
            before = unbounded.cachedBytes();
        }
        ASSERT_GT(bytes[0], 0u);
    }
    // Room for the last two views: the first, least recently shown, goes whole.
    MapView view(test::World(), {.workers = 2, .cacheBytes = bytes[1] + bytes[2]});
    const auto parisIds = ShowInFull(view, paris);
    const auto limaIds = ShowInFull(view, lima);
    ShowInFull(view, perth);
    EXPECT_LE(view.cachedBytes(), bytes[1] + bytes[2]);
    for (std::uint64_t id : parisIds)
        EXPECT_FALSE(view.Holds(id));
    // Panning back to the second finds it all kept: nothing to paint, drawn at once in full.
    for (std::uint64_t id : limaIds)
        EXPECT_TRUE(view.Holds(id));
    std::set<std::uint64_t> drawn;
    for (const MapDrawItem& item : view.Frame(lima))
        drawn.insert(item.id);
    EXPECT_EQ(drawn, limaIds);
    EXPECT_FALSE(view.Busy());
}

TEST(MapView, WhatIsInViewStaysHoweverSmallTheBound) {
    MapView view(test::World(), {.workers = 2, .cacheBytes = 1});
    ShowInFull(view, Over(48.85, 2.35));
    const MapViewport lima = Over(-12.05, -77.04);
    const auto ids = ShowInFull(view, lima);
    // The view and its margin stay over the bound, the rest goes; frame after frame the view
    // draws from what it keeps and paints nothing again.
    const std::size_t kept = view.cachedBytes();
    EXPECT_GT(kept, 1u);
    // At most 6 x 4 tiles of each kind meet the screen, and a ring of margin goes round those.
    EXPECT_LE(kept, std::size_t(8 * 6) * kMapExactTileSize * kMapExactTileSize * 4 +
                        std::size_t(8 * 6) * kMapTileSize * kMapTileSize * 4);
    for (int frame = 0; frame < 3; ++frame) {
        std::set<std::uint64_t> drawn;
        const auto items = view.Frame(lima);
        for (const MapDrawItem& item : items)
            drawn.insert(item.id);
        EXPECT_EQ(drawn, ids);
        EXPECT_FALSE(view.Busy());
        ExpectScreenCovered(items, lima);
    }
}

TEST(MapView, PanningAtOneHeightKeepsTheExactTilesItComesBackTo) {
    // Room for the exact tiles round two views a tile apart and nothing more: the pyramid's,
    // which such a pan does not show, must go before the exact ones it comes back to.
    MapView view(test::World(), {.workers = 2, .cacheBytes = 1});
    MapViewport vp = Over(48.85, 2.35);
    std::set<std::int64_t> columns, rows;
    for (std::uint64_t id : ShowInFull(view, vp)) {
        ASSERT_NE(id >> 63, 0u);
        columns.insert((id >> 17) & 0x1ffff);
        rows.insert(id & 0x1ffff);
    }
    const std::size_t tileBytes = std::size_t(kMapExactTileSize) * kMapExactTileSize * 4;
    const std::size_t both = (columns.size() + 3) * (rows.size() + 2) * tileBytes;
    MapView bounded(test::World(), {.workers = 2, .cacheBytes = both});
    ShowInFull(bounded, vp);
    // Right by one tile in steps, the painting keeping up, then back: every step draws the
    // exact tiles alone, and the way back finds all of them kept.
    const double step = 16 / vp.PixelsPerUnit();
    const int steps = kMapExactTileSize / 16;
    for (int i = 0; i < 2 * steps; ++i) {
        vp.x += i < steps ? step : -step;
        const auto items = bounded.Frame(vp);
        ExpectScreenCovered(items, vp);
        for (const MapDrawItem& item : items)
            ASSERT_NE(item.id >> 63, 0u) << "step " << i;
        if (i >= steps) {
            EXPECT_FALSE(bounded.Busy()) << "painted again on the way back, step " << i;
        }
        bounded.WaitIdle();
    }
    EXPECT_LE(bounded.cachedBytes(), both);
}

TEST(MapView, WhileExactTilesAreMissingThePyramidShowsOnlyWhereTheyAre) {
    MapView view(test::World(), {.workers = 2});
    MapViewport vp = Over(48.85, 2.35);
    ShowInFull(view, vp);
    // Two tiles east: the margin painted round the last view reaches one of them only, so the
    // screen's eastern edge has no exact tiles yet.
    vp.x += 2 * kMapExactTileSize / vp.PixelsPerUnit();
    const auto items = view.Frame(vp);
    ExpectScreenCovered(items, vp);
    int pyramid = 0, exact = 0;
    for (const MapDrawItem& item : items) {
        if (item.id >> 63 == 0) {
            ++pyramid;
            EXPECT_GT(item.dest.x + item.dest.w, vp.widthPx - 2 * kMapExactTileSize);
        } else {
            ++exact;
        }
    }
    EXPECT_GT(pyramid, 0);
    EXPECT_GT(exact, 0);
}

TEST(MapView, CoversTheScreenWhereTheViewLiesWithinTheMap) {
    const MapViewport paris = Over(48.85, 2.35);
    MapViewport east = paris, north = paris;
    east.x = kMapHalfWidth - 1;    // the map's eastern edge in the screen's middle
    north.y = kMapHalfHeight - 1;  // and its northern edge
    EXPECT_TRUE(MapView::Covers(paris));
    EXPECT_TRUE(MapView::Covers({0, 0, -4800, 1280, 640}));  // the whole world, at 2:1
    EXPECT_FALSE(MapView::Covers(east));
    EXPECT_FALSE(MapView::Covers(north));
}

TEST(MapView, LevelsFollowTheHeight) {
    const MapViewport top{0, 0, -4800, 1280, 640};
    const MapViewport closest{0, 0, -0.6, 1280, 640};
    EXPECT_EQ(MapView::LevelFor(top), 2);
    EXPECT_EQ(MapView::LevelFor(closest), 15);
    int last = -1;
    for (double z = -4800; z <= -0.6; z *= 0.8) {
        const int level = MapView::LevelFor({0, 0, z, 1280, 640});
        EXPECT_GE(level, last);
        last = level;
        // Texels of the chosen level are close to screen pixels.
        const double texelsPerPixel =
            kMapTileSize / MapTileSide(level) / MapViewport{0, 0, z, 1280, 640}.PixelsPerUnit();
        EXPECT_GT(texelsPerPixel, 0.8);
        EXPECT_LT(texelsPerPixel, 1.7);
    }
}

TEST(MapView, ShowsCoarserTilesUntilTheFineOnesArePainted) {
    MapView view(test::World(), {.workers = 2});
    const WorldPoint nice = WorldPointFromLatLon({43.70, 7.27});
    const MapViewport vp{nice.x, nice.y, -1.3, 1280, 640};
    const int level = MapView::LevelFor(vp);

    const auto first = view.Frame(vp);
    ASSERT_FALSE(first.empty());
    EXPECT_FALSE(view.DrawnInFull());
    ExpectScreenCovered(first, vp);
    for (const MapDrawItem& item : first) {
        EXPECT_LT(LevelOf(item.id), level);  // nothing at this depth is painted yet
        EXPECT_LT(item.source.w, kMapTileSize);
    }

    view.WaitIdle();
    EXPECT_FALSE(view.Busy());
    const auto ready = view.Frame(vp);
    EXPECT_TRUE(view.DrawnInFull());
    ExpectScreenCovered(ready, vp);
    for (const MapDrawItem& item : ready) {
        EXPECT_EQ(LevelOf(item.id), level);
        EXPECT_EQ(item.source.w, kMapTileSize);
        ASSERT_TRUE(item.image);
        EXPECT_EQ(item.image->rgba.size(), std::size_t(kMapTileSize) * kMapTileSize * 4);
        // Neighbours meet on whole pixels: sizes are whole and close to the tile's size.
        EXPECT_EQ(item.dest.w, std::round(item.dest.w));
        EXPECT_NEAR(item.dest.w, kMapTileSize, kMapTileSize * 0.5);
    }
}

// The pyramid's tiles of a view's level that are kept, of those the view meets.
std::pair<int, int> KeptOfLevel(const MapView& view, const MapViewport& vp, int level) {
    const double side = MapTileSide(level);
    const WorldRect seen = vp.Visible();
    int kept = 0, all = 0;
    for (int row = int(std::floor((kMapHalfHeight - seen.top) / side));
         row <= int(std::floor((kMapHalfHeight - seen.bottom) / side)); ++row) {
        for (int column = int(std::floor((seen.left + kMapHalfWidth) / side));
             column <= int(std::floor((seen.right + kMapHalfWidth) / side)); ++column) {
            ++all;
            kept += view.Holds(MapTileKey{level, column, row}.Id()) ? 1 : 0;
        }
    }
    return {kept, all};
}

TEST(MapView, AHeightHeldStillIsDrawnInFullBeforeThePyramidsLevelIsPainted) {
    // One painter, so that the order shows: what the held view will show comes first, the
    // pyramid's tiles of its level (only a stand-in for them) after.
    MapView view(test::World(), {.workers = 1});
    const MapViewport vp = Over(35.6, 139.8);
    const int level = MapView::LevelFor(vp);
    view.Frame(vp);
    EXPECT_FALSE(view.DrawnInFull());
    std::vector<MapDrawItem> items = view.Frame(vp);
    // Drawn again each time a tile is done, as the game's renderer does.
    for (int i = 0; i < 1000 && !view.DrawnInFull(); ++i) {
        const std::uint64_t painted = view.Painted();
        while (view.Busy() && view.Painted() == painted)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        items = view.Frame(vp);
    }
    ASSERT_TRUE(view.DrawnInFull());
    const auto [kept, all] = KeptOfLevel(view, vp, level);
    ExpectScreenCovered(items, vp);
    for (const MapDrawItem& item : items)
        EXPECT_NE(item.id >> 63, 0u);  // at the screen's scale, none of the pyramid
    ASSERT_GT(all, 8);
    EXPECT_LE(kept, all / 2);  // at most those painted while the last frames were drawn
    // The pyramid's level follows, for the next change of height.
    view.WaitIdle();
    EXPECT_EQ(KeptOfLevel(view, vp, level).first, all);
}

TEST(MapView, AHeightHeldStillGetsTilesAtTheScreensScale) {
    MapView view(test::World(), {.workers = 2});
    const WorldPoint tokyo = WorldPointFromLatLon({35.6, 139.8});
    MapViewport vp{tokyo.x, tokyo.y, -37.3, 1280, 640};
    view.Frame(vp);
    view.Frame(vp);  // the height held: tiles at its scale are asked for
    view.WaitIdle();
    const auto exact = view.Frame(vp);
    ASSERT_FALSE(exact.empty());
    ExpectScreenCovered(exact, vp);
    for (const MapDrawItem& item : exact) {
        EXPECT_NE(item.id >> 63, 0u);  // not of the pyramid
        EXPECT_EQ(item.image->width, kMapExactTileSize);
        // Copied one to one, on whole pixels, within the screen.
        EXPECT_EQ(item.dest.w, item.source.w);
        EXPECT_EQ(item.dest.h, item.source.h);
        EXPECT_EQ(item.dest.x, std::round(item.dest.x));
        EXPECT_GE(item.dest.x, 0);
        EXPECT_LE(item.dest.x + item.dest.w, vp.widthPx);
        EXPECT_GE(item.source.x, 0);
        EXPECT_LE(item.source.x + item.source.w, kMapExactTileSize);
    }
    // Same view again: the same pictures, so a renderer can keep its textures.
    const auto again = view.Frame(vp);
    ASSERT_EQ(again.size(), exact.size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].id, exact[i].id);
        EXPECT_EQ(again[i].version, exact[i].version);
        EXPECT_EQ(again[i].image, exact[i].image);
    }
    // A pan by a few pixels keeps the pictures and moves their parts on the screen.
    vp.x += 5 / vp.PixelsPerUnit();
    const auto panned = view.Frame(vp);
    ExpectScreenCovered(panned, vp);
    const auto sourceAt = [](const std::vector<MapDrawItem>& items, std::uint64_t id,
                             float screenX) {
        for (const MapDrawItem& item : items) {
            if (item.id == id && item.dest.x <= screenX && screenX < item.dest.x + item.dest.w) {
                return item.source.x + (screenX - item.dest.x);
            }
        }
        return -1.0f;
    };
    const MapDrawItem& middle = exact[exact.size() / 2];
    const float x = middle.dest.x + middle.dest.w / 2;
    EXPECT_FLOAT_EQ(sourceAt(panned, middle.id, x - 5), sourceAt(exact, middle.id, x));
    // A new height goes back to the pyramid, scaled, until its own tiles come.
    vp.z *= 0.9;
    const auto zoomed = view.Frame(vp);
    ExpectScreenCovered(zoomed, vp);
    for (const MapDrawItem& item : zoomed)
        EXPECT_EQ(item.id >> 63, 0u);
}

TEST(MapTextureCache, OverItsBoundTheLeastRecentlyDrawnGoAndThisFramesStay) {
    const auto picture = std::make_shared<const MapImage>(
        MapImage{kMapTileSize, kMapTileSize,
                 std::vector<std::uint8_t>(std::size_t(kMapTileSize) * kMapTileSize * 4)});
    const std::size_t one = picture->rgba.size();
    const auto item = [&](std::uint64_t id, std::uint32_t version = 1) {
        return MapDrawItem{id, version, picture, {}, {}};
    };
    int made = 0;
    const auto make = [&] { return std::make_shared<int>(++made); };

    MapTextureCache<std::shared_ptr<int>> cache(2 * one);
    cache.BeginFrame();
    cache.Get(item(1), make);
    cache.Get(item(2), make);
    cache.Evict();
    EXPECT_EQ(cache.bytes(), 2 * one);
    cache.BeginFrame();
    EXPECT_EQ(*cache.Get(item(2), make), 2);  // kept: not made again
    cache.Get(item(3), make);
    cache.Evict();
    EXPECT_FALSE(cache.Holds(1));  // the least recently drawn
    EXPECT_TRUE(cache.Holds(2));
    EXPECT_TRUE(cache.Holds(3));
    EXPECT_EQ(cache.bytes(), 2 * one);
    // Drawn again, it is made again; a new version of a picture is made anew.
    cache.BeginFrame();
    EXPECT_EQ(*cache.Get(item(1), make), 4);
    EXPECT_EQ(*cache.Get(item(3, 2), make), 5);
    cache.Evict();
    EXPECT_FALSE(cache.Holds(2));
    EXPECT_EQ(cache.bytes(), 2 * one);

    // However small the bound, what this frame draws stays; a texture that could not be made
    // weighs nothing and is tried again.
    MapTextureCache<std::shared_ptr<int>> tiny(1);
    tiny.BeginFrame();
    for (std::uint64_t id = 1; id <= 3; ++id)
        tiny.Get(item(id), make);
    EXPECT_FALSE(tiny.Get(item(4), [] { return std::shared_ptr<int>(); }));
    tiny.Evict();
    EXPECT_EQ(tiny.bytes(), 3 * one);
    for (std::uint64_t id = 1; id <= 3; ++id)
        EXPECT_TRUE(tiny.Holds(id));
    tiny.BeginFrame();
    EXPECT_TRUE(tiny.Get(item(4), make));
    tiny.Evict();
    EXPECT_EQ(tiny.bytes(), one);
    EXPECT_FALSE(tiny.Holds(1));
}

}  // namespace
}  // namespace lumera
