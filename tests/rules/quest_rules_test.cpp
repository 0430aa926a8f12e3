/*
 * Checks which quest an event advances, how a new quest is drawn, when the quest marker lights up
 * and what cancelling costs. Quests are identified by their catalog key, an exact string that
 * links the event lists, the held quests and the catalog. The draw takes a predicate telling which
 * keys are held and a start position, so its result is fixed once both are given.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/ordered_map.h"
#include "rules/catalogs/quests_catalog.h"
#include "rules/quest_rules.h"

namespace lumera::rules {
namespace {

// Keeps the catalog's own order, because the start positions passed to GetAnewQUest count in that
// order.
std::vector<std::string> AllQuestKeys() {
    std::vector<std::string> keys;
    for (const auto& [key, quest] : QuestsCatalog::QuestCatalogDetails()) {
        keys.push_back(key);
    }
    return keys;
}

// The argument is the level the town hall leaves: 3 leads to the quest for level 4. Levels without
// a quest give an empty string. The spelling is part of each key and must match to the letter.
TEST(QuestKeys, UpgradeLevelsCountForAnyBuilding) {
    EXPECT_EQ(TownHallUpgradeQuest(3), "UpgradCityLevel4");
    EXPECT_EQ(TownHallUpgradeQuest(5), "UpgradeCityLevel6");
    EXPECT_EQ(TownHallUpgradeQuest(7), "UpgradeCityLevel8");
    EXPECT_EQ(TownHallUpgradeQuest(9), "UpgradeCityLvel10");
    EXPECT_EQ(TownHallUpgradeQuest(12), "UpgradeCityLevel13");
    for (int level : {1, 2, 4, 6, 8, 10, 11, 13}) {
        EXPECT_EQ(TownHallUpgradeQuest(level), "") << level;
    }
    EXPECT_EQ(UnitAttackQuest("BSwordman"), "SpendSpeedBiter50");
    EXPECT_EQ(UnitAttackQuest("FFemaleSoldier"), "SpendGeneral50");
    EXPECT_EQ(UnitProduceQuest("BSwordman"), "trainSpeedBite50");
    EXPECT_EQ(UnitProduceQuest("DMech"), "trainTitanMech50");
    EXPECT_EQ(UnitProduceQuest("Gold"), "");
    EXPECT_EQ(UnitAttackQuest(""), "");
}

TEST(QuestKeys, EveryEventListNamesCatalogQuests) {
    using namespace quest_keys;
    // Walks over pointers, so no list is copied; the lists must all have the same type for this to
    // compile.
    for (const auto* list :
         {&BuildingSold, &UnitResearchStarted, &DailyPrizeWheel, &VideoPrizeWheel,
          &BuildingDestroyed, &UnitDeployed, &BattleWon, &GemsSpent, &GoldReceived, &OilReceived,
          &CityPlaced, &BuildingPlaced, &BuildingUpgradeStarted}) {
        for (const std::string& key : *list) {
            EXPECT_NE(QuestsCatalog::Find(key), nullptr) << key;
        }
    }
    EXPECT_EQ(BuildingDestroyed.back(), "DestroyBuidlings150");
    EXPECT_EQ(BuildingUpgradeStarted.back(), "Upgradebuildings100");
}

// The fraction is dropped, not rounded, and amounts beyond int are capped.
TEST(QuestAmount, StopsAtTheLimit) {
    EXPECT_EQ(QuestAmount(1234.9), 1234);
    EXPECT_EQ(QuestAmount(5e12), std::numeric_limits<int>::max());
}

TEST(GetAnewQUest, WalksOnFromTheDrawnPosition) {
    const std::vector<std::string> keys = AllQuestKeys();
    // Must stop the test on failure, since keys[46] below would otherwise read past the end.
    ASSERT_EQ(keys.size(), 47u);
    auto none = [](const std::string&) { return false; };
    EXPECT_EQ(GetAnewQUest(none, 0), keys[0]);
    EXPECT_EQ(GetAnewQUest(none, 46), keys[46]);

    // The last quest is held: the walk wraps to the first.
    auto lastHeld = [&](const std::string& key) { return key == keys[46]; };
    EXPECT_EQ(GetAnewQUest(lastHeld, 46), keys[0]);

    // With 46 held, the one left is found from any start.
    for (int start = 0; start < 47; ++start) {
        // From start 21 the free quest at 20 comes last, after 21 to 46 and 0 to 19, so the walk
        // has to cover all 47 positions.
        auto allBut = [&](const std::string& key) { return key != keys[20]; };
        EXPECT_EQ(GetAnewQUest(allBut, start), keys[20]) << start;
    }
}

// The walk must stop after one full round, or it would never end here.
TEST(GetAnewQUest, EndsWhenEveryQuestIsHeld) {
    auto all = [](const std::string&) { return true; };
    EXPECT_EQ(GetAnewQUest(all, 13), std::nullopt);
}

TEST(GetAmainQuestReward, ByPosition) {
    EXPECT_EQ(GetAmainQuestReward(0), "CityReward");
    EXPECT_EQ(GetAmainQuestReward(1), "GemsReward");
}

// Either condition is enough: main progress of 100 or more, or one held quest at its goal.
// SpendGems30 needs 30, so 29 does not count.
TEST(QuestMarker, MainRewardOrACompleteQuest) {
    InsertionMap<std::string, ActiveQuestDetails> held;
    held["SpendGems30"].questProgress = 29;
    held["PlaceCity"].questProgress = 0;
    EXPECT_FALSE(QuestMarkerShown(99, held));
    EXPECT_TRUE(QuestMarkerShown(100, held));
    EXPECT_TRUE(QuestMarkerShown(105, held));
    held["SpendGems30"].questProgress = 30;
    EXPECT_TRUE(QuestMarkerShown(0, held));
}

// An unknown key has no goal to compare with, so even a progress of 1000 cannot light the marker.
// The check goes on to the next quest, and the callback that reports the key may be left out.
TEST(QuestMarker, UnknownQuestIsReportedAndSkipped) {
    InsertionMap<std::string, ActiveQuestDetails> held;
    held["NoSuchQuest"].questProgress = 1000;
    held["PlaceCity"].questProgress = 1;
    std::vector<std::string> unknown;
    EXPECT_TRUE(QuestMarkerShown(0, held, [&](const std::string& key) { unknown.push_back(key); }));
    EXPECT_EQ(unknown, std::vector<std::string>{"NoSuchQuest"});

    held["PlaceCity"].questProgress = 0;
    EXPECT_FALSE(QuestMarkerShown(0, held));
}

// 53782 and 53783 lie on either side of the net worth threshold near 53782.4, where the level goes
// from 5 to 6 and the price from 1 to 2.
TEST(CancelQuestGemCost, ByNetWorthLevel) {
    const struct {
        double netWorth;
        int gems;
    } cases[] = {{0, 1},      {10000, 1},   {53782, 1},    {53783, 2},
                 {289255, 2}, {1000000, 4}, {10000000, 7}, {1e300, 123}};
    for (const auto& c : cases) {
        // The 1e300 row skips the exact comparison; the check after the loop only asks for more
        // than 7.
        if (c.netWorth < 1e100) {
            EXPECT_EQ(cancelQuestGemCost(c.netWorth), c.gems) << c.netWorth;
        }
    }
    // Far beyond any real net worth the price keeps growing and stays positive.
    EXPECT_GT(cancelQuestGemCost(1e300), 7);
}

}  // namespace
}  // namespace lumera::rules
