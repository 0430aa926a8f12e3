/*
 * Builds the records for new cities and buildings and turns the service's coordinate list into a
 * map position, taking level 1 hit points from the buildings catalog.
 */
#include "rules/records.h"

#include "rules/catalogs/buildings_catalog.h"

namespace lumera {

GeoPosition GeoPositionFromLocation(const std::vector<double>& location) {
    if (location.size() < 2) {
        return {};
    }
    // The two entries swap places: {30, 50} becomes x 50, y 30. Entries past the second are
    // ignored.
    return GeoPosition{static_cast<float>(location[1]), static_cast<float>(location[0])};
}

CityData NewUnplacedCity(std::string cityId, std::string cityName, std::string ownerId,
                         int citiesOwnedBefore) {
    CityData city;
    city.uniqueCityID = std::move(cityId);
    city.CityName = std::move(cityName);
    city.OwnerUniqueID = std::move(ownerId);
    city.CityLevel = 1;
    city.isCapital = citiesOwnedBefore == 0;
    city.CurrentProduction = "none";
    return city;
}

BuildingData NewPurchasedBuilding(std::string buildingId, std::string buildingType) {
    BuildingData building;
    building.uniqueBuildingID = std::move(buildingId);
    building.BuildingType = std::move(buildingType);
    building.BuildingLevel = 1;
    if (const auto* row = BuildingsCatalog::Find(building.BuildingType)) {
        // A type the catalog lacks, or one without a level 1 entry, leaves the hit points at 0.
        if (const int* hp = row->HPLevels.get(1)) {
            building.BuildingHP = static_cast<float>(*hp);
        }
    }
    return building;
}

}  // namespace lumera
