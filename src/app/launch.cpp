/*
 * Turns the command line and the environment into the services an engine is built from, and stops
 * at the first step that fails. StartProgram parses the options and hands them to PrepareServices,
 * which settles the data folder, loads the device's facts and finds the assets before it creates
 * the preferences and the HTTP client. The reason for a failure travels up in one error string,
 * which FailProgram prints.
 */
#include "app/launch.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include "platform/curl_http_client.h"

namespace fs = std::filesystem;

namespace lumera {

std::string DefaultDataDir() {
    // A relative XDG_DATA_HOME is passed over, as the XDG rules ask: "data" falls through to HOME,
    // while "/data" gives "/data/lumera".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return (fs::path(xdg) / "lumera").string();
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return (fs::path(home) / ".local" / "share" / "lumera").string();
    }
    return {};
}

bool PrepareDataDir(const std::string& dir, std::string& error) {
    if (dir.empty()) {
        error = "no data folder: set HOME or XDG_DATA_HOME, or pass --data-dir";
        return false;
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec)) {
        error = "cannot make the data folder " + dir + ": " +
                (ec ? ec.message() : std::string("a file is in the way"));
        return false;
    }
    fs::path probe = fs::path(dir) / ".write-check";
    {
        // The inner block closes the stream before the probe is removed.
        std::ofstream file(probe);
        file << "ok";
        if (!file.good()) {
            error = "cannot write in the data folder " + dir;
            return false;
        }
    }
    // A probe that cannot be removed does not stop the start; the next run writes over it.
    fs::remove(probe, ec);
    return true;
}

std::string FindAssetDir(std::string& error) {
    std::error_code ec;
    // A value set here is final: when it names no folder the search ends, so a mistyped path is
    // reported and not hidden by the source tree's assets.
    if (const char* env = std::getenv("LUMERA_ASSETS"); env != nullptr && *env != '\0') {
        if (fs::is_directory(env, ec)) {
            return fs::absolute(env, ec).string();
        }
        error = std::string("the asset folder ") + env + " (from LUMERA_ASSETS) does not exist";
        return {};
    }
    fs::path fromSource = fs::path(LUMERA_SOURCE_DIR) / "assets";
    if (fs::is_directory(fromSource, ec)) {
        return fromSource.string();
    }
    error = "the asset folder " + fromSource.string() +
            " does not exist; set LUMERA_ASSETS to the game's assets folder";
    return {};
}

bool PrepareServices(const AppOptions& options, EngineServices& services, std::string& error) {
    std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    if (!PrepareDataDir(dataDir, error)) {
        return false;
    }
    // Load is given the data folder, so it has to follow PrepareDataDir, which makes it.
    if (!SystemInfo::Load(dataDir, services.system, error)) {
        return false;
    }
    services.assetRoot = FindAssetDir(error);
    if (services.assetRoot.empty()) {
        return false;
    }
    services.prefs =
        std::make_unique<Preferences>((fs::path(dataDir) / "preferences.json").string());
    services.http = std::make_unique<CurlHttpClient>();
    services.seed = options.seed;
    return true;
}

int FailProgram(const std::string& program, const std::string& why) {
    std::cerr << program << ": " << why << "\n";
    return 1;
}

std::optional<int> StartProgram(const std::string& program, int argc, char** argv,
                                AppOptions& options, EngineServices& services) {
    // Help comes back as 0, so callers test whether there is a value, not whether it is non-zero.
    if (auto status =
            ParseOptions(program, {argv + 1, argv + argc}, options, std::cout, std::cerr)) {
        return status;
    }
    std::string error;
    if (!PrepareServices(options, services, error)) {
        return FailProgram(program, error);
    }
    return std::nullopt;
}

}  // namespace lumera
