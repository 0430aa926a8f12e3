#pragma once
// Records of the two far zoom bands of the map, filled from the service's replies.

#include <string>

namespace lumera {

// One country label of the country band.
struct TopZoomLevelData {
    std::string CountryName;
    int CitiesAmount = 0;
};

// One city marker of the middle band.
struct MiddleZoomLevelData {
    std::string UniqueCityId;
    std::string CityName;
    float latitude = 0;
    float longitude = 0;
    std::string UserNickname;
    std::string OwnerCountry;
    std::string OwnerUniqueId;
};

}  // namespace lumera
