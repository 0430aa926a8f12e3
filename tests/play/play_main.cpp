// lumera-play SEED GAME_SECONDS [healthy|stormy] [DATA_DIR]: one seeded random player over the
// whole game; prints its report and exits 1 when it found a fault.

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "play/play_game.h"

// Exit status 2 means the arguments were refused before any play; 0 and 1 come from the report's
// fault list.
int main(int argc, char** argv) {
    using namespace lumera::play;
    namespace fs = std::filesystem;
    if (argc < 3) {
        std::cerr << "usage: lumera-play SEED GAME_SECONDS [healthy|stormy] [DATA_DIR]\n";
        return 2;
    }
    PlaySettings settings;
    settings.seed = std::stoull(argv[1]);
    settings.gameSeconds = std::stod(argv[2]);
    const std::string weather = argc > 3 ? argv[3] : "healthy";
    // Checked before the folder is created, so a mistyped weather leaves nothing on disk.
    if (weather != "healthy" && weather != "stormy") {
        std::cerr << "lumera-play: the weather is healthy or stormy, not " << weather << "\n";
        return 2;
    }
    settings.chaos = weather == "stormy" ? Chaos::Stormy() : Chaos::Healthy();
    // The process id keeps runs going at the same time in separate folders; a DATA_DIR from the
    // caller is used with whatever it already holds.
    fs::path dir = argc > 4
                       ? fs::path(argv[4])
                       : fs::temp_directory_path() / ("lumera-play-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    settings.dataDir = dir.string();
    settings.progress = true;
    PlayReport report = PlayRandomly(settings);
    std::cout << "seed " << settings.seed << " " << weather << ": " << report.Summary()
              << std::endl;
    // argc counts the program's name, so 4 or less means no DATA_DIR: the temporary folder goes
    // even after faults, while a caller's folder stays.
    if (argc <= 4) {
        fs::remove_all(dir);
    }
    return report.faults.empty() ? 0 : 1;
}
