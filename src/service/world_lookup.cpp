/*
 * Wraps the shared world data in standalone callables for country and city-name lookups, and works
 * out which folder that data belongs in. Each callable keeps its own share of the data, so it
 * still works after the caller has dropped its pointer.
 */
#include "service/world_lookup.h"

#include <cstdlib>
#include <system_error>

#include "world/world_data.h"

namespace lumera::service {

CountryLookup CountryLookupFrom(std::shared_ptr<const WorldData> world) {
    return [world = std::move(world)](double lat, double lon) -> std::string {
        const Country* country = world->CountryAt(LatLon{lat, lon});
        return country ? country->name : "";
    };
}

CityNames CityNamesFrom(std::shared_ptr<const WorldData> world) {
    return [world = std::move(world)](const std::string& country) {
        auto names = world->CityNames(country);
        return std::vector<std::string>(names.begin(), names.end());
    };
}

std::filesystem::path FindWorldFolder() {
    if (const char* assets = std::getenv("LUMERA_ASSETS"); assets && *assets) {
        return std::filesystem::path(assets) / "world";
    }
    std::error_code ec;
    // A failed read sets ec, which skips the walk up the parents and leaves the relative folder as
    // the answer.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Programs live in <source>/build/<preset>/bin.
    for (auto dir = exe.parent_path(); !ec && !dir.empty() && dir != dir.root_path();
         dir = dir.parent_path()) {
        auto candidate = dir / "assets" / "world" / "countries.json";
        if (std::filesystem::exists(candidate, ec)) {
            return candidate.parent_path();
        }
    }
    return std::filesystem::path("assets") / "world";
}

}  // namespace lumera::service
