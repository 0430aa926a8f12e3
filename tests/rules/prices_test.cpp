/*
 * Pins the price and refund rules to exact figures, so a changed rate, threshold or rounding step
 * fails a comparison. Inputs sit on the borders between price steps and just past them, and
 * oversized ones check that int results stop at kIntMax. The refund tests build a CityData by hand
 * and rest on the same upgrade steps that NextUpgradePrice is checked for, so one changed step
 * price can fail several tests. No test leaves state for another.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>

#include "rules/prices.h"

namespace lumera::rules {
namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();

// The arguments are gold, oil and gems held, then the same three as the cost. In the first check
// gold (100 of 150) and oil (0 of 10) are both short, yet gold alone is named. Holding the exact
// amount is enough.
TEST(ResourceShortfall, ReportsOnlyTheFirstShortCurrency) {
    EXPECT_EQ(ResourceShortfall(100, 0, 0, 150, 10, 0), "Not enough Gold!");
    EXPECT_EQ(ResourceShortfall(100, 0, 0, 100, 0, 0), std::nullopt);
    EXPECT_EQ(ResourceShortfall(100, 5, 0, 100, 10, 1), "Not enough Oil!");
    EXPECT_EQ(ResourceShortfall(100, 10, 0, 100, 10, 1), "Not enough Gems!");
    // Holdings keep their fraction: 99.5 must not be rounded up to cover 100.
    EXPECT_EQ(ResourceShortfall(99.5, 0, 0, 100, 0, 0), "Not enough Gold!");
}

// Gems grow along straight lines that meet at fixed waits, and the fraction is dropped. For 600 s,
// on the line from 60 s (1 gem) to 3600 s (20 gems), 1 + 540 * 19 / 3540 is 3.9, which gives 3.
// The last line runs on past a week, and waits below a minute, even negative ones, cost 1.
TEST(GetGemCostFromTime, FollowsTheFourLines) {
    const struct {
        float seconds;
        int gems;
    } cases[] = {{0, 1},         {60, 1},         {61, 1},      {600, 3},     {3599, 19},
                 {3600, 20},     {7200, 30},      {43200, 134}, {86399, 259}, {172800, 383},
                 {604800, 1000}, {1209600, 1863}, {-5, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetGemCostFromTime(c.seconds), c.gems) << c.seconds;
    }
}

// The last line rises by about 863 gems a week, so 1e13 s would come to some 14 billion, beyond
// int. The cap has to act before the conversion to int, because converting an out-of-range float
// is undefined.
TEST(GetGemCostFromTime, StopsAtTheLimitForEndlessWaits) {
    EXPECT_EQ(GetGemCostFromTime(1e13f), kIntMax);
    EXPECT_EQ(GetGemCostFromTime(std::numeric_limits<float>::infinity()), kIntMax);
}

// The argument is the number of cities already owned, so the first city (0) is free. From 10
// cities on, each price is 1.6 times the one before: 8000000, 12800000, 20480000.
TEST(RetreiveCityPurchaseCost, ByCityCount) {
    const int prices[] = {0,        500,      1000,     20000,   50000,   200000,
                          600000,   1000000,  2000000,  5000000, 8000000, 12800000,
                          20480000, 32768000, 52428800, 83886080};
    for (int n = 0; n < 16; ++n) {
        EXPECT_EQ(RetreiveCityPurchaseCost(n), prices[n]) << n;
    }
}

TEST(RetreiveCityPurchaseCost, PastThe32BitRangeStaysAtItsLimit) {
    EXPECT_LT(RetreiveCityPurchaseCost(21), kIntMax);
    EXPECT_GT(RetreiveCityPurchaseCost(21), RetreiveCityPurchaseCost(20));
    // The 23rd city and every later one is never free or negative.
    for (int n : {22, 23, 40, 1000, kIntMax}) {
        EXPECT_EQ(RetreiveCityPurchaseCost(n), kIntMax) << n;
    }
}

// Each threshold is about 1.4 times the one before. A net worth equal to a threshold has not
// exceeded it yet: 10000 is level 0 and 10000.01 is level 1.
TEST(GetUserNetWorthLevel, CountsTheThresholdsExceeded) {
    const double thresholds[] = {10000,         14000,        19600,    27440,         38416,
                                 53782.3984375, 75295.359375, 105413.5, 147578.890625, 206610.4375,
                                 289254.59375,  404956.4375,  566939,   793714.5625,   1111200.375};
    for (int k = 0; k < 15; ++k) {
        EXPECT_EQ(GetUserNetWorthLevel(thresholds[k]), k) << thresholds[k];
        // The comparison needs double precision: near 1111200.375 neighbouring floats lie 0.125
        // apart, so a float would lose the added 0.01.
        EXPECT_EQ(GetUserNetWorthLevel(thresholds[k] + 0.01), k + 1) << thresholds[k];
    }
    EXPECT_EQ(GetUserNetWorthLevel(0), 0);
    EXPECT_EQ(GetUserNetWorthLevel(-500), 0);
}

// Only the attacker's level minus the defender's counts, and a lead of zero or less costs nothing.
// From a lead of 5 the price grows by 1.4 with the fraction dropped: 806736 * 1.4 is 1129430.4,
// charged as 1129430.
TEST(GetGoldCityAttackCost, GrowsWithTheAttackersLead) {
    const int prices[] = {0,      20000,  40000,  80000,   150000,  210000, 294000,
                          411600, 576240, 806736, 1129430, 1581202, 2213683};
    for (int d = 0; d <= 12; ++d) {
        EXPECT_EQ(GetGoldCityAttackCost(20 + d, 20), prices[d]) << d;
    }
    EXPECT_EQ(GetGoldCityAttackCost(7, 7), 0);
    EXPECT_EQ(GetGoldCityAttackCost(3, 8), 0);
    EXPECT_EQ(GetGoldCityAttackCost(8, 3), 210000);
    EXPECT_EQ(GetGoldCityAttackCost(300, 0), kIntMax);
}

// The level passed to UnitUpgradeNetWorthGain is the one reached, not the one left. The gain is
// the price difference between the two levels times the unit count.
TEST(UnitNetWorth, IsTheCurrentOilPrice) {
    EXPECT_EQ(GetIndividualUnitNetWorthCost("ASoldier", 1), 50);
    EXPECT_EQ(GetIndividualUnitNetWorthCost("DMech", 13), 10000);
    // 20 soldiers going from level 1 (50) to level 2 (100).
    EXPECT_EQ(UnitUpgradeNetWorthGain("ASoldier", 2, 20), 1000);
    EXPECT_EQ(UnitUpgradeNetWorthGain("ASoldier", 2, 0), 0);
    // A huge stock stops at the limit instead of turning negative.
    EXPECT_EQ(UnitUpgradeNetWorthGain("DMech", 13, kIntMax), kIntMax);
}

// The figures the specifications screen showed and charged for the next upgrade.
TEST(NextUpgradePrice, IsTheRowsStepAndItsGoldPlusOil) {
    struct Case {
        const char* type;
        int level;
        // Holds the cost by currency, then gold and oil added into one number; empty means there
        // is no step to buy.
        std::optional<UpgradePrice> price;
    };
    const Case cases[] = {
        {"1TownHall", 1, UpgradePrice{Gold(2000), 2000}},
        {"1TownHall", 12, UpgradePrice{Gold(5000000), 5000000}},
        {"1TownHall", 13, std::nullopt},  // the top level has no next step
        {"2Wall", 9, UpgradePrice{Gold(50000), 50000}},
        {"2Wall", 10, std::nullopt},
        {"4GoldMine", 1, UpgradePrice{Oil(300), 300}},  // the gold mine is upgraded with oil
        {"8ScieneLab", 6, UpgradePrice{Oil(500000), 500000}},
        {"8ScieneLab", 9, UpgradePrice{Oil(4000000), 4000000}},
        {"13TowerStun", 3, UpgradePrice{Gold(1600), 1600}},
        {"3TowerMU", 0, std::nullopt},  // no building stands at level 0
        {"14Castle", 1, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NextUpgradePrice(c.type, c.level), c.price) << c.type << " " << c.level;
    }
}

// The invested value is the purchase price plus the steps already taken, kept apart by currency.
// For the level 3 gold mine that is 150 gold and 900 oil, so a factor of 0.5 returns 75 and 450.
TEST(BuildingSellCashback, RefundsTheInvestedValueTimesTheFactor) {
    EXPECT_EQ(BuildingSellCashback("3TowerMU", 1, false, 0.5f), Gold(25));
    // Its first upgrade is running: that price counts too.
    EXPECT_EQ(BuildingSellCashback("3TowerMU", 1, true, 0.5f), Gold(75));
    // The gold mine: bought with gold, upgraded with oil (300 + 600).
    EXPECT_EQ(BuildingSellCashback("4GoldMine", 3, false, 0.5f), (CostClass{75, 450, 0}));
    // Rounded up in single precision.
    EXPECT_EQ(BuildingSellCashback("4GoldMine", 1, false, 0.333f), Gold(50));
    // At the highest level there is no step to add.
    EXPECT_EQ(BuildingSellCashback("2Wall", 10, true, 1.0f), Gold(89050));
}

TEST(CalculateCityCashBack, RefundsBuildingsAndResearch) {
    CityData city;
    auto add = [&city](const char* type, int level, bool upgrading) {
        auto b = std::make_shared<BuildingData>();
        b->BuildingType = type;
        b->BuildingLevel = level;
        b->BuildingUpgrading = upgrading;
        city.ContainedBuildings.push_back(b);
    };
    add("1TownHall", 2, false);  // 2000 gold
    add("2Wall", 1, true);       // 150 gold, its first step running
    add("4GoldMine", 2, false);  // 150 gold, 300 oil
    // Gold is (2000 + 150 + 150) * 0.5 = 1150 and oil is 300 * 0.5 = 150. The last figure is the
    // invested value before the factor, gold and oil together: 2300 + 300 = 2600.
    EXPECT_EQ(CalculateCityCashBack(city, 0.5f), (CityCashBack{1150, 150, 2600}));

    // A running research is refunded but does not count in the invested value.
    city.UnitUpgradeActive = true;
    city.CurrentIdUnitUpgrade = "ASoldier";
    city.CurrentUnitUpgradeLevel = 1;  // 10000 oil
    EXPECT_EQ(CalculateCityCashBack(city, 0.5f), (CityCashBack{1150, 5150, 2600}));
}

// 200 halls at 13685000 come to 2737000000, above the int limit of 2147483647, so the sum must be
// held in a wider type until it is capped.
TEST(CalculateCityCashBack, HugeCitiesStopAtTheLimit) {
    CityData city;
    for (int i = 0; i < 200; ++i) {  // 13685000 gold of upgrades each
        auto hall = std::make_shared<BuildingData>();
        hall->BuildingType = "1TownHall";
        hall->BuildingLevel = 13;
        city.ContainedBuildings.push_back(hall);
    }
    const CityCashBack cashBack = CalculateCityCashBack(city, 1.0f);
    EXPECT_EQ(cashBack.gold, kIntMax);
    EXPECT_EQ(cashBack.investedValue, kIntMax);
    EXPECT_EQ(BuildingInvestedValue("1TownHall", 13, false), Gold(13685000));
}

}  // namespace
}  // namespace lumera::rules
