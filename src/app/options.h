#pragma once
// The command line of lumera and lumera-drive.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace lumera {

struct AppOptions {
    std::string server;        // empty: the local service inside the process
    std::string notifyServer;  // empty: the same as server
    std::string tileUrl;       // with {z}, {x} and {y}; empty: no tile downloads
    std::string dataDir;       // empty: the user's data folder
    int width = 1280, height = 640;
    bool noHost = false;     // run without the host activity
    std::uint64_t seed = 1;  // lumera-drive only
    bool seedGiven = false;
};

// Parses the options of `program` ("lumera" or "lumera-drive"; only the drive takes --seed).
// Returns nullopt when the program should go on; otherwise the exit status, after printing the
// help to out or one line saying what is wrong to err.
std::optional<int> ParseOptions(const std::string& program, const std::vector<std::string>& args,
                                AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace lumera
