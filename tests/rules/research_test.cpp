/*
 * Checks the level gates for building upgrades and unit research, the research time, and the row
 * that shows a unit's next research step. The gate tests call the rules directly, while the row
 * tests put the same conditions into a ResearchCityState and read back the lock message, price and
 * text. That state starts from ReadyCity, in which no flag blocks research, so each test changes
 * only what it is about.
 */
#include <gtest/gtest.h>

#include "rules/research.h"

namespace lumera::rules {
namespace {

// Several levels share one mesh, so both sides of a change are tested: town hall 9 gives 2 and 10
// gives 3. A level above the highest gives -1, which callers must not use as an index.
TEST(MeshStages, ByLevel) {
    EXPECT_EQ(GetBuildingCurrentMesh("1TownHall", 9), 2);
    EXPECT_EQ(GetBuildingCurrentMesh("1TownHall", 10), 3);
    EXPECT_EQ(GetBuildingCurrentMesh("1TownHall", 13), 3);
    EXPECT_EQ(GetBuildingCurrentMesh("2Wall", 10), 2);
    EXPECT_EQ(GetBuildingCurrentMesh("2Wall", 4), 1);
    EXPECT_EQ(GetBuildingCurrentMesh("3TowerMU", 11), -1);
    EXPECT_EQ(GetBuildingCurrentMesh("4GoldMine", 0), 0);
    EXPECT_EQ(GetUnitCurrentMesh("ASoldier", 4), 0);
    EXPECT_EQ(GetUnitCurrentMesh("ASoldier", 5), 1);
    EXPECT_EQ(GetUnitCurrentMesh("ASoldier", 9), 2);
    EXPECT_EQ(GetUnitCurrentMesh("ASoldier", 13), 2);
    EXPECT_EQ(GetUnitCurrentMesh("ASoldier", 14), -1);
}

// The arguments are the building, its current level and the town hall's level. The town hall does
// not gate itself, so it passes even with 0.
TEST(BuildingUpgradeGate, FollowsTheTownHall) {
    // The gold mine's step from level 3 needs a town hall of level 5.
    EXPECT_FALSE(CheckIfLevelForBuildingUpgrade("4GoldMine", 3, 4));
    EXPECT_TRUE(CheckIfLevelForBuildingUpgrade("4GoldMine", 3, 5));
    EXPECT_FALSE(CheckIfLevelForBuildingUpgrade("2Wall", 1, 1));
    EXPECT_TRUE(CheckIfLevelForBuildingUpgrade("2Wall", 1, 2));
    for (int level = 1; level < 13; ++level) {
        EXPECT_TRUE(CheckIfLevelForBuildingUpgrade("1TownHall", level, 0)) << level;
    }
    // Level 10 is the tower's last, so no town hall level can open a further step.
    EXPECT_FALSE(CheckIfLevelForBuildingUpgrade("3TowerMU", 10, 13));
}

// One lab at the needed level is enough and levels are not added up: labs 2 and 5 count as 5, not
// 7. With no lab even the first step is refused.
TEST(ResearchGate, AnyLabHighEnough) {
    // "CTank" from level 8 needs lab level 6; from level 6 needs 5.
    EXPECT_TRUE(CheckIfLevelForUnitUpgrade("CTank", 6, {2, 5}));
    EXPECT_FALSE(CheckIfLevelForUnitUpgrade("CTank", 8, {2, 5}));
    EXPECT_TRUE(CheckIfLevelForUnitUpgrade("ASoldier", 1, {1}));
    EXPECT_FALSE(CheckIfLevelForUnitUpgrade("DMech", 1, {3}));
    EXPECT_TRUE(CheckIfLevelForUnitUpgrade("DMech", 1, {3, 4}));
    EXPECT_FALSE(CheckIfLevelForUnitUpgrade("ASoldier", 1, {}));
}

// The last argument is the number of labs. Three labs take 15 percent off (3600 * 0.85 = 3060),
// and the cut ends at half the time.
TEST(ResearchTime, ShortenedByTheLabs) {
    // "ASoldier" from level 2: 3600 s.
    EXPECT_EQ(RetrieveCityUnitUpgradeTime("ASoldier", 2, 1), 3600.0f);
    EXPECT_EQ(RetrieveCityUnitUpgradeTime("ASoldier", 2, 3), 3060.0f);
    EXPECT_EQ(RetrieveCityUnitUpgradeTime("ASoldier", 2, 9), 1800.0f);
    EXPECT_EQ(RetrieveCityUnitUpgradeTime("ASoldier", 2, 10), 1800.0f);
    // Counts the table lacks take its nearest entry.
    EXPECT_EQ(RetrieveCityUnitUpgradeTime("ASoldier", 2, 0), 3600.0f);
    EXPECT_EQ(RetrieveCityUnitUpgradeTime("ASoldier", 2, 11), 1800.0f);
    EXPECT_EQ(RetrieveCityUnitUpgradeTime("ASoldier", 2, -3), 3600.0f);
    EXPECT_EQ(RetrieveCityUnitUpgradeTime("ASoldier", 2, 40), 1800.0f);
}

// The best lab is level 5, which opens "CTank" from level 6 but not from level 8.
ResearchCityState ReadyCity() {
    ResearchCityState city;
    city.hasProducer = true;
    city.producerName = "AI Center";
    city.labLevels = {2, 5};
    return city;
}

// The reasons are switched on from the weakest to the strongest and stay on, so each new message
// proves that it outranks those before it. Missing producer comes first, then a busy city, then
// the type being researched elsewhere, then the lab level.
TEST(ResearchRow, TheFirstReasonLocks) {
    ResearchCityState city = ReadyCity();
    ResearchRow row = ResearchRowFor("CTank", 6, city);
    EXPECT_EQ(row.lockMessage, std::nullopt);
    EXPECT_EQ(row.price, Oil(1000000));
    EXPECT_EQ(row.levelText, "upgrade to lvl 7");

    EXPECT_EQ(ResearchRowFor("CTank", 8, city).lockMessage,
              "Increase any Science lab on this city to lvl 6 to upgrade your units!");
    city.typeResearchedElsewhere = true;
    EXPECT_EQ(ResearchRowFor("CTank", 8, city).lockMessage, "Upgrade already being researched!");
    city.cityResearching = true;
    EXPECT_EQ(ResearchRowFor("CTank", 8, city).lockMessage,
              "This city is already researching an upgrade!");
    city.hasProducer = false;
    EXPECT_EQ(ResearchRowFor("CTank", 8, city).lockMessage, "Build a AI Center to upgrade unit.");
}

// There is no step after 13, so price and text stay empty even though the city itself is ready.
TEST(ResearchRow, HighestLevelShowsNoPrice) {
    const ResearchRow row = ResearchRowFor("EPlane", 13, ReadyCity());
    EXPECT_EQ(row.lockMessage, "Max upgrade reached!");
    EXPECT_EQ(row.price, std::nullopt);
    EXPECT_EQ(row.levelText, "");
}

// The first number must not be below the second; equal values pass. A refusal carries the text to
// show, and a pass carries an empty one.
TEST(PlacementAndTutorial, Gates) {
    EXPECT_EQ(CheckIFavailableForSpawn(-4.0f, -4.0f), (std::pair<bool, std::string>{true, ""}));
    EXPECT_EQ(CheckIFavailableForSpawn(-3.0f, -4.0f), (std::pair<bool, std::string>{true, ""}));
    EXPECT_EQ(CheckIFavailableForSpawn(-4.5f, -4.0f),
              (std::pair<bool, std::string>{false, "Zoom in more to place the building!"}));
    EXPECT_FALSE(HasFinishedTutorial(25));
    EXPECT_TRUE(HasFinishedTutorial(26));
    EXPECT_TRUE(IsStunAttack("Stun"));
    // The attack name is matched exactly, including upper and lower case.
    EXPECT_FALSE(IsStunAttack("stun"));
    EXPECT_FALSE(IsStunAttack(""));
}

}  // namespace
}  // namespace lumera::rules
