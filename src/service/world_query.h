#pragma once

#include <cstdint>
#include <vector>

#include "service/database.h"

namespace lumera::service {

// The placed cities within maxDistKm of a point, nearest first, at most `limit` of them.
std::vector<std::int64_t> NearestCities(Database& db, double lat, double lon, double maxDistKm,
                                        size_t limit);

}  // namespace lumera::service
