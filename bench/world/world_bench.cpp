// Drawing the map from cached tiles, against copying one full-screen texture, both with SDL's
// software renderer on an offscreen surface, in the same run. Each map benchmark reports
// "vs_copy", the frame (listing the tiles and drawing them) over a full-screen copy timed just
// before, and "vs_copy_in_turn", the same with the two alternating frame by frame. The target is
// at most 3 for a view whose height holds (panning or still); the "Zooming" runs show the scaled
// drawing of a pinch for comparison.
//
// The tiles are painted before timing starts (warm cache): painting happens on worker threads
// off the frame's path, and what a frame pays for is listing the tiles and drawing them.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "sdl_map_draw.h"
#include "world/world_data.h"

namespace lumera {
namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 800;

struct Bench {
    Bench() {
        const char* assets = std::getenv("LUMERA_ASSETS");
        const std::filesystem::path folder = assets ? assets : LUMERA_SOURCE_DIR "/assets";
        world = WorldData::Load(folder / "world");
        view = std::make_unique<MapView>(world, MapViewOptions{.workers = 4});
        screen = std::make_unique<SoftwareScreen>(kWidth, kHeight);
        draw = std::make_unique<SdlMapDraw>(screen->renderer);
        // A full-screen picture to copy, with the same texture settings as the tiles.
        std::vector<std::uint8_t> pixels(std::size_t(kWidth) * kHeight * 4, 128);
        fullScreen = SDL_CreateTexture(screen->renderer, SDL_PIXELFORMAT_RGBA32,
                                       SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
        SDL_UpdateTexture(fullScreen, nullptr, pixels.data(), kWidth * 4);
        SDL_SetTextureScaleMode(fullScreen, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(fullScreen, SDL_BLENDMODE_NONE);
    }
    ~Bench() { SDL_DestroyTexture(fullScreen); }

    std::shared_ptr<const WorldData> world;
    std::unique_ptr<MapView> view;
    std::unique_ptr<SoftwareScreen> screen;
    std::unique_ptr<SdlMapDraw> draw;
    SDL_Texture* fullScreen = nullptr;
};

Bench& Shared() {
    static Bench bench;
    return bench;
}

// zooming: the height changes a little every frame, as in a pinch, so the pyramid's tiles are
// drawn scaled; otherwise the height holds and the tiles at the screen's scale are drawn.
void DrawView(benchmark::State& state, LatLon centre, double z, bool zooming) {
    Bench& b = Shared();
    const WorldPoint p = WorldPointFromLatLon(centre);
    MapViewport vp{p.x, p.y, z, kWidth, kHeight};
    MapViewport other = vp;
    other.z = z * 1.002;
    for (int i = 0; i < 2; ++i) {
        b.view->Frame(vp);
        b.view->Frame(vp);
        b.view->WaitIdle();
    }
    b.draw->Draw(b.view->Frame(vp));  // uploads the textures
    if (zooming) {
        b.view->Frame(other);
        b.view->WaitIdle();
        b.draw->Draw(b.view->Frame(other));
        b.draw->Draw(b.view->Frame(vp));
    }

    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double>(b - a).count();
    };
    // The full-screen copy alone, warm, just before: what the map is compared with.
    constexpr int kCopies = 300;
    const auto c0 = Clock::now();
    for (int i = 0; i < kCopies; ++i) {
        SDL_RenderCopy(b.screen->renderer, b.fullScreen, nullptr, nullptr);
        SDL_RenderFlush(b.screen->renderer);
    }
    const double copySeconds = seconds(c0, Clock::now()) / kCopies;

    double mapSeconds = 0;
    double listSeconds = 0;
    std::size_t items = 0;
    for (auto _ : state) {
        if (zooming)
            std::swap(vp, other);
        const auto t0 = Clock::now();
        const auto list = b.view->Frame(vp);
        const auto t1 = Clock::now();
        b.draw->Draw(list, false);
        SDL_RenderFlush(b.screen->renderer);
        const auto t2 = Clock::now();
        listSeconds += seconds(t0, t1);
        mapSeconds += seconds(t0, t2);
        items = list.size();
        state.SetIterationTime(seconds(t0, t2));
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["map_ms"] = mapSeconds / n * 1e3;
    state.counters["list_ms"] = listSeconds / n * 1e3;
    state.counters["copy_ms"] = copySeconds * 1e3;
    state.counters["vs_copy"] = mapSeconds / n / copySeconds;
    state.counters["pictures"] = static_cast<double>(items);

    // The two in turn, frame by frame: each then finds the other's pixels in the caches, so
    // this ratio is the worse one.
    double turnMap = 0;
    double turnCopy = 0;
    for (int i = 0; i < 300; ++i) {
        if (zooming)
            std::swap(vp, other);
        const auto t0 = Clock::now();
        b.draw->Draw(b.view->Frame(vp), false);
        SDL_RenderFlush(b.screen->renderer);
        const auto t1 = Clock::now();
        SDL_RenderCopy(b.screen->renderer, b.fullScreen, nullptr, nullptr);
        SDL_RenderFlush(b.screen->renderer);
        turnMap += seconds(t0, t1);
        turnCopy += seconds(t1, Clock::now());
    }
    state.counters["vs_copy_in_turn"] = turnMap / turnCopy;
}

void WholeWorld(benchmark::State& state) {
    DrawView(state, {0, 0}, -4800, false);
}
void Continent(benchmark::State& state) {
    DrawView(state, {50, 12}, -600, false);
}
void CoastCloseUp(benchmark::State& state) {
    DrawView(state, {43.70, 7.27}, -1.3, false);
}
void WholeWorldZooming(benchmark::State& state) {
    DrawView(state, {0, 0}, -4800, true);
}
void ContinentZooming(benchmark::State& state) {
    DrawView(state, {50, 12}, -600, true);
}
void CoastCloseUpZooming(benchmark::State& state) {
    DrawView(state, {43.70, 7.27}, -1.3, true);
}

void FullScreenCopy(benchmark::State& state) {
    Bench& b = Shared();
    for (auto _ : state)
        SDL_RenderCopy(b.screen->renderer, b.fullScreen, nullptr, nullptr);
}

BENCHMARK(WholeWorld)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Continent)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CoastCloseUp)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(WholeWorldZooming)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ContinentZooming)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CoastCloseUpZooming)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FullScreenCopy)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumera

BENCHMARK_MAIN();
