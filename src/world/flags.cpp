/*
 * Resolves flag pictures to files on disk, with an empty path meaning that there is none. Each
 * candidate passes through Existing, so a returned path named a regular file when it was checked.
 * FlagPath looks a country up by name, while AllFlags already holds the records and goes straight
 * to IsoFlag.
 */
#include "world/flags.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "world/world_data.h"

namespace lumera {

namespace {

std::filesystem::path Existing(std::filesystem::path path) {
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing, so an
    // unreadable folder counts as a missing picture.
    return std::filesystem::is_regular_file(path, ec) ? path : std::filesystem::path{};
}

std::filesystem::path IsoFlag(const FlagSources& sources, const Country& country) {
    std::string code = country.iso2;
    // The unsigned char parameter matters: std::tolower is undefined for negative char values.
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (code.size() != 2)
        return {};
    return Existing(sources.isoFolder / (code + ".png"));
}

}  // namespace

std::filesystem::path FlagPath(const WorldData& world, const FlagSources& sources,
                               std::string_view country) {
    if (country == kInternationalFlag) {
        return Existing(sources.assetsFolder / "world" / "international_flag.svg");
    }
    const Country* c = world.FindCountry(country);
    return c == nullptr ? std::filesystem::path{} : IsoFlag(sources, *c);
}

std::vector<std::pair<std::string, std::filesystem::path>> AllFlags(const WorldData& world,
                                                                    const FlagSources& sources) {
    std::vector<std::pair<std::string, std::filesystem::path>> flags;
    if (auto p = FlagPath(world, sources, kInternationalFlag); !p.empty()) {
        flags.emplace_back(std::string(kInternationalFlag), std::move(p));
    }
    for (const Country& c : world.Countries()) {
        if (auto p = IsoFlag(sources, c); !p.empty())
            flags.emplace_back(c.name, std::move(p));
    }
    return flags;
}

}  // namespace lumera
