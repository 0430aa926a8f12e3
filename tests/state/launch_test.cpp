// The launch against the local service: the load chain, a failure at each of its steps,
// unusable rows, whole-game reloads, and a fresh start after a run of mixed operations.

#include <gtest/gtest.h>

#include <memory>

#include "rules/records.h"
#include "state_bed.h"

namespace lumera::testing {
namespace {

// Takes the client from an empty store to a loaded one against the local service, and checks what
// is sent, what is kept and which screen shows. Launch runs the load chain to its end or to a
// failure, and tests that must act in between load the scene themselves and step the time. Faults
// are set by request name before the chain reaches that step. The later tests go through Reload,
// which repeats the whole chain, and the last compares the store before and after it.
TEST(Launch, LoadChainFillsTheStoreFromTheService) {
    StateBed bed;
    ASSERT_TRUE(bed.Launch());
    GameInfo& info = bed.info();
    EXPECT_EQ(info.UserID, "bed-device");
    EXPECT_EQ(info.deviceUniqueIdentifier, "NONE");
    EXPECT_EQ(info.Gems, 50);
    EXPECT_EQ(info.UserUnits.size(), 6u);
    EXPECT_EQ(info.ActiveQuests.size(), 3u);
    // The chain went in its order, once each, and ended with the push token's registration.
    std::vector<std::string> order;
    // Takes every request in the order sent, so the comparison also catches a step that is
    // repeated, missing or not expected.
    for (const auto& s : bed.http().sent) {
        order.push_back(s.path);
    }
    const std::vector<std::string> expected{"GetGameVersion",     "GetUserInfo",  "GetUserCities",
                                            "GetCitiesBuildings", "GetUserUnits", "GetAttackLog",
                                            "GetUserQuest",       "addUser"};
    EXPECT_EQ(order, expected);
}

TEST(Launch, AFailureAtAnyStepShowsTheNoConnectionScreenAndEndsTheChain) {
    const std::vector<std::string> steps{"GetGameVersion",     "GetUserInfo",  "GetUserCities",
                                         "GetCitiesBuildings", "GetUserUnits", "GetAttackLog",
                                         "GetUserQuest"};
    for (std::size_t failing = 0; failing < steps.size(); ++failing) {
        SCOPED_TRACE(steps[failing]);
        StateBed bed;
        bed.http().Set(steps[failing], {Fault::Kind::Fail});
        EXPECT_FALSE(bed.Launch());
        EXPECT_TRUE(bed.noConnectionShown());
        EXPECT_FALSE(bed.info().loadComplete());
        // Nothing behind the failed step may be sent. With GetUserCities failing, for instance,
        // the four steps from GetCitiesBuildings on must count 0.
        for (std::size_t later = failing + 1; later < steps.size(); ++later) {
            EXPECT_EQ(bed.http().Count(steps[later]), 0) << steps[later];
        }
        EXPECT_NE(std::find(bed.log.begin(), bed.log.end(), "Error Retreiving database info."),
                  bed.log.end());
    }
}

TEST(Launch, AStepNeverAnsweredShowsTheNoConnectionScreenInsteadOfAStillLoader) {
    for (const char* step :
         {"GetGameVersion", "GetUserInfo", "GetCitiesBuildings", "GetUserQuest"}) {
        SCOPED_TRACE(step);
        StateBed bed;
        bed.http().Set(step, {Fault::Kind::Hold});
        // Engine time, moved by the bed's steps, so the wait is measured without really waiting.
        const double start = bed.engine().clock().time();
        EXPECT_FALSE(bed.Launch());
        EXPECT_TRUE(bed.noConnectionShown());
        // As long as the main game waits for a blocking call, not at the first slow reply.
        EXPECT_GE(bed.engine().clock().time() - start, GameInfo::kConnectionLostSeconds);
        EXPECT_FALSE(bed.info().loadComplete());
    }
    // Slow steps that each answer within the patience do not stop the launch.
    StateBed slow;
    slow.http().Set("GetUserCities", {Fault::Kind::Hold});
    // Loads the scene directly instead of calling Launch, because the reply has to be released
    // while the chain is still under way.
    slow.engine().LoadScene(kGameSceneIndex);
    // Stops 3 s short of the limit, so that the held reply still comes in time.
    slow.RunSeconds(GameInfo::kConnectionLostSeconds - 3);
    slow.http().Release("GetUserCities");
    slow.http().Clear("GetUserCities");
    EXPECT_TRUE(slow.RunUntil([&slow] { return slow.info().loadComplete(); }));
    EXPECT_FALSE(slow.noConnectionShown());
}

// Once the watchdog has shown the no-connection screen the launch is over: the step's reply,
// arriving late, neither goes on with the chain nor lets the loader show the main game.
TEST(Launch, AReplyAfterTheNoConnectionScreenChangesNothing) {
    {
        // The control: with a healthy service mainGameShown does turn true within 2 s. Without it,
        // the false expected below could pass just because this bed never shows the main game.
        StateBed healthy(true);
        ASSERT_TRUE(healthy.Launch());
        EXPECT_TRUE(healthy.RunUntil([&healthy] { return healthy.mainGameShown(); }, 2));
    }
    for (const char* step :
         {"GetGameVersion", "GetUserInfo", "GetCitiesBuildings", "GetUserUnits", "GetUserQuest"}) {
        SCOPED_TRACE(step);
        StateBed bed(true);
        bed.http().Set(step, {Fault::Kind::Hold});
        EXPECT_FALSE(bed.Launch());
        ASSERT_TRUE(bed.noConnectionShown());
        // Counted once the screen is up and before the release, so that a request sent because of
        // the late reply shows as a larger number.
        const std::size_t sent = bed.http().sent.size();
        bed.http().Release(step);
        bed.http().Clear(step);
        // Longer than the 2 s a healthy launch is given above to show the main game.
        bed.RunSeconds(5);
        EXPECT_TRUE(bed.noConnectionShown());
        EXPECT_FALSE(bed.mainGameShown());
        EXPECT_FALSE(bed.info().loadComplete());
        ASSERT_EQ(bed.http().sent.size(), sent) << bed.http().sent.back().path;
    }
}

TEST(Launch, OddVersionRepliesAndAUserReplyWithoutRowsStop) {
    struct Case {
        std::string path, body;
    };
    // A version reply of 2 or of nothing ends the launch at its first step; a user reply with an
    // empty list or no list ends it at the second. Either way GetUserCities is not reached.
    for (const Case& c : std::vector<Case>{{"GetGameVersion", "2"},
                                           {"GetGameVersion", ""},
                                           {"GetUserInfo", R"({"UserInfo":[]})"},
                                           {"GetUserInfo", "{}"}}) {
        SCOPED_TRACE(c.path + " " + c.body);
        StateBed bed;
        bed.http().Set(c.path, {Fault::Kind::Replace, c.body});
        EXPECT_FALSE(bed.Launch());
        EXPECT_TRUE(bed.noConnectionShown());
        EXPECT_EQ(bed.http().Count("GetUserCities"), 0);
    }
}

TEST(Launch, TheUpdateScreenOpensTheStorePage) {
    StateBed bed;
    bed.http().Set("GetGameVersion", {Fault::Kind::Replace, "0"});
    std::string opened;
    // The scene is loaded by hand because the page opener has to be handed to the GameInfo that
    // the scene brings.
    bed.engine().LoadScene(kGameSceneIndex);
    struct Pages : PageOpener {
        explicit Pages(std::string& into) : opened(into) {}
        void OpenPage(const std::string& url) override { opened = url; }
        // A reference to the test's own string: the object is moved into GameInfo, so the test
        // could not ask it for the address afterwards.
        std::string& opened;
    };
    bed.info().HandPageOpener(std::make_unique<Pages>(opened));
    bed.RunSeconds(1);
    EXPECT_EQ(bed.http().Count("GetUserInfo"), 0);  // the launch stops there
    GameObject* update = bed.info().newUpdateScreen.get();
    ASSERT_NE(update, nullptr);
    EXPECT_TRUE(update->activeSelf());
    bed.info().GoToUpdate();
    EXPECT_EQ(opened, "market://details?id=com.Kovessa.Lumera");
}

TEST(Launch, TheNoConnectionScreenRetriesThroughTheBounceScene) {
    StateBed bed;
    // Fails one request, so the first launch stops here and the retry finds the same step working.
    bed.http().Set("GetUserCities", {Fault::Kind::Fail, "", 1});
    EXPECT_FALSE(bed.Launch());
    EXPECT_TRUE(bed.noConnectionShown());
    ASSERT_TRUE(bed.Reload());  // what the screen's retry button does
    EXPECT_FALSE(bed.noConnectionShown());
    EXPECT_EQ(bed.info().UserUnits.size(), 6u);
}

TEST(Launch, UnusableRowsAreLoggedAndSkipped) {
    StateBed bed;
    // Two of the three rows are unusable: c2 has a single coordinate, and the last row repeats the
    // id c1. The first row with an id wins, so the name stays Good.
    bed.http().Set("GetUserCities", {Fault::Kind::Replace, R"({"UserInfo":[
        {"uniqueCityID":"c1","CityName":"Good","location":[2.35,48.85],"estatus":true},
        {"uniqueCityID":"c2","CityName":"Short","location":[2.35]},
        {"uniqueCityID":"c1","CityName":"Again","location":[1,1]}]})"});
    // Four rows are skipped: b2 has an unknown type, b3 has level 0, b4 belongs to a city that was
    // not loaded, and the second b1 repeats an id. b5 is kept although it has no location, because
    // its city id is the literal text uniqueCityID and its estatus is false.
    bed.http().Set("GetCitiesBuildings", {Fault::Kind::Replace, R"({"UserInfo":[
        {"uniqueBuildingID":"b1","BuildingType":"1TownHall","uniqueCityID":"c1","BuildingLevel":1,"estatus":true,"location":[2.35,48.85]},
        {"uniqueBuildingID":"b2","BuildingType":"99Castle","uniqueCityID":"c1","BuildingLevel":1,"estatus":true,"location":[2.35,48.85]},
        {"uniqueBuildingID":"b3","BuildingType":"4GoldMine","uniqueCityID":"c1","BuildingLevel":0,"estatus":true,"location":[2.35,48.85]},
        {"uniqueBuildingID":"b4","BuildingType":"4GoldMine","uniqueCityID":"gone","BuildingLevel":1,"estatus":true,"location":[2.35,48.85]},
        {"uniqueBuildingID":"b1","BuildingType":"2Wall","uniqueCityID":"c1","BuildingLevel":1,"estatus":true,"location":[2.35,48.85]},
        {"uniqueBuildingID":"b5","BuildingType":"4GoldMine","uniqueCityID":"uniqueCityID","BuildingLevel":1,"estatus":false,"BuildingUpgrading":true,"UpgradeRemainingTime":30}]})"});
    // An unknown type and a level out of range are skipped, which leaves ASoldier.
    bed.http().Set("GetUserUnits", {Fault::Kind::Replace, R"({"UserInfo":[
        {"UnitType":"ASoldier","UnitLevel":1,"UnitAmount":4},
        {"UnitType":"ZDragon","UnitLevel":1,"UnitAmount":4},
        {"UnitType":"BSwordman","UnitLevel":99,"UnitAmount":4}]})"});
    ASSERT_TRUE(bed.Launch());
    GameInfo& info = bed.info();
    ASSERT_EQ(info.UserCities.size(), 1u);
    const CityData& city = *info.UserCities.at("c1");
    EXPECT_EQ(city.CityName, "Good");
    EXPECT_FLOAT_EQ(city.CityCoordinates.x, 48.85f);  // [longitude, latitude]
    EXPECT_FLOAT_EQ(city.CityCoordinates.y, 2.35f);
    ASSERT_EQ(city.ContainedBuildings.size(), 1u);
    EXPECT_EQ(city.ContainedBuildings[0]->BuildingType, "1TownHall");
    // Bought and not placed: kept by type, and its upgrade still counts.
    ASSERT_EQ(info.PurchasedBuildings.size(), 1u);
    EXPECT_TRUE(info.UpgradingBuildings.contains("b5"));
    EXPECT_EQ(info.UserUnits.size(), 1u);
    int skipped = 0;
    for (const std::string& line : bed.log) {
        // rfind with position 0 matches at the start of the line or not at all.
        skipped += line.rfind("Skipped ", 0) == 0 ? 1 : 0;
    }
    // Cities, buildings and units, in the order of the replies above.
    EXPECT_EQ(skipped, 2 + 4 + 2);
}

TEST(Launch, TwentyWholeGameReloadsEachLoadCleanly) {
    StateBed bed;
    ASSERT_TRUE(bed.Launch());
    bed.EnterMainGame();
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(bed.Reload());
        EXPECT_EQ(bed.info().webcalls, 0);
        EXPECT_EQ(bed.info().UserUnits.size(), 6u);
        bed.EnterMainGame();
    }
    // One for the first launch and one for each of the 20 reloads.
    EXPECT_EQ(bed.http().Count("GetUserQuest"), 21);
}

TEST(Launch, AFreshStartLoadsTheStateTheClientHeld) {
    StateBed bed;
    ASSERT_TRUE(bed.Launch());
    bed.EnterMainGame();
    GameInfo& info = bed.info();
    // Shared by every operation below. It fails the test on a reported error but cannot notice a
    // reply that never comes; the webcalls check after the last Settle does that.
    BoolCallback ok = [](bool result) { EXPECT_TRUE(result); };

    info.ModifyUserResources(5000, 3000, 100, 0, ok);
    auto city = std::make_shared<CityData>(NewUnplacedCity("city-1", "Lumen", info.UserID, 0));
    info.PurchaseCity(city, ok);
    // PlaceCity names the city by its id, so the purchase is answered before it is placed.
    bed.Settle();
    auto hall = std::make_shared<BuildingData>(NewPurchasedBuilding("hall-1", "1TownHall"));
    hall->buildingCoordinates = {46.5125f, 2.5125f};
    hall->ElementActive = true;
    hall->ParentCityUniqueID = "city-1";
    auto wall = std::make_shared<BuildingData>(NewPurchasedBuilding("wall-1", "2Wall"));
    // The hall and the wall carry their position and parent city into PlaceCity, while the mine's
    // position is an argument of PlaceBuilding.
    wall->buildingCoordinates = {46.5f, 2.5f};
    wall->ElementActive = true;
    wall->ParentCityUniqueID = "city-1";
    info.PlaceCity("city-1", {46.5f, 2.5f}, hall, wall, ok);
    auto mine = std::make_shared<BuildingData>(NewPurchasedBuilding("mine-1", "4GoldMine"));
    info.PurchaseBuilding(mine, ok);
    // Stays unplaced on purpose, so that the snapshot has one building outside the cities.
    auto spare = std::make_shared<BuildingData>(NewPurchasedBuilding("mine-2", "4GoldMine"));
    info.PurchaseBuilding(spare, ok);
    bed.Settle();
    info.PlaceBuilding("city-1", mine, {46.505f, 2.505f}, ok);
    bed.Settle();
    info.StartUpgradingBuilding(hall, ok);
    info.SetCityProduction(city, "Gold", 600, 40, ok);
    info.AddReduceUnit("ASoldier", 7, ok);
    info.PurchaseShield("1DayShield", ok);
    bed.Settle();
    // With a call still out, the snapshot could hold a change that the service has not answered
    // yet.
    ASSERT_EQ(info.webcalls, 0);
    EXPECT_FALSE(bed.manager().connectionLost);

    // Holds copies, not pointers into the store, so the values outlast the reload they are
    // compared across.
    struct Held {
        double cash, oil, netWorth;
        int gems, soldiers, dayShields;
        std::vector<std::string> buildings;
        std::size_t unplaced;
        bool upgrading, producing, shielded;
    };
    auto snapshot = [](GameInfo& g) {
        // The initializers follow the order in which Held declares its members; moving a member
        // means moving its value here.
        Held h{g.Cash,
               g.Oil,
               g.UserNetWorth,
               g.Gems,
               g.UserUnits.at("ASoldier")->UnitAmount,
               g.OneDayShields,
               {},
               0,
               false,
               false,
               false};
        for (const BuildingPtr& b : g.UserCities.at("city-1")->ContainedBuildings) {
            // One string for id, type and level, such as hall-1:1TownHall:1, lets whole lists be
            // compared at once.
            h.buildings.push_back(b->uniqueBuildingID + ":" + b->BuildingType + ":" +
                                  std::to_string(b->BuildingLevel));
        }
        // Sorted because the service may return the buildings in another order than the one they
        // were placed in.
        std::sort(h.buildings.begin(), h.buildings.end());
        for (const auto& [type, list] : g.PurchasedBuildings) {
            h.unplaced += list.size();
        }
        h.upgrading = g.UpgradingBuildings.contains("hall-1");
        h.producing = g.CitiesProductions.contains("city-1");
        h.shielded = g.CitiesShield.contains("city-1");
        return h;
    };
    const Held held = snapshot(info);
    EXPECT_EQ(held.buildings.size(), 3u);
    // Checked before the reload: if these were false here, false equal to false below would pass
    // and prove nothing.
    EXPECT_TRUE(held.upgrading && held.producing && held.shielded);

    ASSERT_TRUE(bed.Reload());
    const Held loaded = snapshot(bed.info());
    EXPECT_DOUBLE_EQ(loaded.cash, held.cash);
    EXPECT_DOUBLE_EQ(loaded.oil, held.oil);
    EXPECT_DOUBLE_EQ(loaded.netWorth, held.netWorth);
    EXPECT_EQ(loaded.gems, held.gems);
    EXPECT_EQ(loaded.soldiers, held.soldiers);
    EXPECT_EQ(loaded.dayShields, held.dayShields);
    EXPECT_EQ(loaded.buildings, held.buildings);
    EXPECT_EQ(loaded.unplaced, held.unplaced);
    EXPECT_EQ(loaded.upgrading, held.upgrading);
    EXPECT_EQ(loaded.producing, held.producing);
    EXPECT_EQ(loaded.shielded, held.shielded);
}

}  // namespace
}  // namespace lumera::testing
