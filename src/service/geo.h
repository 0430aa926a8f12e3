#pragma once

#include <vector>

namespace lumera::service::geo {

// Great-circle distance in km between two points in degrees.
double DistanceKm(double lat1, double lon1, double lat2, double lon2);

// A box in degrees, never crossing longitude 180.
struct Box {
    double minLat, maxLat, minLon, maxLon;
};

// Boxes that together hold every point within radiusKm of the centre; a circle across longitude
// 180 gives two boxes, one that covers a pole gives the whole band of longitudes.
std::vector<Box> BoxesAround(double lat, double lon, double radiusKm);

// Boxes of a square of half-size `degrees` on both axes around a point.
std::vector<Box> SquareAround(double lat, double lon, double degrees);

// Longitude difference in degrees, from -180 to 180.
double LongitudeDelta(double lon1, double lon2);

}  // namespace lumera::service::geo
