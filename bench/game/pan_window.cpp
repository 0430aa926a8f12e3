// Panning over a crowded map, drawn through SDL's renderer in a real window, beside two
// references measured in the same run: the same pan over an empty world (the painted map and
// the HUD, no rival cities), and one full-screen copy. bench/game/window_bench.sh runs it under
// a virtual display, with the renderer the game chooses there and again with OpenGL.
// Usage: game_pan_window [--short] [--painted] [--cities N] [--size WxH] [--shot PATH]
// --short: fewer frames (CI's smoke run); the figures are then only a smoke test.
// --painted: every timed frame finds the map painted (the drawing alone, without the painting
// that a pan onto new ground sets going on the map's worker threads).

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <future>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/world_map_renderer.h"
#include "map_fixture.h"
#include "platform/sdl_platform.h"
#include "platform/sdl_render_device.h"
#include "world/world_data.h"

namespace lumera::testing {
namespace {

struct Frames {
    std::vector<double> ms;
    double Percentile(double p) {
        std::sort(ms.begin(), ms.end());
        return ms.empty() ? 0
                          : ms[std::min(ms.size() - 1, static_cast<std::size_t>(p * ms.size()))];
    }
    double Median() { return Percentile(0.5); }
    double Worst() { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

double Since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double Frame(MapWorld& world) {
    const auto t0 = std::chrono::steady_clock::now();
    SDL_PumpEvents();
    world.engine->RequestRedraw();
    world.engine->Step();
    return Since(t0);
}

// Rival cities' markers of the middle band, in clusters over Germany as a crowded service
// returns them (a few tenths of a degree around each place), every name its own.
std::vector<MiddleZoomLevelData> Crowd(int count) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> lat(47.5f, 54.5f), lon(6.0f, 14.5f);
    std::normal_distribution<float> spread(0.0f, 0.25f);
    const char* const names[] = {"Aachen", "Bremen", "Coburg",   "Dessau", "Erfurt",
                                 "Fulda",  "Gotha",  "Hameln",   "Jena",   "Kassel",
                                 "Lübeck", "Mainz",  "Nürnberg", "Passau", "Rostock"};
    std::vector<std::pair<float, float>> places;
    for (int i = 0; i < 40; ++i) {
        places.emplace_back(lat(random), lon(random));
    }
    std::vector<MiddleZoomLevelData> markers;
    for (int i = 0; i < count; ++i) {
        const auto& [la, lo] = places[static_cast<std::size_t>(i) % places.size()];
        MiddleZoomLevelData m;
        m.UniqueCityId = "rival-" + std::to_string(i);
        m.CityName = std::string(names[i % 15]) + " " + std::to_string(i);
        m.UserNickname = "Rival" + std::to_string(i % 997);
        m.OwnerCountry = "Germany";
        m.OwnerUniqueId = "rival-owner-" + std::to_string(i);
        m.latitude = la + spread(random);
        m.longitude = lo + spread(random);
        markers.push_back(std::move(m));
    }
    return markers;
}

struct Pan {
    double median = 0, slow = 0, worst = 0;
    std::size_t labels = 0;
};

// Pans the camera back and forth across the middle of Germany in the middle band, one step a
// frame, after `cities` markers have been spawned; the frames' milliseconds.
// With `painted`, each timed frame waits for the map's painting first, so that it measures the
// drawing alone.
Pan PanOver(SdlPlatform& platform, int cities, int frames, bool painted,
            const std::string& shot = {}) {
    auto device = platform.TakeRenderDevice();
    device->SetFontFolder(std::string(LUMERA_SOURCE_DIR) + "/assets/fonts");
    MapWorld world({}, nullptr, std::move(device), true);
    // The painted world map under everything, as the game draws it.
    static const std::shared_ptr<const WorldData> data =
        WorldData::Load(std::string(LUMERA_SOURCE_DIR) + "/assets/world");
    std::promise<std::shared_ptr<MapView>> made;
    const MapViewFuture view = made.get_future().share();
    made.set_value(std::make_shared<MapView>(data));
    world.prepare = [&](TarvoGameManager& manager) {
        auto* map = manager.WorldMapForConversions->AddComponent<WorldMapRenderer>();
        map->view = view;
        map->sortingOrder = -1000;
    };
    world.Start();
    const Vec3 centre = MapWorld::World({51.0f, 10.0f});
    const double z = -60;
    world.Look({centre.x, centre.y, z});
    world.store.cacheMiddle = Crowd(cities);
    world.store.zoomLevel = 1;
    world.manager->zoomBands.SpawnCacheData(true);
    for (int f = 0; f < 60 * 60 &&
                    world.manager->zoomBands.Level1Loads.size() < static_cast<std::size_t>(cities);
         ++f) {
        world.Steps(1);
    }
    Pan pan;
    pan.labels = world.manager->zoomBands.Level1Loads.size();
    // One pass to warm what any first frame fills, the map painted as it goes, then the timed
    // passes, the map painted meanwhile as a player's pan finds it.
    Frames timed;
    const double reach = 40;  // world units each way: about seven degrees of longitude
    for (int f = -frames / 4; f < frames; ++f) {
        const double phase = 6.2831853 * f / 240.0;
        world.Look(
            {centre.x + reach * std::sin(phase), centre.y + 0.3 * reach * std::cos(phase), z});
        if (f < 0 || painted) {
            Frame(world);
            view.get()->WaitIdle();
        }
        const double ms = Frame(world);
        if (f >= 0) {
            timed.ms.push_back(ms);
        }
        if (f == 0 && !shot.empty()) {
            world.engine->render().SavePng(shot);
        }
    }
    pan.median = timed.Median();
    pan.slow = timed.Percentile(0.95);
    pan.worst = timed.Worst();
    return pan;
}

// The renderer the copy was drawn with, the game's own choice.
std::string copyRenderer = "none";

// One full-screen copy of a texture, presented: the least a frame can cost.
double FullScreenCopy(int width, int height, int frames) {
    SDL_Window* window = SDL_CreateWindow("copy", 0, 0, width, height, SDL_WINDOW_SHOWN);
    // The renderer the game would choose for its window.
    SDL_Renderer* renderer = SdlRenderDevice::MakeWindowRenderer(window);
    if (renderer == nullptr) {
        SDL_DestroyWindow(window);
        return 0;
    }
    if (SDL_RendererInfo info; SDL_GetRendererInfo(renderer, &info) == 0) {
        copyRenderer = info.name;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0xff336699u);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
    Frames timed;
    for (int f = 0; f < frames; ++f) {
        const auto t0 = std::chrono::steady_clock::now();
        SDL_PumpEvents();
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        timed.ms.push_back(Since(t0));
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return timed.Median();
}

int Run(int cities, int width, int height, int frames, bool judge, bool painted,
        const std::string& shot) {
    std::string error;
    auto platform = SdlPlatform::Open({width, height, "Lumera pan"}, error);
    if (!platform) {
        std::fprintf(stderr, "game_pan_window: %s\n", error.c_str());
        return 1;
    }
    const double copy = FullScreenCopy(width, height, frames / 2);
    const Pan empty = PanOver(*platform, 0, frames, painted);
    auto again = SdlPlatform::Open({width, height, "Lumera pan"}, error);
    if (!again) {
        std::fprintf(stderr, "game_pan_window: %s\n", error.c_str());
        return 1;
    }
    const Pan crowded = PanOver(*again, cities, frames, painted, shot);
    const double ratio = empty.median > 0 ? crowded.median / empty.median : 0;
    const bool ok = ratio <= 2 && crowded.worst <= 100;
    std::printf("panning in a %dx%d window (%s renderer), medians of %d frames%s\n", width, height,
                copyRenderer.c_str(), frames, painted ? ", the map painted before each" : "");
    std::printf("  one full-screen copy: %.2f ms\n", copy);
    std::printf("  empty world: %.2f ms (95th percentile %.2f, worst %.2f), %.1f copies\n",
                empty.median, empty.slow, empty.worst, copy > 0 ? empty.median / copy : 0);
    std::printf(
        "  %zu rival cities' labels: %.2f ms (95th percentile %.2f, worst %.2f), %.1f "
        "copies\n",
        crowded.labels, crowded.median, crowded.slow, crowded.worst,
        copy > 0 ? crowded.median / copy : 0);
    std::printf("  crowded / empty: %.2f (target <= 2), worst frame %.1f ms (target <= 100)  %s\n",
                ratio, crowded.worst,
                !judge ? "not judged"
                : ok   ? "ok"
                       : "MISSED");
    return !judge || ok ? 0 : 2;
}

}  // namespace
}  // namespace lumera::testing

int main(int argc, char** argv) {
    int cities = 3000, width = 1280, height = 640, frames = 480;
    bool judge = true, painted = false;
    std::string shot;  // --shot PATH: a picture of the crowded view as the timed pan starts
    for (int i = 1; i < argc; ++i) {
        const bool valued = i + 1 < argc;
        if (std::strcmp(argv[i], "--short") == 0) {
            frames = 120;
            judge = false;
        } else if (std::strcmp(argv[i], "--painted") == 0) {
            painted = true;
        } else if (valued && std::strcmp(argv[i], "--cities") == 0) {
            cities = std::max(0, std::atoi(argv[++i]));
        } else if (valued && std::strcmp(argv[i], "--shot") == 0) {
            shot = argv[++i];
        } else if (valued && std::strcmp(argv[i], "--size") == 0) {
            std::sscanf(argv[++i], "%dx%d", &width, &height);
        }
    }
    return lumera::testing::Run(cities, width, height, frames, judge, painted, shot);
}
