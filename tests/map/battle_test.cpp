// Battles: a full city won, one lost on time, one aborted; deaths that happen once.

#include <chrono>
#include <set>
#include <thread>

#include "map_fixture.h"

namespace lumera::testing {
namespace {

// The town hall and the wall are not listed because the rival city brings them itself: 35 types
// from here end up as 37 pieces.
const std::vector<std::string> kEveryOtherType = {
    "3TowerMU", "4GoldMine", "5ElixirMine", "6UnitsCamp", "7MechShop",  "8ScieneLab",
    "9AirShop", "10TowerSU", "11TowerAOE",  "12TowerAir", "13TowerStun"};

// 35 buildings beside the town hall: every cell of the grid filled.
std::vector<std::string> FullCity() {
    std::vector<std::string> types;
    // The vector's size is both the count so far and the next index. With 11 types, 35 makes three
    // full rounds and two more, so 3TowerMU and 4GoldMine come four times and the rest three.
    while (types.size() < 35) {
        types.push_back(kEveryOtherType[types.size() % kEveryOtherType.size()]);
    }
    return types;
}

// Starts a new map world for each test, with the CTank units put in the store before Start runs.
// 1000 units are far more than the 150 that the largest battle here deploys.
class BattleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto soldiers = std::make_shared<UnitData>();
        soldiers->UnitType = "CTank";
        soldiers->UnitLevel = 13;
        soldiers->UnitAmount = 1000;
        world.store.units.insert_or_assign("CTank", soldiers);
        world.Start();
    }
    int Pieces() const {
        int n = 0;
        // Counts the entries that still point at an object and carry BuildingSpecs. The wall is
        // one entry; its segments hang on it and are not counted here.
        for (const Ref<GameObject>& o : world.manager->battle.BuildingsForAttack) {
            n += o && o->GetComponent<BuildingSpecs>() ? 1 : 0;
        }
        return n;
    }
    // Units in a ring outside the wall, walking in.
    void Deploy(int count, const std::string& type = "CTank") {
        // The attack request moves this point to the town hall, so Deploy has to come after it.
        // Unit i stands at angle 2π · i / count on a circle of radius 0.11: with a count of 4, at
        // 0, 90, 180 and 270 degrees. A count of 0 skips the loop and with it the division.
        const Vec3 at = world.manager->battle.attackingLocation;
        for (int i = 0; i < count; ++i) {
            const double a = 6.2831853 * i / count;
            world.manager->deployment.DeployAt(
                type, {at.x + 0.11 * std::cos(a), at.y + 0.11 * std::sin(a), 0});
        }
    }
    MapWorld world;
};

TEST_F(BattleTest, AFullCityCanBeWonAndItsAssetsAreGivenBack) {
    // Taken before the city exists, as the last check compares the loaded assets with this count.
    const int assetsBefore = world.engine->assets().loadedCount();
    CityPtr city = world.RivalCity("rival-city", {40, 10}, FullCity());
    world.manager->battle.RequestAttackOnCity(city);
    ASSERT_TRUE(world.manager->battle.UserAttacking);
    EXPECT_TRUE(world.store.Called("RequestCityDataForAttack rival-city 300"));
    // The town hall, the wall and 35 more: the target is 19 + 37, every piece.
    EXPECT_EQ(Pieces(), 37);
    // The extra 19 fit the wall's 20 segments counted in place of the wall: 37 - 1 + 20 = 56.
    EXPECT_EQ(world.manager->battle.BuildingsForVictoryCount, 19 + 37);
    // The town hall moved the units' goal to its own point.
    const Vec3 hall = world.manager->WorldPointOf(city->ContainedBuildings[0]->buildingCoordinates);
    EXPECT_EQ(world.manager->battle.attackingLocation, hall);

    Deploy(150);
    // Stops as soon as the battle ends, or after 280 game seconds, in which case the assertion
    // below reports it.
    for (int s = 0; s < 280 && world.manager->battle.UserAttacking; ++s) {
        world.Seconds(1);
    }
    ASSERT_FALSE(world.manager->battle.UserAttacking) << "the battle did not end";
    EXPECT_TRUE(world.store.Called("TransferCityToNewPlayer rival-city"));
    // The log is written from the defender's side: "lost" means the city fell, while a beaten
    // attack is logged as "held".
    EXPECT_TRUE(world.store.Called("SaveAttackLog lost"));
    EXPECT_TRUE(world.store.Called("GiveCashBack rival"));
    EXPECT_TRUE(world.manager->battle.BuildingsForAttack.empty());
    EXPECT_TRUE(world.manager->battle.MissilesInFlight.empty());
    // Bodies lie for at most 5 s; then every model and picture of the battle is given back.
    world.Seconds(6);
    EXPECT_EQ(world.engine->assets().loadedCount(), assetsBefore);
}

TEST_F(BattleTest, ABattleLostOnTimeTellsTheDefender) {
    // Set before the request so that the battle starts with it. No units are deployed, which
    // leaves the clock to end the battle.
    world.manager->mutableValues().BattleTimer = 5;
    CityPtr city = world.RivalCity("rival-city", {40, 10}, {"3TowerMU"});
    world.manager->battle.RequestAttackOnCity(city);
    EXPECT_EQ(world.manager->battle.BattleTimerText, "Battle Time Remaining: 5");
    world.Seconds(6.1);
    EXPECT_FALSE(world.manager->battle.UserAttacking);
    EXPECT_TRUE(world.store.Called("SaveAttackLog held"));
    EXPECT_FALSE(world.store.Called("TransferCityToNewPlayer"));
    EXPECT_TRUE(world.manager->battle.BuildingsForAttack.empty());
}

TEST_F(BattleTest, AnAbortEndsTheBattleAsLostWithinASecond) {
    CityPtr city = world.RivalCity("rival-city", {40, 10}, {"3TowerMU"});
    world.manager->battle.RequestAttackOnCity(city);
    Deploy(3);
    world.Seconds(2);
    world.manager->battle.AbortAttack();
    world.manager->battle.remainingBattleTime = 0;  // the dialog's confirm
    // Allows just over one second of game time for the battle to notice the zero and clear its
    // units, missiles and pre-spawn unit.
    world.Seconds(1.1);
    EXPECT_FALSE(world.manager->battle.UserAttacking);
    EXPECT_TRUE(world.store.Called("SaveAttackLog held"));
    EXPECT_TRUE(world.manager->battle.UnitsForAttack.empty());
    EXPECT_TRUE(world.manager->battle.MissilesInFlight.empty());
    EXPECT_FALSE(world.manager->deployment.unitForPreSpawn);
}

TEST_F(BattleTest, AShieldedCityIsRefusedAndNothingIsSent) {
    CityPtr city = world.RivalCity("rival-city", {40, 10}, {});
    // The shield goes up before the request, which has to stop before it asks the store for the
    // city's data.
    city->ShieldActive = true;
    world.manager->battle.RequestAttackOnCity(city);
    EXPECT_FALSE(world.store.Called("RequestCityDataForAttack"));
    EXPECT_FALSE(world.manager->battle.UserAttacking);
}

TEST_F(BattleTest, APieceDiesOnceHoweverManyHitsLandInItsFrame) {
    CityPtr city = world.RivalCity("rival-city", {40, 10}, {"4GoldMine"});
    world.manager->battle.RequestAttackOnCity(city);
    BuildingSpecs* mine = nullptr;
    for (const Ref<GameObject>& o : world.manager->battle.BuildingsForAttack) {
        auto* specs = o ? o->GetComponent<BuildingSpecs>() : nullptr;
        if (specs && specs->containedBuilding->BuildingType == "4GoldMine") {
            mine = specs;
        }
    }
    ASSERT_NE(mine, nullptr);
    // Later counts are compared with values read here, so the test does not depend on what the
    // battle's start already added.
    const int before = world.manager->battle.CurrentBuildingsForVictory;
    const int questsBefore = world.store.CountCalls("Quest DestroyBuildings30");
    // Three deadly calls with no step between them, so they fall in one frame; the first has to
    // count the death and the others have to change nothing.
    mine->ReceiveDamage(1e9f);
    mine->ReceiveDamage(1e9f);
    mine->KillUnit();
    EXPECT_EQ(world.manager->battle.CurrentBuildingsForVictory, before + 1);
    EXPECT_EQ(world.store.CountCalls("Quest DestroyBuildings30"), questsBefore + 1);
    EXPECT_EQ(mine->currentHP, 0);
}

TEST_F(BattleTest, UnitsDieOnceAndABuildingNotSetUpTakesNoDamage) {
    CityPtr city = world.RivalCity("rival-city", {40, 10}, {});
    world.manager->battle.RequestAttackOnCity(city);
    Deploy(1);
    world.Steps(2);
    auto* unit = world.manager->battle.UnitsForAttack.front()->GetComponent<UnitSpecs>();
    unit->ReceiveDamage(1e9f);
    unit->ReceiveDamage(1e9f);
    // Read before the next step, since that step may remove the unit and leave this pointer
    // dangling.
    EXPECT_EQ(unit->currentHP, 0);
    world.Steps(1);
    // Its model has not loaded yet in the first frames, or has: either way one object is left at
    // most, the body.
    int bodies = 0;
    for (GameObject* root : world.scene().roots()) {
        bodies += root->GetComponent<DestroyWithTime>() ? 1 : 0;
    }
    EXPECT_LE(bodies, 1);

    // An own building outside the battle has no hit points to lose.
    auto record = std::make_shared<BuildingData>();
    record->BuildingType = "4GoldMine";
    record->BuildingLevel = 1;
    GameObject* idle = world.manager->spawning.SpawnAbuildingDirectly(
        record, {0, 0, 0}, SpawnTypeForList::ForCache2, nullptr);
    auto* specs = idle->GetComponent<BuildingSpecs>();
    const int count = world.manager->battle.CurrentBuildingsForVictory;
    specs->ReceiveDamage(1e9f);
    world.Steps(1);
    EXPECT_FALSE(specs->dead());
    EXPECT_EQ(world.manager->battle.CurrentBuildingsForVictory, count);
}

TEST_F(BattleTest, WallSegmentsCarryTheWallsRecord) {
    CityPtr city = world.RivalCity("rival-city", {40, 10}, {});
    world.manager->battle.RequestAttackOnCity(city);
    for (const Ref<GameObject>& o : world.manager->battle.BuildingsForAttack) {
        auto* specs = o ? o->GetComponent<BuildingSpecs>() : nullptr;
        if (specs && specs->containedBuilding->BuildingType == "2Wall") {
            ASSERT_EQ(specs->Wallparents.size(), 20u);
            for (const Ref<GameObject>& segment : specs->Wallparents) {
                auto* part = segment->GetComponent<BuildingSpecs>();
                // Compares pointers: each segment has to share the wall's own record, not hold a
                // copy with equal values.
                EXPECT_EQ(part->containedBuilding, specs->containedBuilding);
                EXPECT_GT(part->MaxHP, 0);
            }
            EXPECT_EQ(specs->MaxHP, 0);  // the wall itself is no target
        }
    }
}

}  // namespace
}  // namespace lumera::testing

namespace lumera::testing {
namespace {

TEST_F(BattleTest, EveryTowerTurnsItsTurretTowardsTheUnitItShoots) {
    const std::vector<std::string> towers = {"3TowerMU", "10TowerSU", "11TowerAOE", "12TowerAir",
                                             "13TowerStun"};
    CityPtr city = world.RivalCity("rival-city", {40, 10}, towers);
    world.manager->battle.RequestAttackOnCity(city);
    // The towers' models load off the frame's path.
    auto loaded = [this] {
        for (const Ref<GameObject>& o : world.manager->battle.BuildingsForAttack) {
            auto* tower = o ? o->GetComponent<BuildingSpecs>() : nullptr;
            if (tower != nullptr && tower->buildingAttacks && tower->AimPiece() == nullptr) {
                return false;
            }
        }
        return true;
    };
    // Loading runs apart from the frames and takes real time, so each step is followed by a 1 ms
    // sleep; steps alone could use up the 2000 tries before a model arrives.
    for (int i = 0; i < 2000 && !loaded(); ++i) {
        world.Steps(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(loaded());
    // A unit beside each tower in turn: the tower turns to it and stays on it while it walks.
    std::set<std::string> aimed;
    for (const Ref<GameObject>& o : world.manager->battle.BuildingsForAttack) {
        auto* tower = o ? o->GetComponent<BuildingSpecs>() : nullptr;
        if (tower == nullptr || !tower->buildingAttacks) {
            continue;
        }
        const Vec3 from = tower->transform()->position();
        // 0.3 to the side and 0.5 down is sqrt(0.09 + 0.25), about 0.58 of the zone's radius, so
        // the unit starts within the tower's reach.
        world.manager->deployment.DeployAt(
            "CTank", {from.x + tower->zoneRadius * 0.3, from.y - tower->zoneRadius * 0.5, 0});
        for (int frame = 0; frame < 120; ++frame) {
            world.Steps(1);
            if (!tower->validTarget || tower->EnemyObjectsForAttack.empty()) {
                continue;
            }
            Transform* aim = tower->AimPiece();
            ASSERT_NE(aim, nullptr);
            const Vec3 pivot = aim->position();
            // The target may be a unit put down for an earlier tower, so the angle is taken to
            // whatever this tower aims at now.
            const Vec3 to = tower->validTarget->transform().position();
            const double want = std::atan2(to.y - pivot.y, to.x - pivot.x) * 57.29578;
            // atan2 gives -180 to 180 degrees, while the rotation may be a full turn off.
            // remainder takes that out: 350 against -10 differ by 360, which becomes 0.
            EXPECT_NEAR(std::remainder(aim->rotation() - want, 360.0), 0, 1e-6)
                << tower->containedBuilding->BuildingType;
            // The recoil moves the turret along its barrel, inside the aim.
            EXPECT_EQ(aim->childCount(), 1);
            aimed.insert(tower->containedBuilding->BuildingType);
        }
    }
    // Frames without a target are skipped above, so a tower that did not aim at all would go
    // unnoticed there; the set, with one entry per type, has to hold all five.
    EXPECT_EQ(aimed.size(), towers.size());
}

}  // namespace
}  // namespace lumera::testing
