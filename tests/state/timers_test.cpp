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

namespace lumera::testing {
namespace {

TEST(Timers, DailyPrizeAdvertsAndBatteryFollowTheirCountdowns) {
    StateBed bed;
    ASSERT_TRUE(bed.Launch());
    bed.EnterMainGame();
    GameInfo& info = bed.info();
    FakeManager& manager = bed.manager();
    bed.engine().scene()->Find("MainGame")->GetComponent<FakeManager>()->StopAllRoutines();

    // The prize comes due: the marker goes on and the timer keeps falling.
    info.DailyPrizeTimer = 1;
    manager.reward = false;
    info.TimerPass();
    EXPECT_EQ(info.DailyPrizeTimer, 0);
    EXPECT_TRUE(manager.reward);
    // While the marker is on, no advert check runs however low its countdown falls.
    manager.rewardTimer = 0;
    info.TimerPass();
    EXPECT_EQ(manager.rewardTimer, -1);
    // With the marker off, the next pass asks again and restarts the countdown at 600.
    info.DailyPrizeTimer = 5000;
    manager.reward = false;
    info.TimerPass();
    EXPECT_EQ(manager.rewardTimer, 600);

    // The battery refills once its countdown passes zero, and the service hears of it.
    info.BatteryLife = 3;
    info.RemainingBatteryRefillTime = 0;
    info.TimerPass();
    EXPECT_EQ(info.BatteryLife, 10);
    EXPECT_EQ(info.RemainingBatteryRefillTime, 3600);
    bed.Settle();
    EXPECT_EQ(bed.http().Count("SetBatteryTime"), 1);

    // A battery advert spends a battery; without the host nothing plays.
    info.PlayVideoAd("BatteryVideo");
    EXPECT_EQ(info.BatteryLife, 9);
    bed.Settle();
    EXPECT_EQ(bed.http().Count("SetBattery"), 1);
    // An advert not watched to the end turns the marker off and asks for a new one at once.
    manager.reward = true;
    manager.rewardTimer = 5;
    info.OnHostMessage("AfterVideoAdReward", "0");
    EXPECT_FALSE(manager.reward);
    EXPECT_EQ(manager.rewardTimer, 600);
    EXPECT_FALSE(manager.Saw("spin"));
    info.OnHostMessage("AfterVideoAdReward", "1");
    EXPECT_TRUE(manager.Saw("spin"));

    // The claimed prize restarts the day and the service keeps it.
    info.ClaimDailyPrizeReward();
    EXPECT_EQ(info.DailyPrizeTimer, 86400);
    bed.Settle();
    std::optional<bool> reloaded;
    info.ActualizeDailyPrizeRewardTimer([&](bool ok) { reloaded = ok; });
    bed.Settle();
    EXPECT_EQ(reloaded, true);
    EXPECT_NEAR(info.DailyPrizeTimer, 86400, 5);
}

TEST(Timers, RemindersOnlyForWaitsOfAtLeast400Seconds) {
    StateBed bed;
    ASSERT_TRUE(bed.Launch());
    bed.info().SchedulePush(399, "Production", "c");
    bed.info().SchedulePush(400, "Production", "c");
    bed.Settle();
    EXPECT_EQ(bed.http().Count("saveNotificationTwo"), 1);
}

}  // namespace
}  // namespace lumera::testing
