#pragma once
// What lumera and lumera-drive share before the engine starts: the data folder, the asset
// folder, preferences, the device's facts and the HTTP client. Each failure is one line for the
// user and a non-zero exit.

#include <optional>
#include <string>

#include "app/options.h"
#include "engine/engine.h"

namespace lumera {

// The user's data folder: $XDG_DATA_HOME/lumera, else ~/.local/share/lumera.
std::string DefaultDataDir();

// Makes the folder if needed and checks that a file can be written in it.
bool PrepareDataDir(const std::string& dir, std::string& error);

// The asset folder: $LUMERA_ASSETS when set, else the source tree's assets/. Empty with a reason
// when it does not exist.
std::string FindAssetDir(std::string& error);

// Fills every service but drawing and sound, which depend on the window.
bool PrepareServices(const AppOptions& options, EngineServices& services, std::string& error);

// Says on stderr, after the program's name, why it stops; the status to exit with.
int FailProgram(const std::string& program, const std::string& why);

// The start both programs share: reads the command line into `options` and makes `services`
// ready. A value is the status to exit with at once: help asked for, a bad option, or services
// that could not be made ready (said on stderr after the program's name).
std::optional<int> StartProgram(const std::string& program, int argc, char** argv,
                                AppOptions& options, EngineServices& services);

}  // namespace lumera
