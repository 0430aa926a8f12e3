// The map over the real player store and the local service: a city placed by touch is placed
// on the service, and one at sea is refused before anything is sent; battles won, lost on time
// and aborted leave both players as the service holds them.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/camera.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "map/main_game.h"
#include "map/tarvo_game_manager.h"
#include "rules/numbers.h"
#include "state/state_bed.h"
#include "world/world_data.h"

namespace lumera::testing {
namespace {

TEST(MapOverTheService, ACityPlacedByTouchStandsOnTheServiceAndOneAtSeaIsRefused) {
    // The bed's engine reads assets from the working folder.
    std::filesystem::current_path(std::string(LUMERA_SOURCE_DIR) + "/assets");
    StateBed bed;
    ASSERT_TRUE(bed.Launch());
    bed.EnterMainGame();
    GameInfo& info = bed.info();
    auto world = WorldData::Load(std::string(LUMERA_SOURCE_DIR) + "/assets/world");
    std::string error;
    TarvoGameManager* manager =
        BuildMainGame(*bed.engine().scene(), info, *info.support(), {}, world, error);
    ASSERT_NE(manager, nullptr) << error;
    bed.RunSeconds(0.2);
    ASSERT_TRUE(manager->gameStarted);

    auto city = std::make_shared<CityData>(
        NewUnplacedCity("paris-1", "Lutetia", info.UserID, info.CityCount()));
    info.PurchaseCity(city, {});
    bed.Settle();
    Camera* cam = manager->mainCam.get();
    auto place = [&](GeoPosition at) {
        const Vec3 p = manager->WorldPointOf(at);
        cam->transform()->SetPosition({p.x, p.y, -3});
        manager->placement.SelecteABuidlingForSpawn("City");
        bed.engine().input().FingerDown(0, {640, 320});
        bed.RunSeconds(0.1);
        bed.engine().input().FingerUp(0, {640, 320});
        bed.RunSeconds(0.1);
        manager->placement.PlaceBuilding();
        bed.Settle();
    };
    const int sentBefore = static_cast<int>(bed.http().sent.size());
    place({30.0f, -40.0f});  // the Atlantic
    for (std::size_t i = sentBefore; i < bed.http().sent.size(); ++i) {
        EXPECT_EQ(bed.http().sent[i].path.find("Position"), std::string::npos)
            << bed.http().sent[i].path;
    }
    EXPECT_FALSE(info.UserCities.at("paris-1")->ElementActive);

    place({48.85f, 2.35f});  // Paris
    ASSERT_TRUE(info.UserCities.at("paris-1")->ElementActive);
    EXPECT_EQ(info.UserCities.at("paris-1")->ContainedBuildings.size(), 2u);
    const auto reply = bed.service().Call(
        "ws", "GetUserCities",
        {{"UserID", info.UserID}, {"version", "0.6"}, {"ProductionServer", "Pro"}});
    EXPECT_NE(reply.body.find("paris-1"), std::string::npos) << reply.body;
    // It stands where the finger put it, on the service too.
    EXPECT_NE(reply.body.find("48.8"), std::string::npos) << reply.body;
    EXPECT_NE(reply.body.find("2.3"), std::string::npos) << reply.body;
    EXPECT_EQ(manager->spawning.UserSpawnedBuildings.size(), 2u);
}

}  // namespace
}  // namespace lumera::testing

namespace lumera::testing {
namespace {

// A rival's city from the middle band's markers, as the enemy panel would hand it over.
CityPtr RivalCity(StateBed& bed, int index) {
    GameInfo& info = bed.info();
    bool done = false;
    info.RequestCacheZoomData(1, 0, 0, 100000, [&done](bool) { done = true; });
    bed.RunUntil([&done] { return done; });
    int seen = 0;
    for (const MiddleZoomLevelData& marker : info.CacheMiddleZoomData) {
        if (marker.OwnerUniqueId == info.UserID || seen++ < index) {
            continue;
        }
        auto city = std::make_shared<CityData>();
        city->uniqueCityID = marker.UniqueCityId;
        city->OwnerUniqueID = marker.OwnerUniqueId;
        city->OwnerNickname = marker.UserNickname;
        city->CityName = marker.CityName;
        city->CityCoordinates = {marker.latitude, marker.longitude};
        city->CityLevel = 1;
        return city;
    }
    return nullptr;
}

// The cities of the player as the service holds them.
std::string CitiesOf(StateBed& bed, const std::string& user) {
    return bed.service()
        .Call("ws", "GetUserCities",
              {{"UserID", user}, {"version", "0.6"}, {"ProductionServer", "Pro"}})
        .body;
}

TEST(MapOverTheService, ABattleWonTakesTheCityAndOneLostOnTimeLeavesIt) {
    std::filesystem::current_path(std::string(LUMERA_SOURCE_DIR) + "/assets");
    StateBed bed;
    ASSERT_TRUE(bed.Launch());
    bed.EnterMainGame();
    GameInfo& info = bed.info();
    info.tutorialCompleted = 26;
    info.CheckAndSaveUserNickName("Tester", {});
    bed.Settle();
    ASSERT_EQ(info.UserNickname, "Tester");
    std::string error;
    MapSceneValues values;
    TarvoGameManager* manager =
        BuildMainGame(*bed.engine().scene(), info, *info.support(), values, nullptr, error);
    ASSERT_NE(manager, nullptr) << error;
    bed.RunSeconds(0.2);
    info.AddReduceUnit("CTank", 400, {});
    bed.Settle();

    // Lost on time: nothing is destroyed, the city stays its owner's.
    CityPtr held = RivalCity(bed, 1);
    ASSERT_TRUE(held);
    manager->mutableValues().BattleTimer = 3;
    manager->battle.RequestAttackOnCity(held);
    bed.Settle();
    auto* warning = manager->screens.WarningMessageScreen->GetComponent<WarningMessageBehaviour>();
    ASSERT_TRUE(manager->battle.UserAttacking)
        << "the attack did not start: " << (warning->WarningText ? warning->WarningText->text : "")
        << " " << bed.http().sent.back().path << " " << bed.http().sent.back().fields;
    bed.RunSeconds(4.5);
    bed.Settle();
    EXPECT_FALSE(manager->battle.UserAttacking);
    EXPECT_EQ(CitiesOf(bed, info.UserID).find(held->uniqueCityID), std::string::npos);

    // Won: every piece falls and the city changes hands on the service.
    CityPtr target = RivalCity(bed, 0);
    ASSERT_TRUE(target);
    manager->mutableValues().BattleTimer = 300;
    manager->battle.RequestAttackOnCity(target);
    bed.Settle();
    ASSERT_TRUE(manager->battle.UserAttacking);
    const Vec3 at = manager->battle.attackingLocation;
    for (int i = 0; i < 150; ++i) {
        const double a = 6.2831853 * i / 150;
        manager->deployment.DeployAt("CTank",
                                     {at.x + 0.11 * std::cos(a), at.y + 0.11 * std::sin(a), 0});
    }
    for (int s = 0; s < 280 && manager->battle.UserAttacking; ++s) {
        bed.RunSeconds(1);
    }
    bed.Settle();
    EXPECT_FALSE(manager->battle.UserAttacking);
    EXPECT_NE(CitiesOf(bed, info.UserID).find(target->uniqueCityID), std::string::npos)
        << bed.http().Count("UpdateUserCityUserID") << " transfers; "
        << manager->battle.CurrentBuildingsForVictory << " of "
        << manager->battle.BuildingsForVictoryCount;
    EXPECT_TRUE(info.UserCities.contains(target->uniqueCityID));
    EXPECT_FALSE(info.UserCities.contains(held->uniqueCityID));
    // Both battles are in the attacker's log on the service.
    const std::string logs =
        bed.service()
            .Call("ws", "GetAttackLog",
                  {{"UserID", info.UserID}, {"version", "0.6"}, {"ProductionServer", "Pro"}})
            .body;
    EXPECT_NE(logs.find(held->CityName), std::string::npos) << logs.substr(0, 300);
    EXPECT_NE(logs.find(target->CityName), std::string::npos) << logs.substr(0, 300);
}

}  // namespace
}  // namespace lumera::testing

namespace lumera::testing {
namespace {

// Another player of the same world, acting on the service through requests as its own client
// would: it signs in, buys a city, places it and fills every cell of its grid.
class Defender {
  public:
    Defender(StateBed& bed, const std::string& device) : bed_(bed), device_(device) {
        ownerId = Info().value("UserID", "");
        Call("CheckAndSaveUserNickName", {{"UserNickname", "Keeper"}});
    }

    service::Reply Call(const std::string& path, std::map<std::string, std::string> fields) {
        fields.emplace("UserID", device_);
        fields.emplace("version", "0.6");
        fields.emplace("ProductionServer", "Pro");
        return bed_.service().Call("ws", path, std::move(fields));
    }
    nlohmann::json Rows(const std::string& path, std::map<std::string, std::string> fields = {}) {
        const auto reply = Call(path, std::move(fields));
        auto j = nlohmann::json::parse(reply.body, nullptr, false);
        return j.is_object() && j.contains("UserInfo") ? j["UserInfo"] : nlohmann::json::array();
    }

    // A city at a place with the town hall, the wall and the types on the other 35 cells; the
    // record the attacker's enemy panel would hand over.
    CityPtr FullCity(const std::string& id, float lat, float lon,
                     const std::vector<std::string>& types) {
        const double c = 0.0125 * 0.18;  // half a cell, in degrees
        auto text = [](double v) { return FormatDouble(v); };
        Call("SetUserCities", {{"uniqueCityID", id},
                               {"CityName", "Fortress"},
                               {"isCapital", "True"},
                               {"lat", "0"},
                               {"lon", "0"},
                               {"CurrentProduction", "none"},
                               {"UserNickname", "Keeper"},
                               {"CurrentCountry", "FR"}});
        EXPECT_EQ(Call("UpdateUserCitiesEstatusAndCoordinates", {{"uniqueCityID", id},
                                                                 {"uniqueTownHallID", id + "-hall"},
                                                                 {"uniqueWallID", id + "-wall"},
                                                                 {"lat", text(lat)},
                                                                 {"lon", text(lon)},
                                                                 {"latTH", text(lat + c)},
                                                                 {"lonTH", text(lon + c)}})
                      .body,
                  "True");
        std::size_t next = 0;
        for (int y = -5; y <= 5; y += 2) {
            for (int x = -5; x <= 5; x += 2) {
                if ((x == 1 && y == 1) || next >= types.size()) {
                    continue;
                }
                EXPECT_EQ(Call("SetCitiesBuildings",
                               {{"uniqueCityID", id},
                                {"uniqueBuildingID", id + "-b" + std::to_string(next)},
                                {"BuildingType", types[next]},
                                {"lat", text(lat + y * c)},
                                {"lon", text(lon + x * c)},
                                {"BuildingLevel", "1"},
                                {"BuildingHP", "0"},
                                {"estatus", "True"}})
                              .body,
                          "True")
                    << types[next];
                ++next;
            }
        }
        auto city = std::make_shared<CityData>();
        city->uniqueCityID = id;
        city->OwnerUniqueID = ownerId;
        city->OwnerNickname = "Keeper";
        city->CityName = "Fortress";
        city->CityCoordinates = {lat, lon};
        city->CityLevel = 1;
        return city;
    }

    bool Owns(const std::string& cityId) {
        for (const auto& row : Rows("GetUserCities")) {
            if (row.value("uniqueCityID", "") == cityId) {
                return true;
            }
        }
        return false;
    }
    int PlacedBuildings(const std::string& cityId) {
        int n = 0;
        for (const auto& row : Rows("GetCitiesBuildings")) {
            n += row.value("uniqueCityID", "") == cityId;
        }
        return n;
    }
    nlohmann::json Info() {
        const auto rows = Rows(
            "GetUserInfo",
            {{"CurrentCountry", "FR"}, {"deviceUniqueIdentifier", device_}, {"TokenPush", ""}});
        return rows.empty() ? nlohmann::json::object() : rows[0];
    }
    double Cash() { return Info().value("Cash", 0.0); }
    nlohmann::json Log() { return Rows("GetAttackLog"); }

    std::string ownerId;

  private:
    StateBed& bed_;
    std::string device_;
};

// The attack-log entry of a city, or null.
nlohmann::json EntryFor(const nlohmann::json& log, const std::string& cityName, bool lost) {
    for (const auto& row : log) {
        if (row.value("CityName", "") == cityName && row.value("CityLost", !lost) == lost) {
            return row;
        }
    }
    return nullptr;
}

int UnitsOnService(StateBed& bed, const std::string& type) {
    const auto reply = bed.service().Call(
        "ws", "GetUserUnits",
        {{"UserID", bed.info().UserID}, {"version", "0.6"}, {"ProductionServer", "Pro"}});
    auto j = nlohmann::json::parse(reply.body, nullptr, false);
    for (const auto& row : j.value("UserInfo", nlohmann::json::array())) {
        if (row.value("UnitType", "") == type) {
            return row.value("UnitAmount", 0);
        }
    }
    return 0;
}

// The centre of a control a finger can reach, by name.
std::optional<ScreenPoint> Control(StateBed& bed, const std::string& name) {
    for (const ui::ControlInfo& c : bed.engine().ui().ReachableControls()) {
        if (c.name == name) {
            return ScreenPoint{c.rect.x + c.rect.w / 2, c.rect.y + c.rect.h / 2};
        }
    }
    return std::nullopt;
}

void Tap(StateBed& bed, ScreenPoint at) {
    bed.engine().input().FingerDown(0, at);
    bed.RunSeconds(2 / 60.0);
    bed.engine().input().FingerUp(0, at);
    bed.RunSeconds(3 / 60.0);
}

const std::vector<std::string> kEveryOtherType = {
    "3TowerMU", "4GoldMine", "5ElixirMine", "6UnitsCamp", "7MechShop",  "8ScieneLab",
    "9AirShop", "10TowerSU", "11TowerAOE",  "12TowerAir", "13TowerStun"};

TEST(MapOverTheService, AFullCityAbortedLostAndWonLeavesBothPlayersRightAndGivesItsAssetsBack) {
    std::filesystem::current_path(std::string(LUMERA_SOURCE_DIR) + "/assets");
    StateBed bed;
    ASSERT_TRUE(bed.Launch());
    bed.EnterMainGame();
    GameInfo& info = bed.info();
    info.tutorialCompleted = 26;
    info.CheckAndSaveUserNickName("Tester", {});
    bed.Settle();
    // The interface toolkit, so that the battle's buttons are there for a finger.
    auto toolkit = std::make_unique<ui::UiSystem>(bed.engine());
    toolkit->SetLogicalSize(1280, 640);
    bed.engine().InstallUi(std::move(toolkit));
    std::string error;
    TarvoGameManager* manager =
        BuildMainGame(*bed.engine().scene(), info, *info.support(), {}, nullptr, error);
    ASSERT_NE(manager, nullptr) << error;
    bed.RunSeconds(0.2);
    info.AddReduceUnit("CTank", 400, {});
    bed.Settle();

    // The attacker's own city, placed by touch: its town hall and wall use the same models as
    // the ones a conquered city gets.
    auto home = std::make_shared<CityData>(
        NewUnplacedCity("home", "Homeville", info.UserID, info.CityCount()));
    info.PurchaseCity(home, {});
    bed.Settle();
    Camera* cam = manager->mainCam.get();
    {
        const Vec3 p = manager->WorldPointOf({46.0f, 2.0f});
        cam->transform()->SetPosition({p.x, p.y, -3});
        manager->placement.SelecteABuidlingForSpawn("City");
        Tap(bed, {640, 320});
        manager->placement.PlaceBuilding();
        bed.Settle();
    }
    ASSERT_TRUE(info.UserCities.at("home")->ElementActive);

    std::vector<std::string> types;
    while (types.size() < 35) {
        types.push_back(kEveryOtherType[types.size() % kEveryOtherType.size()]);
    }
    Defender defender(bed, "defender-device");
    CityPtr fortress = defender.FullCity("fortress", 44.0f, 4.0f, types);
    ASSERT_EQ(defender.PlacedBuildings("fortress"), 37);
    bed.Away(3700);  // the new city's first shield runs out
    const double defenderCash = defender.Cash();
    bed.RunSeconds(6);
    const int assetsOwn = bed.engine().assets().loadedCount();
    // The player looks at the fortress: the nearest band shows it whole, as it shows it again
    // after a battle that is not won.
    const Vec3 fortressAt = manager->WorldPointOf(fortress->CityCoordinates);
    cam->transform()->SetPosition({fortressAt.x, fortressAt.y, manager->values().zoomForCamToCity});
    Tap(bed, {150, 320});
    bed.Settle();
    bed.RunSeconds(6);
    const int assetsInView = bed.engine().assets().loadedCount();
    EXPECT_GT(assetsInView, assetsOwn);
    const int tanksBefore = UnitsOnService(bed, "CTank");

    // Units go in by touch at the sides of the city, away from its area.
    auto deployByTouch = [&](int count) {
        manager->deployment.SelectUnitForSpawn("CTank");
        for (int i = 0; i < count; ++i) {
            const ScreenPoint at{i % 2 == 0 ? 340.0 : 940.0, 200.0 + (i / 2 % 9) * 30};
            Tap(bed, at);
        }
        manager->deployment.SelectUnitForSpawn("CTank");
    };

    // Aborted: a few units fall to the towers, then the abort button and its confirmation.
    manager->battle.currentAttackCost = 100;
    const double cashBefore = info.Cash;
    manager->battle.RequestAttackOnCity(fortress);
    bed.Settle();
    ASSERT_TRUE(manager->battle.UserAttacking);
    EXPECT_EQ(manager->battle.BuildingsForVictoryCount, 19 + 37);
    deployByTouch(6);
    EXPECT_EQ(manager->battle.UnitsForAttack.size(), 6u);
    bed.RunSeconds(20);
    auto abort = Control(bed, "AbortButton");
    ASSERT_TRUE(abort);
    Tap(bed, *abort);
    auto confirm = Control(bed, "confirmationButton");
    ASSERT_TRUE(confirm);
    Tap(bed, *confirm);
    bed.RunSeconds(1.1);
    bed.Settle();
    EXPECT_FALSE(manager->battle.UserAttacking);
    EXPECT_TRUE(manager->battle.MissilesInFlight.empty());
    auto* dialog = manager->screens.confirmationScreen->GetComponent<ConfirmationBehaviour>();
    EXPECT_EQ(dialog->confirmationText->text,
              "You have lost the battle! Regroup your forces and try again.");
    Tap(bed, *Control(bed, "confirmationButton"));
    EXPECT_FALSE(manager->screens.confirmationScreen->activeSelf());
    // The attacker paid the attack and the six units; the defender holds the city whole.
    EXPECT_EQ(UnitsOnService(bed, "CTank"), tanksBefore - 6);
    EXPECT_EQ(info.Cash, cashBefore - 100);
    EXPECT_TRUE(defender.Owns("fortress"));
    EXPECT_FALSE(CitiesOf(bed, info.UserID).find("fortress") != std::string::npos);
    EXPECT_EQ(defender.PlacedBuildings("fortress"), 37);
    EXPECT_EQ(defender.Cash(), defenderCash);
    const auto attackerLog = [&bed] {
        const auto reply = bed.service().Call(
            "ws", "GetAttackLog",
            {{"UserID", bed.info().UserID}, {"version", "0.6"}, {"ProductionServer", "Pro"}});
        return nlohmann::json::parse(reply.body, nullptr, false)["UserInfo"];
    };
    EXPECT_FALSE(EntryFor(attackerLog(), "Fortress", false).is_null());
    EXPECT_FALSE(EntryFor(defender.Log(), "Fortress", false).is_null());
    bed.Settle();
    bed.RunSeconds(6);  // the bodies lie for 5 s at most
    EXPECT_EQ(bed.engine().assets().loadedCount(), assetsInView);

    // Lost on time: the city stays its owner's, and both logs hold the second defence.
    auto defences = [](const nlohmann::json& log) {
        int n = 0;
        for (const auto& row : log) {
            n += row.value("CityName", "") == "Fortress" && !row.value("CityLost", true);
        }
        return n;
    };
    manager->mutableValues().BattleTimer = 3;
    manager->battle.RequestAttackOnCity(fortress);
    bed.Settle();
    ASSERT_TRUE(manager->battle.UserAttacking);
    bed.RunSeconds(4.5);
    bed.Settle();
    EXPECT_FALSE(manager->battle.UserAttacking);
    Tap(bed, *Control(bed, "confirmationButton"));
    EXPECT_TRUE(defender.Owns("fortress"));
    EXPECT_EQ(defender.PlacedBuildings("fortress"), 37);
    EXPECT_EQ(defences(attackerLog()), 2);
    EXPECT_EQ(defences(defender.Log()), 2);
    manager->mutableValues().BattleTimer = 300;

    // Won: every building and wall segment falls and the city changes hands.
    manager->battle.currentAttackCost = 0;
    manager->battle.RequestAttackOnCity(fortress);
    bed.Settle();
    ASSERT_TRUE(manager->battle.UserAttacking);
    deployByTouch(380);
    for (int s = 0; s < 280 && manager->battle.UserAttacking; ++s) {
        bed.RunSeconds(1);
    }
    bed.Settle();
    EXPECT_EQ(dialog->confirmationText->text,
              "You have won the battle! You have conquered Fortress for your empire!");
    int alive = 0;
    for (const Ref<GameObject>& u : manager->battle.UnitsForAttack) {
        alive += u ? 1 : 0;
    }
    ASSERT_FALSE(manager->battle.UserAttacking)
        << "the battle did not end: " << manager->battle.CurrentBuildingsForVictory << " of "
        << manager->battle.BuildingsForVictoryCount << ", " << alive << " of "
        << manager->battle.UnitsForAttack.size() << " units alive";
    EXPECT_EQ(manager->battle.CurrentBuildingsForVictory, manager->battle.BuildingsForVictoryCount);
    EXPECT_TRUE(info.UserCities.contains("fortress"));
    EXPECT_NE(CitiesOf(bed, info.UserID).find("fortress"), std::string::npos);
    EXPECT_FALSE(defender.Owns("fortress"));
    EXPECT_EQ(defender.PlacedBuildings("fortress"), 0);
    const nlohmann::json won = EntryFor(defender.Log(), "Fortress", true);
    ASSERT_FALSE(won.is_null());
    EXPECT_GT(won.value("cashBackGold", 0), 0);
    EXPECT_EQ(defender.Cash(), defenderCash + won.value("cashBackGold", 0));
    EXPECT_FALSE(EntryFor(attackerLog(), "Fortress", true).is_null());
    EXPECT_EQ(UnitsOnService(bed, "CTank"), tanksBefore - 386);
    // The conquered city stands as the player's with the models the home city already uses;
    // everything else the battle loaded has been given back.
    bed.RunSeconds(6);
    EXPECT_EQ(bed.engine().assets().loadedCount(), assetsOwn);
}

}  // namespace
}  // namespace lumera::testing
