// The world map played by a player's hands only, on a service that the test reads: a building
// moved by a long press and a drag, a move cancelled, a city judged where it stands and not
// where the finger taps, the unit bar gone once a battle ends, and one label per own city in
// the middle band.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/camera.h"
#include "map/map_objects.h"
#include "map/tarvo_game_manager.h"
#include "map/touch_game.h"
#include "play/tutorial_walk.h"
#include "world/geo.h"

namespace lumera::testing {
namespace {

using Json = drive::Json;

constexpr double kHalfTile = 0.0125 * 0.18;  // a city's half cell in degrees

class MapByTouch : public ::testing::Test {
  protected:
    // One player for the whole suite: the tutorial walked by touch, then gold, gems and an army
    // from the service, as hours of play would have brought them.
    static void SetUpTestSuite() {
        game_ = new TouchGame("map-touch");
        std::string error;
        ASSERT_TRUE(game_->Launch(error)) << error;
        Json last;
        play::TutorialWalk walk;
        walk.nickname = "Hands";
        auto run = [](const std::string& line) { return game_->game->Run(line); };
        ASSERT_TRUE(play::WalkTutorial(run, walk, last, error)) << error;
        user_ = last["player"]["UserID"];
        game_->Do("wait 3");
        game_->Stop();
        EXPECT_EQ(game_->Tell("SetDataUser", {{"UserID", user_},
                                              {"Cash", "2000000"},
                                              {"Oil", "2000000"},
                                              {"Gems", "5000"},
                                              {"userExperience", "0"},
                                              {"UserNetWorth", "0"}}),
                  "True");
        EXPECT_EQ(game_->Tell("UpdateUserUnits", {{"UserID", user_},
                                                  {"UnitType", "CTank"},
                                                  {"UnitLevel", "1"},
                                                  {"UnitAmount", "60"}}),
                  "True");
        ASSERT_TRUE(game_->Launch(error)) << error;
        game_->Do("until \"Shop\" 60");
        game_->Do("wait 2");
    }
    static void TearDownTestSuite() {
        delete game_;
        game_ = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(game_, nullptr);
        ASSERT_NE(game_->engine, nullptr);
    }

    static Json Do(const std::string& line) { return game_->Do(line); }
    static Json See() { return game_->Do("see"); }
    static Camera* Cam() { return game_->engine->mainCamera(); }
    static ScreenPoint ScreenOf(double lat, double lon) {
        const WorldPoint w = WorldPointFromLatLon({lat, lon});
        return Cam()->WorldToScreenPoint({w.x, w.y, 0});
    }
    static bool LandUnder(ScreenPoint p) {
        const Vec3 at = Cam()->ScreenToPlane(p, 0);
        return TarvoGameManager::gm->scene_data().isLand(WorldPoint::From(at));
    }
    static std::string Look(double lat, double lon, double z) {
        return "look " + std::to_string(lat) + " " + std::to_string(lon) + " " + std::to_string(z);
    }
    static std::string Point(ScreenPoint p) { return TouchGame::At(p.x, p.y); }
    // The centre of a reachable control, from the last `see`.
    static ScreenPoint ControlAt(const Json& see, const std::string& name) {
        for (const Json& c : see["controls"]) {
            if (c["name"] == name) {
                const Json& r = c["rect"];
                return {r[0].get<double>() + r[2].get<double>() / 2,
                        r[1].get<double>() + r[3].get<double>() / 2};
            }
        }
        ADD_FAILURE() << "no control " << name << ": " << see.dump();
        return {0, 0};
    }
    // A screenshot into the folder LUMERA_SHOTS names, when it names one.
    static void Shot(const std::string& name) {
        if (const char* dir = std::getenv("LUMERA_SHOTS")) {
            std::filesystem::create_directories(dir);
            Do("shot " + (std::filesystem::path(dir) / (name + ".png")).string());
        }
    }
    static Rect RectOf(const Json& r) {
        return {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
    }
    static bool Overlap(const Rect& a, const Rect& b) {
        return std::min(a.x + a.w, b.x + b.w) > std::max(a.x, b.x) &&
               std::min(a.y + a.h, b.y + b.h) > std::max(a.y, b.y);
    }
    // The message of that kind now shown, from a `see`, or null.
    static Json Message(const Json& see, const std::string& kind) {
        for (const Json& m : see["messages"]) {
            if (m["kind"] == kind) {
                return m;
            }
        }
        return nullptr;
    }
    // Taps a control and checks the warning it brings: its text, and that it covers neither
    // that control nor any other a finger can reach.
    static void RefusedTap(const std::string& control, const std::string& warning,
                           const std::string& shot) {
        Json before = See();
        Json tapped;
        for (const Json& c : before["controls"]) {
            if (c["name"] == control && c["enabled"].get<bool>()) {
                tapped = c;
                break;
            }
        }
        ASSERT_FALSE(tapped.is_null()) << control << " is out of reach " << before.dump();
        Do("tap " + Point({RectOf(tapped["rect"]).x + RectOf(tapped["rect"]).w / 2,
                           RectOf(tapped["rect"]).y + RectOf(tapped["rect"]).h / 2}));
        Json see = See();
        Shot(shot);
        Json shown = Message(see, "warning");
        ASSERT_FALSE(shown.is_null()) << "no warning after " << control << ": " << see.dump();
        EXPECT_EQ(shown["text"], warning);
        const Rect at = RectOf(shown["rect"]);
        EXPECT_FALSE(Overlap(at, RectOf(tapped["rect"])))
            << "the warning covers " << control << ": " << shown.dump() << " " << tapped.dump();
        for (const Json& c : see["controls"]) {
            EXPECT_FALSE(Overlap(at, RectOf(c["rect"])))
                << "the warning covers " << c.dump() << ": " << shown.dump();
        }
    }
    static nlohmann::json Buildings() {
        return game_->Ask("GetCitiesBuildings", {{"UserID", user_}});
    }
    static nlohmann::json Cities() { return game_->Ask("GetUserCities", {{"UserID", user_}}); }
    static nlohmann::json Row(const nlohmann::json& rows, const std::string& key,
                              const std::string& id) {
        for (const auto& row : rows) {
            if (row[key] == id) {
                return row;
            }
        }
        return nullptr;
    }

    // The first city, the first of its buildings that may move (null when none may), and the
    // cells, in half cells from the city's centre, that buildings take (the town hall's among
    // them).
    struct MoveSetting {
        double cityLat = 0, cityLon = 0;
        nlohmann::json moved;
        std::set<std::pair<int, int>> taken{{1, 1}};
    };
    static MoveSetting FirstMovableBuilding() {
        MoveSetting at;
        const auto cities = Cities();
        if (cities.empty()) {
            return at;
        }
        const std::string cityId = cities[0]["uniqueCityID"];
        at.cityLon = cities[0]["location"][0];
        at.cityLat = cities[0]["location"][1];
        const auto buildings = Buildings();
        for (const auto& b : buildings) {
            at.taken.insert({static_cast<int>(std::lround(
                                 (b["location"][0].get<double>() - at.cityLon) / kHalfTile)),
                             static_cast<int>(std::lround(
                                 (b["location"][1].get<double>() - at.cityLat) / kHalfTile))});
            if (at.moved.is_null() && b["uniqueCityID"] == cityId &&
                b["BuildingType"] != "1TownHall" && b["BuildingType"] != "2Wall") {
                at.moved = b;
            }
        }
        return at;
    }

    static TouchGame* game_;
    static std::string user_;
};

TouchGame* MapByTouch::game_ = nullptr;
std::string MapByTouch::user_;

TEST_F(MapByTouch, ABuildingHeldAndDraggedMovesOnTheServiceAndACancelledMoveStays) {
    // A building of the city that may move, and the cells its neighbours leave free.
    const MoveSetting at = FirstMovableBuilding();
    ASSERT_FALSE(at.moved.is_null()) << Cities().dump() << Buildings().dump();
    const double cityLon = at.cityLon, cityLat = at.cityLat;
    const std::set<std::pair<int, int>>& taken = at.taken;
    const std::string id = at.moved["uniqueBuildingID"];
    const double fromLon = at.moved["location"][0], fromLat = at.moved["location"][1];
    int fx = static_cast<int>(std::lround((fromLon - cityLon) / kHalfTile));
    int fy = static_cast<int>(std::lround((fromLat - cityLat) / kHalfTile));
    std::pair<int, int> free{99, 99};
    for (int y = -5; y <= 5; y += 2) {
        for (int x = -5; x <= 5; x += 2) {
            if (!taken.contains({x, y}) &&
                std::hypot(x - fx, y - fy) < std::hypot(free.first - fx, free.second - fy)) {
                free = {x, y};
            }
        }
    }
    ASSERT_NE(free.first, 99);
    const double toLat = cityLat + free.second * kHalfTile,
                 toLon = cityLon + free.first * kHalfTile;

    // Held over the building, dragged to the free cell, confirmed.
    Do(Look(fromLat, fromLon, -1.3));
    Do("wait 1");
    Json see = See();
    Do("hold " + Point(ScreenOf(fromLat, fromLon)) + " 1.2 " + Point(ScreenOf(toLat, toLon)));
    see = See();
    ASSERT_TRUE(TouchGame::Has(see, "MoveButton")) << see["controls"].dump();
    Do("tap \"MoveButton\"");
    Do("wait 2");
    see = See();
    EXPECT_FALSE(TouchGame::Has(see, "MoveButton"));
    nlohmann::json stored = Row(Buildings(), "uniqueBuildingID", id);
    ASSERT_FALSE(stored.is_null());
    EXPECT_NEAR(stored["location"][0].get<double>(), toLon, kHalfTile / 4) << stored.dump();
    EXPECT_NEAR(stored["location"][1].get<double>(), toLat, kHalfTile / 4) << stored.dump();

    // Held again and dragged back, then cancelled: it stays at its new cell, on the service and
    // on the map.
    Do("hold " + Point(ScreenOf(toLat, toLon)) + " 1.2 " + Point(ScreenOf(fromLat, fromLon)));
    see = See();
    ASSERT_TRUE(TouchGame::Has(see, "CancelMoveButton")) << see["controls"].dump();
    Do("tap \"CancelMoveButton\"");
    Do("wait 2");
    see = See();
    EXPECT_FALSE(TouchGame::Has(see, "CancelMoveButton"));
    stored = Row(Buildings(), "uniqueBuildingID", id);
    EXPECT_NEAR(stored["location"][0].get<double>(), toLon, kHalfTile / 4) << stored.dump();
    EXPECT_NEAR(stored["location"][1].get<double>(), toLat, kHalfTile / 4) << stored.dump();
    auto& spawned = TarvoGameManager::gm->spawning.UserSpawnedBuildings;
    ASSERT_TRUE(spawned.contains(id));
    const Vec3 onMap = spawned.at(id)->transform().position();
    const WorldPoint expected = WorldPointFromLatLon({toLat, toLon});
    EXPECT_NEAR(onMap.x, expected.x, 0.002);
    EXPECT_NEAR(onMap.y, expected.y, 0.002);
}

// A building held and dragged to the bottom row of its city, with the camera where that row
// lies under the move buttons' usual place: "Move here" and "Cancel" stand clear of it and of the
// HUD, in a landscape and an upright window.
TEST_F(MapByTouch, TheMoveButtonsStandClearOfTheBuildingMoved) {
    const MoveSetting at = FirstMovableBuilding();
    ASSERT_FALSE(at.moved.is_null()) << Cities().dump() << Buildings().dump();
    const double cityLon = at.cityLon, cityLat = at.cityLat;
    const std::set<std::pair<int, int>>& taken = at.taken;
    const double fromLon = at.moved["location"][0], fromLat = at.moved["location"][1];
    // A free cell of the bottom row, nearest the middle.
    int cellX = 99;
    for (int x : {1, -1, 3, -3, 5, -5}) {
        if (!taken.contains({x, -5})) {
            cellX = x;
            break;
        }
    }
    ASSERT_NE(cellX, 99);
    const double toLat = cityLat - 5 * kHalfTile, toLon = cityLon + cellX * kHalfTile;

    for (auto [w, h] : {std::pair{1280, 640}, std::pair{720, 1280}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        if (game_->width != w || game_->height != h) {
            game_->Stop();
            game_->width = w;
            game_->height = h;
            std::string error;
            ASSERT_TRUE(game_->Launch(error)) << error;
            Do("until \"Shop\" 60");
            Do("wait 2");
        }
        const double screenW = game_->engine->logicalWidth();
        const double screenH = game_->engine->logicalHeight();
        // The camera over the cell, then moved so that the cell lies where the buttons rest:
        // the middle of the screen, 190 px above its bottom.
        Do(Look(toLat, toLon, -1.3));
        const double perDegree =
            (ScreenOf(toLat, toLon).y - ScreenOf(toLat + 1e-3, toLon).y) / 1e-3;
        const double lookLat = toLat + (screenH - 190 - screenH / 2) / perDegree;
        Do(Look(lookLat, toLon, -1.3));
        Do("wait 1");
        ASSERT_TRUE(LandUnder(ScreenOf(fromLat, fromLon))) << size;
        Do("hold " + Point(ScreenOf(fromLat, fromLon)) + " 1.2 " + Point(ScreenOf(toLat, toLon)));
        Do("wait 0.5");
        Json see = See();
        Shot("move-buttons-" + size);
        ASSERT_TRUE(TouchGame::Has(see, "MoveButton")) << size << see["controls"].dump();
        GameObject* preview = TarvoGameManager::gm->placement.selectedBuildingForMove.get();
        ASSERT_NE(preview, nullptr) << size;
        const Rect drawn = ScreenRectOfPictures(*preview, *Cam());
        // The preview stands on the bottom row cell, where the buttons would rest.
        const ScreenPoint cell = ScreenOf(toLat, toLon);
        EXPECT_TRUE(drawn.Contains(cell.x, cell.y)) << size;
        EXPECT_GT(drawn.w, 40) << size;
        const Rect rest{screenW / 2 - 136, screenH - 160 - 60, 272, 60};
        EXPECT_TRUE(Overlap(rest, drawn)) << size << ": the test's camera misses the buttons' spot";
        for (const std::string name : {"MoveButton", "CancelMoveButton"}) {
            Rect button{};
            for (const Json& c : see["controls"]) {
                if (c["name"] == name) {
                    button = RectOf(c["rect"]);
                }
            }
            ASSERT_GT(button.w, 0) << size << " " << name;
            EXPECT_FALSE(Overlap(button, drawn))
                << size << ": " << name << " covers the building moved";
            EXPECT_GE(button.x, 0) << size << " " << name;
            EXPECT_GE(button.y, 0) << size << " " << name;
            EXPECT_LE(button.x + button.w, screenW) << size << " " << name;
            EXPECT_LE(button.y + button.h, screenH) << size << " " << name;
            for (const Json& c : see["controls"]) {
                if (c["name"] != "MoveButton" && c["name"] != "CancelMoveButton") {
                    EXPECT_FALSE(Overlap(button, RectOf(c["rect"])))
                        << size << ": " << name << " covers " << c.dump();
                }
            }
        }
        Do("tap \"CancelMoveButton\"");
        Do("wait 1");
        EXPECT_FALSE(TouchGame::Has(See(), "CancelMoveButton")) << size;
    }
    // The rest of the suite plays in the design's window.
    game_->Stop();
    game_->width = 1280;
    game_->height = 640;
    std::string error;
    ASSERT_TRUE(game_->Launch(error)) << error;
    Do("until \"Shop\" 60");
    Do("wait 2");
}

// A city bought in the shop, placed with a touch where the map shows one coast and the Place
// button lies over the other side of it.
TEST_F(MapByTouch, ACityStandsWhereItsPreviewIsAndNotWhereThePlaceButtonIs) {
    const std::size_t before = Cities().size();
    Do("tap \"ShopButton\"");
    Do("wait 1");
    Do("tap \"CitiesTab\"");
    Do("wait 0.5");
    Do("tap \"BuyCityButton\"");
    Do("wait 1");
    Do("tap \"confirmationButton\"");
    Do("wait 2");
    Do("tap \"CloseButton\"");
    Do("wait 1");
    auto unplaced = [] {
        std::vector<nlohmann::json> out;
        for (const auto& c : Cities()) {
            if (!c["estatus"].get<bool>()) {
                out.push_back(c);
            }
        }
        return out;
    };
    ASSERT_EQ(Cities().size(), before + 1);
    ASSERT_EQ(unplaced().size(), 1u);
    const std::string cityId = unplaced()[0]["uniqueCityID"];

    // Touches the map at `spot` with the city selected, then taps Place; the last `see`.
    const ScreenPoint spot{640, 160};
    auto place = [&](double lat, double lon, bool spotIsLand) {
        Do(Look(lat, lon, -3));
        Do("wait 1");
        Json see = See();
        if (!TouchGame::Has(see, "PlaceCity")) {
            Do("tap \"UnitsButton\"");
            Do("wait 1");
        }
        Do("tap \"PlaceCity\"");
        Do("wait 0.5");
        Do("tap " + Point(spot));
        Do("wait 0.5");
        see = See();
        const ScreenPoint button = ControlAt(see, "PlaceButton");
        // The city's spot and the button lie on the two sides of the coast.
        EXPECT_EQ(LandUnder(spot), spotIsLand);
        EXPECT_EQ(LandUnder(button), !spotIsLand);
        Do("tap \"PlaceButton\"");
        Do("wait 1");
        see = See();
        Do("wait 2");
        return see;
    };

    // Over the sea, with the Place button over the land of the Asturian coast: refused.
    Json see = place(43.56, -5.5, false);
    EXPECT_TRUE(std::any_of(see["texts"].begin(), see["texts"].end(), [](const Json& t) {
        return t ==
               "City must be placed on land within the green area and not touching other "
               "cities! Please try another location.";
    })) << see["texts"].dump();
    nlohmann::json stored = Row(Cities(), "uniqueCityID", cityId);
    EXPECT_FALSE(stored["estatus"].get<bool>()) << stored.dump();

    // On the land of the Sussex coast, with the Place button over the sea: placed, with its
    // country, where the preview stood.
    Do("wait 3");
    see = place(50.81, -0.14, true);
    stored = Row(Cities(), "uniqueCityID", cityId);
    ASSERT_TRUE(stored["estatus"].get<bool>()) << stored.dump() << see["texts"].dump();
    EXPECT_NE(stored["CountryName"], "") << stored.dump();
    const Vec3 at = Cam()->ScreenToPlane(spot, 0);
    const LatLon spotPlace = LatLonFromWorldPoint(WorldPoint::From(at));
    EXPECT_NEAR(stored["location"][1].get<double>(), spotPlace.lat, 0.01) << stored.dump();
    EXPECT_NEAR(stored["location"][0].get<double>(), spotPlace.lon, 0.01) << stored.dump();
}

// Rival cities of a town hall, a wall and at most one more building, unshielded, far from the
// player's own.
std::vector<nlohmann::json> WeakRivalCities(TouchGame& game, std::size_t wanted) {
    std::vector<nlohmann::json> out;
    const auto all =
        game.Ask("GetDataZoomCities", {{"lat", "0"}, {"lon", "0"}, {"maxDist", "100000"}});
    for (const auto& city : all) {
        if (out.size() >= wanted || city["UserID"].get<std::string>().rfind("rival-", 0) != 0 ||
            city["ShieldActive"].get<bool>()) {
            continue;
        }
        const auto buildings =
            game.Ask("GetCitiesBuildingsOnlyOne", {{"uniqueCityID", city["uniqueCityID"]}});
        if (buildings.size() <= 3) {
            out.push_back(city);
        }
    }
    return out;
}

TEST_F(MapByTouch, TheUnitBarClosesWhenABattleIsWonOrAborted) {
    const auto targets = WeakRivalCities(*game_, 2);
    ASSERT_EQ(targets.size(), 2u);
    // Flies to a rival city, taps its town hall and attacks; the unit bar open.
    auto attack = [&](const nlohmann::json& city) {
        const double lon = city["location"][0], lat = city["location"][1];
        Do(Look(lat, lon, -1.3));
        Do("wait 2");
        Do("tap " + Point(ScreenOf(lat + kHalfTile, lon + kHalfTile)));
        Do("wait 1");
        Json see = See();
        EXPECT_TRUE(TouchGame::Has(see, "attackCityButton")) << see["controls"].dump();
        Do("tap \"attackCityButton\"");
        Do("wait 1");
        Do("tap \"confirmationButton\"");
        Do("until \"Battle Time Remaining\" 10");
        Do("tap \"UnitsButton\"");
        Do("wait 1");
        see = See();
        EXPECT_TRUE(TouchGame::Has(see, "DeployCTank")) << see["controls"].dump();
    };
    // The result in the dialog's dress for it, its text clear of the close button.
    auto resultLooks = [&](const std::string& look, const std::string& shot) {
        Do("wait 0.5");
        Json see = See();
        Shot(shot);
        Json dialog = Message(see, "confirmation");
        ASSERT_FALSE(dialog.is_null()) << see.dump();
        EXPECT_EQ(dialog["look"], look) << dialog.dump();
        for (const Json& c : see["controls"]) {
            if (c["name"] == "closeButton") {
                EXPECT_FALSE(Overlap(RectOf(c["rect"]), RectOf(dialog["textRect"])))
                    << "the close button covers the result: " << dialog.dump() << c.dump();
            }
        }
    };
    // After the closing dialog: the HUD as before the battle, the bar gone.
    auto hudIsBack = [&](const std::string& how) {
        Do("tap \"confirmationButton\"");
        Do("wait 1");
        Json see = See();
        for (const char* button : {"UnitsButton", "ZoomoutButton", "VideoAdButton", "ShopButton"}) {
            EXPECT_TRUE(TouchGame::Has(see, button))
                << how << ": " << button << " is out of reach " << see["controls"].dump();
        }
        for (const Json& c : see["controls"]) {
            EXPECT_NE(c["name"].get<std::string>().rfind("Deploy", 0), 0u)
                << how << ": the unit bar is still open " << see["controls"].dump();
        }
        EXPECT_FALSE(TarvoGameManager::gm->screens.IsShown(UIScreenType::UnitsCanvas)) << how;
    };

    // Won: tanks sent in from the west until the city falls.
    attack(targets[0]);
    Do("tap \"DeployCTank\"");
    Do("wait 0.3");
    for (int i = 0; i < 30; ++i) {
        Do("tap " + TouchGame::At(380 + i % 4, 200 + (i * 7) % 240));
        Do("wait 0.1");
    }
    Do("until \"You have won the battle!\" 300");
    resultLooks("victory", "battle-won");
    hudIsBack("won");
    EXPECT_FALSE(Row(Cities(), "uniqueCityID", targets[0]["uniqueCityID"]).is_null())
        << "the won city is not the player's on the service";

    // Lost: aborted with the bar open.
    attack(targets[1]);
    Do("tap \"AbortButton\"");
    Do("wait 0.5");
    Do("tap \"confirmationButton\"");
    Do("until \"You have lost the battle!\" 5");
    resultLooks("defeat", "battle-lost");
    hudIsBack("aborted");
    Do("wait 2");
    bool logged = false;
    for (const auto& entry : game_->Ask("GetAttackLog", {{"UserID", user_}})) {
        logged |= entry["CityName"] == targets[1]["CityName"] && !entry["CityLost"].get<bool>();
    }
    EXPECT_TRUE(logged) << "the aborted battle is not in the service's attack log";
}

TEST_F(MapByTouch, TheMiddleBandLabelsEachOwnCityOnce) {
    int seen = 0;
    for (const auto& city : Cities()) {
        if (!city["estatus"].get<bool>()) {
            continue;
        }
        ++seen;
        const std::string name = city["CityName"];
        const double lon = city["location"][0], lat = city["location"][1];
        for (double z : {-12.0, -40.0}) {
            Do(Look(lat, lon, z));
            Do("wait 2");
            Json see = See();
            int labels = 0;
            for (const Json& t : see["texts"]) {
                labels += t.get<std::string>().rfind(name + "\n", 0) == 0;
            }
            EXPECT_EQ(labels, 1) << name << " at height " << z << ": " << see["texts"].dump();
        }
    }
    EXPECT_GT(seen, 0);
}

// A refused tap's warning leaves the refused button, and every other, in sight: on the sign-in
// form, and in the shop with no gold. Runs last: it spends the player's gold.
TEST_F(MapByTouch, ARefusalsWarningCoversNoButton) {
    Do("tap \"settingsButton\"");
    Do("wait 1");
    Do("tap \"OpenLogInButton\"");
    Do("wait 1");
    RefusedTap("LogInButton", "Email, passowrd and password confirmation must not be empty.",
               "warning-sign-in");
    Do("wait 3.5");
    const Json held = See()["player"];
    game_->Stop();
    // The service adds what it is sent: the player's gold and oil, taken away.
    EXPECT_EQ(game_->Tell("SetDataUser", {{"UserID", user_},
                                          {"Cash", std::to_string(-held["Cash"].get<double>())},
                                          {"Oil", std::to_string(-held["Oil"].get<double>())},
                                          {"Gems", "0"},
                                          {"userExperience", "0"},
                                          {"UserNetWorth", "0"}}),
              "True");
    std::string error;
    ASSERT_TRUE(game_->Launch(error)) << error;
    Do("until \"Shop\" 60");
    Do("wait 2");
    Do("tap \"ShopButton\"");
    Do("wait 1");
    RefusedTap("BuyButton", "Not enough Gold!", "warning-shop");
}

// The top alert over the shop, beside a warning, and a long question: no button covers either.
TEST_F(MapByTouch, TheTopAlertAndALongQuestionAreShown) {
    ScreenSwitch& s = TarvoGameManager::gm->screens;
    s.SpawnWarningMessage(3, "Not enough Gold!");
    s.SpawnTopAlertMessage(5, "Your city Rome is under attack by Ivo!", {41.9f, 12.5f});
    Do("wait 0.5");
    Json see = See();
    Shot("top-alert");
    Json alert = Message(see, "alert"), warning = Message(see, "warning");
    ASSERT_FALSE(alert.is_null()) << see.dump();
    ASSERT_FALSE(warning.is_null()) << see.dump();
    EXPECT_FALSE(Overlap(RectOf(alert["rect"]), RectOf(warning["rect"])))
        << alert.dump() << " " << warning.dump();
    for (const Json& c : see["controls"]) {
        if (c["name"] != "GotoCityButton") {
            EXPECT_FALSE(Overlap(RectOf(alert["rect"]), RectOf(c["rect"]))) << c.dump();
        }
    }
    s.SendConfirmationScreen(
        true,
        "Do you want to spend 2500 gems to finish the upgrade of this building right now, "
        "with all its production kept?",
        [] {}, true);
    Do("wait 0.5");
    see = See();
    Shot("long-confirmation");
    Json dialog = Message(see, "confirmation");
    ASSERT_FALSE(dialog.is_null()) << see.dump();
    for (const Json& c : see["controls"]) {
        EXPECT_FALSE(Overlap(RectOf(dialog["textRect"]), RectOf(c["rect"])))
            << "a button covers the question: " << c.dump();
    }
    Do("tap \"closeButton\"");
}

}  // namespace
}  // namespace lumera::testing
