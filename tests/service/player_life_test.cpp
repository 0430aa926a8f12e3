// A player's life from the first start to a grown city, over real HTTP.
#include <set>

#include "service_fixture.h"

namespace lumera::service::testing {
namespace {

// Checks what a new player is given, then takes one player through nicknames, resources, a city,
// upgrades, production, units, shields, quests and timers. The second test is a single long run on
// shared state: each stage starts from the stock, building levels and clock that earlier stages
// left. Time moves forward through Advance, so a wait added for one stage also shortens every
// shield, timer and production running at that point. Most checks send a change and then read the
// player, city or building rows again, so they cover what was kept and not only the reply to the
// request.
class PlayerLife : public ServiceTest {};

TEST_F(PlayerLife, NewPlayerStartsAsTheGameExpects) {
    StartService();
    EXPECT_EQ(Post("GetGameVersion", {}), "1");
    // The answer is a text flag, and a client that reports 0.5 gets "0".
    EXPECT_EQ(Post("GetGameVersion", {{"version", "0.5"}}), "0");

    // Asking for an unknown player creates it, so no separate sign-up request comes first.
    auto info = UserInfo("dev-a");
    EXPECT_EQ(info["UserID"], "dev-a");
    EXPECT_EQ(info["tutorialCompleted"], 0);
    EXPECT_EQ(info["Cash"], 0.0);
    EXPECT_EQ(info["Oil"], 0.0);
    EXPECT_EQ(info["Gems"], 50);
    EXPECT_EQ(info["BatteryLife"], 10);
    EXPECT_EQ(info["CurrentDailyTimer"], 0);
    EXPECT_EQ(info["UserNickname"], "");
    EXPECT_EQ(info["VerifiedEmail"], false);
    // The test does not fix which main reward a new player gets, so either one passes.
    EXPECT_TRUE(info["currentQuestReward"] == "CityReward" ||
                info["currentQuestReward"] == "GemsReward");
    // The main quest's progress is spelled QuestProgress in the player row, while the three quests
    // use questProgress. The spelling matters, since a wrong key reads as null.
    EXPECT_EQ(info["QuestProgress"], 0);

    auto units = Rows("GetUserUnits", {{"UserID", "dev-a"}});
    ASSERT_EQ(units.size(), 6u);
    for (const auto& unit : units) {
        EXPECT_EQ(unit["UnitLevel"], 1);
        EXPECT_EQ(unit["UnitAmount"], 0);
        EXPECT_EQ(unit["finishedUpgrade"], false);
    }
    auto quests = Rows("GetUserQuest", {{"UserID", "dev-a"}});
    ASSERT_EQ(quests.size(), 3u);
    std::set<std::string> keys;
    for (const auto& quest : quests) {
        keys.insert(quest["QuestType"].get<std::string>());
        EXPECT_EQ(quest["questProgress"], 0);
    }
    // A set drops duplicates, so three keys prove that the three quests differ in type.
    EXPECT_EQ(keys.size(), 3u);
    EXPECT_TRUE(Rows("GetUserCities", {{"UserID", "dev-a"}}).empty());
    EXPECT_EQ(Post("GetUserCitiesTotal", {{"UserID", "dev-a"}}), "0");
    // A second start finds the same player, not a new one.
    Post("SetDataTutorial", {{"UserID", "dev-a"}, {"tutorialCompleted", "3"}});
    // A player created anew would read 0 here.
    EXPECT_EQ(UserInfo("dev-a")["tutorialCompleted"], 3);
}

TEST_F(PlayerLife, GrowsACity) {
    StartService();
    UserInfo("dev-a");
    UserInfo("dev-b");
    // Nicknames: unique, the player's own counts as free, empty and "*" refused.
    EXPECT_EQ(Post("CheckAndSaveUserNickName", {{"UserID", "dev-a"}, {"UserNickname", "Ana"}}),
              "True");
    EXPECT_EQ(Post("CheckAndSaveUserNickName", {{"UserID", "dev-a"}, {"UserNickname", "Ana"}}),
              "True");
    EXPECT_EQ(Post("CheckAndSaveUserNickName", {{"UserID", "dev-b"}, {"UserNickname", "Ana"}}),
              "False");
    EXPECT_EQ(Post("CheckAndSaveUserNickName", {{"UserID", "dev-b"}, {"UserNickname", ""}}),
              "False");
    // The `*` separates fields in the service's text replies and notices, so a name containing one
    // would shift the fields after it.
    EXPECT_EQ(Post("CheckAndSaveUserNickName", {{"UserID", "dev-b"}, {"UserNickname", "B*b"}}),
              "False");
    EXPECT_EQ(Post("SetDataCurrentCountry", {{"UserID", "dev-a"}, {"CurrentCountry", "Spain"}}),
              "True");

    // Resources travel as changes and are added.
    Post("SetDataUser", {{"UserID", "dev-a"},
                         {"Cash", "3000"},
                         {"Oil", "1000"},
                         {"Gems", "-7"},
                         {"userExperience", "0"},
                         {"UserNetWorth", "1.5E+03"}});
    Post("SetDataUser", {{"UserID", "dev-a"},
                         {"Cash", "-550.5"},
                         {"Oil", "0"},
                         {"Gems", "0"},
                         {"userExperience", "0"},
                         {"UserNetWorth", "0"}});
    auto info = UserInfo("dev-a");
    // 3000 - 550.5 leaves 2449.5. Gems go from the starting 50 to 43, and the exponent form
    // 1.5E+03 is read as 1500.
    EXPECT_DOUBLE_EQ(info["Cash"].get<double>(), 2449.5);
    EXPECT_DOUBLE_EQ(info["Oil"].get<double>(), 1000);
    EXPECT_EQ(info["Gems"], 43);
    EXPECT_DOUBLE_EQ(info["UserNetWorth"].get<double>(), 1500);
    EXPECT_EQ(info["CurrentCountry"], "Spain");

    // Buy and place a city: town hall, wall, first shield and the country of the spot.
    auto p = NewPlayer("dev-c", "Cleo", 40.4, -3.7);
    auto cities = Rows("GetUserCities", {{"UserID", p.id}});
    ASSERT_EQ(cities.size(), 1u);
    EXPECT_EQ(cities[0]["estatus"], true);
    // The country comes from the coordinates; it is separate from the CurrentCountry that a client
    // sets on a player.
    EXPECT_EQ(cities[0]["CountryName"], "Westland");
    EXPECT_EQ(cities[0]["ShieldActive"], true);
    EXPECT_EQ(cities[0]["CurrentShieldTime"], 3600);
    // Longitude is stored first and latitude second, the reverse of the order in which requests
    // name them.
    EXPECT_NEAR(cities[0]["location"][0].get<double>(), -3.7, 1e-9);
    EXPECT_NEAR(cities[0]["location"][1].get<double>(), 40.4, 1e-9);
    // "False" means the spot is taken. This one is 0.04 degrees away on both axes and is refused,
    // while the next, 0.046 away on latitude alone, is free although nearer in a straight line.
    // The check therefore works on each axis and not on a radius.
    EXPECT_EQ(Post("CheckCityPosAvailability", {{"lat", "40.44"}, {"lon", "-3.66"}}), "False");
    EXPECT_EQ(Post("CheckCityPosAvailability", {{"lat", "40.446"}, {"lon", "-3.7"}}), "True");
    auto buildings = Rows("GetCitiesBuildings", {{"UserID", p.id}});
    ASSERT_EQ(buildings.size(), 2u);
    EXPECT_EQ(buildings[0]["BuildingType"], "1TownHall");
    EXPECT_EQ(buildings[0]["BuildingHP"], 1000);
    EXPECT_EQ(buildings[1]["BuildingType"], "2Wall");

    // Buy a gold mine into stock, place it, upgrade it; the upgrade ends on its own.
    EXPECT_EQ(Post("SetCitiesBuildings", {{"UserID", p.id},
                                          {"uniqueCityID", "uniqueCityID"},
                                          {"uniqueBuildingID", "mine-1"},
                                          {"BuildingType", "4GoldMine"},
                                          {"lat", "0"},
                                          {"lon", "0"},
                                          {"BuildingLevel", "1"},
                                          {"BuildingHP", "0"},
                                          {"estatus", "False"}}),
              "True");
    // The mine is listed third, after town hall and wall, and later steps rely on index 2 to find
    // it. In stock it carries the literal text uniqueCityID instead of a city and has estatus
    // false; placing it supplies the real city and position.
    EXPECT_EQ(Rows("GetCitiesBuildings", {{"UserID", p.id}})[2]["estatus"], false);
    EXPECT_EQ(Post("UpdateCitiesBuildingsLocation", {{"UserID", p.id},
                                                     {"uniqueCityID", p.cityId},
                                                     {"uniqueBuildingID", "mine-1"},
                                                     {"lat", "40.40375"},
                                                     {"lon", "-3.69625"},
                                                     {"estatus", "True"}}),
              "True");
    EXPECT_EQ(Post("updateCitiesBuildingsUpgrade", {{"uniqueCityID", p.cityId},
                                                    {"uniqueBuildingID", "mine-1"},
                                                    {"UpgradeRemainingTime", "60"},
                                                    {"BuildingUpgrading", "True"}}),
              "True");
    auto upgrading = Rows("getCitiesBuildingsOnlyUpgrading", {{"UserID", p.id}});
    ASSERT_EQ(upgrading.size(), 1u);
    // No time has passed since the start, so the full 60 seconds remain.
    EXPECT_EQ(upgrading[0]["UpgradeRemainingTime"], 60);
    // The client saw the upgrade end a moment before the service: the next one still starts.
    Advance(58);
    Fields next{{"uniqueCityID", p.cityId},
                {"uniqueBuildingID", "mine-1"},
                {"UpgradeRemainingTime", "60"},
                {"BuildingUpgrading", "True"}};
    // Two seconds are still left on the first upgrade. Starting the next one completes it, which
    // is why the level reads 2 just below.
    EXPECT_EQ(Post("updateCitiesBuildingsUpgrade", next), "True");
    EXPECT_EQ(Rows("GetCitiesBuildings", {{"UserID", p.id}})[2]["BuildingLevel"], 2);
    // Now almost the whole 60 seconds remain, so the allowance for a slightly early client does
    // not apply.
    EXPECT_EQ(Post("updateCitiesBuildingsUpgrade", next), "error");  // one upgrade at a time
    // Gems finish the running upgrade at once, taking the mine from level 2 to 3 without any wait.
    EXPECT_EQ(Post("updateCitiesBuildingsUpgradeGems",
                   {{"uniqueCityID", p.cityId}, {"uniqueBuildingID", "mine-1"}}),
              "True");
    EXPECT_EQ(Rows("GetCitiesBuildings", {{"UserID", p.id}})[2]["BuildingLevel"], 3);
    EXPECT_EQ(Post("updateCitiesBuildingsUpgrade", next), "True");
    // BuildingUpgrading False cancels: the upgrade stops and the level stays at 3.
    EXPECT_EQ(Post("updateCitiesBuildingsUpgrade", {{"uniqueCityID", p.cityId},
                                                    {"uniqueBuildingID", "mine-1"},
                                                    {"UpgradeRemainingTime", "0"},
                                                    {"BuildingUpgrading", "False"}}),
              "True");
    EXPECT_TRUE(Rows("getCitiesBuildingsOnlyUpgrading", {{"UserID", p.id}}).empty());
    EXPECT_EQ(Rows("GetCitiesBuildings", {{"UserID", p.id}})[2]["BuildingLevel"], 3);
    Post("updateCitiesBuildingsUpgrade", next);
    // One second past the end. No request closes the upgrade; reading the buildings is enough to
    // see level 4.
    Advance(61);
    EXPECT_TRUE(Rows("getCitiesBuildingsOnlyUpgrading", {{"UserID", p.id}}).empty());
    EXPECT_EQ(Rows("GetCitiesBuildings", {{"UserID", p.id}})[2]["BuildingLevel"], 4);
    // The mine was bought with BuildingHP 0, so the 1500 is set by the service and not by the
    // client.
    EXPECT_EQ(Rows("GetCitiesBuildings", {{"UserID", p.id}})[2]["BuildingHP"], 1500);

    // Produce gold: the production runs out, waits to be collected, and is collected.
    EXPECT_EQ(Post("updateUserCityProduction", {{"UserID", p.id},
                                                {"uniqueCityID", p.cityId},
                                                {"CurrentProduction", "Gold"},
                                                {"ProductionAcitve", "True"},
                                                {"CurrentProductionTime", "120"},
                                                {"ProductionAmount", "150"}}),
              "True");
    Advance(30);
    auto production = Rows("GetUserCitiesProductionReload", {{"UserID", p.id}})[0];
    // ProductionAcitve is the key as the requests and replies spell it; correcting it on one side
    // alone would break the match.
    EXPECT_EQ(production["ProductionAcitve"], true);
    // 120 seconds less 30 leaves 90, while ProductionSpeed keeps the full 120.
    EXPECT_EQ(production["CurrentProductionTime"], 90);
    EXPECT_EQ(production["ProductionSpeed"], 120);
    Advance(100);
    production = Rows("GetUserCities", {{"UserID", p.id}})[0];
    // After 130 seconds the time stops at 0 instead of going to -10, and the production stays
    // active until the client collects it with the request below.
    EXPECT_EQ(production["ProductionAcitve"], true);
    EXPECT_EQ(production["CurrentProductionTime"], 0);
    Post("updateUserCityProduction", {{"UserID", p.id},
                                      {"uniqueCityID", p.cityId},
                                      {"CurrentProduction", "none"},
                                      {"ProductionAcitve", "False"},
                                      {"CurrentProductionTime", "0"},
                                      {"ProductionAmount", "0"}});
    production = Rows("GetUserCities", {{"UserID", p.id}})[0];
    EXPECT_EQ(production["ProductionAcitve"], false);
    EXPECT_EQ(production["CurrentProduction"], "none");

    // Units are changes too, and the stock never falls below zero.
    Post("UpdateUserUnits",
         {{"UserID", p.id}, {"UnitType", "ASoldier"}, {"UnitLevel", "0"}, {"UnitAmount", "5"}});
    Post("UpdateUserUnitsForAttack",
         {{"UserID", p.id}, {"UnitType", "ASoldier"}, {"UnitLevel", "0"}, {"UnitAmount", "-1"}});
    // 0 + 5 - 1 is 4; both operations change the same stock.
    EXPECT_EQ(Unit(p.id, "ASoldier")["UnitAmount"], 4);
    Post("UpdateUserUnits",
         {{"UserID", p.id}, {"UnitType", "ASoldier"}, {"UnitLevel", "0"}, {"UnitAmount", "-9"}});
    // 4 - 9 would be -5, but the stock stops at 0 and the request is not refused. Shields behave
    // differently below.
    EXPECT_EQ(Unit(p.id, "ASoldier")["UnitAmount"], 0);

    // Shields: stock changes, activation, and the reload of running shields.
    EXPECT_EQ(Post("SetDataShiled",
                   {{"UserID", p.id}, {"shieldType", "1DayShield"}, {"shieldAmount", "1"}}),
              "True");
    // Activation and payment are separate requests: this one starts the shield, and the next takes
    // it from the stock.
    EXPECT_EQ(Post("updateUserCityActivateShield",
                   {{"UserID", p.id}, {"uniqueCityID", p.cityId}, {"shieldDuration", "86400"}}),
              "True");
    EXPECT_EQ(Post("SetDataShiled",
                   {{"UserID", p.id}, {"shieldType", "1DayShield"}, {"shieldAmount", "-1"}}),
              "True");
    // The stock is back at 0, so taking another shield is an error.
    EXPECT_EQ(Post("SetDataShiled",
                   {{"UserID", p.id}, {"shieldType", "1DayShield"}, {"shieldAmount", "-1"}}),
              "error");
    auto shields = Rows("GetUserCitiesShield", {{"UserID", p.id}});
    ASSERT_EQ(shields.size(), 1u);
    // Only 249 seconds have passed, so the first shield was still running. The new duration
    // replaces it and is not added to what was left.
    EXPECT_EQ(shields[0]["MaxShieldTime"], 86400);

    // Quests: points, a replacement, the main progress and a new main reward.
    auto quests = Rows("GetUserQuest", {{"UserID", p.id}});
    std::string first = quests[0]["QuestType"];
    EXPECT_EQ(Post("SetUserQuestAmount", {{"UserID", p.id}, {"QuestType", first}, {"Amount", "4"}}),
              "True");
    EXPECT_EQ(Rows("GetUserQuest", {{"UserID", p.id}})[0]["questProgress"], 4);
    std::set<std::string> held;
    for (const auto& q : quests) {
        held.insert(q["QuestType"]);
    }
    // The replacement must be a type the player does not hold yet. Holding PlaceCity leads to
    // SellBuilding50, and holding that as well leads to SellBuilding20.
    std::string fresh = held.count("PlaceCity") ? "SellBuilding50" : "PlaceCity";
    if (held.count(fresh)) {
        fresh = "SellBuilding20";
    }
    EXPECT_EQ(Post("SetUserQuestNewType",
                   {{"UserID", p.id}, {"QuestType_ant", first}, {"QuestType_new", fresh}}),
              "True");
    // The old type is no longer held, so the same swap cannot be made twice.
    EXPECT_EQ(Post("SetUserQuestNewType",
                   {{"UserID", p.id}, {"QuestType_ant", first}, {"QuestType_new", fresh}}),
              "error");
    auto after = Rows("GetUserQuest", {{"UserID", p.id}});
    EXPECT_EQ(after.size(), 3u);
    // The new quest takes the old one's place in the list and starts at 0, without the 4 points
    // earned before.
    EXPECT_EQ(after[0]["QuestType"], fresh);
    EXPECT_EQ(after[0]["questProgress"], 0);
    Post("SetUserMainQuestAmount", {{"UserID", p.id}, {"Amount", "105"}});
    // The main progress may pass 100; choosing a new reward then sets it back to 0.
    EXPECT_EQ(UserInfo(p.id)["QuestProgress"], 105);
    Post("SetUserMainQuestNewType", {{"UserID", p.id}, {"QuestType_new", "CityReward"}});
    EXPECT_EQ(UserInfo(p.id)["QuestProgress"], 0);
    EXPECT_EQ(UserInfo(p.id)["currentQuestReward"], "CityReward");

    // Daily prize and the advert battery, on their own clocks.
    Post("SetDailyTimer", {{"UserID", p.id}, {"timer", "86400"}});
    Advance(400);
    // 86400 - 400 seconds.
    EXPECT_EQ(Post("GetDailyTimer", {{"UserID", p.id}}), "86000");
    Post("SetBattery", {{"UserID", p.id}});
    Post("SetBattery", {{"UserID", p.id}});
    auto battery = Post("GetBatteryTime", {{"UserID", p.id}});
    // Two uses bring the battery from 10 to 8. The count is the part before the `*`; what follows
    // is not checked.
    EXPECT_EQ(battery.substr(0, battery.find('*')), "8");
    Advance(3600);
    // An hour restores both charges. Including the `*` in the comparison makes sure that the
    // number ends after 10.
    EXPECT_EQ(Post("GetBatteryTime", {{"UserID", p.id}}).substr(0, 3), "10*");

    // Sell the mine; one comment a day; the ranking knows the player.
    EXPECT_EQ(Post("DeleteCitiesBuildingsOne",
                   {{"UserID", p.id}, {"uniqueCityID", p.cityId}, {"uniqueBuildingID", "mine-1"}}),
              "True");
    EXPECT_EQ(Rows("GetCitiesBuildings", {{"UserID", p.id}}).size(), 2u);
    EXPECT_EQ(Post("SendEmailContacto", {{"UserID", p.id}, {"comment", "Great game"}}), "1");
    EXPECT_EQ(Post("SendEmailContacto", {{"UserID", p.id}, {"comment", "Again"}}), "0");
    // A full 86400 seconds is a new day, whether days are counted by calendar or by time passed.
    Advance(86400);
    EXPECT_EQ(Post("SendEmailContacto", {{"UserID", p.id}, {"comment", "Next day"}}), "1");
    auto board = Rows("GetLeaderboard", {{"UserID", p.id}, {"page", "0"}});
    ASSERT_FALSE(board.empty());
    // Rows of the ranking count from 0.
    EXPECT_EQ(board[0]["rownum"], 0);
    // This reads as first of three: dev-a, the one whose net worth was raised, ahead of dev-b and
    // Cleo.
    EXPECT_EQ(Post("GetDataPercentile", {{"UserID", "dev-a"}}), "1*3");
    EXPECT_EQ(Post("UpdateUserCityName",
                   {{"uniqueCityID", p.cityId}, {"UserID", p.id}, {"CityName", "Nueva"}}),
              "True");
    EXPECT_EQ(Rows("GetUserCities", {{"UserID", p.id}})[0]["CityName"], "Nueva");
}

}  // namespace
}  // namespace lumera::service::testing
