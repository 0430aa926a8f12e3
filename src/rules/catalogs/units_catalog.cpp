/*
 * Builds the table of the six unit types on the first request and answers lookups from it. MakeRow
 * turns the fixed values of a type into a detail and adds the level cap, research times and lab
 * factors that the types share; Build then sets the unlock, cost, hit point and damage maps and
 * appends the row. Two list lengths must be kept: 13 values where a map covers levels, 12 where it
 * covers the steps between them.
 */
#include "rules/catalogs/units_catalog.h"

#include "rules/catalogs/level_maps.h"

namespace lumera {
namespace {

using catalog_detail::ByLevel;
using catalog_detail::OilByLevel;

// Filled by position, with four floats side by side: swapping two of them still compiles, so keep
// to the order speed, aps, range, missileSize.
struct Row {
    const char* key;
    const char* name;
    float speed;
    float aps;
    float range;
    float missileSize;
    const char* missileSprite;
    const char* attackSound;
    const char* deathSound;
    const char* upgradeSound;
    const char* description;
};

// The unlock, cost, hit point and damage maps stay empty here. A new type that does not set them
// would have no entry for any level, and at() would throw.
UnitsCatalogDetails MakeRow(const Row& row) {
    UnitsCatalogDetails detail;
    detail.Type = row.key;
    detail.UnitName = row.name;
    detail.UnitSpeed = row.speed;
    detail.UnitAPS = row.aps;
    detail.UnitRange = row.range;
    detail.rangedAttackSize = row.missileSize;
    detail.rangedAttackSprite = row.missileSprite;
    detail.AttackSound = row.attackSound;
    detail.DeathSound = row.deathSound;
    detail.UpgradeSound = row.upgradeSound;
    detail.UnitDescription = row.description;
    // The level lists and step lists follow this cap: raising it by one takes one more value in
    // each of them.
    detail.Maxlevel = 13;
    // Rising levels, the last one equal to Maxlevel.
    detail.MeshLevels = {4, 8, 13};
    // Key 1 is the step from level 1 to 2 and takes 1800 seconds; key 12 is the step to 13 and
    // takes 1728000 seconds, which is 20 days.
    detail.UpgradeTimes = ByLevel<float>(
        {1800, 3600, 7200, 18000, 36000, 86400, 172800, 345600, 691200, 1036800, 1382400, 1728000});
    // Nine and ten labs give the same factor.
    detail.UpgradeTimeBoost =
        ByLevel<float>({1, 0.9f, 0.85f, 0.8f, 0.75f, 0.7f, 0.65f, 0.6f, 0.5f, 0.5f});
    return detail;
}

// Shared by ASoldier and FFemaleSoldier, so an edit changes the research price of both.
CatalogMap<int, CostClass> LightResearch() {
    return OilByLevel({10000, 20000, 50000, 100000, 200000, 500000, 1000000, 1500000, 2000000,
                       4000000, 6000000, 8000000});
}
// Shared by BSwordman and CTank. The prices run one step ahead of the light ones: step 1 costs
// 20000, as light step 2 does. The last, 10000000, has no light counterpart.
CatalogMap<int, CostClass> MechResearch() {
    return OilByLevel({20000, 50000, 100000, 200000, 500000, 1000000, 1500000, 2000000, 4000000,
                       6000000, 8000000, 10000000});
}
// Shared by DMech and EPlane. From step 3 to step 11 the prices run one step ahead of the mech
// ones: step 3 costs 200000, as mech step 4 does.
CatalogMap<int, CostClass> SpecialResearch() {
    return OilByLevel({30000, 90000, 200000, 500000, 1000000, 1500000, 2000000, 4000000, 6000000,
                       8000000, 10000000, 12000000});
}

// Shared by ASoldier and BSwordman, so an edit changes both.
CatalogMap<int, int> InfantryHitPoints() {
    return ByLevel<int>({20, 30, 40, 50, 60, 70, 80, 90, 100, 120, 150, 300, 500});
}

UnitsTable Build() {
    UnitsTable table;
    auto add = [&table](UnitsCatalogDetails detail) {
        // A copy, taken before the detail that holds the original is moved into the table.
        std::string key = detail.Type;
        table.insert_or_assign(key, std::move(detail));
    };

    {
        auto d = MakeRow({"ASoldier", "Soldier", 1, 2, 3, 0.7f, "2bullet", "ASoldierAttack",
                          "ASoldierDeath", "UpgradeBarracks",
                          "Soldiers are the frontline of all wars, good all-around unit. These "
                          "fearless warriors rely on their fast attacks and strength in numbers "
                          "to defeat their enemies."});
        // The step from level 1 to 2 needs a lab of level 1, the step from 12 to 13 a lab of level
        // 7.
        d.UpgradeUnlockLevels = ByLevel<int>({1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7});
        d.UpgradeCosts = LightResearch();
        d.HPLevels = InfantryHitPoints();
        d.DamageLevels = ByLevel<int>({2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 25, 30, 40});
        add(std::move(d));
    }
    {
        // The curly apostrophe in the text is one character but takes three bytes in UTF-8, so a
        // byte count of the description is larger than its character count.
        auto d = MakeRow({"BSwordman", "Speed Biter", 2.5f, 4, 1, 0, "", "BSwordmanAttacknew",
                          "BSwordmanDeath", "UpgradeMech",
                          "These remotely controlled robots are one of the ultimate damage "
                          "inflictors. Just don\u2019t send them alone or turrets will crush "
                          "them."});
        d.UpgradeUnlockLevels = ByLevel<int>({3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 9});
        d.UpgradeCosts = MechResearch();
        d.HPLevels = InfantryHitPoints();
        d.DamageLevels = ByLevel<int>({4, 6, 8, 10, 12, 14, 16, 18, 20, 25, 30, 35, 40});
        add(std::move(d));
    }
    {
        auto d = MakeRow({"CTank", "Mega Robot", 0.3f, 1, 1, 0, "", "CTankAttack", "CTankDeath",
                          "UpgradeMech",
                          "This big AI was created to counter damage from turrets. Despite its "
                          "slow speed, it can be unstoppable when accompanied with other "
                          "reinforcement units."});
        d.UpgradeUnlockLevels = ByLevel<int>({2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8});
        d.UpgradeCosts = MechResearch();
        d.HPLevels =
            ByLevel<int>({120, 160, 200, 240, 280, 320, 360, 400, 500, 600, 800, 1000, 1200});
        d.DamageLevels = ByLevel<int>({3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 40, 50, 60});
        add(std::move(d));
    }
    {
        auto d = MakeRow({"DMech", "Titan Mech", 0.3f, 0.5f, 5, 2, "1regular", "DMechAttack",
                          "DMechDeath", "UpgradeSpecial",
                          "The ultimate human manned Mech. This enormous Titan has good damage "
                          "output and high resistance; the perfect weapon for ultimate war."});
        // The highest lab demands in the table: the first step already needs level 4 and the last
        // one level 10.
        d.UpgradeUnlockLevels = ByLevel<int>({4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 10});
        d.UpgradeCosts = SpecialResearch();
        d.HPLevels =
            ByLevel<int>({150, 200, 250, 300, 350, 400, 450, 500, 600, 700, 1000, 1500, 2000});
        d.DamageLevels = ByLevel<int>({2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 25, 30, 40});
        add(std::move(d));
    }
    {
        auto d = MakeRow({"EPlane", "Hitman", 0.6f, 1, 9, 1, "2bullet", "EPlaneAttack",
                          "EPlaneDeath", "UpgradeSpecial",
                          "Hitmans have been genetically modified to grant them supernatural "
                          "vision. They are able to hit targets from incredibly great "
                          "distances."});
        d.UpgradeUnlockLevels = ByLevel<int>({3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9});
        d.UpgradeCosts = SpecialResearch();
        // These are the infantry hit points times 1.25, rounded down: 20 gives 25, and 30 gives
        // 37.5 and so 37. They are written out, so a change to the infantry list does not reach
        // them.
        d.HPLevels = ByLevel<int>({25, 37, 50, 62, 75, 87, 100, 112, 125, 150, 187, 375, 625});
        d.DamageLevels = ByLevel<int>({6, 9, 12, 15, 18, 21, 24, 27, 30, 35, 40, 50, 60});
        add(std::move(d));
    }
    {
        auto d = MakeRow({"FFemaleSoldier", "General", 0.6f, 0.66f, 2, 0, "",
                          "FFemaleSoldierAttack", "FFemaleSoldierDeath", "UpgradeBarracks",
                          "Commanders on the battlefield with high attack power, they are very "
                          "effective when used in conjunction with other units."});
        d.UpgradeUnlockLevels = ByLevel<int>({2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 8});
        d.UpgradeCosts = LightResearch();
        // Twice the infantry hit points up to level 9, where it is 200 against 100. From level 10
        // on the values leave that rule, with 250 against 120.
        d.HPLevels = ByLevel<int>({40, 60, 80, 100, 120, 140, 160, 180, 200, 250, 300, 500, 800});
        d.DamageLevels = ByLevel<int>({6, 12, 18, 24, 30, 36, 42, 48, 60, 72, 84, 96, 108});
        add(std::move(d));
    }
    return table;
}

}  // namespace

const UnitsTable& UnitsCatalog::UnitsCatalogInfo() {
    static const UnitsTable table = Build();
    return table;
}

// Null for an unknown type. A pointer that is found stays valid, because the table is never
// changed after it is built.
const UnitsCatalogDetails* UnitsCatalog::Find(const std::string& type) {
    return UnitsCatalogInfo().get(type);
}

}  // namespace lumera
