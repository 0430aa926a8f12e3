// The cost of a battle frame against a full city, by army size. The city's pieces are made
// tough enough to stand for the whole measurement, so every frame has the whole army fighting.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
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

// Milliseconds a frame takes, the median of `frames` after a warm-up.
double FrameCost(int units, int frames) {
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
        const double r = 0.1 + 0.02 * (i % 5);
        world.manager->deployment.DeployAt("ASoldier",
                                           {at.x + r * std::cos(a), at.y + r * std::sin(a), 0});
    }
    world.Steps(240);  // they walk in and start fighting
    std::vector<double> costs;
    for (int f = 0; f < frames; ++f) {
        const auto t0 = std::chrono::steady_clock::now();
        world.engine->Step();
        const auto t1 = std::chrono::steady_clock::now();
        costs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::printf("  %d units: %zu in the field, %zu missiles, %zu towers, %zu pieces, %zu objects\n",
                units, world.manager->battle.field.unitCount(),
                world.manager->battle.field.missileCount(),
                world.manager->battle.field.towerCount(), world.manager->battle.field.pieceCount(),
                world.scene().objectCount());
    int attacking = 0;
    for (const Ref<GameObject>& unit : world.manager->battle.UnitsForAttack) {
        auto* specs = unit ? unit->GetComponent<UnitSpecs>() : nullptr;
        attacking += specs && specs->UnitAttacking ? 1 : 0;
    }
    std::printf("  %d units: %d attacking\n", units, attacking);
    std::sort(costs.begin(), costs.end());
    return costs[costs.size() / 2];
}

}  // namespace
}  // namespace lumera::testing

int main() {
    using lumera::testing::FrameCost;
    const double small = FrameCost(125, 600);
    const double large = FrameCost(500, 600);
    const double ratio = large / std::max(small, 1e-9);
    std::printf("battle frame: 125 units %.3f ms, 500 units %.3f ms, ratio %.2f\n", small, large,
                ratio);
    const bool ok = large < 2.0 && ratio <= 5.0;
    std::printf("%s\n",
                ok ? "within budget" : "OVER BUDGET (500 units: under 2 ms and at most 5x)");
    return ok ? 0 : 1;
}
