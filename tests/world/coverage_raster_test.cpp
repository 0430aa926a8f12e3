/*
 * Checks, on small polygons of known area, that a raster turns edges into per-pixel coverage that
 * sums to that area. Edges go in one at a time through AddEdge, then Consume hands out pixel
 * indices with their coverage. Both tests reuse one raster for several shapes, so they pass only
 * if Consume leaves nothing behind for the next shape.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "world/coverage_raster.h"

namespace lumera {
namespace {

float Fill(CoverageRaster& r, const std::vector<std::pair<double, double>>& polygon,
           std::vector<float>& out) {
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const auto& a = polygon[i];
        // The modulo joins the last point back to the first, so callers list each corner once.
        const auto& b = polygon[(i + 1) % polygon.size()];
        r.AddEdge(a.first, a.second, b.first, b.second);
    }
    out.assign(static_cast<std::size_t>(r.Width()) * r.Height(), 0.0f);
    r.Consume([&](std::size_t i, float c) { out[i] += c; });
    return std::accumulate(out.begin(), out.end(), 0.0f);
}

TEST(CoverageRaster, CoverageAddsUpToTheArea) {
    CoverageRaster r(32, 32);
    std::vector<float> out;
    struct Case {
        std::vector<std::pair<double, double>> polygon;
        double area;
    };
    // Each area is the part inside the 32 x 32 raster: the box from 20 to 50 keeps 20 to 32 both
    // ways, 12 * 12 = 144.
    const Case cases[] = {
        {{{2.25, 3.5}, {12.75, 3.5}, {12.75, 9.0}, {2.25, 9.0}}, 10.5 * 5.5},  // axis-aligned box
        {{{16, 2}, {30, 16}, {16, 30}, {2, 16}}, 14 * 14 * 2.0},               // diamond
        {{{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}, 100.0},                 // partly outside
        {{{20, 20}, {50, 20}, {50, 50}, {20, 50}}, 144.0},        // beyond the right edge
        {{{5, 5}, {5, 15}, {15, 15}, {15, 5}}, 100.0},            // other winding
        {{{1.2, 1.2}, {1.7, 1.2}, {1.7, 1.5}}, 0.5 * 0.5 * 0.3},  // inside one pixel
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Fill(r, c.polygon, out), c.area, 1e-3);
}

TEST(CoverageRaster, EdgesAreAntialiasedAndHolesCut) {
    CoverageRaster r(16, 16);
    std::vector<float> out;
    // A box from x = 2.5 to 8: the first column half covered, the inside fully.
    Fill(r, {{2.5, 0}, {8, 0}, {8, 16}, {2.5, 16}}, out);
    // The index is row * 16 + column, so this is the pixel from x = 2 to 3 in row 5, cut at 2.5.
    EXPECT_NEAR(out[5 * 16 + 2], 0.5f, 1e-5);
    EXPECT_NEAR(out[5 * 16 + 5], 1.0f, 1e-5);
    EXPECT_EQ(out[5 * 16 + 9], 0.0f);
    // A hole wound the other way removes its area.
    const std::vector<std::pair<double, double>> outer{{0, 0}, {16, 0}, {16, 16}, {0, 16}};
    const std::vector<std::pair<double, double>> hole{{4, 4}, {4, 12}, {12, 12}, {12, 4}};
    // Both rings go in before the single Consume, so their opposite windings can cancel inside the
    // hole.
    for (const auto* ring : {&outer, &hole}) {
        for (std::size_t i = 0; i < ring->size(); ++i) {
            const auto& p = (*ring)[i];
            const auto& q = (*ring)[(i + 1) % ring->size()];
            r.AddEdge(p.first, p.second, q.first, q.second);
        }
    }
    out.assign(256, 0.0f);
    r.Consume([&](std::size_t i, float c) { out[i] = c; });
    EXPECT_NEAR(std::accumulate(out.begin(), out.end(), 0.0f), 256 - 64, 1e-3);
    EXPECT_EQ(out[8 * 16 + 8], 0.0f);
    EXPECT_NEAR(out[1 * 16 + 1], 1.0f, 1e-5);
}

}  // namespace
}  // namespace lumera
