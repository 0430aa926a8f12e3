/*
 * Pins the game's fixed tables: buildings, units, production, shields and quests. Small helpers
 * turn a table's keys or levels into a vector, so one comparison catches a missing, extra or
 * misplaced entry. Most table tests first loop over the rows for rules they share, then check
 * single values that a change could shift unnoticed. Some rules cross tables, such as each
 * production type having one producing building. The quest tests also run the reward callbacks
 * against a recorder and compare the calls in order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "rules/catalogs/buildings_catalog.h"
#include "rules/catalogs/production_catalog.h"
#include "rules/catalogs/quests_catalog.h"
#include "rules/catalogs/shields_catalog.h"
#include "rules/catalogs/units_catalog.h"

namespace lumera {
namespace {

// Keeps the table's own order, which is not alphabetical: sorted as text, "10TowerSU" would come
// before "1TownHall". Comparing the result therefore checks the order as well as the names.
template <class Map>
std::vector<std::string> Keys(const Map& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) {
        keys.push_back(key);
    }
    return keys;
}

// The same for tables keyed by level; set against `Range`, it shows a gap, an extra level or a
// wrong order.
template <class Map>
std::vector<int> Levels(const Map& map) {
    std::vector<int> levels;
    for (const auto& [level, value] : map) {
        levels.push_back(level);
    }
    return levels;
}

// Both ends are included: 1 to 3 gives 1, 2, 3. A `from` above `to` gives an empty vector.
std::vector<int> Range(int from, int to) {
    std::vector<int> values;
    for (int i = from; i <= to; ++i) {
        values.push_back(i);
    }
    return values;
}

TEST(BuildingsCatalog, HoldsTheThirteenTypesInOrder) {
    EXPECT_EQ(
        Keys(BuildingsCatalog::BuildingsCatalogInfo()),
        (std::vector<std::string>{"1TownHall", "2Wall", "3TowerMU", "4GoldMine", "5ElixirMine",
                                  "6UnitsCamp", "7MechShop", "8ScieneLab", "9AirShop", "10TowerSU",
                                  "11TowerAOE", "12TowerAir", "13TowerStun"}));
    // Keys are matched letter for letter. The row is held under "8ScieneLab", so this near
    // spelling finds nothing and gets null.
    EXPECT_EQ(BuildingsCatalog::Find("8ScienceLab"), nullptr);
}

TEST(BuildingsCatalog, EveryRowCoversItsLevels) {
    for (const auto& [key, row] : BuildingsCatalog::BuildingsCatalogInfo()) {
        SCOPED_TRACE(key);
        EXPECT_EQ(row.Type, key);
        EXPECT_EQ(row.Maxlevel, key == "1TownHall" ? 13 : 10);
        // The last mesh level has to be the top level, as 13 closes the hall's 3, 6, 9, 13.
        EXPECT_EQ(row.MeshLevels.back(), row.Maxlevel);
        // Upgrade tables are keyed by the level an upgrade starts from, so the top level has no
        // entry: 1 to 12 for the hall, 1 to 9 for the others. Hit points and attack need a value
        // at the top level too.
        const auto steps = Range(1, row.Maxlevel - 1);
        EXPECT_EQ(Levels(row.UpgradeUnlockLevels), steps);
        EXPECT_EQ(Levels(row.UpgradeCosts), steps);
        EXPECT_EQ(Levels(row.UpgradeTimes), steps);
        EXPECT_EQ(Levels(row.HPLevels), Range(1, row.Maxlevel));
        EXPECT_EQ(Levels(row.AttackLevels), Range(1, row.Maxlevel));
        for (const auto& [level, cost] : row.UpgradeCosts) {
            // Gold is held in `CoinAmount` and oil in `ElixirAmount`. Both checks use the same
            // flag, so a step costs exactly one of the two. The gold mine is upgraded with oil and
            // the oil mine with gold, so neither pays for itself.
            const bool oil = key == "4GoldMine" || key == "8ScieneLab";
            EXPECT_EQ(cost.CoinAmount > 0, !oil) << level;
            EXPECT_EQ(cost.ElixirAmount > 0, oil) << level;
            EXPECT_EQ(cost.GemAmount, 0);
        }
        // Buying a building never takes oil or gems, not even for the two types whose upgrades
        // cost oil.
        EXPECT_EQ(row.PurchaseCost.ElixirAmount, 0);
        EXPECT_EQ(row.PurchaseCost.GemAmount, 0);
    }
}

TEST(BuildingsCatalog, RowsReadAsDesigned) {
    const auto& hall = BuildingsCatalog::BuildingsCatalogInfo().at("1TownHall");
    // The name ends in a space and the comparison counts it. The quest text for headquarters level
    // 13, checked further down, has two spaces after the same name.
    EXPECT_EQ(hall.BuildingName, "Headquarters ");
    EXPECT_EQ(hall.MeshLevels, (std::vector<int>{3, 6, 9, 13}));
    for (const auto& [level, unlock] : hall.UpgradeUnlockLevels) {
        EXPECT_EQ(unlock, 0) << level;
    }
    EXPECT_EQ(hall.UpgradeCosts.at(12), Gold(5000000));
    EXPECT_EQ(hall.UpgradeTimes.at(1), 10.0f);
    EXPECT_EQ(hall.HPLevels.at(13), 100000);
    EXPECT_EQ(hall.DeathSound, "BuildingDeath");

    const auto& gold = BuildingsCatalog::BuildingsCatalogInfo().at("4GoldMine");
    EXPECT_EQ(gold.UpgradeCosts.at(1), Oil(300));
    EXPECT_EQ(BuildingsCatalog::Find("5ElixirMine")->UpgradeCosts.at(1), Gold(300));
    for (const char* mine : {"4GoldMine", "5ElixirMine"}) {
        const auto& row = *BuildingsCatalog::Find(mine);
        EXPECT_EQ(row.HPLevels.at(8), 10000);
        EXPECT_EQ(row.HPLevels.at(9), 1500);
        EXPECT_EQ(row.HPLevels.at(10), 2000);
        EXPECT_EQ(row.PurchaseCost, Gold(150));
    }

    const auto& lab = *BuildingsCatalog::Find("8ScieneLab");
    EXPECT_EQ(lab.BuildingName, "Research Center");
    EXPECT_EQ(lab.UpgradeCosts.at(6), Oil(500000));
    EXPECT_EQ(lab.UpgradeCosts.at(7), Oil(100000));
    EXPECT_EQ(lab.UpgradeCosts.at(8), Oil(200000));
    EXPECT_EQ(lab.UpgradeCosts.at(9), Oil(4000000));
    EXPECT_EQ(lab.UpgradeUnlockLevels.at(9), 13);

    const auto& blast = *BuildingsCatalog::Find("10TowerSU");
    // Floats are compared exactly, which works because both sides are floats. Written as 1.7
    // without the f, the expected value would be a double and the check would fail.
    EXPECT_EQ(blast.BuildingAttackRange, 1.7f);
    EXPECT_EQ(blast.BuildingAPS, 1.5f);
    EXPECT_EQ(blast.rangedAttackSprite, "3big");
    EXPECT_EQ(blast.AttackLevels.at(10), 533.0f);
    EXPECT_EQ(blast.AttackSound, "10TowerSUAttack");
    EXPECT_EQ(blast.DeathSound, "TowerDeath");

    const auto& stun = *BuildingsCatalog::Find("13TowerStun");
    // This tower does no damage at any level; what it has instead is the special attack "Stun",
    // checked with the traits below.
    for (const auto& [level, damage] : stun.AttackLevels) {
        EXPECT_EQ(damage, 0.0f) << level;
    }
    EXPECT_EQ(stun.BuildingAttackRange, 0.9f);
    EXPECT_EQ(stun.BuildingAPS, 4.0f);
    EXPECT_EQ(BuildingsCatalog::Find("3TowerMU")->BuildingAPS, 0.25f);
    EXPECT_EQ(BuildingsCatalog::Find("12TowerAir")->rangedAttackSize, 1.5f);
    EXPECT_EQ(BuildingsCatalog::Find("9AirShop")->UpgradeUnlockLevels.at(1), 5);
    EXPECT_EQ(BuildingsCatalog::Find("11TowerAOE")->BuildingName, "Flame Thrower Turret");
    EXPECT_EQ(BuildingsCatalog::Find("2Wall")->BuildingDescription,
              "First line of defense of cities, used to protect buildings inside the city.");
}

TEST(BuildingsCatalog, EachRowCarriesTheTraitsTheGameAsksOf) {
    // The rows below are filled in by position. Three of the fields in the middle are bools, so
    // swapping two of them, here or in a row, would still compile and check the wrong trait.
    struct Traits {
        std::string type;
        bool shop, tower, area;
        std::string special;
        bool lab;
        std::vector<std::string> produces;
    };
    const std::vector<Traits> expected{
        {"1TownHall", false, false, false, "", false, {}},
        {"2Wall", false, false, false, "", false, {}},
        {"3TowerMU", true, true, false, "", false, {}},
        {"4GoldMine", true, false, false, "", false, {"Gold"}},
        {"5ElixirMine", true, false, false, "", false, {"Elixir"}},
        {"6UnitsCamp", true, false, false, "", false, {"ASoldier", "FFemaleSoldier"}},
        {"7MechShop", true, false, false, "", false, {"BSwordman", "CTank"}},
        {"8ScieneLab", true, false, false, "", true, {}},
        {"9AirShop", true, false, false, "", false, {"DMech", "EPlane"}},
        {"10TowerSU", true, true, false, "", false, {}},
        {"11TowerAOE", true, true, true, "", false, {}},
        {"12TowerAir", true, true, false, "", false, {}},
        {"13TowerStun", true, true, false, "Stun", false, {}},
    };
    // The loop walks the expected rows, so a building added to the catalog alone would go unseen
    // without this size check.
    ASSERT_EQ(BuildingsCatalog::BuildingsCatalogInfo().size(), expected.size());
    for (const Traits& t : expected) {
        SCOPED_TRACE(t.type);
        const auto* row = BuildingsCatalog::Find(t.type);
        // Has to be an ASSERT: it leaves the test on null, where an EXPECT would go on to read
        // through the pointer.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->SoldInShop, t.shop);
        EXPECT_EQ(row->Tower, t.tower);
        // Every tower and only a tower has a range to shoot in.
        EXPECT_EQ(row->BuildingAttackRange > 0, t.tower);
        EXPECT_EQ(row->AreaAttack, t.area);
        EXPECT_EQ(row->SpecialAttack, t.special);
        EXPECT_EQ(row->ScienceLab, t.lab);
        EXPECT_EQ(row->Produces, t.produces);
    }
    // The two constants are checked through something that marks the row: the hall is the one
    // building with 13 levels, and the wall is known by its name.
    EXPECT_EQ(BuildingsCatalog::Find(kTownHallType)->Maxlevel, 13);
    EXPECT_EQ(BuildingsCatalog::Find(kWallType)->BuildingName, "Walls");
}

TEST(BuildingsCatalog, EveryProductionTypeHasOneProducer) {
    for (const auto& [production, row] : ProductionCatalog::ProductionCatalogInfo()) {
        int producers = 0;
        for (const auto& [type, building] : BuildingsCatalog::BuildingsCatalogInfo()) {
            // `std::count` also sees a type listed twice in one building, which would make the sum
            // 2 just as two buildings would. With a sum of 1, `ProducerOf` has a single possible
            // answer.
            producers += static_cast<int>(
                std::count(building.Produces.begin(), building.Produces.end(), production));
        }
        EXPECT_EQ(producers, 1) << production;
        ASSERT_NE(BuildingsCatalog::ProducerOf(production), nullptr) << production;
    }
    EXPECT_EQ(BuildingsCatalog::ProducerOf("DMech")->Type, "9AirShop");
    // A type that no building lists gives null, so callers have to test the pointer before using
    // it.
    EXPECT_EQ(BuildingsCatalog::ProducerOf("GGiant"), nullptr);
}

// The rival cities' buildings, strength by strength, as the service laid them out before they
// were read from the rows.
TEST(BuildingsCatalog, RivalCitiesAreLaidOutFromTheRows) {
    using Layout = std::vector<std::pair<std::string, int>>;
    // Each entry is a building type and its level, and the index in the outer vector is the
    // strength. A type may come twice: strength 3 has one "3TowerMU" at level 3 and another at
    // level 2. That is why a layout is a list of pairs and not a map. The order within a layout is
    // compared too.
    const std::vector<Layout> expected{
        {{"1TownHall", 1}, {"2Wall", 1}},
        {{"1TownHall", 1}, {"2Wall", 1}, {"4GoldMine", 1}},
        {{"1TownHall", 2}, {"2Wall", 2}, {"3TowerMU", 1}, {"4GoldMine", 2}, {"5ElixirMine", 1}},
        {{"1TownHall", 4},
         {"2Wall", 3},
         {"3TowerMU", 3},
         {"3TowerMU", 2},
         {"10TowerSU", 2},
         {"6UnitsCamp", 3},
         {"4GoldMine", 3},
         {"5ElixirMine", 3}},
        {{"1TownHall", 7},
         {"2Wall", 6},
         {"3TowerMU", 5},
         {"3TowerMU", 5},
         {"10TowerSU", 5},
         {"11TowerAOE", 4},
         {"12TowerAir", 4},
         {"6UnitsCamp", 5},
         {"7MechShop", 4},
         {"8ScieneLab", 4},
         {"4GoldMine", 6},
         {"5ElixirMine", 6}},
        {{"1TownHall", 10},
         {"2Wall", 9},
         {"3TowerMU", 8},
         {"3TowerMU", 8},
         {"10TowerSU", 8},
         {"10TowerSU", 7},
         {"11TowerAOE", 8},
         {"12TowerAir", 8},
         {"13TowerStun", 7},
         {"6UnitsCamp", 8},
         {"7MechShop", 7},
         {"9AirShop", 6},
         {"8ScieneLab", 7},
         {"4GoldMine", 9},
         {"5ElixirMine", 9}},
    };
    // Keeps `expected[strength]` within bounds below. A new strength needs a layout here before
    // the test can pass.
    ASSERT_EQ(static_cast<int>(expected.size()), kRivalStrengths);
    for (int strength = 0; strength < kRivalStrengths; ++strength) {
        EXPECT_EQ(BuildingsCatalog::RivalCityBuildings(strength), expected[strength]) << strength;
    }
    // Strengths run from 0 to `kRivalStrengths` - 1; one step outside at either end gives an empty
    // city rather than an error.
    EXPECT_TRUE(BuildingsCatalog::RivalCityBuildings(kRivalStrengths).empty());
    EXPECT_TRUE(BuildingsCatalog::RivalCityBuildings(-1).empty());
}

TEST(UnitsCatalog, HoldsTheSixTypesWithTheirLevels) {
    EXPECT_EQ(Keys(UnitsCatalog::UnitsCatalogInfo()),
              (std::vector<std::string>{"ASoldier", "BSwordman", "CTank", "DMech", "EPlane",
                                        "FFemaleSoldier"}));
    for (const auto& [key, row] : UnitsCatalog::UnitsCatalogInfo()) {
        SCOPED_TRACE(key);
        EXPECT_EQ(row.Maxlevel, 13);
        EXPECT_EQ(row.MeshLevels, (std::vector<int>{4, 8, 13}));
        // As with buildings, 13 levels make 12 upgrades, while hit points and damage have a value
        // for all 13.
        EXPECT_EQ(Levels(row.UpgradeCosts), Range(1, 12));
        EXPECT_EQ(Levels(row.UpgradeTimes), Range(1, 12));
        EXPECT_EQ(Levels(row.UpgradeUnlockLevels), Range(1, 12));
        EXPECT_EQ(Levels(row.HPLevels), Range(1, 13));
        EXPECT_EQ(Levels(row.DamageLevels), Range(1, 13));
        // The boost table stops at 10 although units go to 13, so a unit's own level cannot be
        // used as its key throughout.
        EXPECT_EQ(Levels(row.UpgradeTimeBoost), Range(1, 10));
        // Left empty in the unit rows; the speed bonuses are filled in the production rows, where
        // ten levels are checked.
        EXPECT_TRUE(row.ProudctionSpeedBonuses.empty());
        for (const auto& [level, cost] : row.UpgradeCosts) {
            EXPECT_EQ(cost.CoinAmount, 0);
            EXPECT_GT(cost.ElixirAmount, 0);
        }
        EXPECT_EQ(row.UpgradeTimes.at(12), 1728000.0f);
        EXPECT_EQ(row.UpgradeTimeBoost.at(1), 1.0f);
        // The last two levels share the factor 0.5, so the tenth brings nothing over the ninth.
        EXPECT_EQ(row.UpgradeTimeBoost.at(9), 0.5f);
        EXPECT_EQ(row.UpgradeTimeBoost.at(10), 0.5f);
    }
    const auto& soldier = *UnitsCatalog::Find("ASoldier");
    EXPECT_EQ(soldier.UpgradeCosts.at(1), Oil(10000));
    EXPECT_EQ(soldier.UpgradeUnlockLevels.at(1), 1);
    EXPECT_EQ(soldier.rangedAttackSize, 0.7f);
    EXPECT_EQ(UnitsCatalog::Find("DMech")->UpgradeUnlockLevels.at(1), 4);
    EXPECT_EQ(UnitsCatalog::Find("EPlane")->HPLevels.at(13), 625);
    EXPECT_EQ(UnitsCatalog::Find("EPlane")->UnitName, "Hitman");
    EXPECT_EQ(UnitsCatalog::Find("BSwordman")->AttackSound, "BSwordmanAttacknew");
    EXPECT_EQ(UnitsCatalog::Find("BSwordman")->UnitDescription,
              "These remotely controlled robots are one of the ultimate damage inflictors. Just "
              "don\u2019t send them alone or turrets will crush them.");
    EXPECT_EQ(UnitsCatalog::Find("FFemaleSoldier")->UnitAPS, 0.66f);
    EXPECT_EQ(UnitsCatalog::Find("DMech")->UpgradeCosts.at(12), Oil(12000000));

    const auto& general = *UnitsCatalog::Find("FFemaleSoldier");
    // Starts at 2 because each level is compared with the one before it. Damage grows by 6 a level
    // up to 8 and by 12 from 9 on, so level 13 stands 7 * 6 + 5 * 12 = 102 above level 1.
    for (int level = 2; level <= 13; ++level) {
        EXPECT_EQ(general.DamageLevels.at(level) - general.DamageLevels.at(level - 1),
                  level <= 8 ? 6 : 12)
            << level;
    }
}

TEST(ProductionCatalog, RowsReadAsDesigned) {
    EXPECT_EQ(Keys(ProductionCatalog::ProductionCatalogInfo()),
              (std::vector<std::string>{"Gold", "Elixir", "ASoldier", "BSwordman", "CTank", "DMech",
                                        "EPlane", "FFemaleSoldier"}));
    for (const auto& [key, row] : ProductionCatalog::ProductionCatalogInfo()) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Levels(row.ProudctionSpeedBonuses), Range(1, 10));
        EXPECT_EQ(row.ProudctionSpeedBonuses.at(10), 1.5f);
        EXPECT_EQ(Levels(row.ProudctionAmountTimeBonuses), Range(1, 10));
        const bool resource = key == "Gold" || key == "Elixir";
        // Units have a price for each of their 13 levels. Gold and oil have no levels of their
        // own, so they carry a single entry, which for gold is an empty cost.
        EXPECT_EQ(Levels(row.IndividualSingleCosts), Range(1, resource ? 1 : 13));
        EXPECT_TRUE(row.ProductionDescription.empty());
    }
    const auto& gold = *ProductionCatalog::Find("Gold");
    EXPECT_EQ(gold.ProductionLockText, "Build a Gold Mine to proudce gold.");
    EXPECT_EQ(gold.ProudctionAmountTimeBonuses.at(1), (std::pair<int, float>{60, 50}));
    EXPECT_EQ(gold.ProudctionAmountTimeBonuses.at(10), (std::pair<int, float>{14400, 200000}));
    EXPECT_EQ(gold.IndividualSingleCosts.at(1), CostClass{});
    EXPECT_EQ(gold.CollectAudioType, "CollectGold");
    EXPECT_EQ(ProductionCatalog::Find("Elixir")->CollectAudioType, "CollectElixir");
    EXPECT_EQ(ProductionCatalog::Find("Elixir")->ProductionLockText,
              "Build a Oil Refinery to proudce oil.");

    const auto& soldier = *ProductionCatalog::Find("ASoldier");
    EXPECT_EQ(soldier.ProductionLockText, "Build a Training Camp to proudce unit.");
    EXPECT_EQ(soldier.ProudctionAmountTimeBonuses.at(1), (std::pair<int, float>{600, 5}));
    EXPECT_EQ(soldier.ProudctionAmountTimeBonuses.at(10), (std::pair<int, float>{3600, 70}));
    EXPECT_EQ(soldier.IndividualSingleCosts.at(1), Oil(50));
    EXPECT_EQ(soldier.IndividualSingleCosts.at(13), Oil(1500));
    // The lock texts call a building by a name meant for the player, not by its key: this one says
    // AI Center, while the building that lists "CTank" has the key "7MechShop". Renaming a
    // building means looking at these texts as well.
    EXPECT_EQ(ProductionCatalog::Find("CTank")->ProductionLockText,
              "Build a AI Center to proudce unit.");
    EXPECT_EQ(ProductionCatalog::Find("EPlane")->ProductionLockText,
              "Build a Shadow Nexus to proudce unit.");
    EXPECT_EQ(ProductionCatalog::Find("DMech")->IndividualSingleCosts.at(13), Oil(10000));
    EXPECT_EQ(ProductionCatalog::Find("DMech")->ProudctionAmountTimeBonuses.at(3).second, 4.0f);
    EXPECT_EQ(ProductionCatalog::Find("DMech")->ProductionAudioType, "ProduceSpecial");

    // Goes from a production type to the key of its building, in agreement with the `Produces`
    // list of "6UnitsCamp" in the traits test.
    EXPECT_EQ(ProducerBuildingType("FFemaleSoldier"), "6UnitsCamp");
    EXPECT_EQ(ProducerBuildingType("none"), "");
}

TEST(ShieldsCatalog, TwoShieldsPricedInGems) {
    EXPECT_EQ(Keys(ShieldsCatalog::ShieldsCatalogDetails()),
              (std::vector<std::string>{"1DayShield", "1WeekShield"}));
    EXPECT_EQ(ShieldsCatalog::Find("1DayShield")->ShieldCost, Gems(40));
    EXPECT_EQ(ShieldsCatalog::Find("1DayShield")->ShieldDuration, 86400.0f);
    EXPECT_EQ(ShieldsCatalog::Find("1WeekShield")->ShieldCost, Gems(280));
    // A week is 7 * 86400 = 604800 seconds, and its price is 7 * 40 = 280 gems, so the longer
    // shield comes without a discount.
    EXPECT_EQ(ShieldsCatalog::Find("1WeekShield")->ShieldDuration, 604800.0f);
}

// Writes each call down as a short text with its argument. One vector comparison then shows which
// services a reward used, in what order, and that it used no others.
struct RecordingServices : QuestRewardServices {
    std::vector<std::string> calls;
    void ClaimQuestSmallRewardExp(const std::string& key) override {
        calls.push_back("claim " + key);
    }
    void GrantRewardCity() override { calls.push_back("city"); }
    void GrantRewardGems(int gems) override { calls.push_back("gems " + std::to_string(gems)); }
    void AssignNewMainQuestReward() override { calls.push_back("next"); }
    void ReloadQUestsPanel() override { calls.push_back("reload"); }
};

TEST(QuestsCatalog, HoldsTheFortySevenQuestsInOrder) {
    const auto& quests = QuestsCatalog::QuestCatalogDetails();
    const std::vector<std::string> keys = Keys(quests);
    // An ASSERT, because the lines below read positions up to 46. They sample the order: a quest
    // inserted early in the table shifts the ones after it and fails here.
    ASSERT_EQ(keys.size(), 47u);
    EXPECT_EQ(keys[0], "UpgradeAnyUnit");
    EXPECT_EQ(keys[2], "CollectDailyRewards10");
    EXPECT_EQ(keys[19], "DestroyBuidlings150");
    EXPECT_EQ(keys[29], "trainSpeedBite50");
    EXPECT_EQ(keys[36], "UpgradCityLevel4");
    EXPECT_EQ(keys[39], "UpgradeCityLvel10");
    EXPECT_EQ(keys[43], "Upgradebuildings100");
    EXPECT_EQ(keys[46], "SellBuilding50");

    const auto& daily = quests.at("CollectDailyRewards10");
    // The number in a key need not be the amount needed: this key ends in 10, while the quest asks
    // for 5 and its description says 5. Read the amount from the field, not from the key.
    EXPECT_EQ(daily.QuestNeededAmount, 5);
    EXPECT_EQ(daily.questDescription, "Collect 5 daily rewards.");
    EXPECT_EQ(quests.at("SpendSoldier50").questDescription, "Spend 50 Soldier attacking.");
    EXPECT_EQ(quests.at("trainTitanMech50").questDescription, "Train 50 Titan Mech.");
    EXPECT_EQ(quests.at("UpgradeCityLevel13").questDescription,
              "Upgrade any Headquarters  to level 13.");
    EXPECT_EQ(quests.at("UpgradeCityLevel13").questSmallRewardAmount, 30);
    EXPECT_EQ(quests.at("CollectGold500000").QuestNeededAmount, 500000);

    // The start values lie outside the expected span of 2 to 30, so the first quest replaces both.
    int fewest = 100;
    int most = 0;
    for (const auto& [key, quest] : quests) {
        EXPECT_EQ(quest.rewardImage, "RewardExp");
        fewest = std::min(fewest, quest.questSmallRewardAmount);
        most = std::max(most, quest.questSmallRewardAmount);
    }
    EXPECT_EQ(fewest, 2);
    EXPECT_EQ(most, 30);

    RecordingServices services;
    quests.at("SellBuilding20").questSmallReward(services);
    // A small reward claims its own quest by key and does nothing else; drawing the next reward
    // and reloading the panel belong to the main rewards below.
    EXPECT_EQ(services.calls, (std::vector<std::string>{"claim SellBuilding20"}));
}

TEST(QuestsRewardsCatalog, RewardsGiveAndDrawTheNext) {
    const auto& rewards = QuestsRewardsCatalog::QuestsRewardsDeatils();
    EXPECT_EQ(Keys(rewards), (std::vector<std::string>{"CityReward", "GemsReward"}));
    EXPECT_EQ(rewards.at("CityReward").rewardAmount, 1);
    EXPECT_EQ(rewards.at("GemsReward").rewardAmount, 50);

    // Each reward gets a recorder of its own, as the calls pile up in it.
    RecordingServices city;
    rewards.at("CityReward").rewardAction(city);
    // The order matters: the reward is granted, the next one assigned, and the panel reloaded
    // last, so that it can show the new reward.
    EXPECT_EQ(city.calls, (std::vector<std::string>{"city", "next", "reload"}));
    RecordingServices gems;
    rewards.at("GemsReward").rewardAction(gems);
    // The 50 passed on is the same as the row's `rewardAmount`; the two have to change together.
    EXPECT_EQ(gems.calls, (std::vector<std::string>{"gems 50", "next", "reload"}));
}

}  // namespace
}  // namespace lumera
