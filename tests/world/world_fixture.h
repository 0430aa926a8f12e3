#pragma once

#include <memory>

#include "world/world_data.h"

namespace lumera::test {

// The baked world data of the repository, loaded once for all tests.
const std::shared_ptr<const WorldData>& World();

}  // namespace lumera::test
