// Writes PNG pictures of the map at a few heights, to look at how it is drawn.
// Usage: world_map_shots OUTPUT_FOLDER [WIDTH HEIGHT]

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "sdl_map_draw.h"
#include "world/world_data.h"

namespace {

struct Shot {
    const char* name;
    lumera::LatLon centre;
    double z;
};

// Each centre is latitude first, then longitude: Japan's 138 could not be a latitude. z is the
// camera height handed to the viewport as it is, and is negative throughout, from -4800 for the
// whole world to -0.6 at the coast.
constexpr Shot kShots[] = {
    {"world", {0, 0}, -4800},
    {"europe", {50, 12}, -600},
    {"caribbean", {17, -72}, -260},
    {"japan", {36, 138}, -120},
    {"bosporus", {41.1, 29.05}, -12},
    {"nile_delta", {31.2, 30.5}, -30},
    {"coast_close", {43.70, 7.27}, -1.3},
    {"coast_closest", {43.695, 7.28}, -0.6},
    {"land_close", {48.5, 2.6}, -4},
    {"norway", {69.5, 19.0}, -40},
    {"bering", {65.5, -178}, -300},
    {"antarctica", {-75, 0}, -1500},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: world_map_shots OUTPUT_FOLDER [WIDTH HEIGHT]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    // A size counts only when both numbers are given. With a width alone argc is 3, so the width
    // is ignored too and the pictures are 1280 by 640.
    const int width = argc > 3 ? std::atoi(argv[2]) : 1280;
    const int height = argc > 3 ? std::atoi(argv[3]) : 640;
    std::filesystem::create_directories(out);
    const char* assets = std::getenv("LUMERA_ASSETS");
    // The fallback joins two string literals, so LUMERA_SOURCE_DIR has to be a literal itself. The
    // "world" folder is added in both cases.
    const std::filesystem::path folder =
        std::filesystem::path(assets ? assets : LUMERA_SOURCE_DIR "/assets") / "world";

    const auto world = lumera::WorldData::Load(folder);
    lumera::MapView view(world, {.workers = 4});
    lumera::SoftwareScreen screen(width, height);
    // Declared after the screen, so it is destroyed first and frees its textures while their
    // renderer still exists.
    lumera::SdlMapDraw draw(screen.renderer);
    for (const Shot& shot : kShots) {
        const lumera::WorldPoint p = lumera::WorldPointFromLatLon(shot.centre);
        const lumera::MapViewport vp{p.x, p.y, shot.z, width, height};
        const auto start = std::chrono::steady_clock::now();
        // Twice at one height: the tiles at the screen's own scale are painted too.
        view.Frame(vp);
        view.Frame(vp);
        view.WaitIdle();
        // Listed again after the wait, so the picture and the count show the finished tiles.
        const auto items = view.Frame(vp);
        // The time covers the three listings and the wait, and stops before the textures are
        // uploaded and the PNG is written.
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        draw.Draw(items);
        const auto file = out / (std::string(shot.name) + ".png");
        IMG_SavePNG(screen.surface, file.c_str());
        std::printf("%-14s level %2d, %3zu tiles, painted in %.0f ms -> %s\n", shot.name,
                    lumera::MapView::LevelFor(vp), items.size(), ms, file.c_str());
    }
    return 0;
}
