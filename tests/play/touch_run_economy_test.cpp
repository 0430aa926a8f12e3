// A new player's economy, played by touches alone: the whole game in-process as lumera-drive runs
// it, on its own local service. The player walks the tutorial, buys and places cities and
// buildings, moves, upgrades and sells them, produces, researches, trains and deletes units, buys
// shields, swaps and cancels quests and renames a city, with taps, holds, drags, typing and keys
// only (the camera is put somewhere only to travel). After each action the service's own
// replies, read over loopback, and what the HUD shows must agree with what the player did.
//
// The run walks a table: each row names the action, the part of the game it belongs to and what
// is checked. A row that fails is reported and the run goes on with the next.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/camera.h"
#include "engine/engine.h"
#include "map/scene_values.h"
#include "play/touch_run.h"
#include "play/tutorial_walk.h"
#include "rules/catalogs/buildings_catalog.h"
#include "rules/catalogs/quests_catalog.h"
#include "world/geo.h"
#include "world/world_data.h"

namespace lumera::play {
namespace {

namespace fs = std::filesystem;
using Reply = nlohmann::json;

// Prints a number with no decimals, the form in which the HUD's amounts and the shop's prices are
// compared: 1500.0 gives "1500".
std::string Num(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", v);
    return text;
}

// Both warnings are looked up among the texts on the screen, so they must match the game's wording
// to the letter.
const char* const kBuildingRefused =
    "Building must be placed within one of your cities and not touching other builidngs! Please "
    "try another location.";
const char* const kCityAtSea =
    "City must be placed on land within the green area and not touching other cities! Please try "
    "another location.";

// The call below needs its full name: this overload hides the two-number At of the enclosing
// namespace, so a plain At(p.x, p.y) would not find it.
std::string At(ScreenPoint p) {
    return lumera::play::At(p.x, p.y);
}

// A control's rect is left, top, width and height, so [100, 20, 40, 10] has its centre at (120,
// 25).
ScreenPoint Centre(const Json& control) {
    const Json& r = control["rect"];
    return {r[0].get<double>() + r[2].get<double>() / 2,
            r[1].get<double>() + r[3].get<double>() / 2};
}

// The text that follows `label` in the visible texts, or empty.
std::string TextAfter(const Json& see, const std::string& label) {
    const Json& texts = see["texts"];
    // Comparing i + 1 with the size keeps an empty list from wrapping round, and a label that is
    // the last text has nothing after it and gives the empty string. The first match wins.
    for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
        if (texts[i] == label) {
            return texts[i + 1].get<std::string>();
        }
    }
    return "";
}

// The fixture of the run. Besides the player's hands and the service's replies it carries what one
// row leaves for the next: the ids of the first city and its buildings, the Place button's
// rectangle and the camera's position. The rows therefore depend on their order.
class EconomyRun : public TouchRun {
  public:
    void SetUp() override {
        dir = lumera::testing::FreshRunFolder("economy");
        rowsDue = true;
        shots = dir / "shots";
        fs::create_directories(shots);
        game = std::make_unique<PlayGame>(dir.string(), 11);
        // A failed ASSERT here leaves SetUp, and gtest then does not run the test body, so no row
        // plays on a game that did not start.
        ASSERT_TRUE(game->ok()) << game->error();
        ASSERT_TRUE(game->WaitForLoad(60));
        // LUMERA_ASSETS, when set, replaces the assets folder of the source tree. The test loads
        // the world itself so that it can judge land, sea and country apart from what the game
        // answers.
        const char* assets = std::getenv("LUMERA_ASSETS");
        world = WorldData::Load(fs::path(assets ? assets : LUMERA_SOURCE_DIR "/assets") / "world");
    }

    // --- the player's hands ---

    void TapAt(ScreenPoint p) { Do("tap " + At(p)); }
    // Confirms the open dialog after checking its question.
    void Confirm(const std::string& question) {
        Json see = See();
        // An EXPECT, so a wrong question is reported but the dialog is still answered and does not
        // stay in the way of the next steps.
        EXPECT_TRUE(ShowsText(see, question)) << "no dialog \"" << question << "\": " << see.dump();
        Press("confirmationButton", 1);
    }
    // Closes every screen the HUD's buttons are under.
    void CloseScreens() {
        // One pass closes one screen, and the loop ends as soon as neither button shows. The two
        // names differ only in their first letter and both occur. The limit of four keeps a button
        // that will not go away from holding the run forever.
        for (int i = 0; i < 4; ++i) {
            Json see = See();
            if (HasControl(see, "closeButton")) {
                Press("closeButton");
            } else if (HasControl(see, "CloseButton")) {
                Press("CloseButton");
            } else {
                return;
            }
        }
    }

    // --- the service's own replies, over loopback ---

    Reply Cities() { return Rows("GetUserCities", {{"UserID", userId}}); }
    // Gives an empty object when no city has the id, so a caller that may meet that case has to
    // look before it reads a field.
    Reply City(const std::string& id) {
        for (const Reply& c : Cities()) {
            if (c["uniqueCityID"] == id) {
                return c;
            }
        }
        return Reply::object();
    }
    Reply Buildings() { return Rows("GetCitiesBuildings", {{"UserID", userId}}); }
    // An empty object means the service does not hold the building, which is how TypeOf and the
    // sale's check recognise one that is gone.
    Reply Building(const std::string& id) {
        for (const Reply& b : Buildings()) {
            if (b["uniqueBuildingID"] == id) {
                return b;
            }
        }
        return Reply::object();
    }
    // Returns -1 when the service has no row for the type, which keeps "no row" apart from an
    // amount of 0. In that case level is not written and the caller's starting value stays.
    int Units(const std::string& type, int* level = nullptr) {
        for (const Reply& u : Rows("GetUserUnits", {{"UserID", userId}})) {
            if (u["UnitType"] == type) {
                if (level != nullptr) {
                    *level = u["UnitLevel"];
                }
                return u["UnitAmount"];
            }
        }
        return -1;
    }
    std::vector<std::string> Quests() {
        std::vector<std::string> out;
        for (const Reply& q : Rows("GetUserQuest", {{"UserID", userId}})) {
            out.push_back(q["QuestType"]);
        }
        return out;
    }
    // A city that was bought but not yet put on the map has estatus false. The rows count these
    // before and after a placement to tell whether it was accepted.
    std::vector<Reply> Unplaced() {
        std::vector<Reply> out;
        for (const Reply& c : Cities()) {
            if (!c["estatus"].get<bool>()) {
                out.push_back(c);
            }
        }
        return out;
    }

    // The HUD's gold, oil and gems must read the service's.
    void HudAgrees(const std::string& when) {
        Reply me = Me();
        Json see = See();
        // The first three visible texts are taken to be gold, oil and gems, in that order. A
        // failure here leaves only this method, and the row that called it goes on.
        ASSERT_TRUE(see["texts"].size() >= 3);
        EXPECT_EQ(see["texts"][0], Num(me["Cash"])) << when << ": the HUD's gold";
        EXPECT_EQ(see["texts"][1], Num(me["Oil"])) << when << ": the HUD's oil";
        EXPECT_EQ(see["texts"][2], Num(me["Gems"])) << when << ": the HUD's gems";
        // The texts are rounded, so the game's own player values are compared as well: 1000.4 and
        // 1000.0 would both read "1000" on the HUD.
        EXPECT_DOUBLE_EQ(see["player"]["Cash"].get<double>(), me["Cash"].get<double>()) << when;
        EXPECT_DOUBLE_EQ(see["player"]["Oil"].get<double>(), me["Oil"].get<double>()) << when;
        EXPECT_EQ(see["player"]["Gems"].get<int>(), me["Gems"].get<int>()) << when;
    }

    // --- places on the map ---

    Camera& Cam() { return *game->engine().mainCamera(); }
    // Projects a place on the map's plane (z 0) to the screen. The result holds only for the
    // camera as it stands now, so Look has to come before it, not after.
    ScreenPoint ScreenOf(LatLon at) {
        WorldPoint w = WorldPointFromLatLon(at);
        return Cam().WorldToScreenPoint({w.x, w.y, 0});
    }
    // The inverse of ScreenOf, with the same dependence on the present camera.
    LatLon LatLonAt(ScreenPoint p) {
        Vec3 w = Cam().ScreenToPlane(p, 0);
        return LatLonFromWorldPoint({w.x, w.y, 0});
    }
    // The service stores a location as longitude, then latitude, while LatLon takes latitude
    // first, hence the swapped indexes: [2.5, 48.0] becomes latitude 48.0, longitude 2.5.
    static LatLon Location(const Reply& row) {
        return {row["location"][1].get<double>(), row["location"][0].get<double>()};
    }
    void Look(LatLon at, double z) {
        // std::to_string writes six decimals, so the camera's target is exact to a millionth of a
        // degree, about a tenth of a metre in latitude.
        Do("look " + std::to_string(at.lat) + " " + std::to_string(at.lon) + " " +
           std::to_string(z));
        Wait(0.5);
    }
    // Whether every point of a rectangle around a screen point is land (or every one water).
    bool AllLand(ScreenPoint c, double hw, double hh, bool land) {
        // Samples nine points: the centre, the corners and the middles of the sides. Around (900,
        // 200) with half sizes of 80 these are x 820, 900, 980 crossed with y 120, 200, 280. An
        // islet or inlet that lies between the samples is not noticed.
        for (double dx : {-hw, 0.0, hw}) {
            for (double dy : {-hh, 0.0, hh}) {
                if (world->IsLand(LatLonAt({c.x + dx, c.y + dy})) != land) {
                    return false;
                }
            }
        }
        return true;
    }
    // Whether a spot is clear of every city of the service's by the spacing it keeps.
    bool FarFromCities(LatLon at, double degrees) {
        // The spacing is a square in degrees, not a distance. With 0.1, a city 0.05 away in
        // latitude and 0.15 in longitude does not count as near, as both differences must be under
        // the limit. Unplaced cities are skipped because they stand nowhere yet.
        for (const Reply& c : Cities()) {
            if (c["estatus"].get<bool>()) {
                LatLon o = Location(c);
                if (std::abs(o.lat - at.lat) < degrees && std::abs(o.lon - at.lon) < degrees) {
                    return false;
                }
            }
        }
        return true;
    }

    // Looks for a camera place near `near` where the preview's spot (previewLand) and the spot
    // under the Place button (placeLand) are land or water as asked, the preview far from every
    // city. Leaves the camera there; false when none is found.
    bool FindCoast(LatLon near, ScreenPoint preview, bool previewLand, bool placeLand) {
        // placeButton stays null until PlaceCityAt has seen a preview, so a row that places a city
        // has to run before the first search for a coast.
        if (!placeButton.is_object()) {
            return false;  // no preview has shown where the Place button stands
        }
        // The camera is first brought to the placing height, because the offsets taken next are
        // valid for that height only.
        Look(near, kPlaceZ);
        // What lies under a screen point moves with the camera: the offsets are found once.
        const Vec3 cam = Cam().transform()->position();
        // Gives the world point that would lie under screen point p if the camera stood over base:
        // the point's present offset from the camera, added to base. Candidates can thus be judged
        // by arithmetic alone, without moving the camera and waiting for each.
        auto under = [&](WorldPoint base, ScreenPoint p) {
            const Vec3 w = Cam().ScreenToPlane(p, 0);
            return WorldPoint{base.x + w.x - cam.x, base.y + w.y - cam.y, 0};
        };
        // The nine-point test of AllLand, made for a camera that is imagined over base instead of
        // the real one.
        auto all = [&](WorldPoint base, ScreenPoint c, double hw, double hh, bool land) {
            for (double dx : {-hw, 0.0, hw}) {
                for (double dy : {-hh, 0.0, hh}) {
                    if (world->IsLand(under(base, {c.x + dx, c.y + dy})) != land) {
                        return false;
                    }
                }
            }
            return true;
        };
        // The placed cities are read once, before the search. Calling FarFromCities for each
        // candidate would send the service a request every time, and there can be thousands.
        std::vector<LatLon> cities;
        for (const Reply& c : Cities()) {
            if (c["estatus"].get<bool>()) {
                cities.push_back(Location(c));
            }
        }
        const ScreenPoint place = Centre(placeButton);
        // Walks outward in square rings, so a nearer ring is tried before a farther one. With
        // steps of 0.005 degrees, 60 rings reach 0.3 degrees each way, at most 121 x 121 = 14641
        // candidates.
        for (int ring = 0; ring <= 60; ++ring) {
            for (int a = -ring; a <= ring; ++a) {
                for (int b = -ring; b <= ring; ++b) {
                    // Keeps only the rim of the square, as the inside was covered by earlier
                    // rings: at ring 2 the pair (1, 1) has a maximum of 1 and is skipped, while
                    // (2, 1) is tried.
                    if (std::max(std::abs(a), std::abs(b)) != ring) {
                        continue;
                    }
                    const LatLon at{near.lat + a * 0.005, near.lon + b * 0.005};
                    const WorldPoint base = WorldPointFromLatLon(at);
                    const LatLon spot = LatLonFromWorldPoint(under(base, preview));
                    // The distance is measured from the spot under the preview, where the city
                    // would stand, and not from the camera's own place.
                    const bool clear = std::none_of(cities.begin(), cities.end(), [&](LatLon o) {
                        return std::abs(o.lat - spot.lat) < 0.1 && std::abs(o.lon - spot.lon) < 0.1;
                    });
                    // The areas are given as half sizes: 160 by 160 pixels around the preview and
                    // 110 by 44 around the centre of the Place button.
                    if (clear && all(base, preview, 80, 80, previewLand) &&
                        all(base, place, 55, 22, placeLand)) {
                        // Now the camera really moves, and both areas are checked again through
                        // its true projection. If they disagree with the arithmetic, the search
                        // gives up here and does not try later candidates.
                        Look(at, kPlaceZ);
                        return AllLand(preview, 80, 80, previewLand) &&
                               AllLand(place, 55, 22, placeLand);
                    }
                }
            }
        }
        return false;
    }

    // Opens the placement bar (the HUD's Place button toggles it) and selects a type.
    void SelectForPlacing(const std::string& type) {
        Json see = See();
        // The button is pressed only when the type is not on show, since a press with the bar
        // already open would close it. A control's name is "Place" and the type, such as
        // "Place4GoldMine".
        if (!HasControl(see, "Place" + type)) {
            Press("UnitsButton", 1);
        }
        Press("Place" + type);
    }

    // A city: selects it, taps the preview's spot, taps Place; what shows right after.
    Json PlaceCityAt(ScreenPoint preview, const std::string& shot) {
        SelectForPlacing("City");
        TapAt(preview);
        Wait(0.5);
        Json see = See();
        // Keeps the button's rectangle for FindCoast, which must know what ground lies under it.
        // When no preview came up, the earlier value stays.
        if (auto place = ControlNamed(see, "PlaceButton")) {
            placeButton = *place;
        }
        Shot(shot + "-preview");
        Tap("PlaceButton");
        // The screen is read 0.3 seconds after the tap and returned only after 3 more. The caller
        // thus gets the warning as it first showed, while its own later calls to See and to the
        // service find the outcome settled.
        Wait(0.3);
        Json after = See();
        Shot(shot + "-placed");
        Wait(3);
        return after;
    }

    // The grid cell (i, j) of a city, in odd multiples of the half cell from its point.
    LatLon Cell(LatLon city, int i, int j) {
        // Cell centres lie at odd multiples of the half cell, so (1, 1) and (3, 1) are neighbours
        // one whole cell apart, and an even index would fall on the line between two cells.
        WorldPoint w = WorldPointFromLatLon(city);
        w.x += i * cellHalf;
        w.y += j * cellHalf;
        return LatLonFromWorldPoint(w);
    }
    // The cells of the first city that hold none of its buildings and lie in the open part of
    // the screen, clear of the HUD.
    std::vector<std::pair<int, int>> FreeCells() {
        std::set<std::pair<int, int>> taken;
        WorldPoint c = WorldPointFromLatLon(firstCity);
        for (const Reply& b : Buildings()) {
            // Buildings of other cities and those not yet placed take up no cell here.
            if (b["uniqueCityID"] != firstCityId || !b["estatus"].get<bool>()) {
                continue;
            }
            WorldPoint w = WorldPointFromLatLon(Location(b));
            // Turns a location back into cell indexes, the reverse of Cell. Rounding absorbs the
            // small error of the stored coordinates: an offset of 2.9998 half cells counts as 3.
            taken.insert({static_cast<int>(std::lround((w.x - c.x) / cellHalf)),
                          static_cast<int>(std::lround((w.y - c.y) / cellHalf))});
        }
        std::vector<std::pair<int, int>> out;
        // Goes through a grid of 6 by 6 cells, -5 to 5 in steps of 2 both ways. The order matters
        // to callers: PlaceBuildings takes the first free cell and the moves take the one in the
        // middle of the list.
        for (int j = 5; j >= -5; j -= 2) {
            for (int i = -5; i <= 5; i += 2) {
                // Whether a cell is open depends on where it shows on the screen, so the camera
                // must already look at the first city.
                ScreenPoint p = ScreenOf(Cell(firstCity, i, j));
                if (!taken.contains({i, j}) && Open(p)) {
                    out.push_back({i, j});
                }
            }
        }
        return out;
    }
    // The part of the screen, in pixels, where a touch is meant for the map and not for a HUD
    // button.
    static bool Open(ScreenPoint p) { return p.x > 170 && p.x < 1110 && p.y > 110 && p.y < 400; }
    void LookAtFirstCity() { Look(firstCity, kCityZ); }
    // Opens the specifications screen of a building by tapping where the service has it.
    Json OpenBuilding(const Reply& building) {
        // The order matters: an open screen would take the tap meant for the map, and the
        // building's place on the screen is known only once the camera has moved.
        CloseScreens();
        LookAtFirstCity();
        TapAt(ScreenOf(Location(building)));
        Wait(1);
        return See();
    }
    // An empty string stands for a building the service no longer has, which is what the sale
    // expects.
    std::string TypeOf(const std::string& id) {
        Reply b = Building(id);
        return b.is_object() && b.contains("BuildingType") ? b["BuildingType"].get<std::string>()
                                                           : "";
    }

    static constexpr double kPlaceZ = -3.8;  // near enough to place
    static constexpr double kCityZ = -1.3;   // one city fills the screen

    std::shared_ptr<const WorldData> world;
    // Half a cell in world units, taken from the map's own scene values so that the test's grid
    // follows the game's.
    double cellHalf = MapSceneValues{}.halftileCenter;

    // The city and town hall are filled in by the tutorial row, and the gold mine and the lab by
    // the row that buys them. Later rows find their buildings by these ids, never by type.
    std::string firstCityId;
    LatLon firstCity;
    Json placeButton;  // the Place button as the last preview showed it
    std::string goldMineId, labId, townHallId;
    // Set at the first look into the tutorial's shop, so that the other tabs are visited once and
    // not at every later "see".
    bool tutorialShopProbed = false;
    std::vector<std::string> tutorialShopOffers;  // purchases the tutorial's shop left on
};

// --- the rows ---

void WalkTheTutorial(EconomyRun& r) {
    Json last;
    std::string why;
    TutorialWalk walk;
    // While the tutorial's shop is open the player also looks at its other tabs: no gold, oil
    // or shield pack may be offered before the tutorial ends.
    auto run = [&r](const std::string& line) {
        // The walk sends its commands through here and gets the game's answer back unchanged,
        // except for the one "see" at which the shop's tabs are visited.
        Json answer = r.game->drive().Run(line);
        // The conditions run from general to particular: the player must be known to be an object
        // before its progress is read. Progress from 3 to 25 means the tutorial is under way, as
        // it ends at 26.
        if (line == "see" && !r.tutorialShopProbed && answer.value("ok", false) &&
            answer["player"].is_object() && answer["player"]["tutorialCompleted"] >= 3 &&
            answer["player"]["tutorialCompleted"] <= 25 && HasControl(answer, "ResourcesTab")) {
            // Set before the tabs are tapped, so a visit that goes wrong is not repeated.
            r.tutorialShopProbed = true;
            for (const char* tab : {"ResourcesTab", "ShieldsTab"}) {
                r.game->drive().Run(std::string("tap \"") + tab + "\"");
                r.game->drive().Run("wait 0.5");
                r.Shot(std::string("tutorial-shop-") + tab);
                Json see = r.game->drive().Run("see");
                for (const Json& buy : ControlsNamed(see, "BuyButton")) {
                    // Gem packs go to the store and stay.
                    if (buy["enabled"].get<bool>() && buy["text"] != "Buy") {
                        r.tutorialShopOffers.push_back(std::string(tab) + " " +
                                                       buy["text"].get<std::string>());
                    }
                }
            }
            // Puts back the tab the walk was on and reads the screen afresh. The earlier answer
            // describes controls from before the visit, and the walk chooses its next touch from
            // what it is given.
            r.game->drive().Run("tap \"BuildingsTab\"");
            r.game->drive().Run("wait 0.5");
            answer = r.game->drive().Run("see");
        }
        return answer;
    };
    ASSERT_TRUE(WalkTutorial(run, walk, last, why)) << why;
    // Stored only after the whole walk succeeded. While it is empty the test has no player to ask
    // the service about, and that is the condition handed to PlayRows for stopping.
    r.userId = last["player"]["UserID"];
    EXPECT_EQ(r.Me()["tutorialCompleted"], kTutorialEnd);
    EXPECT_EQ(last["player"]["tutorialCompleted"], kTutorialEnd);
    EXPECT_TRUE(r.tutorialShopProbed) << "the tutorial's shop was never seen open";
    EXPECT_TRUE(r.tutorialShopOffers.empty())
        << "the tutorial's shop offered packs: " << ::testing::PrintToString(r.tutorialShopOffers);
    Reply cities = r.Cities();
    // The later rows build on exactly one city after the tutorial, and this must stop the row
    // before cities[0] is read.
    ASSERT_EQ(cities.size(), 1u) << cities.dump();
    r.firstCityId = cities[0]["uniqueCityID"];
    r.firstCity = EconomyRun::Location(cities[0]);
    for (const Reply& b : r.Buildings()) {
        // The town hall's id is kept because the production and renaming rows open their panel
        // through it.
        if (b["BuildingType"] == "1TownHall" && b["uniqueCityID"] == r.firstCityId) {
            r.townHallId = b["uniqueBuildingID"];
        }
    }
    r.Wait(2);
    Json see = r.See();
    for (const char* hud : {"ShopButton", "CitiesButton", "QuestsButton", "ArmyInfoButton",
                            "UnitsButton", "LeaderboardButton"}) {
        EXPECT_TRUE(HasControl(see, hud)) << hud << " is not on after the tutorial";
    }
    r.Shot("tutorial-end");
    r.HudAgrees("after the tutorial");
}

void BuyTwoCities(EconomyRun& r) {
    r.CloseScreens();
    // Read before the shop opens; the two prices, 500 and 1000, are later taken from this value.
    const double cash = r.Me()["Cash"];
    r.Press("ShopButton", 1);
    r.Press("CitiesTab");
    Json see = r.See();
    auto buy = ControlNamed(see, "BuyCityButton");
    ASSERT_TRUE(buy) << see.dump();
    EXPECT_EQ((*buy)["text"], "500");
    r.Press("BuyCityButton");
    r.Confirm("Pruchase City for 500 coin?");
    // The screen is read again because the price on the button changes with the first purchase.
    see = r.See();
    EXPECT_EQ((*ControlNamed(see, "BuyCityButton"))["text"], "1000") << "the next city's price";
    r.Press("BuyCityButton");
    r.Confirm("Pruchase City for 1000 coin?");
    r.Shot("cities-bought");
    // These two cities are the stock for the placing rows: the two refusals must leave both, and
    // the two placements use up one each.
    auto unplaced = r.Unplaced();
    EXPECT_EQ(unplaced.size(), 2u) << r.Cities().dump();
    for (const Reply& c : unplaced) {
        EXPECT_FALSE(c["isCapital"].get<bool>());
    }
    EXPECT_DOUBLE_EQ(r.Me()["Cash"].get<double>(), cash - 1500);
    r.HudAgrees("after two cities");
    r.CloseScreens();
    r.Press("UnitsButton", 1);
    see = r.See();
    auto bar = ControlNamed(see, "PlaceCity");
    ASSERT_TRUE(bar) << see.dump();
    // The bar's badge counts the cities still waiting to be placed.
    EXPECT_EQ((*bar)["text"], "x2");
    r.Press("CloseButton");
}

void RefuseBesideAnotherCity(EconomyRun& r) {
    r.CloseScreens();
    r.Look(r.firstCity, EconomyRun::kPlaceZ);
    // West of the first city, on land, clear of its buildings but nearer than cities may be.
    const ScreenPoint spot = r.ScreenOf({r.firstCity.lat, r.firstCity.lon - 0.035});
    // The spot itself is plain land, so a refusal can only come from the nearness of the first
    // city and not from water.
    ASSERT_TRUE(r.AllLand(spot, 60, 60, true));
    const std::size_t before = r.Unplaced().size();
    // This is also the first preview of a city in the rows after the tutorial, so it records the
    // Place button for the two coast rows that follow.
    Json warned = r.PlaceCityAt(spot, "city-beside");
    ASSERT_TRUE(r.placeButton.is_object()) << "no Place button appeared";
    // Land under the button as well rules out that the tapped point, and not the preview, caused
    // the refusal.
    ASSERT_TRUE(r.AllLand(Centre(r.placeButton), 40, 20, true));
    EXPECT_TRUE(ShowsText(warned,
                          "City must be spawned with enough distance from any of another "
                          "city! Please try another location."))
        << warned.dump();
    Json see = r.See();
    EXPECT_TRUE(HasControl(see, "ShopButton"));
    EXPECT_EQ(r.Unplaced().size(), before) << r.Cities().dump();
    // A refused placement must also take the preview away, or the next row would start with one
    // still open.
    EXPECT_FALSE(HasControl(see, "PlaceButton")) << "the preview stayed";
}

void RefuseAtSeaPlaceOverLand(EconomyRun& r) {
    r.CloseScreens();
    const ScreenPoint preview{900, 200};
    // Sea under the preview and land under the button tell apart which point the game judges. If
    // it used the place where the button is tapped, it would find land and accept the city.
    ASSERT_TRUE(r.FindCoast(r.firstCity, preview, false, true))
        << "no coast with the sea under the preview and land under the Place button";
    const std::size_t before = r.Unplaced().size();
    // Taken after FindCoast has left the camera at its final place; before that, the same pixel
    // lay over other ground.
    const LatLon sea = r.LatLonAt(preview);
    Json warned = r.PlaceCityAt(preview, "city-sea-preview");
    EXPECT_TRUE(ShowsText(warned, kCityAtSea)) << warned.dump();
    EXPECT_EQ(r.Unplaced().size(), before) << "a city was placed at sea: " << r.Cities().dump();
    // The count alone would miss a city that was placed and replaced by another unplaced one, so
    // the sea spot is searched too, within 0.01 degrees.
    for (const Reply& c : r.Cities()) {
        if (c["estatus"].get<bool>()) {
            EXPECT_FALSE(std::abs(EconomyRun::Location(c).lat - sea.lat) < 0.01 &&
                         std::abs(EconomyRun::Location(c).lon - sea.lon) < 0.01)
                << "a city stands at sea: " << c.dump();
        }
    }
    EXPECT_FALSE(HasControl(r.See(), "PlaceButton")) << "the preview stayed";
}

// The city the service holds placed where a preview stood, in the country of its spot; an empty
// object when there is none.
Reply ExpectPlacedCityAt(EconomyRun& r, LatLon land) {
    for (const Reply& c : r.Cities()) {
        LatLon at = EconomyRun::Location(c);
        // A tolerance of 0.001 degrees, about 110 metres in latitude, leaves room for rounding on
        // the way from pixel to world to service.
        if (c["estatus"].get<bool>() && std::abs(at.lat - land.lat) < 1e-3 &&
            std::abs(at.lon - land.lon) < 1e-3) {
            // The expected country comes from the test's own world data, so the service's choice
            // is checked against a second source.
            const Country* country = r.world->CountryAt(at);
            EXPECT_NE(country, nullptr);
            EXPECT_EQ(c["CountryName"], country ? country->name : "") << c.dump();
            return c;
        }
    }
    // ADD_FAILURE reports without returning. An ASSERT would not compile here, as the function
    // returns a value; the caller checks for the empty object instead.
    ADD_FAILURE() << "no city where the preview stood: " << r.Cities().dump();
    return Reply::object();
}

void PlaceOnLandPlaceOverSea(EconomyRun& r) {
    r.CloseScreens();
    const ScreenPoint preview{330, 220};
    // The reverse of the case at sea: land under the preview, water under the button. A game that
    // judged the tapped point would refuse this city.
    ASSERT_TRUE(r.FindCoast(r.firstCity, preview, true, false))
        << "no coast with land under the preview and the sea under the Place button";
    const LatLon land = r.LatLonAt(preview);
    const std::size_t before = r.Unplaced().size();
    // The counts are unsigned, so with nothing left to place, before - 1 would wrap round to a
    // huge number.
    ASSERT_GT(before, 0u);
    r.PlaceCityAt(preview, "city-place-over-sea");
    EXPECT_EQ(r.Unplaced().size(), before - 1) << "the city on land was refused";
    ExpectPlacedCityAt(r, land);
}

void PlaceOnLand(EconomyRun& r) {
    r.CloseScreens();
    // Inland, west of the first city.
    const LatLon spot{r.firstCity.lat + 0.02, r.firstCity.lon - 0.15};
    // The city placed by the row before was put wherever the search found a coast, so this fixed
    // spot has to be checked against it as well.
    ASSERT_TRUE(r.FarFromCities(spot, 0.1));
    r.Look(spot, EconomyRun::kPlaceZ);
    const ScreenPoint preview = r.ScreenOf(spot);
    ASSERT_TRUE(r.AllLand(preview, 80, 80, true));
    const std::size_t before = r.Unplaced().size();
    ASSERT_GT(before, 0u);
    r.PlaceCityAt(preview, "city-on-land");
    EXPECT_EQ(r.Unplaced().size(), before - 1);
    const Reply c = ExpectPlacedCityAt(r, r.LatLonAt(preview));
    // The failure was already reported by ExpectPlacedCityAt; going on would read fields that are
    // not there.
    if (c.empty()) {
        return;
    }
    EXPECT_FALSE(c["CityName"].get<std::string>().empty());
    // Its town hall and wall stand on the service too.
    int own = 0;
    for (const Reply& b : r.Buildings()) {
        own += b["uniqueCityID"] == c["uniqueCityID"] ? 1 : 0;
    }
    // A newly placed city comes with two buildings, and nothing else may have been added to it.
    EXPECT_EQ(own, 2);
    Json see = r.See();
    EXPECT_TRUE(ShowsText(see, c["CityName"].get<std::string>())) << see.dump();
}

// The types in the order of the shop's cards. A type's position here is used as the index of its
// buy button, so "4GoldMine" is card 1 and "8ScieneLab" is card 5.
const std::vector<std::string> kShopBuildings = {
    "3TowerMU", "4GoldMine", "5ElixirMine", "6UnitsCamp", "7MechShop",  "8ScieneLab",
    "9AirShop", "10TowerSU", "11TowerAOE",  "12TowerAir", "13TowerStun"};

void BuyBuildings(EconomyRun& r) {
    r.CloseScreens();
    const Reply me = r.Me();
    const std::size_t before = r.Buildings().size();
    r.Press("ShopButton", 1);
    r.Press("BuildingsTab");
    double spent = 0;
    for (const std::string type : {"4GoldMine", "8ScieneLab"}) {
        // The screen is read on each pass, because the dialog of the purchase before has come and
        // gone since.
        Json see = r.See();
        auto cards = ControlsNamed(see, "BuyButton");
        // The number of cards must match the list exactly, or the positions would point at the
        // wrong buttons.
        ASSERT_EQ(cards.size(), kShopBuildings.size()) << see.dump();
        const std::size_t index =
            std::find(kShopBuildings.begin(), kShopBuildings.end(), type) - kShopBuildings.begin();
        const auto* row = BuildingsCatalog::Find(type);
        ASSERT_NE(row, nullptr);
        // The price comes from the catalog, and the card's text, the dialog's question and the
        // gold taken are all measured against it.
        const double price = row->PurchaseCost.CoinAmount;
        ASSERT_EQ(cards[index]["text"], Num(price)) << type;
        r.TapAt(Centre(cards[index]));
        r.Wait(0.5);
        r.Confirm("Pruchase " + row->BuildingName + " for " + Num(price) + " coin?");
        spent += price;
    }
    r.Shot("buildings-bought");
    EXPECT_DOUBLE_EQ(r.Me()["Cash"].get<double>(), me["Cash"].get<double>() - spent);
    Reply all = r.Buildings();
    EXPECT_EQ(all.size(), before + 2) << all.dump();
    for (const Reply& b : all) {
        // Taking the unplaced one keeps a mine that already stands in the city from being mistaken
        // for the one just bought.
        if (!b["estatus"].get<bool>() && b["BuildingType"] == "4GoldMine") {
            r.goldMineId = b["uniqueBuildingID"];
        }
        if (!b["estatus"].get<bool>() && b["BuildingType"] == "8ScieneLab") {
            r.labId = b["uniqueBuildingID"];
        }
    }
    EXPECT_FALSE(r.goldMineId.empty() || r.labId.empty()) << all.dump();
    r.HudAgrees("after buying buildings");
    r.CloseScreens();
    r.Press("UnitsButton", 1);
    Json see = r.See();
    EXPECT_TRUE(HasControl(see, "Place4GoldMine") && HasControl(see, "Place8ScieneLab"))
        << see.dump();
    r.Press("CloseButton");
}

// Selects the type, touches a point of the map, taps Place.
Json PlaceBuildingAt(EconomyRun& r, const std::string& type, ScreenPoint at,
                     const std::string& shot) {
    // Works like PlaceCityAt but does not record the Place button, so the rectangle kept for the
    // coast searches stays the one from a city's preview.
    r.SelectForPlacing(type);
    r.TapAt(at);
    r.Wait(0.5);
    r.Shot(shot + "-preview");
    r.Tap("PlaceButton");
    r.Wait(0.3);
    Json after = r.See();
    r.Shot(shot + "-placed");
    r.Wait(3);
    return after;
}

// The gold mine placed at a point where no building may stand: refused, it stays unplaced.
void ExpectGoldMineRefused(EconomyRun& r, ScreenPoint at, const std::string& shot) {
    Json warned = PlaceBuildingAt(r, "4GoldMine", at, shot);
    EXPECT_TRUE(ShowsText(warned, kBuildingRefused)) << warned.dump();
    // The mine is looked up again by its id: refused means still held by the service, with estatus
    // false.
    Reply mine = r.Building(r.goldMineId);
    EXPECT_FALSE(mine["estatus"].get<bool>()) << mine.dump();
    EXPECT_FALSE(HasControl(r.See(), "PlaceButton")) << "the preview stayed";
}

void RefuseOnTakenCell(EconomyRun& r) {
    r.CloseScreens();
    r.LookAtFirstCity();
    const Reply hall = r.Building(r.townHallId);
    ASSERT_TRUE(hall.contains("location"));
    const ScreenPoint taken = r.ScreenOf(EconomyRun::Location(hall));
    // The hall must show in the open part of the screen, or the tap would land on the HUD and
    // prove nothing about the taken cell.
    ASSERT_TRUE(EconomyRun::Open(taken));
    ExpectGoldMineRefused(r, taken, "building-taken-cell");
}

void RefuseOutsideCity(EconomyRun& r) {
    r.CloseScreens();
    r.LookAtFirstCity();
    // Left of the city's grid, on the open map.
    const ScreenPoint west = r.ScreenOf(r.Cell(r.firstCity, -9, 3));
    ASSERT_TRUE(EconomyRun::Open(west)) << west.x << " " << west.y;
    ExpectGoldMineRefused(r, west, "building-outside");
}

void PlaceBuildings(EconomyRun& r) {
    r.CloseScreens();
    r.LookAtFirstCity();
    // Read after the purchase and before the placement: the net worth is expected to rise when the
    // buildings are placed, not when they are bought.
    const double worth = r.Me()["UserNetWorth"];
    for (const auto& [type, id] : {std::pair{"4GoldMine", r.goldMineId}, {"8ScieneLab", r.labId}}) {
        // Asked anew for each building, since the mine takes the first free cell and the lab needs
        // the next one.
        auto cells = r.FreeCells();
        ASSERT_FALSE(cells.empty());
        const LatLon cell = r.Cell(r.firstCity, cells[0].first, cells[0].second);
        PlaceBuildingAt(r, type, r.ScreenOf(cell), std::string("building-placed-") + type);
        Reply b = r.Building(id);
        ASSERT_TRUE(b["estatus"].get<bool>()) << type << " was not placed: " << b.dump();
        EXPECT_EQ(b["uniqueCityID"], r.firstCityId);
        // The stored location must be the centre of the cell within 0.0001 degrees, about 11
        // metres in latitude.
        EXPECT_NEAR(EconomyRun::Location(b).lat, cell.lat, 1e-4) << b.dump();
        EXPECT_NEAR(EconomyRun::Location(b).lon, cell.lon, 1e-4) << b.dump();
    }
    const double prices = BuildingsCatalog::Find("4GoldMine")->PurchaseCost.CoinAmount +
                          BuildingsCatalog::Find("8ScieneLab")->PurchaseCost.CoinAmount;
    EXPECT_DOUBLE_EQ(r.Me()["UserNetWorth"].get<double>(), worth + prices);
    Json see = r.See();
    EXPECT_DOUBLE_EQ(see["player"]["UserNetWorth"].get<double>(), worth + prices);
}

// A long press on the gold mine where the service has it, dragged to a free cell.
LatLon LongPressGoldMineTo(EconomyRun& r, const std::string& shot) {
    r.CloseScreens();
    r.LookAtFirstCity();
    const Reply mine = r.Building(r.goldMineId);
    auto cells = r.FreeCells();
    // The caller has to notice the failure by itself: it gets a default place back, and since
    // nothing was pressed it finds no move buttons on the screen.
    if (!mine.contains("location") || cells.size() < 2) {
        ADD_FAILURE() << "no gold mine to move or no free cell";
        return {};
    }
    // The middle of the list, for instance index 15 of 30, rather than the first cells that
    // PlaceBuildings uses.
    const auto target = cells[cells.size() / 2];
    const LatLon to = r.Cell(r.firstCity, target.first, target.second);
    // One touch does it all: it goes down on the mine, stays for 1.2 seconds to lift it and is
    // then dragged to the new cell.
    r.Do("hold " + At(r.ScreenOf(EconomyRun::Location(mine))) + " 1.2 " + At(r.ScreenOf(to)));
    r.Wait(0.3);
    r.Shot(shot);
    return to;
}

// A move whose buttons never came is left by opening a screen, which puts the building back
// where it stands, so that the rows after it play on a city as the service holds it.
void LeaveBrokenMove(EconomyRun& r) {
    r.Press("CitiesButton", 1);
    r.CloseScreens();
}

void MoveConfirmed(EconomyRun& r) {
    const LatLon to = LongPressGoldMineTo(r, "move-here");
    Json see = r.See();
    if (!HasControl(see, "MoveButton")) {
        // FAIL leaves the function at once, so the move has to be undone before it.
        LeaveBrokenMove(r);
        FAIL() << "no \"Move here\" after the long press";
    }
    r.Press("MoveButton", 1);
    Reply mine = r.Building(r.goldMineId);
    EXPECT_NEAR(EconomyRun::Location(mine).lat, to.lat, 1e-4) << mine.dump();
    EXPECT_NEAR(EconomyRun::Location(mine).lon, to.lon, 1e-4) << mine.dump();
    EXPECT_FALSE(HasControl(r.See(), "MoveButton"));
}

void MoveCancelled(EconomyRun& r) {
    // Noted before the long press, so that the place after the cancel is compared with the true
    // starting point.
    const LatLon from = EconomyRun::Location(r.Building(r.goldMineId));
    LongPressGoldMineTo(r, "move-cancel");
    Json see = r.See();
    if (!HasControl(see, "CancelMoveButton")) {
        LeaveBrokenMove(r);
        FAIL() << "no Cancel after the long press";
    }
    r.Press("CancelMoveButton", 1);
    Reply mine = r.Building(r.goldMineId);
    // Much stricter than after a confirmed move, 1e-6 against 1e-4 degrees, because a cancelled
    // move should leave the stored location untouched.
    EXPECT_NEAR(EconomyRun::Location(mine).lat, from.lat, 1e-6) << mine.dump();
    EXPECT_NEAR(EconomyRun::Location(mine).lon, from.lon, 1e-6) << mine.dump();
    // It is back where it was: a tap there opens it.
    see = r.OpenBuilding(mine);
    EXPECT_TRUE(ShowsText(see, "Gold Mine")) << see.dump();
    r.CloseScreens();
}

void Upgrade(EconomyRun& r) {
    const Reply before = r.Me();
    Json see = r.OpenBuilding(r.Building(r.goldMineId));
    ASSERT_TRUE(HasControl(see, "UpgradeButton")) << see.dump();
    const auto* row = BuildingsCatalog::Find("4GoldMine");
    // Entry 1 is the price of the step from level 1, and the next row expects the mine at level 2
    // once it is finished.
    const CostClass price = row->UpgradeCosts.at(1);
    r.Press("UpgradeButton");
    // The question names one currency: oil when the price has an oil part, otherwise gold.
    r.Confirm("Upgrade Gold Mine for " + (price.ElixirAmount > 0
                                              ? Num(price.ElixirAmount) + " oil?"
                                              : Num(price.CoinAmount) + " gold?"));
    r.Shot("upgrading");
    Reply mine = r.Building(r.goldMineId);
    EXPECT_TRUE(mine["BuildingUpgrading"].get<bool>()) << mine.dump();
    bool listed = false;
    // The service also lists running upgrades by a request of its own, and the mine must appear
    // there as well as in its own row.
    for (const Reply& b : r.Rows("getCitiesBuildingsOnlyUpgrading", {{"UserID", r.userId}})) {
        listed = listed || b["uniqueBuildingID"] == r.goldMineId;
    }
    EXPECT_TRUE(listed);
    const Reply after = r.Me();
    // Both currencies are checked. The one the price does not use has an amount of 0 and must stay
    // as it was.
    EXPECT_DOUBLE_EQ(after["Cash"].get<double>(), before["Cash"].get<double>() - price.CoinAmount);
    EXPECT_DOUBLE_EQ(after["Oil"].get<double>(), before["Oil"].get<double>() - price.ElixirAmount);
    r.HudAgrees("after the upgrade began");
}

void FinishWithGems(EconomyRun& r) {
    Json see = r.See();
    // The row before leaves the mine's screen open with this button on it; the building is opened
    // anew only if that is no longer so.
    if (!HasControl(see, "FinishUpgradeWithGemsButton")) {
        see = r.OpenBuilding(r.Building(r.goldMineId));
    }
    ASSERT_TRUE(HasControl(see, "FinishUpgradeWithGemsButton")) << see.dump();
    const int gems = r.Me()["Gems"];
    r.Press("FinishUpgradeWithGemsButton");
    see = r.See();
    EXPECT_TRUE(ShowsText(see, "Finish upgrade of Gold Mine for ")) << see.dump();
    r.Press("confirmationButton", 1);
    Reply mine = r.Building(r.goldMineId);
    EXPECT_EQ(mine["BuildingLevel"], 2) << mine.dump();
    EXPECT_FALSE(mine["BuildingUpgrading"].get<bool>());
    // The test sets no exact price for finishing, only that gems were taken.
    EXPECT_LT(r.Me()["Gems"].get<int>(), gems);
    see = r.See();
    EXPECT_TRUE(ShowsText(see, "Gold Mine (Level 2)")) << see.dump();
    r.HudAgrees("after finishing with gems");
    r.CloseScreens();
}

void Sell(EconomyRun& r) {
    const Reply before = r.Me();
    Json see = r.OpenBuilding(r.Building(r.goldMineId));
    ASSERT_TRUE(HasControl(see, "sellBuildingButton")) << see.dump();
    r.Press("sellBuildingButton");
    see = r.See();
    ASSERT_TRUE(ShowsText(see, "Are you sure you want to sell Gold Mine building for "))
        << see.dump();
    r.Press("confirmationButton", 1);
    EXPECT_TRUE(r.TypeOf(r.goldMineId).empty()) << "the sold mine is still on the service";
    const Reply after = r.Me();
    // The refund may come as gold or as oil, so their sum is compared and must have grown.
    EXPECT_GT(after["Cash"].get<double>() + after["Oil"].get<double>(),
              before["Cash"].get<double>() + before["Oil"].get<double>());
    EXPECT_LT(after["UserNetWorth"].get<double>(), before["UserNetWorth"].get<double>());
    r.HudAgrees("after the sale");
    r.CloseScreens();
}

Reply FirstCityNow(EconomyRun& r) {
    return r.City(r.firstCityId);
}

void ProduceSoldiers(EconomyRun& r) {
    const Reply before = r.Me();
    Json see = r.OpenBuilding(r.Building(r.townHallId));
    ASSERT_TRUE(HasControl(see, "ProduceASoldier")) << see.dump();
    r.Press("ProduceASoldier");
    r.Confirm("Select City Production? ");
    r.Shot("production-soldiers");
    Reply city = FirstCityNow(r);
    EXPECT_EQ(city["CurrentProduction"], "ASoldier") << city.dump();
    EXPECT_TRUE(city["ProductionAcitve"].get<bool>());
    // The production is left running on purpose: the next row waits for it and collects it.
    EXPECT_LT(r.Me()["Oil"].get<double>(), before["Oil"].get<double>());
    r.HudAgrees("after the production began");
}

void CollectSoldiers(EconomyRun& r) {
    const int soldiers = r.Units("ASoldier");
    // Read before collecting, since the service sets the city's production back to "none" once the
    // soldiers are collected.
    const Reply city = FirstCityNow(r);
    const double amount = city["ProductionAmount"];
    r.CloseScreens();
    // Waits for the whole production time and 5 seconds more, so the time that has already passed
    // since the start only adds to the margin.
    r.Wait(city["CurrentProductionTime"].get<double>() + 5);
    Json see = r.OpenBuilding(r.Building(r.townHallId));
    ASSERT_TRUE(HasControl(see, "collectProductionImage")) << see.dump();
    r.Press("collectProductionImage", 1);
    r.Shot("production-collected");
    EXPECT_EQ(r.Units("ASoldier"), soldiers + static_cast<int>(amount));
    Reply now = FirstCityNow(r);
    EXPECT_EQ(now["CurrentProduction"], "none") << now.dump();
    r.CloseScreens();
    r.Press("ArmyInfoButton", 1);
    see = r.See();
    // The army screen puts name, level and amount in one text with line breaks. It expects level
    // 1, so this row must come before the research row.
    EXPECT_TRUE(ShowsText(see, "Soldier\n level 1\n" + std::to_string(soldiers + int(amount))))
        << see.dump();
    r.CloseScreens();
}

void CancelProduction(EconomyRun& r) {
    Json see = r.OpenBuilding(r.Building(r.townHallId));
    // The choice of productions shows only while the city makes nothing, so the collection before
    // must have gone through.
    ASSERT_TRUE(HasControl(see, "ProduceGold")) << see.dump();
    r.Press("ProduceGold");
    r.Confirm("Select City Production? ");
    EXPECT_EQ(FirstCityNow(r)["CurrentProduction"], "Gold");
    r.Wait(1.5);
    see = r.See();
    ASSERT_TRUE(HasControl(see, "cancelproductionButton")) << see.dump();
    r.Press("cancelproductionButton");
    r.Confirm("Are you sure you want to cancel production for this city? ");
    Reply city = FirstCityNow(r);
    EXPECT_EQ(city["CurrentProduction"], "none") << city.dump();
    EXPECT_FALSE(city["ProductionAcitve"].get<bool>());
    see = r.See();
    // With nothing in production the panel has to go back to offering a choice, without being
    // closed and opened again.
    EXPECT_TRUE(ShowsText(see, "Select city production")) << see.dump();
    r.CloseScreens();
}

void Research(EconomyRun& r) {
    int level = 0;
    // Called for the level alone; the amount it returns is not needed.
    r.Units("ASoldier", &level);
    Json see = r.OpenBuilding(r.Building(r.labId));
    ASSERT_TRUE(HasControl(see, "ResearchASoldier")) << see.dump();
    r.Press("ResearchASoldier");
    r.Confirm("Upgrade Soldier for ");
    r.Shot("research");
    Reply research = r.Rows("GetUserCitiesUnits", {{"UserID", r.userId}});
    // Exactly one research may be running, and the row is read by index right after.
    ASSERT_EQ(research.size(), 1u) << research.dump();
    EXPECT_EQ(research[0]["CurrentIdUnitUpgrade"], "ASoldier");
    const double seconds = research[0]["CurrentUnitUpgradeTime"];
    EXPECT_GT(seconds, 0);
    // It finishes by itself.
    r.CloseScreens();
    r.Wait(seconds + 5);
    int after = 0;
    r.Units("ASoldier", &after);
    // If the soldiers' row were missing, after would stay 0, which can never equal level + 1, so
    // that case fails as well.
    EXPECT_EQ(after, level + 1);
    // A finished research must also leave the service's list, not just raise the level.
    EXPECT_TRUE(r.Rows("GetUserCitiesUnits", {{"UserID", r.userId}}).empty());
    r.Press("ArmyInfoButton", 1);
    see = r.See();
    EXPECT_TRUE(ShowsText(see, "Soldier\n level " + std::to_string(level + 1))) << see.dump();
    r.CloseScreens();
}

void DeleteUnits(EconomyRun& r) {
    r.CloseScreens();
    const int soldiers = r.Units("ASoldier");
    // With a single soldier, half of the amount would be 0 and there would be nothing to delete.
    ASSERT_GT(soldiers, 1);
    r.Press("ArmyInfoButton", 1);
    r.Press("InfoASoldier", 1);
    Json see = r.See();
    auto slider = ControlNamed(see, "deleteUnitsSlider");
    auto remove = ControlNamed(see, "DeleteUnitsButton");
    ASSERT_TRUE(slider && remove) << see.dump();
    EXPECT_TRUE(ShowsText(see, "Units trained: " + std::to_string(soldiers)));
    // At 0 nothing can be deleted.
    EXPECT_FALSE((*remove)["enabled"].get<bool>()) << "Delete is on with the slider at 0";
    // Pressed although it is off: the button must not only look disabled but also open no dialog.
    r.Press("DeleteUnitsButton");
    EXPECT_FALSE(HasControl(r.See(), "confirmationButton")) << "a dialog to delete 0 units";
    // The army screen is closed and opened again, so the drag starts from a fresh panel whatever
    // the press before did.
    r.CloseScreens();
    r.Press("ArmyInfoButton", 1);
    r.Press("InfoASoldier", 1);
    // Half way along the slider.
    const Json& rect = (*slider)["rect"];
    const double y = Centre(*slider).y, left = rect[0].get<double>(), width = rect[2].get<double>();
    // The drag starts 4 pixels inside the left edge, where the slider stands at 0, and ends at 55
    // percent of the width.
    r.Do("drag " + At({left + 4, y}) + " " + At({left + width * 0.55, y}));
    r.Wait(0.5);
    see = r.See();
    // The number is the text right after "Delete". If it is missing, atoi makes 0 of the empty
    // string and the comparison below fails.
    const int count = std::atoi(TextAfter(see, "Delete").c_str());
    // Whole-number division, so with 25 soldiers the slider must read 12.
    EXPECT_EQ(count, soldiers / 2) << see.dump();
    r.Shot("delete-slider");
    r.Press("DeleteUnitsButton");
    r.Confirm("Delete " + std::to_string(count) + " of Soldier?");
    EXPECT_EQ(r.Units("ASoldier"), soldiers - count);
    see = r.See();
    EXPECT_TRUE(ShowsText(see, "Units trained: " + std::to_string(soldiers - count))) << see.dump();
    r.CloseScreens();
}

void BuyGems(EconomyRun& r) {
    r.CloseScreens();
    const int gems = r.Me()["Gems"];
    r.Press("ShopButton", 1);
    r.Press("ResourcesTab");
    Json see = r.See();
    std::vector<Json> packs;
    for (const Json& b : ControlsNamed(see, "BuyButton")) {
        // Gem packs are sold for money and their button says "Buy", while the other packs on this
        // tab show a price in gems. This tells the two kinds apart.
        if (b["text"] == "Buy") {
            packs.push_back(b);
        }
    }
    ASSERT_GE(packs.size(), 2u) << see.dump();
    r.TapAt(Centre(packs[2]));  // 1200 gems
    r.Wait(0.5);
    see = r.See();
    EXPECT_TRUE(ShowsText(see, "Buy 1200 gems?")) << see.dump();
    // The store's dialog has its own button, not the confirmationButton of the purchases made with
    // the game's currencies.
    r.Press("StoreBuyButton", 2);
    EXPECT_EQ(r.Me()["Gems"].get<int>(), gems + 1200);
    r.HudAgrees("after the gem pack");
    r.CloseScreens();
}

void BuyOil(EconomyRun& r) {
    r.CloseScreens();
    const Reply before = r.Me();
    r.Press("ShopButton", 1);
    r.Press("ResourcesTab");
    Json see = r.See();
    auto cards = ControlsNamed(see, "BuyButton");
    // Gold 5000, 60000, 800000, then oil 5000, 60000, 800000, then the gem packs.
    ASSERT_GE(cards.size(), 6u) << see.dump();
    EXPECT_EQ(cards[4]["text"], "100");
    // Counting from 0, cards 0 to 2 are gold and 3 to 5 are oil, so card 4 is the middle oil pack:
    // 60000 oil for 100 gems.
    r.TapAt(Centre(cards[4]));
    r.Wait(0.5);
    r.Confirm("Pruchase 60000oil for 100 gems?");
    const Reply after = r.Me();
    EXPECT_DOUBLE_EQ(after["Oil"].get<double>(), before["Oil"].get<double>() + 60000);
    EXPECT_EQ(after["Gems"], before["Gems"].get<int>() - 100);
    r.HudAgrees("after the oil pack");
    r.CloseScreens();
}

void BuyShields(EconomyRun& r) {
    r.CloseScreens();
    const Reply before = r.Me();
    r.Press("ShopButton", 1);
    r.Press("ShieldsTab");
    // Each pair is the card's position and its price in gems. The two together make the 320 that
    // is checked at the end.
    for (const auto& [index, gems] : {std::pair{0, 40}, {1, 280}}) {
        Json see = r.See();
        auto cards = ControlsNamed(see, "BuyButton");
        ASSERT_EQ(cards.size(), 2u) << see.dump();
        EXPECT_EQ(cards[index]["text"], std::to_string(gems));
        r.TapAt(Centre(cards[index]));
        r.Wait(0.5);
        r.Confirm(" shield for " + std::to_string(gems) + " gems?");
    }
    r.Shot("shields");
    const Reply after = r.Me();
    EXPECT_EQ(after["OneDayShields"], before["OneDayShields"].get<int>() + 1);
    EXPECT_EQ(after["OneWeekShields"], before["OneWeekShields"].get<int>() + 1);
    EXPECT_EQ(after["Gems"], before["Gems"].get<int>() - 320);
    r.HudAgrees("after the shields");
    r.CloseScreens();
}

// Taps the cancel button of the quests screen's row `index` and answers its dialog.
void CancelQuestRow(EconomyRun& r, std::size_t index, bool confirm) {
    r.CloseScreens();
    r.Press("QuestsButton", 1);
    Json see = r.See();
    auto cancels = ControlsNamed(see, "cancelQuestButton");
    // A failure here returns to the caller, which then carries on with its own checks.
    ASSERT_GT(cancels.size(), index) << see.dump();
    // The price is read from the row's button, and the dialog has to ask for the same amount.
    const std::string cost = cancels[index]["text"];
    r.TapAt(Centre(cancels[index]));
    r.Wait(0.5);
    see = r.See();
    EXPECT_TRUE(ShowsText(see, "Are you sure you want to cancel this quest for " + cost + " gems?"))
        << see.dump();
    // The dialog's closeButton is the refusal, which must change nothing.
    r.Press(confirm ? "confirmationButton" : "closeButton", 1);
}

// The quest types one list holds and the other does not.
std::vector<std::string> Missing(const std::vector<std::string>& from,
                                 const std::vector<std::string>& in) {
    // Works one way only, so a swap is found with two calls: from {a, b, c} to {b, c, d}, one
    // gives a and the other gives d.
    std::vector<std::string> out;
    for (const std::string& q : from) {
        if (std::count(in.begin(), in.end(), q) == 0) {
            out.push_back(q);
        }
    }
    return out;
}

// One quest gone from the service and one new in its place, shown on the screen; gems taken.
void ExpectSwapped(EconomyRun& r, const std::vector<std::string>& before, int gems) {
    const auto now = r.Quests();
    // Same length, one type gone and one type new together mean that a single quest was replaced.
    // A quest replaced by its own type would show no difference and fail.
    EXPECT_EQ(now.size(), before.size());
    EXPECT_EQ(Missing(before, now).size(), 1u) << ::testing::PrintToString(now);
    const auto added = Missing(now, before);
    // An ASSERT, because added[0] is read below.
    ASSERT_EQ(added.size(), 1u) << ::testing::PrintToString(now);
    EXPECT_LT(r.Me()["Gems"].get<int>(), gems);
    const QuestDetails* quest = QuestsCatalog::Find(added[0]);
    ASSERT_NE(quest, nullptr) << added[0];
    // Expects the quests screen still open after the dialog, so callers must not close the screens
    // before this check.
    Json see = r.See();
    EXPECT_TRUE(ShowsText(see, quest->questDescription)) << see.dump();
    r.HudAgrees("after a quest's cancel");
}

void SwapQuest(EconomyRun& r) {
    const auto quests = r.Quests();
    ASSERT_EQ(quests.size(), 3u);
    const int gems = r.Me()["Gems"];
    CancelQuestRow(r, 0, true);
    r.Shot("quest-swapped");
    ExpectSwapped(r, quests, gems);
    r.CloseScreens();
}

void CancelQuest(EconomyRun& r) {
    // A dialog closed keeps the quests; a confirmed one lets the row's quest go.
    const auto quests = r.Quests();
    const int gems = r.Me()["Gems"];
    CancelQuestRow(r, 1, false);
    // Compares the whole lists, so the order of the quests must not change either.
    EXPECT_EQ(r.Quests(), quests);
    EXPECT_EQ(r.Me()["Gems"].get<int>(), gems);
    r.CloseScreens();
    CancelQuestRow(r, 1, true);
    // A confirmed cancel is held to the same result as the swap: one quest leaves and another
    // takes its place.
    ExpectSwapped(r, quests, gems);
    r.CloseScreens();
}

void Rename(EconomyRun& r) {
    const std::string name = FirstCityNow(r)["CityName"];
    Json see = r.OpenBuilding(r.Building(r.townHallId));
    ASSERT_TRUE(HasControl(see, "SwitchCityNameButton")) << see.dump();
    r.Press("SwitchCityNameButton");
    // The length counts bytes, which in UTF-8 is never less than the number of letters. The field
    // is therefore emptied even for a name with accents, and the two extra presses are a margin.
    for (std::size_t i = 0; i < name.size() + 2; ++i) {
        r.Do("key backspace");
    }
    r.Do("type \"Nova\"");
    r.Do("key enter");
    r.Wait(1);
    r.Shot("renamed");
    EXPECT_EQ(FirstCityNow(r)["CityName"], "Nova");
    see = r.See();
    EXPECT_TRUE(ShowsText(see, "Nova ,lvl:")) << see.dump();
    r.CloseScreens();
    see = r.See();
    // With the panel closed, the name can only come from the map's label, where a line break
    // follows it.
    EXPECT_TRUE(ShowsText(see, "Nova\n")) << "the map's label: " << see.dump();
}

// The order is part of the test: cities are bought before they are placed, buildings before they
// are moved or upgraded, gems before the oil and shields they pay for, and soldiers are collected
// at level 1 before the research raises it. A new row has to leave the game in the state the next
// one expects.
const std::vector<TouchRow<EconomyRun>> kRows = {
    {"the tutorial walked to its end", "tutorial",
     "the service's progress is 26; its shop offered no gold, oil or shield pack", WalkTheTutorial},
    {"two cities bought", "shop",
     "the service holds two unplaced cities, gold less by 500 + 1000; the bar shows x2",
     BuyTwoCities},
    {"a city refused beside another city", "placing and moving",
     "the service still holds the same unplaced cities", RefuseBesideAnotherCity},
    {"a city refused at sea, Place over land", "placing and moving", "no city placed, none at sea",
     RefuseAtSeaPlaceOverLand},
    {"a city on land placed with Place over the sea", "placing and moving",
     "the service holds it where the preview stood, with that country", PlaceOnLandPlaceOverSea},
    {"a city placed on land", "placing and moving",
     "the service holds it with its country, town hall and wall; its name shows", PlaceOnLand},
    {"a gold mine and a science lab bought", "shop",
     "the service holds both unplaced, gold less by their prices", BuyBuildings},
    {"a building refused on a taken cell", "placing and moving", "the service holds it unplaced",
     RefuseOnTakenCell},
    {"a building refused outside a city", "placing and moving", "the service holds it unplaced",
     RefuseOutsideCity},
    {"both buildings placed", "placing and moving",
     "the service holds them in the city on their cells; net worth up by their prices",
     PlaceBuildings},
    {"a building moved by a long press and Move here", "placing and moving",
     "the service holds it on the new cell", MoveConfirmed},
    {"a building moved and the move cancelled", "placing and moving",
     "the service holds it where it was, and it is there", MoveCancelled},
    {"gems bought in the store", "shop", "the service holds 1200 more gems", BuyGems},
    {"an oil pack bought with gems", "shop", "the service holds 60000 more oil, 100 gems less",
     BuyOil},
    {"the gold mine upgraded", "building specifications",
     "the service has it upgrading, the price taken", Upgrade},
    {"the upgrade finished with gems", "building specifications",
     "the service has it at level 2, gems taken", FinishWithGems},
    {"the gold mine sold", "building specifications",
     "the service no longer holds it; the refund paid, net worth down", Sell},
    {"soldiers produced (units bought)", "town hall",
     "the service's city produces soldiers, oil taken", ProduceSoldiers},
    {"the production collected", "town hall",
     "the service holds the soldiers; the army screen shows them", CollectSoldiers},
    {"a production started and cancelled", "town hall", "the service's city produces nothing",
     CancelProduction},
    {"a research started and finished", "science lab",
     "the service's soldiers reach the next level; the army screen shows it", Research},
    {"both shields bought", "shop", "the service holds a day and a week shield, gems taken",
     BuyShields},
    {"units deleted with the slider", "army",
     "Delete is off at 0; the service holds the soldiers less the count", DeleteUnits},
    {"a quest swapped", "quests", "the service holds a new quest in its place, gems taken",
     SwapQuest},
    {"a quest cancelled", "quests",
     "a closed dialog keeps it; a confirmed one: the service no longer holds it", CancelQuest},
    {"a city renamed", "town hall", "the service holds the new name; panel and map show it",
     Rename},
};

// A single test plays all the rows, because gtest builds a new fixture for each test, and the
// game, the player and the ids gathered on the way would be lost between them.
TEST_F(EconomyRun, EveryActionByTouchAgreesWithTheService) {
    // A row that fails is reported and the run goes on, unless the tutorial left no player.
    PlayRows(kRows, [this] { return userId.empty(); });
}

}  // namespace
}  // namespace lumera::play
