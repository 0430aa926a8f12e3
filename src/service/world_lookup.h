#pragma once

#include <filesystem>
#include <memory>

#include "service/service.h"

namespace lumera {
class WorldData;
}

namespace lumera::service {

// Names the country at a point from the baked world data; empty on open water.
CountryLookup CountryLookupFrom(std::shared_ptr<const WorldData> world);

CityNames CityNamesFrom(std::shared_ptr<const WorldData> world);

// The folder of the baked world data: $LUMERA_ASSETS/world when set, else the assets folder of
// the source tree that the running program was built in, else assets/world below the working
// folder.
std::filesystem::path FindWorldFolder();

}  // namespace lumera::service
