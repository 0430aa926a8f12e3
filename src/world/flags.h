#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumera {

class WorldData;

// The key of the neutral flag shown for a country that has no flag of its own.
inline constexpr std::string_view kInternationalFlag = "International";

// Where the flag pictures are found: the system's ISO flag set (320 x 240 PNG files named by the
// lower-case alpha-2 code) and our own neutral flag among the game's assets.
struct FlagSources {
    std::filesystem::path isoFolder = "/usr/share/iso-flags-png-320x240";
    std::filesystem::path assetsFolder;  // the game's assets/ folder
};

// The picture of a country's flag by country name, or of the neutral flag for
// kInternationalFlag; an empty path when there is none.
std::filesystem::path FlagPath(const WorldData& world, const FlagSources& sources,
                               std::string_view country);

// Every flag there is, country name -> picture, with the neutral flag under kInternationalFlag
// first. Countries whose picture is missing are left out.
std::vector<std::pair<std::string, std::filesystem::path>> AllFlags(const WorldData& world,
                                                                    const FlagSources& sources);

}  // namespace lumera
