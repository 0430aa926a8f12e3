// The cost of a battle frame against a full city, by army size: while the army walks in, and
// once all of it fights. The city's pieces are made tough enough to stand for the whole
// measurement, and the towers' missiles harmless, so the army keeps its size.
// Usage: map_battle_bench [--short]   --short measures fewer frames and reports without judging,
// as CI runs it on a busy machine.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>
#include <tuple>
#include <vector>

#include "map_fixture.h"

namespace lumera::testing {
namespace {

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

struct Costs {
    double walking = 0;   // ms, the median frame while the army walks in
    double fighting = 0;  // ms, the median frame once every unit attacks
};

double Median(std::vector<double> costs) {
    std::sort(costs.begin(), costs.end());
    return costs.empty() ? 0 : costs[costs.size() / 2];
}

double TimedStep(MapWorld& world) {
    const auto t0 = std::chrono::steady_clock::now();
    world.engine->Step();
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

int Attacking(MapWorld& world) {
    int attacking = 0;
    for (const Ref<GameObject>& unit : world.manager->battle.UnitsForAttack) {
        auto* specs = unit ? unit->GetComponent<UnitSpecs>() : nullptr;
        attacking += specs && specs->UnitAttacking ? 1 : 0;
    }
    return attacking;
}

// The cost of a frame while the army walks in from outside the wall, and once all of it fights.
Costs FrameCost(int units, int frames) {
    MapWorld world;
    auto stock = std::make_shared<UnitData>();
    stock->UnitType = "ASoldier";
    stock->UnitLevel = 1;
    stock->UnitAmount = units;
    world.store.units.insert_or_assign("ASoldier", stock);
    world.Start();
    world.engine->SetAutoDraw(false);  // the simulation alone
    world.manager->battle.RequestAttackOnCity(world.RivalCity("bench-city", {40, 10}, FullCity()));
    for (const Ref<GameObject>& o : world.manager->battle.BuildingsForAttack) {
        auto* specs = o ? o->GetComponent<BuildingSpecs>() : nullptr;
        if (specs == nullptr) {
            continue;
        }
        specs->currentHP = specs->MaxHP = 1e12f;
        for (const Ref<GameObject>& segment : specs->Wallparents) {
            auto* part = segment->GetComponent<BuildingSpecs>();
            part->currentHP = part->MaxHP = 1e12f;
        }
        specs->currentDamage = 0;  // towers fire, but nobody falls
    }
    const Vec3 at = world.manager->battle.attackingLocation;
    for (int i = 0; i < units; ++i) {
        const double a = 6.2831853 * i / units;
        const double r = 0.16 + 0.02 * (i % 5);
        world.manager->deployment.DeployAt("ASoldier",
                                           {at.x + r * std::cos(a), at.y + r * std::sin(a), 0});
    }
    // Every unit and tower wears its model, with its animator, as in play: the loads run off
    // the frame's path, so wait for them on the wall clock.
    auto animated = [&world] {
        int n = 0;
        for (const Ref<GameObject>& unit : world.manager->battle.UnitsForAttack) {
            auto* specs = unit ? unit->GetComponent<UnitSpecs>() : nullptr;
            n += specs && specs->anim ? 1 : 0;
        }
        return n;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    do {
        world.engine->Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while ((animated() < units || world.engine->assets().pendingCount() > 0) &&
             std::chrono::steady_clock::now() < deadline);
    const int withModels = animated();
    std::vector<double> walking;
    while (static_cast<int>(walking.size()) < frames && Attacking(world) < units / 10) {
        walking.push_back(TimedStep(world));
    }
    std::printf("  %d units: %d with their models; %zu frames walking in\n", units, withModels,
                walking.size());
    for (int f = 0; f < 1800 && Attacking(world) < units; ++f) {
        world.engine->Step();
    }
    std::vector<double> fighting;
    for (int f = 0; f < frames; ++f) {
        fighting.push_back(TimedStep(world));
    }
    std::printf(
        "  %d units: %d attacking; %zu in the field, %zu missiles, %zu towers, %zu pieces, "
        "%zu objects\n",
        units, Attacking(world), world.manager->battle.field.unitCount(),
        world.manager->battle.field.missileCount(), world.manager->battle.field.towerCount(),
        world.manager->battle.field.pieceCount(), world.scene().objectCount());
    return {Median(walking), Median(fighting)};
}

}  // namespace
}  // namespace lumera::testing

int main(int argc, char** argv) {
    using lumera::testing::FrameCost;
    const bool brief = argc > 1 && std::strcmp(argv[1], "--short") == 0;
    const int frames = brief ? 120 : 600;
    const auto small = FrameCost(125, frames);
    const auto large = FrameCost(500, frames);
    bool ok = true;
    for (const auto& [phase, a, b] : {std::tuple{"walking in", small.walking, large.walking},
                                      std::tuple{"fighting", small.fighting, large.fighting}}) {
        const double ratio = b / std::max(a, 1e-9);
        std::printf("battle frame, %s: 125 units %.3f ms, 500 units %.3f ms, ratio %.2f\n", phase,
                    a, b, ratio);
        ok = ok && b < 2.0 && ratio <= 5.0;
    }
    std::printf("%s%s\n",
                ok ? "within budget" : "OVER BUDGET (500 units: under 2 ms and at most 5x)",
                brief ? " (short run: not judged)" : "");
    return ok || brief ? 0 : 1;
}
