/*
 * Loads the world data on the first call and shares that one pointer with later calls.
 */
#include "world_fixture.h"

#include <cstdlib>
#include <filesystem>

namespace lumera::test {

const std::shared_ptr<const WorldData>& World() {
    static const std::shared_ptr<const WorldData> world = [] {
        const char* assets = std::getenv("LUMERA_ASSETS");
        // LUMERA_ASSETS must name the folder that holds "world", not "world" itself.
        const std::filesystem::path folder = assets ? assets : LUMERA_SOURCE_DIR "/assets";
        return WorldData::Load(folder / "world");
    }();
    return world;
}

}  // namespace lumera::test
