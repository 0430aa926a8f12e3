#pragma once

#include <cstdint>

#include "service/ops.h"

namespace lumera::service {

// Rival players for a new world, the same for the same seed: each holds one or two cities at
// real places, unshielded, from towns a first army can take to well-defended strongholds.
void CreateRivals(Ctx& ctx, int count, std::uint32_t seed);

}  // namespace lumera::service
