/*
 * Builds the table of building types, with their prices, upgrade steps, fighting figures and
 * rival-city levels, and answers lookups in it. MakeRow fills the fields that come from a short
 * literal row, and the blocks in Build add the upgrade maps and role flags. The table is made
 * once, on the first lookup, and only read afterwards, so the row pointers handed out stay good
 * while the program runs. Each type's lists must agree with its maximum level: one entry per level
 * for hit points and damage, one fewer for the upgrade maps.
 */
#include "rules/catalogs/buildings_catalog.h"

#include <algorithm>

#include "rules/catalogs/level_maps.h"

namespace lumera {
namespace {

using catalog_detail::ByLevel;
using catalog_detail::GoldByLevel;
using catalog_detail::OilByLevel;
using catalog_detail::SameForLevels;

// Each figure is the last level of its stage: with 3, 6, 9, 13 a level 7 town hall is in the third
// stage and level 10 begins the fourth. The final figure has to equal the maximum level, or the
// top levels would belong to no stage.
const std::vector<int> kTownHallStages{3, 6, 9, 13};
const std::vector<int> kBuildingStages{3, 6, 10};

// Twelve waits for thirteen levels, the first being the step from level 1 to 2: 10 seconds there,
// and 777600 seconds, or nine days, from level 12 to 13.
CatalogMap<int, float> TownHallTimes() {
    return ByLevel<float>(
        {10, 1800, 3600, 7200, 14400, 43200, 86400, 172800, 259200, 345600, 518400, 777600});
}
CatalogMap<int, float> WallTimes() {
    return ByLevel<float>({60, 300, 1800, 3600, 7200, 18000, 36000, 86400, 172800});
}
// Both mines use this list, so a changed figure alters the two alike. Nine entries fit a maximum
// level of 10.
CatalogMap<int, float> MineTimes() {
    return ByLevel<float>({10, 60, 900, 3600, 7200, 14400, 21600, 28800, 36000});
}
// Shared by the Training Camp, AI Center, Research Center and Shadow Nexus. The figures equal the
// town hall's first nine, but nothing ties the two lists together, so a change to one leaves the
// other as it is.
CatalogMap<int, float> ShopTimes() {
    return ByLevel<float>({10, 1800, 3600, 7200, 14400, 43200, 86400, 172800, 259200});
}
// Shared by all five turrets.
CatalogMap<int, float> TowerTimes() {
    return ByLevel<float>({60, 300, 900, 1800, 3600, 7200, 10800, 14400, 21600});
}

// The mines drop to 1500 and 2000 hit points at levels 9 and 10; the figures stand as designed.
CatalogMap<int, int> MineHitPoints() {
    return ByLevel<int>({500, 800, 1000, 1500, 2000, 4000, 6000, 10000, 1500, 2000});
}
// Used by the three buildings that produce units. The Research Center has a list of its own,
// higher at every level.
CatalogMap<int, int> ShopHitPoints() {
    return ByLevel<int>({800, 1000, 1500, 2000, 4000, 6000, 10000, 15000, 20000, 30000});
}

// The literal part of a building type. Build fills it by position, so the order of the fields is
// part of every row below: swapping two neighbours of the same type, such as purchaseGold and
// maxLevel, would still compile and mix up their values.
struct Row {
    const char* key;
    const char* name;
    int purchaseGold;
    int maxLevel;
    float missileSize;
    const char* missileSprite;
    float attackRange;
    // A larger figure goes with slower fire in the rows below: 0.25 for the turret described as
    // fast, 1.5 for the two described as slow.
    float aps;
    const char* attackSound;
    const char* deathSound;
    const char* description;
};

BuildingsCatalogDetail MakeRow(const Row& row) {
    BuildingsCatalogDetail detail;
    detail.Type = row.key;
    detail.BuildingName = row.name;
    // Purchase prices are in gold for every type; oil appears only in upgrade costs.
    detail.PurchaseCost = Gold(row.purchaseGold);
    detail.Maxlevel = row.maxLevel;
    // The town hall's stages are chosen by the maximum level, not by the key. A second type with
    // 13 levels would get them too, and any other maximum gets the list that ends at 10.
    detail.MeshLevels = row.maxLevel == 13 ? kTownHallStages : kBuildingStages;
    detail.rangedAttackSize = row.missileSize;
    detail.rangedAttackSprite = row.missileSprite;
    detail.BuildingAttackRange = row.attackRange;
    detail.BuildingAPS = row.aps;
    detail.AttackSound = row.attackSound;
    detail.DeathSound = row.deathSound;
    detail.BuildingDescription = row.description;
    // Gives every level a damage entry of zero, so the map is complete for types that never shoot.
    // Turrets that hurt replace it in their own block.
    detail.AttackLevels = SameForLevels<float>(row.maxLevel, 0.0f);
    return detail;
}

BuildingsTable Build() {
    BuildingsTable table;
    auto add = [&table](BuildingsCatalogDetail detail) {
        // The key is copied first because the row is moved in the next call; a key read from the
        // row itself might already have been emptied by the move.
        std::string key = detail.Type;
        table.insert_or_assign(key, std::move(detail));
    };

    {
        auto d = MakeRow({kTownHallType, "Headquarters ", 0, 13, 0, "", 0, 0, "", "BuildingDeath",
                          "The main base to manage and produce army and supplies, from here you "
                          "can set the desired city production and collect it when finished. "
                          "Placing this building on the world map automatically creates a city "
                          "around it."});
        // The steps of other types are measured against the town hall's level, so its own twelve
        // steps ask for 0, which any level meets.
        d.UpgradeUnlockLevels = SameForLevels<int>(12, 0);
        d.UpgradeCosts = GoldByLevel({2000, 8000, 25000, 50000, 150000, 300000, 750000, 1000000,
                                      1400000, 2000000, 3000000, 5000000});
        d.UpgradeTimes = TownHallTimes();
        d.HPLevels = ByLevel<int>({1000, 1500, 2250, 5000, 7500, 10000, 15000, 20000, 30000, 45000,
                                   60000, 80000, 100000});
        d.RivalOrder = 0;
        // One inner list for each strength from 0 to 5, holding a level for each copy. Here there
        // is a single town hall throughout, level 1 at strengths 0 and 1 and level 10 at strength
        // 5.
        d.RivalLevels = {{{1}, {1}, {2}, {4}, {7}, {10}}};
        add(std::move(d));
    }
    {
        auto d = MakeRow({kWallType, "Walls", 0, 10, 0, "", 0, 0, "", "BuildingDeath",
                          "First line of defense of cities, used to protect buildings inside the "
                          "city."});
        // The first entry belongs to the step from level 1 to 2, which needs a town hall of level
        // 2. The last is 10, so walls can be finished before the town hall is.
        d.UpgradeUnlockLevels = ByLevel<int>({2, 3, 4, 5, 6, 7, 8, 9, 10});
        d.UpgradeCosts = GoldByLevel({150, 300, 600, 1000, 2000, 5000, 10000, 20000, 50000});
        d.UpgradeTimes = WallTimes();
        d.HPLevels = ByLevel<int>({200, 300, 500, 800, 1000, 1500, 2000, 4000, 5000, 8000});
        d.RivalOrder = 1;
        d.RivalLevels = {{{1}, {1}, {2}, {3}, {6}, {9}}};
        add(std::move(d));
    }
    {
        auto d = MakeRow({"3TowerMU", "Rapid Turret", 50, 10, 1, "1regular", 1, 0.25f,
                          "3TowerMUAttack", "TowerDeath",
                          "Spray of fast lasers, low damage and fast attack speed. Great against "
                          "small units."});
        d.UpgradeUnlockLevels = ByLevel<int>({2, 3, 4, 5, 6, 7, 8, 9, 10});
        d.UpgradeCosts = GoldByLevel({100, 300, 600, 1000, 2000, 4000, 8000, 10000, 20000});
        d.UpgradeTimes = TowerTimes();
        d.HPLevels = ByLevel<int>({50, 100, 150, 300, 500, 1000, 1500, 2000, 4000, 6000});
        d.AttackLevels = ByLevel<float>({3, 6, 9, 12, 15, 20, 25, 30, 35, 40});
        d.SoldInShop = true;
        d.Tower = true;
        d.RivalOrder = 2;
        // An empty list means that the strength builds none. At strength 3 the list 3, 2 makes two
        // turrets, one of level 3 and one of level 2.
        d.RivalLevels = {{{}, {}, {1}, {3, 2}, {5, 5}, {8, 8}}};
        add(std::move(d));
    }
    {
        auto d = MakeRow({"4GoldMine", "Gold Mine", 150, 10, 0, "", 0, 0, "", "BuildingDeath",
                          "The Gold Mine allows the production of gold on cities. Upgrade it to "
                          "boost gold production quantity."});
        // The required levels skip 4 and 10: the step from 3 to 4 waits for town hall 5, and the
        // step from 8 to 9 for town hall 11.
        d.UpgradeUnlockLevels = ByLevel<int>({2, 3, 5, 6, 7, 8, 9, 11, 12});
        // The gold mine is upgraded with oil.
        d.UpgradeCosts = OilByLevel({300, 600, 1500, 3000, 6000, 15000, 20000, 30000, 50000});
        d.UpgradeTimes = MineTimes();
        d.HPLevels = MineHitPoints();
        d.SoldInShop = true;
        d.Produces = {"Gold"};
        d.RivalOrder = 11;
        d.RivalLevels = {{{}, {1}, {2}, {3}, {6}, {9}}};
        add(std::move(d));
    }
    {
        auto d = MakeRow({"5ElixirMine", "Oil Refinery", 150, 10, 0, "", 0, 0, "", "BuildingDeath",
                          "The Oil Refinery allows oil production on cities. Upgrade it to boost "
                          "oil production quantity."});
        d.UpgradeUnlockLevels = ByLevel<int>({2, 4, 5, 7, 8, 9, 11, 12, 13});
        // The same amounts as the gold mine's, but in gold, so each of the two is upgraded with
        // what the other produces.
        d.UpgradeCosts = GoldByLevel({300, 600, 1500, 3000, 6000, 15000, 20000, 30000, 50000});
        d.UpgradeTimes = MineTimes();
        d.HPLevels = MineHitPoints();
        d.SoldInShop = true;
        // The production is called Elixir here although players read oil. ProducerOf compares the
        // whole text, so a search must use this spelling.
        d.Produces = {"Elixir"};
        d.RivalOrder = 12;
        d.RivalLevels = {{{}, {}, {1}, {3}, {6}, {9}}};
        add(std::move(d));
    }
    {
        auto d = MakeRow({"6UnitsCamp", "Training Camp", 200, 10, 0, "", 0, 0, "", "BuildingDeath",
                          "Warriors are not born, they are made. The training camp allows you to "
                          "produce Soldiers and Generals. Upgrade it to increase unit training "
                          "quantity."});
        d.UpgradeUnlockLevels = ByLevel<int>({2, 3, 4, 5, 6, 7, 8, 9, 10});
        d.UpgradeCosts = GoldByLevel({500, 1000, 2500, 6000, 12000, 20000, 40000, 80000, 150000});
        d.UpgradeTimes = ShopTimes();
        d.HPLevels = ShopHitPoints();
        d.SoldInShop = true;
        d.Produces = {"ASoldier", "FFemaleSoldier"};
        d.RivalOrder = 7;
        d.RivalLevels = {{{}, {}, {}, {3}, {5}, {8}}};
        add(std::move(d));
    }
    {
        auto d = MakeRow({"7MechShop", "AI Center", 300, 10, 0, "", 0, 0, "", "BuildingDeath",
                          "Full of crazy engineers, the AI center is where high tech army is "
                          "developed. With this building you can produce Mega Robots and Speed "
                          "Biters. Upgrade it to increase production quantity."});
        d.UpgradeUnlockLevels = ByLevel<int>({4, 5, 6, 7, 8, 9, 10, 11, 12});
        d.UpgradeCosts = GoldByLevel({600, 1500, 3000, 8000, 15000, 25000, 60000, 100000, 200000});
        d.UpgradeTimes = ShopTimes();
        d.HPLevels = ShopHitPoints();
        d.SoldInShop = true;
        d.Produces = {"BSwordman", "CTank"};
        d.RivalOrder = 8;
        d.RivalLevels = {{{}, {}, {}, {}, {4}, {7}}};
        add(std::move(d));
    }
    {
        auto d =
            MakeRow({"8ScieneLab", "Research Center", 500, 10, 0, "", 0, 0, "", "BuildingDeath",
                     "Weapons, armor and gadgets, all the stuff your units needs is on this "
                     "building. On the Research Center you can increase the level of your "
                     "units. Upgrade the building to unlock new upgrades."});
        d.UpgradeUnlockLevels = ByLevel<int>({2, 4, 5, 7, 8, 10, 11, 12, 13});
        // Priced in oil; the step from level 6 costs more than the next two, as designed.
        d.UpgradeCosts =
            OilByLevel({1000, 2500, 6000, 12500, 25000, 500000, 100000, 200000, 4000000});
        d.UpgradeTimes = ShopTimes();
        d.HPLevels =
            ByLevel<int>({1000, 1500, 2000, 4000, 6000, 10000, 15000, 20000, 30000, 50000});
        d.SoldInShop = true;
        // The lab lists nothing under Produces, so ProducerOf never returns it; this flag is what
        // marks it.
        d.ScienceLab = true;
        d.RivalOrder = 10;
        d.RivalLevels = {{{}, {}, {}, {}, {4}, {7}}};
        add(std::move(d));
    }
    {
        auto d = MakeRow({"9AirShop", "Shadow Nexus", 500, 10, 0, "", 0, 0, "", "BuildingDeath",
                          "For a long time Shadow Nexus was a myth; it is the ultimate training "
                          "facility where specialized units are forged. Build a Shadow Nexus to be "
                          "able to produce Hitmans and Titan Mechs. Upgrade it to increase "
                          "production quantity."});
        d.UpgradeUnlockLevels = ByLevel<int>({5, 6, 7, 8, 9, 10, 11, 12, 13});
        d.UpgradeCosts =
            GoldByLevel({1000, 2500, 6000, 12500, 25000, 50000, 100000, 200000, 400000});
        d.UpgradeTimes = ShopTimes();
        d.HPLevels = ShopHitPoints();
        d.SoldInShop = true;
        d.Produces = {"DMech", "EPlane"};
        d.RivalOrder = 9;
        d.RivalLevels = {{{}, {}, {}, {}, {}, {6}}};
        add(std::move(d));
    }
    {
        auto d = MakeRow({"10TowerSU", "Blast Turret", 100, 10, 3, "3big", 1.7f, 1.5f,
                          "10TowerSUAttack", "TowerDeath",
                          "Powerful super blast, huge damage and low attack speed. Great against "
                          "big units."});
        d.UpgradeUnlockLevels = ByLevel<int>({3, 4, 5, 6, 7, 8, 9, 10, 11});
        d.UpgradeCosts = GoldByLevel({200, 600, 1200, 2000, 4000, 8000, 16000, 20000, 40000});
        d.UpgradeTimes = TowerTimes();
        d.HPLevels = ByLevel<int>({100, 200, 400, 800, 1000, 1500, 2000, 4000, 6000, 8000});
        d.AttackLevels = ByLevel<float>({40, 80, 93, 106, 133, 160, 200, 266, 400, 533});
        d.SoldInShop = true;
        d.Tower = true;
        // Turrets take the orders 2 to 6, ahead of the other shop buildings at 7 to 12. The number
        // alone decides, not the place of the block in this function.
        d.RivalOrder = 3;
        d.RivalLevels = {{{}, {}, {}, {2}, {5}, {8, 7}}};
        add(std::move(d));
    }
    {
        auto d = MakeRow({"11TowerAOE", "Flame Thrower Turret", 200, 10, 5, "5fire", 1, 1,
                          "11TowerAOEAttack", "TowerDeath",
                          "Burns nearby enemies with an area of damage effect."});
        d.UpgradeUnlockLevels = ByLevel<int>({4, 5, 6, 7, 8, 9, 10, 11, 12});
        d.UpgradeCosts = GoldByLevel({400, 800, 2000, 5000, 8000, 12000, 25000, 40000, 65000});
        d.UpgradeTimes = TowerTimes();
        d.HPLevels = ByLevel<int>({200, 400, 600, 1200, 2000, 3000, 5000, 8000, 10000, 12000});
        d.AttackLevels = ByLevel<float>({10, 20, 30, 40, 50, 80, 100, 150, 200, 300});
        d.SoldInShop = true;
        d.Tower = true;
        d.AreaAttack = true;
        d.RivalOrder = 4;
        d.RivalLevels = {{{}, {}, {}, {}, {4}, {8}}};
        add(std::move(d));
    }
    {
        auto d = MakeRow({"12TowerAir", "Ultra Range Turret", 300, 10, 1.5f, "4missile", 4, 1.5f,
                          "12TowerAirAttack", "TowerDeath",
                          "Low attack damage and speed but possess an unmatched range."});
        d.UpgradeUnlockLevels = ByLevel<int>({3, 5, 6, 7, 8, 9, 10, 11, 12});
        d.UpgradeCosts = GoldByLevel({600, 1000, 2500, 6000, 10000, 15000, 30000, 50000, 80000});
        d.UpgradeTimes = TowerTimes();
        d.HPLevels = ByLevel<int>({250, 500, 1000, 1500, 2000, 4000, 6000, 10000, 12000, 15000});
        d.AttackLevels = ByLevel<float>({5, 10, 15, 20, 25, 30, 40, 50, 60, 80});
        d.SoldInShop = true;
        d.Tower = true;
        d.RivalOrder = 5;
        d.RivalLevels = {{{}, {}, {}, {}, {4}, {8}}};
        add(std::move(d));
    }
    {
        // Its shots do no damage: the stun is the tower's special attack.
        auto d = MakeRow({"13TowerStun", "Electric Turret", 150, 10, 4, "6stun", 0.9f, 4,
                          "13TowerStunAttack", "TowerDeath",
                          "Discharges an electric shock which paralyses enemy units for a period "
                          "of time."});
        d.UpgradeUnlockLevels = ByLevel<int>({4, 6, 7, 8, 9, 10, 11, 12, 13});
        d.UpgradeCosts = GoldByLevel({300, 1000, 1600, 2500, 5000, 10000, 20000, 30000, 50000});
        d.UpgradeTimes = TowerTimes();
        d.HPLevels = ByLevel<int>({150, 300, 500, 1000, 1500, 2000, 4000, 6000, 8000, 10000});
        // AttackLevels is not set in this block, so the ten zeros from MakeRow remain.
        d.SoldInShop = true;
        d.Tower = true;
        d.SpecialAttack = "Stun";
        d.RivalOrder = 6;
        d.RivalLevels = {{{}, {}, {}, {}, {}, {7}}};
        add(std::move(d));
    }
    return table;
}

}  // namespace

const BuildingsTable& BuildingsCatalog::BuildingsCatalogInfo() {
    // The first caller builds the table, and the language makes callers on other threads wait
    // until it is complete. The first call must not come from the initialiser of a global in
    // another source file, since the stage lists above may not be constructed by then.
    static const BuildingsTable table = Build();
    return table;
}

const BuildingsCatalogDetail* BuildingsCatalog::Find(const std::string& type) {
    return BuildingsCatalogInfo().get(type);
}

// Scans the rows and returns the first that lists the text, so a production belongs in one row
// only. "CTank", for example, leads to the AI Center.
const BuildingsCatalogDetail* BuildingsCatalog::ProducerOf(const std::string& productionType) {
    for (const auto& [type, row] : BuildingsCatalogInfo()) {
        if (std::find(row.Produces.begin(), row.Produces.end(), productionType) !=
            row.Produces.end()) {
            return &row;
        }
    }
    return nullptr;
}

std::vector<std::pair<std::string, int>> BuildingsCatalog::RivalCityBuildings(int strength) {
    std::vector<const BuildingsCatalogDetail*> rows;
    // Checked before the strength is used as an index: a negative one cast to size_t would become
    // a huge number. Out of range gives an empty list.
    if (strength < 0 || strength >= kRivalStrengths) {
        return {};
    }
    for (const auto& [type, row] : BuildingsCatalogInfo()) {
        // Types that this strength does not build are left out, which keeps the sort to the rows
        // that matter. The pointers refer to the static table and need no ownership.
        if (!row.RivalLevels[static_cast<size_t>(strength)].empty()) {
            rows.push_back(&row);
        }
    }
    // Makes the layout independent of the table's own order. The order numbers now run from 0 to
    // 12 without repeats; if two types shared one, the stable sort would keep them in table order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto* a, const auto* b) { return a->RivalOrder < b->RivalOrder; });
    std::vector<std::pair<std::string, int>> buildings;
    for (const BuildingsCatalogDetail* row : rows) {
        // Copies of a type come out side by side, in the order of their list. Strength 2 gives the
        // town hall at 2, the wall at 2, a Rapid Turret at 1, a Gold Mine at 2 and an Oil Refinery
        // at 1.
        for (int level : row->RivalLevels[static_cast<size_t>(strength)]) {
            buildings.emplace_back(row->Type, level);
        }
    }
    return buildings;
}

}  // namespace lumera
