/*
 * Works out distances on a sphere and the latitude and longitude boxes that narrow a search before
 * exact distances are taken. Both box builders pass their ranges through AddWrapped, which splits
 * them at longitude 180. The functions keep no state.
 */
#include "service/geo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumera::service::geo {
namespace {

constexpr double kEarthRadiusKm = 6371.0;
// Degrees in a radian: divide by it to get radians, multiply to get degrees.
constexpr double kDegrees = 180.0 / std::numbers::pi;

// Expects a centre between -180 and 180. A range from -181 to -179 becomes 179 to 180 and -180 to
// -179. Once full turns are handled, a range can pass only one of the two edges.
void AddWrapped(std::vector<Box>& boxes, double minLat, double maxLat, double minLon,
                double maxLon) {
    if (maxLon - minLon >= 360) {
        boxes.push_back({minLat, maxLat, -180, 180});
        return;
    }
    if (minLon < -180) {
        boxes.push_back({minLat, maxLat, minLon + 360, 180});
        boxes.push_back({minLat, maxLat, -180, maxLon});
    } else if (maxLon > 180) {
        boxes.push_back({minLat, maxLat, minLon, 180});
        boxes.push_back({minLat, maxLat, -180, maxLon - 360});
    } else {
        boxes.push_back({minLat, maxLat, minLon, maxLon});
    }
}

}  // namespace

double DistanceKm(double lat1, double lon1, double lat2, double lon2) {
    double p1 = lat1 / kDegrees, p2 = lat2 / kDegrees;
    double dp = p2 - p1, dl = (lon2 - lon1) / kDegrees;
    double a = std::sin(dp / 2) * std::sin(dp / 2) +
               std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
    // Rounding can lift the root just above 1 for opposite points, where asin would give NaN.
    return 2 * kEarthRadiusKm * std::asin(std::min(1.0, std::sqrt(a)));
}

std::vector<Box> BoxesAround(double lat, double lon, double radiusKm) {
    std::vector<Box> boxes;
    double angle = radiusKm / kEarthRadiusKm;  // radians
    // A little margin so that rounding at the edge never drops a point inside the circle.
    double dLat = angle * kDegrees * 1.0001 + 1e-6;
    double minLat = lat - dLat, maxLat = lat + dLat;
    // A circle that reaches a pole touches every longitude, so only its latitudes still limit it.
    if (angle >= std::numbers::pi || minLat <= -90 || maxLat >= 90) {
        boxes.push_back({std::max(minLat, -90.0), std::min(maxLat, 90.0), -180, 180});
        return boxes;
    }
    // The circle is widest nearer the pole than its centre, so dividing the angle by the cosine
    // would be too narrow. At latitude 60, 100 km gives about 1.8 degrees of longitude against 0.9
    // of latitude.
    double ratio = std::sin(angle) / std::cos(lat / kDegrees);
    if (ratio >= 1) {
        boxes.push_back({minLat, maxLat, -180, 180});
        return boxes;
    }
    double dLon = std::asin(ratio) * kDegrees * 1.0001 + 1e-6;
    AddWrapped(boxes, minLat, maxLat, lon - dLon, lon + dLon);
    return boxes;
}

std::vector<Box> SquareAround(double lat, double lon, double degrees) {
    std::vector<Box> boxes;
    AddWrapped(boxes, lat - degrees, lat + degrees, lon - degrees, lon + degrees);
    return boxes;
}

// fmod leaves less than a full turn, so one correction is enough: from 179 to -179 is -358, then
// 2.
double LongitudeDelta(double lon1, double lon2) {
    double d = std::fmod(lon2 - lon1, 360.0);
    if (d > 180) {
        d -= 360;
    } else if (d < -180) {
        d += 360;
    }
    return d;
}

}  // namespace lumera::service::geo
