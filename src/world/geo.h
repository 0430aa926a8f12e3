#pragma once

// Places on the map. The map lies in the plane z = 0: x runs from -1000 (longitude -180) to 1000
// (longitude 180) and y from -500 (latitude -90) to 500 (latitude 90), an equirectangular layout.

#include "engine/math.h"

namespace lumera {

struct LatLon {
    double lat = 0;  // degrees, north positive
    double lon = 0;  // degrees, east positive
};

// An axis-aligned rectangle of the map plane in world units.
struct WorldRect {
    double left = 0;
    double bottom = 0;
    double right = 0;
    double top = 0;

    double Width() const { return right - left; }
    double Height() const { return top - bottom; }
    bool Intersects(const WorldRect& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

inline constexpr double kMapHalfWidth = 1000.0;
inline constexpr double kMapHalfHeight = 500.0;
inline constexpr double kUnitsPerDegree = kMapHalfWidth / 180.0;
inline constexpr WorldRect kMapRect{-kMapHalfWidth, -kMapHalfHeight, kMapHalfWidth, kMapHalfHeight};

// The point of the map plane (z = 0) at a latitude and longitude.
constexpr WorldPoint WorldPointFromLatLon(LatLon p) {
    return {p.lon * kUnitsPerDegree, p.lat * kUnitsPerDegree, 0};
}

// The latitude and longitude under a world point; its z is ignored.
constexpr LatLon LatLonFromWorldPoint(WorldPoint p) {
    return {p.y / kUnitsPerDegree, p.x / kUnitsPerDegree};
}

}  // namespace lumera
