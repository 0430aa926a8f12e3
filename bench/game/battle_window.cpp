// Battles of 500 and 2,000 units against a full city, drawn through SDL's renderer in a real
// window: the time a frame takes, beside two references timed in the same run (one full-window
// picture copied and shown; the world with no battle; on the software renderer, the battle again
// with no pictures kept scaled, in turns with the frames timed), then the peak memory and the
// memory after each of many 500-unit battles in a row. bench/game/window_bench.sh runs it under a
// virtual display, with the renderer the game chooses and again with OpenGL; the machine's speed
// drifts, so the ratios to the references hold better than the milliseconds.
// Usage: game_battle_window [--short] [--battles N] [--units N[,N...]] [--size WxH] [--shot PNG]
// --short: one battle of each size, briefly timed (CI's smoke run). --shot: the first battle's
// window saved as a picture.

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "map_fixture.h"
#include "platform/sdl_platform.h"
#include "platform/sdl_render_device.h"

namespace lumera::testing {
namespace {

// Kilobytes of a line of /proc/self/status ("VmRSS", "VmHWM").
long StatusKb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0) {
            return std::stol(line.substr(key.size() + 1));
        }
    }
    return -1;
}

double Mb(long kb) {
    return kb / 1024.0;
}

std::vector<std::string> FullCity() {
    const std::vector<std::string> kinds = {"3TowerMU",   "4GoldMine",  "5ElixirMine", "6UnitsCamp",
                                            "7MechShop",  "8ScieneLab", "9AirShop",    "10TowerSU",
                                            "11TowerAOE", "12TowerAir", "13TowerStun"};
    std::vector<std::string> types;
    while (types.size() < 35) {
        types.push_back(kinds[types.size() % kinds.size()]);
    }
    return types;
}

struct Frames {
    std::vector<double> ms;
    double Median() {
        std::sort(ms.begin(), ms.end());
        return ms.empty() ? 0 : ms[ms.size() / 2];
    }
    double Percentile(double p) {
        std::sort(ms.begin(), ms.end());
        return ms.empty() ? 0
                          : ms[std::min(ms.size() - 1, static_cast<std::size_t>(p * ms.size()))];
    }
};

// One frame, drawn and shown, with the window's events taken; its milliseconds.
double Frame(MapWorld& world) {
    const auto t0 = std::chrono::steady_clock::now();
    SDL_PumpEvents();
    world.engine->RequestRedraw();
    world.engine->Step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Starts a battle on a new city and sends `units` soldiers in from all around. With `standing`
// set, the city's pieces cannot fall and its towers do no harm, so the whole army fights on.
void StartBattle(MapWorld& world, int index, int units, bool standing) {
    auto stock = std::make_shared<UnitData>();
    stock->UnitType = "ASoldier";
    stock->UnitLevel = 1;
    stock->UnitAmount = units;
    world.store.units.insert_or_assign("ASoldier", stock);
    Battle& battle = world.manager->battle;
    battle.RequestAttackOnCity(
        world.RivalCity("bench-city-" + std::to_string(index), {40, 10}, FullCity()));
    if (standing) {
        for (const Ref<GameObject>& o : battle.BuildingsForAttack) {
            auto* specs = o ? o->GetComponent<BuildingSpecs>() : nullptr;
            if (specs == nullptr) {
                continue;
            }
            specs->currentHP = specs->MaxHP = 1e12f;
            for (const Ref<GameObject>& segment : specs->Wallparents) {
                auto* part = segment->GetComponent<BuildingSpecs>();
                part->currentHP = part->MaxHP = 1e12f;
            }
            specs->currentDamage = 0;
        }
    }
    const Vec3 at = battle.attackingLocation;
    for (int i = 0; i < units; ++i) {
        const double a = 6.2831853 * i / units;
        const double r = 0.1 + 0.02 * (i % 5);
        world.manager->deployment.DeployAt("ASoldier",
                                           {at.x + r * std::cos(a), at.y + r * std::sin(a), 0});
    }
}

// Ends the battle under way as the abort's confirmation does, and lets the bodies clear.
void EndBattle(MapWorld& world, int frames) {
    world.manager->battle.remainingBattleTime = 0;
    for (int f = 0; f < frames; ++f) {
        Frame(world);
    }
}

struct Settings {
    int battles = 50, width = 1280, height = 640;
    std::vector<int> units{500, 2000};
    std::string shot;
    int walkFrames = 240, timedFrames = 300, endFrames = 60 * 8;  // bodies lie for 5 s
};

// The median of `count` frames that show one window-sized picture, copied whole.
double CopyFrame(RenderDevice& device, int count) {
    const int w = device.width(), h = device.height();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    }
    TexturePtr picture = device.CreateTexture(w, h, pixels.data());
    Frames frames;
    for (int f = 0; f < count; ++f) {
        const auto t0 = std::chrono::steady_clock::now();
        SDL_PumpEvents();
        device.Clear({0, 0, 0, 1});
        // Tinted a little, so that it blends as a picture over the map does.
        device.DrawTexture(*picture, {}, {0, 0, double(w), double(h)}, {1, 1, 1, 0.99f});
        device.Present();
        frames.ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    return frames.Median();
}

struct Timed {
    int units = 0;
    std::size_t fighting = 0, objects = 0, counted = 0;
    double median = 0, slow = 0;
    double scaledEach = 0;  // with no pictures kept scaled (the software renderer's own path)
};

int Run(const Settings& settings) {
    const int battles = settings.battles;
    const int width = settings.width, height = settings.height;
    std::string error;
    auto platform = SdlPlatform::Open({width, height, "Lumera battle"}, error);
    if (!platform) {
        std::fprintf(stderr, "game_battle_window: %s\n", error.c_str());
        return 1;
    }
    auto device = platform->TakeRenderDevice();
    SdlRenderDevice& sdl = *device;
    const std::size_t keptBytes = sdl.scaledCacheLimit();
    const std::string rendererName = device->rendererName();
    device->SetFontFolder(std::string(LUMERA_SOURCE_DIR) + "/assets/fonts");
    RenderDevice& screen = *device;
    MapWorld world({}, nullptr, std::move(device), true);
    world.Start();

    // The references: a full-window copy, and the world with no battle, once its map is in.
    const double copy = CopyFrame(screen, settings.timedFrames);
    for (int f = 0; f < settings.walkFrames; ++f) {
        Frame(world);
    }
    Frames empty;
    for (int f = 0; f < settings.timedFrames; ++f) {
        empty.ms.push_back(Frame(world));
    }
    const double emptyWorld = empty.Median();

    // A battle of each size: the whole army walks in, then the frames are timed.
    std::vector<Timed> timed;
    long peakFirst = 0;
    for (std::size_t i = 0; i < settings.units.size(); ++i) {
        Timed t;
        t.units = settings.units[i];
        StartBattle(world, static_cast<int>(i), t.units, true);
        for (int f = 0; f < settings.walkFrames; ++f) {
            Frame(world);
        }
        // Timed in turns, with pictures kept scaled and without, so that both see the same
        // drift of the machine's speed. The first frames of a turn are not counted: with the
        // kept pictures all let go at its start, a turn keeps them anew over those frames, as a
        // battle does only once as it begins.
        Frames frames, scaledEach;
        const int turn = std::max(10, settings.timedFrames / 10), settling = turn / 6;
        for (int f = 0; f < settings.timedFrames * 2; ++f) {
            const bool kept = (f / turn) % 2 == 1;
            if (f % turn == 0) {
                sdl.SetScaledCacheLimit(kept ? keptBytes : 0);
            }
            const double ms = Frame(world);
            if (f % turn >= settling) {
                (kept ? frames : scaledEach).ms.push_back(ms);
            }
        }
        sdl.SetScaledCacheLimit(keptBytes);
        if (i == 0 && !settings.shot.empty()) {
            screen.SavePng(settings.shot);
        }
        t.fighting = world.manager->battle.field.unitCount();
        t.objects = world.scene().objectCount();
        t.counted = frames.ms.size();
        t.median = frames.Median();
        t.slow = frames.Percentile(0.95);
        t.scaledEach = scaledEach.Median();
        if (i == 0) {
            peakFirst = StatusKb("VmHWM");
        }
        timed.push_back(t);
        EndBattle(world, settings.endFrames);
    }
    std::vector<long> after{StatusKb("VmRSS")};

    // More battles in a row, fought out: towers fire, units and pieces fall.
    const int units = settings.units.front();
    for (int b = 1; b < battles; ++b) {
        StartBattle(world, static_cast<int>(settings.units.size()) + b, units, false);
        for (int f = 0; f < 60 * 4 && world.manager->battle.UserAttacking; ++f) {
            Frame(world);
        }
        EndBattle(world, settings.endFrames);
        after.push_back(StatusKb("VmRSS"));
    }
    const long peak = StatusKb("VmHWM");

    std::printf("battle in a %dx%d window (%s renderer), medians of %d frames\n", width, height,
                rendererName.c_str(), settings.timedFrames);
    std::printf("  reference: a full-window copy %.2f ms; the world with no battle %.2f ms\n", copy,
                emptyWorld);
    bool slowFrames = false;
    for (const Timed& t : timed) {
        // The goals: 500 units in 12 ms, 2,000 in 25 ms; other sizes in a frame at 60 a second.
        const double goal = t.units == 500 ? 12 : t.units == 2000 ? 25 : 1000.0 / 60;
        const bool missed = t.median > goal;
        slowFrames = slowFrames || missed;
        std::printf(
            "  %d units (%zu in the field, %zu objects): frame %.2f ms (median of %zu), %.0f a "
            "second (target <= %.1f ms)  %s\n",
            t.units, t.fighting, t.objects, t.median, t.counted, 1000.0 / t.median, goal,
            missed ? "MISSED" : "ok");
        std::printf(
            "    %.2f full-window copies, %.2f frames of the world with no battle; 95th "
            "percentile %.2f ms\n",
            t.median / copy, t.median / emptyWorld, t.slow);
        if (keptBytes > 0 && !sdl.batching()) {
            std::printf(
                "    with no pictures kept scaled: frame %.2f ms, %.2f full-window copies\n",
                t.scaledEach, t.scaledEach / copy);
        }
    }
    std::printf(
        "  peak memory (VmHWM) in the first battle %.1f MB, over all %.1f MB (target < 200 "
        "MB)  %s\n",
        Mb(peakFirst), Mb(peak), peak < 200 * 1024 ? "ok" : "MISSED");
    std::printf("  memory (VmRSS) after battle");
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (i < 3 || i + 3 >= after.size() || (i + 1) % 10 == 0) {
            std::printf(" %zu: %.1f", i + 1, Mb(after[i]));
        }
    }
    std::printf(" MB\n");
    bool grows = false;
    if (after.size() >= 3) {
        // From the second battle on: the first fills the caches that later ones reuse.
        const double growth = Mb(after.back() - after[1]);
        grows = growth > 5;
        std::printf("  growth from battle 2 to %zu: %.1f MB (target: none)  %s\n", after.size(),
                    growth, grows ? "MISSED" : "ok");
    }
    return !slowFrames && peak < 200 * 1024 && !grows ? 0 : 2;
}

}  // namespace
}  // namespace lumera::testing

int main(int argc, char** argv) {
    // As the game does (app/programs/lumera_main.cpp).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    lumera::testing::Settings settings;
    for (int i = 1; i < argc; ++i) {
        const bool valued = i + 1 < argc;
        if (std::strcmp(argv[i], "--short") == 0) {
            settings.battles = 1;
            settings.walkFrames = 120;
            settings.timedFrames = 60;
            settings.endFrames = 60;
        } else if (valued && std::strcmp(argv[i], "--battles") == 0) {
            settings.battles = std::max(1, std::atoi(argv[++i]));
        } else if (valued && std::strcmp(argv[i], "--units") == 0) {
            settings.units.clear();
            for (char* n = std::strtok(argv[++i], ","); n != nullptr;
                 n = std::strtok(nullptr, ",")) {
                settings.units.push_back(std::max(1, std::atoi(n)));
            }
            if (settings.units.empty()) {
                settings.units.push_back(500);
            }
        } else if (valued && std::strcmp(argv[i], "--shot") == 0) {
            settings.shot = argv[++i];
        } else if (valued && std::strcmp(argv[i], "--size") == 0) {
            std::sscanf(argv[++i], "%dx%d", &settings.width, &settings.height);
        }
    }
    return lumera::testing::Run(settings);
}
