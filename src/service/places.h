#pragma once

#include <vector>

namespace lumera::service {

// Real towns on every continent where rival players found their cities.
struct Place {
    const char* name;
    const char* country;
    double lat, lon;
};

const std::vector<Place>& RivalPlaces();

}  // namespace lumera::service
