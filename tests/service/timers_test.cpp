// Timers are end times: they run while the service is down, and a research ends once.
#include "service_fixture.h"

namespace lumera::service::testing {
namespace {

// Runs the timers of a real service over HTTP, on a clock the tests move by hand. The helpers
// start an ASoldier research and report its end through the same UpdateUserCityUnits call, told
// apart by its fields. A test starts timers, advances the clock and reads rows back to see what
// has ended and how much time is left. The first test also keeps the service stopped while the
// time passes.
class Timers : public ServiceTest {
  protected:
    void StartResearch(const Player& p, int seconds) {
        ASSERT_EQ(Post("UpdateUserCityUnits", {{"UserID", p.id},
                                               {"uniqueCityID", p.cityId},
                                               {"CurrentIdUnitUpgrade", "ASoldier"},
                                               {"UnitUpgradeActive", "True"},
                                               {"CurrentUnitUpgradeTime", std::to_string(seconds)},
                                               {"WithGems", "False"}}),
                  "True");
    }
    std::string FinishResearch(const Player& p) {
        return Post("UpdateUserCityUnits", {{"UserID", p.id},
                                            {"uniqueCityID", p.cityId},
                                            {"CurrentIdUnitUpgrade", "ASoldier"},
                                            {"UnitUpgradeActive", "False"},
                                            {"CurrentUnitUpgradeTime", "0"},
                                            {"WithGems", "True"}});
    }
};

TEST_F(Timers, RunWhileTheServiceIsDown) {
    StartService();
    auto p = NewPlayer("dev-t", "Tim", 1, 1);
    Post("updateUserCityProduction", {{"UserID", p.id},
                                      {"uniqueCityID", p.cityId},
                                      {"CurrentProduction", "Elixir"},
                                      {"ProductionAcitve", "True"},
                                      {"CurrentProductionTime", "7200"},
                                      {"ProductionAmount", "50"}});
    Post("updateCitiesBuildingsUpgrade", {{"uniqueCityID", p.cityId},
                                          {"uniqueBuildingID", p.townHallId},
                                          {"UpgradeRemainingTime", "1800"},
                                          {"BuildingUpgrading", "True"}});
    StartResearch(p, 3000);
    auto research = Rows("GetUserCitiesUnits", {{"UserID", p.id}});
    ASSERT_EQ(research.size(), 1u);
    EXPECT_EQ(research[0]["UnitUpgradeActive"], true);
    EXPECT_EQ(research[0]["CurrentUnitUpgradeSpeed"], 3000.0);

    // The service stops before the clock moves, so the 1800 s upgrade and the 3000 s research both
    // end while nothing is running. The restarted service can learn of them from the database file
    // alone.
    StopService();
    Advance(3500);
    StartService();
    // Another player's map shows the upgrade done before its owner is back: the next level,
    // with that level's hit points.
    auto seen = Rows("GetDataZoomBuldings", {{"lat", "1"}, {"lon", "1"}, {"maxDist", "5"}});
    // ASSERT, because the lines below index the rows. The city holds a town hall and a wall, and
    // the town hall is expected first.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0]["uniqueBuildingID"], p.townHallId);
    EXPECT_EQ(seen[0]["BuildingLevel"], 2);
    EXPECT_EQ(seen[0]["BuildingHP"], 1500);
    auto city = Rows("GetUserCities", {{"UserID", p.id}})[0];
    EXPECT_EQ(city["ProductionAcitve"], true);
    // The 7200 s asked for less the 3500 s of downtime leaves 3700, while ProductionSpeed keeps
    // the full length.
    EXPECT_EQ(city["CurrentProductionTime"], 3700);
    EXPECT_EQ(city["ProductionSpeed"], 7200);
    EXPECT_EQ(city["ShieldActive"], true);  // the first hour's shield ran on meanwhile
    // One hour of shield less the downtime: 3600 - 3500 = 100.
    EXPECT_EQ(city["CurrentShieldTime"], 100);
    EXPECT_EQ(city["UnitUpgradeActive"], false);
    EXPECT_TRUE(Rows("GetUserCitiesUnits", {{"UserID", p.id}}).empty());
    EXPECT_EQ(Rows("GetCitiesBuildings", {{"UserID", p.id}})[0]["BuildingLevel"], 2);
    EXPECT_EQ(Rows("GetCitiesBuildings", {{"UserID", p.id}})[0]["BuildingHP"], 1500);
    EXPECT_TRUE(Rows("getCitiesBuildingsOnlyUpgrading", {{"UserID", p.id}}).empty());
    // The research ended unreported: the level rose and the mark is read once.
    auto soldier = Unit(p.id, "ASoldier");
    EXPECT_EQ(soldier["UnitLevel"], 2);
    EXPECT_EQ(soldier["finishedUpgrade"], true);
    EXPECT_EQ(Unit(p.id, "ASoldier")["finishedUpgrade"], false);
}

TEST_F(Timers, ResearchFinishArrivingTwiceRaisesTheLevelOnce) {
    StartService();
    struct Case {
        const char* name;
        double finishAt;  // seconds after the start; the research takes 600
    };
    // Each case has its own player, because the level and the mark stay with the player. finishAt
    // / 20 gives latitudes 5, 30 and 45, so the cities stand well apart. The clock is not reset
    // between cases; finishAt counts from that case's StartResearch.
    for (const Case& c : {Case{"with gems, early", 100}, Case{"as the timer ends", 600},
                          Case{"after the end", 900}}) {
        SCOPED_TRACE(c.name);
        auto p = NewPlayer(std::string("dev-") + c.name,
                           std::string("N") + std::to_string(int(c.finishAt)), c.finishAt / 20, 0);
        StartResearch(p, 600);
        Advance(c.finishAt);
        EXPECT_EQ(FinishResearch(p), "True");
        // The repeat is answered True like the first report but must change nothing: a second rise
        // would give level 3. In the 900 case the timer had ended 300 s before the first report,
        // and the level is still 2.
        EXPECT_EQ(FinishResearch(p), "True");
        auto soldier = Unit(p.id, "ASoldier");
        EXPECT_EQ(soldier["UnitLevel"], 2);
        EXPECT_EQ(soldier["finishedUpgrade"], false);  // the client reported it
        EXPECT_TRUE(Rows("GetUserCitiesUnits", {{"UserID", p.id}}).empty());
    }
    // A cancelled research raises nothing.
    auto p = NewPlayer("dev-cancel", "Cancel", 50, 0);
    StartResearch(p, 600);
    // A cancel differs from FinishResearch in the unit name, none, and in WithGems, False.
    Post("UpdateUserCityUnits", {{"UserID", p.id},
                                 {"uniqueCityID", p.cityId},
                                 {"CurrentIdUnitUpgrade", "none"},
                                 {"UnitUpgradeActive", "False"},
                                 {"CurrentUnitUpgradeTime", "0"},
                                 {"WithGems", "False"}});
    // 700 s goes past the 600 s end, so a timer left behind by the cancel would show as level 2.
    Advance(700);
    EXPECT_EQ(Unit(p.id, "ASoldier")["UnitLevel"], 1);
}

}  // namespace
}  // namespace lumera::service::testing
