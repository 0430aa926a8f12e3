#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "world/geo.h"

namespace lumera {

namespace land {
class Geometry;
}

struct Country {
    std::string name;          // the country key the game uses: names, flags, city lists
    std::string officialName;  // e.g. "French Republic"
    std::string iso2;          // ISO 3166-1 alpha-2, upper case ("FR")
    std::string iso3;          // alpha-3 ("FRA")
    bool hasLand = false;      // whether the map has a polygon of it
    // Where the country's name goes on the map: the inner point of its largest piece of land
    // that lies farthest from the coast and the borders. None for a country without land (or
    // whose land is only a line in the data).
    std::optional<LatLon> labelPoint;
    double labelRoom = 0;  // degrees from the label point to the nearest coast or border
    std::vector<std::string> cityNames;  // most populous first
};

// The baked world data: countries, their land, the borders between them and their city names.
// Immutable once loaded, so any thread may read it.
class WorldData {
  public:
    // Reads countries.json and borders.bin from the folder. Throws std::runtime_error with a
    // readable message when a file is missing or malformed.
    static std::shared_ptr<const WorldData> Load(const std::filesystem::path& folder);

    ~WorldData();
    WorldData(const WorldData&) = delete;
    WorldData& operator=(const WorldData&) = delete;

    // Countries in the order of their names.
    const std::vector<Country>& Countries() const { return countries_; }
    const Country* FindCountry(std::string_view name) const;
    const Country* FindCountryByIso2(std::string_view iso2) const;

    bool IsLand(LatLon place) const { return CountryAt(place) != nullptr; }
    bool IsLand(WorldPoint point) const { return CountryAt(point) != nullptr; }
    // The country whose land holds the place; null on open water.
    const Country* CountryAt(LatLon place) const { return CountryAt(WorldPointFromLatLon(place)); }
    const Country* CountryAt(WorldPoint point) const;

    // The city names of a country (by its name); empty for an unknown country.
    std::span<const std::string> CityNames(std::string_view country) const;

    // For the map painter.
    const land::Geometry& Geometry() const { return *geometry_; }

  private:
    WorldData() = default;

    std::vector<Country> countries_;
    std::unordered_map<std::string, std::size_t> byName_;
    std::unordered_map<std::string, std::size_t> byIso2_;
    std::unique_ptr<land::Geometry> geometry_;
};

}  // namespace lumera
