#pragma once

// The polygons behind the map, in world units. Only the world kit's own sources include this
// header: it brings Boost.Geometry with it.

#include <array>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>
#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

namespace lumera::land {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

using Point = bg::model::d2::point_xy<double>;
using Polygon = bg::model::polygon<Point>;  // clockwise outer rings, closed
using Ring = Polygon::ring_type;
using Line = bg::model::linestring<Point>;
using Box = bg::model::box<Point>;
using Indexed = std::pair<Box, std::size_t>;
using RTree = bgi::rtree<Indexed, bgi::quadratic<16>>;

struct CountryPolygon {
    int country = -1;  // index into the country table
    Polygon polygon;
    Box box;
};

// A set of polygons and border lines with an index over their boxes.
struct Layer {
    std::vector<CountryPolygon> polygons;
    std::vector<Line> borders;
    std::vector<Box> borderBoxes;
    RTree polygonIndex;
    RTree borderIndex;

    template <typename F>
    void ForPolygonsIn(const Box& area, F&& f) const {
        polygonIndex.query(
            bgi::intersects(area),
            boost::make_function_output_iterator([&](const Indexed& v) { f(polygons[v.second]); }));
    }
    template <typename F>
    void ForBordersIn(const Box& area, F&& f) const {
        borderIndex.query(
            bgi::intersects(area),
            boost::make_function_output_iterator([&](const Indexed& v) { f(borders[v.second]); }));
    }
};

// The full-detail layer and, made on first use, simplified copies for drawing far out.
class Geometry {
  public:
    explicit Geometry(Layer full);

    const Layer& Full() const { return full_; }

    // The layer whose detail suits drawing with texels of the given size in world units.
    const Layer& ForTexel(double texelSize) const;

  private:
    static constexpr int kSimplified = 7;  // tolerances 8, 4, 2, 1, 0.5, 0.25, 0.125 world units

    Layer full_;
    mutable std::array<std::once_flag, kSimplified> once_;
    mutable std::array<Layer, kSimplified> simplified_;
};

Layer MakeLayer(std::vector<CountryPolygon> polygons, std::vector<Line> borders);

}  // namespace lumera::land
