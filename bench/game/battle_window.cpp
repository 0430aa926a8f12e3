// A 500-unit battle against a full city, drawn through SDL's renderer in a real window: the
// frames a second that it can be drawn at, the peak memory, and the memory after each of many
// battles in a row. bench/game/window_bench.sh runs it under a virtual display with software
// OpenGL. Usage: game_battle_window [--short] [--battles N] [--units N] [--size WxH]
// --short: one battle, briefly timed (CI's smoke run).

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
    int battles = 50, units = 500, width = 1280, height = 640;
    int walkFrames = 240, timedFrames = 300, endFrames = 60 * 8;  // bodies lie for 5 s
};

int Run(const Settings& settings) {
    const int battles = settings.battles, units = settings.units;
    const int width = settings.width, height = settings.height;
    std::string error;
    auto platform = SdlPlatform::Open({width, height, "Lumera battle"}, error);
    if (!platform) {
        std::fprintf(stderr, "game_battle_window: %s\n", error.c_str());
        return 1;
    }
    auto device = platform->TakeRenderDevice();
    device->SetFontFolder(std::string(LUMERA_SOURCE_DIR) + "/assets/fonts");
    MapWorld world({}, nullptr, std::move(device), true);
    world.Start();

    // The first battle: the whole army walks in, then the frames are timed.
    StartBattle(world, 0, units, true);
    for (int f = 0; f < settings.walkFrames; ++f) {
        Frame(world);
    }
    Frames frames;
    for (int f = 0; f < settings.timedFrames; ++f) {
        frames.ms.push_back(Frame(world));
    }
    const std::size_t fighting = world.manager->battle.field.unitCount();
    const std::size_t objects = world.scene().objectCount();
    const double median = frames.Median();
    const double slow = frames.Percentile(0.95);
    const long peakFirst = StatusKb("VmHWM");
    EndBattle(world, settings.endFrames);
    std::vector<long> after{StatusKb("VmRSS")};

    // More battles in a row, fought out: towers fire, units and pieces fall.
    for (int b = 1; b < battles; ++b) {
        StartBattle(world, b, units, false);
        for (int f = 0; f < 60 * 4 && world.manager->battle.UserAttacking; ++f) {
            Frame(world);
        }
        EndBattle(world, settings.endFrames);
        after.push_back(StatusKb("VmRSS"));
    }
    const long peak = StatusKb("VmHWM");

    std::printf("battle in a %dx%d window: %d units (%zu in the field, %zu objects)\n", width,
                height, units, fighting, objects);
    std::printf("  frame, median %.2f ms: %.0f frames a second (target >= 60)  %s\n", median,
                1000.0 / median, median <= 1000.0 / 60 ? "ok" : "MISSED");
    std::printf("  frame, 95th percentile %.2f ms: %.0f frames a second\n", slow, 1000.0 / slow);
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
    return median <= 1000.0 / 60 && peak < 200 * 1024 && !grows ? 0 : 2;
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
            settings.units = std::max(1, std::atoi(argv[++i]));
        } else if (valued && std::strcmp(argv[i], "--size") == 0) {
            std::sscanf(argv[++i], "%dx%d", &settings.width, &settings.height);
        }
    }
    return lumera::testing::Run(settings);
}
