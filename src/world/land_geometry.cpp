/*
 * Builds indexed layers of land and borders and serves the coarsest one whose error stays hidden
 * at a given texel size. Simplified copies are derived from full_ on demand and pass through
 * MakeLayer again, so their boxes and trees match their own shapes. full_ does not change after
 * construction, so a copy once made stays valid.
 */
#include "world/land_geometry.h"

#include <cmath>

namespace lumera::land {

namespace {

constexpr double kCoarsestTolerance = 8.0;

Box BoxOf(const Polygon& p) {
    Box b;
    bg::envelope(p.outer(), b);
    return b;
}

Layer Simplify(const Layer& full, double tolerance) {
    std::vector<CountryPolygon> polygons;
    polygons.reserve(full.polygons.size());
    for (const CountryPolygon& cp : full.polygons) {
        // Islands far smaller than a texel still show as a faint dot through their area, but
        // simplification would remove them entirely; keep them as they are.
        const Box& b = cp.box;
        const double extent = std::max(b.max_corner().x() - b.min_corner().x(),
                                       b.max_corner().y() - b.min_corner().y());
        CountryPolygon out{cp.country, {}, cp.box};
        // At tolerance 8, shapes under 32 units across keep their full outline.
        if (extent < tolerance * 4) {
            out.polygon = cp.polygon;
        } else {
            bg::simplify(cp.polygon, out.polygon, tolerance);
            // A closed ring repeats its first point, so fewer than 4 points enclose no area.
            if (out.polygon.outer().size() < 4)
                out.polygon = cp.polygon;
        }
        polygons.push_back(std::move(out));
    }
    std::vector<Line> borders;
    borders.reserve(full.borders.size());
    for (const Line& l : full.borders) {
        Line s;
        bg::simplify(l, s, tolerance);
        if (s.size() >= 2) {
            borders.push_back(std::move(s));
        } else {
            borders.push_back(l);
        }
    }
    return MakeLayer(std::move(polygons), std::move(borders));
}

}  // namespace

// Any box passed in is overwritten. The trees store positions in the two vectors, so reordering or
// removing elements later would make queries return the wrong shapes.
Layer MakeLayer(std::vector<CountryPolygon> polygons, std::vector<Line> borders) {
    Layer layer;
    layer.polygons = std::move(polygons);
    layer.borders = std::move(borders);
    std::vector<Indexed> boxes;
    boxes.reserve(layer.polygons.size());
    for (std::size_t i = 0; i < layer.polygons.size(); ++i) {
        CountryPolygon& cp = layer.polygons[i];
        cp.box = BoxOf(cp.polygon);
        boxes.emplace_back(cp.box, i);
    }
    layer.polygonIndex = RTree(boxes.begin(), boxes.end());
    // The scratch list is reused and must be emptied, or polygon boxes would enter the border
    // tree.
    boxes.clear();
    for (std::size_t i = 0; i < layer.borders.size(); ++i) {
        Box b;
        bg::envelope(layer.borders[i], b);
        layer.borderBoxes.push_back(b);
        boxes.emplace_back(b, i);
    }
    layer.borderIndex = RTree(boxes.begin(), boxes.end());
    return layer;
}

Geometry::Geometry(Layer full) : full_(std::move(full)) {}

// A texel of 3 allows an error of 1.5, so 8, 4 and 2 are passed over and tolerance 1 is used. A
// texel of 0.2 allows 0.1, below the last step of 0.125, and gets the full layer.
const Layer& Geometry::ForTexel(double texelSize) const {
    // Half a texel of error is invisible; finer than the coarsest step, use the next one down.
    double tolerance = kCoarsestTolerance;
    for (int i = 0; i < kSimplified; ++i, tolerance /= 2) {
        if (texelSize * 0.5 >= tolerance) {
            // Concurrent callers for the same step wait here until one of them has built the copy.
            std::call_once(once_[i], [&] { simplified_[i] = Simplify(full_, tolerance); });
            return simplified_[i];
        }
    }
    return full_;
}

}  // namespace lumera::land
