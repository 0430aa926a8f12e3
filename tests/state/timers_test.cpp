// The one-second timer routine and what ran out while the app was away.

#include <gtest/gtest.h>

#include "state_bed.h"

namespace lumera::testing {
namespace {

TEST(Timers, PassesCountDownFillAndCompleteOnThePassAfterZero) {
    StateBed bed;
    ASSERT_TRUE(bed.Launch());
    bed.EnterMainGame();
    GameInfo& info = bed.info();
    CityPtr city = bed.MakeCity("c", 46.5f, 2.5f);
    BuildingPtr hall = info.FindBuilding("c-hall");
    ASSERT_TRUE(hall);
    bed.engine().scene()->Find("MainGame")->GetComponent<FakeManager>()->StopAllRoutines();
    info.UpgradingBuildings.clear();
    info.UpgradingBuildings.insert_or_assign("c-hall", TimerEntry{3, 10});
    info.UpgradingBuildings.insert_or_assign("no-total", TimerEntry{5, 0});
    info.CitiesProductions.insert_or_assign("c", TimerEntry{1, 60});
    std::vector<float> fills;
    for (int pass = 0; pass < 4; ++pass) {
        info.TimerPass();
        fills.push_back(bed.manager().upgradeFills["c-hall"]);
        EXPECT_FLOAT_EQ(bed.manager().upgradeFills["no-total"], 1.0f);  // no total: a full bar
    }
    EXPECT_NEAR(fills[0], 0.7f, 1e-6);
    EXPECT_NEAR(fills[1], 0.8f, 1e-6);
    EXPECT_NEAR(fills[2], 0.9f, 1e-6);
    EXPECT_NEAR(fills[3], 1.0f, 1e-6);
    EXPECT_EQ(hall->BuildingLevel, 2);  // finished on its record, on the fourth pass
    EXPECT_FALSE(info.UpgradingBuildings.contains("c-hall"));
    EXPECT_EQ(info.CitiesProductions.at("c"), (TimerEntry{0, 60}));  // waits to be collected
    bed.RunSeconds(0.1);
    EXPECT_EQ(city->CityLevel, 1 + 1);  // the town hall raised its city at the end of the frame
}

TEST(Timers, UpgradeProductionResearchAndShieldRunOutWhileAway) {
    StateBed bed;
    ASSERT_TRUE(bed.Launch());
    bed.EnterMainGame();
    GameInfo& info = bed.info();
    CityPtr city = bed.MakeCity("c", 46.5f, 2.5f);
    BuildingPtr hall = info.FindBuilding("c-hall");
    ASSERT_TRUE(hall);
    const int soldierLevel = info.UserUnits.at("ASoldier")->UnitLevel;
    info.StartUpgradingBuilding(hall, {});
    info.SetCityProduction(city, "Gold", 600, 40, {});
    info.SetUnitsUpgrade(city, "ASoldier", 120, {});
    bed.Settle();
    ASSERT_TRUE(info.UpgradingBuildings.contains("c-hall"));
    ASSERT_TRUE(info.CitiesUnitsUpgrades.contains("c"));
    ASSERT_TRUE(info.CitiesShield.contains("c"));

    bed.Away(2 * 86400);
    bed.RunSeconds(1.5);
    EXPECT_FALSE(bed.manager().connectionLost);
    EXPECT_EQ(hall->BuildingLevel, 2);
    EXPECT_FALSE(hall->BuildingUpgrading);
    EXPECT_TRUE(info.UpgradingBuildings.empty());
    ASSERT_TRUE(info.CitiesProductions.contains("c"));
    EXPECT_EQ(info.CitiesProductions.at("c").first, 0);  // ready to collect
    // The research the service no longer lists is completed here, once: the lab is free again.
    EXPECT_EQ(info.UserUnits.at("ASoldier")->UnitLevel, soldierLevel + 1);
    EXPECT_FALSE(city->UnitUpgradeActive);
    EXPECT_TRUE(info.CitiesUnitsUpgrades.empty());
    EXPECT_FALSE(city->ShieldActive);
    EXPECT_TRUE(info.CitiesShield.empty());
    EXPECT_EQ(bed.manager().shieldTexts["c"], "0s");

    // A fresh start agrees: the service holds the same levels.
    ASSERT_TRUE(bed.Reload());
    EXPECT_EQ(bed.info().UserUnits.at("ASoldier")->UnitLevel, soldierLevel + 1);
    EXPECT_EQ(bed.info().FindBuilding("c-hall")->BuildingLevel, 2);
}

}  // namespace
}  // namespace lumera::testing
