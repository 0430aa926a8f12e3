// The look of the whole game at five window sizes: the real game in-process, on a service this
// test runs and reads, played by the drive's commands alone. A player past the tutorial opens
// each view (the map and its HUD, the screens behind the HUD's buttons, the placement bar, a
// confirmation, a warning, a top alert told by the service, a battle under way, one lost and one
// won) at the design's size, and the window is then resized through the five sizes with the view
// still up. At each size no text may be cut, lie over another text or lie partly under a control
// drawn after it; at 1280x720 and above no control may be smaller than a fingertip and no text
// smaller than the least size. Every view at every size is saved as a screenshot (LUMERA_SHOTS
// names the folder; otherwise the run's own folder, kept when the test fails).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/object.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_audit.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui_system.h"
#include "map/touch_game.h"
#include "play/touch_run.h"
#include "play/tutorial_walk.h"

namespace lumera::play {
namespace {

namespace fs = std::filesystem;
using lumera::testing::TouchGame;

constexpr std::pair<int, int> kSizes[] = {
    {1280, 640}, {1920, 1080}, {1024, 768}, {2560, 1080}, {720, 1280}};

std::string Shortest(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", v);
    return buffer;
}

// The drawn texts smaller than the least text size.
std::vector<std::string> SmallTexts(ui::UiSystem& ui) {
    std::vector<std::string> out;
    for (const ui::DrawnGraphic& d : ui.DrawnGraphics()) {
        const auto* label = dynamic_cast<const ui::Label*>(d.graphic);
        if (label != nullptr && !label->drawnText().empty() &&
            label->drawnFontSize() < ui::theme::kMinTextSize - 0.01) {
            out.push_back(d.object->name + ": \"" + label->drawnText() + "\" at " +
                          Shortest(label->drawnFontSize()));
        }
    }
    return out;
}

std::vector<std::string> Names(const std::vector<ui::ControlInfo>& controls) {
    std::vector<std::string> out;
    for (const ui::ControlInfo& c : controls) {
        out.push_back(c.name + " (" + Shortest(c.rect.w) + " x " + Shortest(c.rect.h) + ")");
    }
    return out;
}

class TouchLook : public ::testing::Test {
  protected:
    void SetUp() override {
        game = std::make_unique<TouchGame>("touch-look");
        const char* env = std::getenv("LUMERA_SHOTS");
        shots = env != nullptr ? fs::path(env) : game->dir / "shots";
        fs::create_directories(shots);
        // Room for every size the window is resized to.
        game->room = {2560, 1280};
        std::string error;
        ASSERT_TRUE(game->Launch(error)) << error;
        Json last;
        TutorialWalk walk;
        walk.nickname = "Lumi";
        ASSERT_TRUE(WalkTutorial([this](const std::string& l) { return game->game->Run(l); }, walk,
                                 last, error))
            << error;
        user = last["player"]["UserID"];
        Do("wait 3");
        game->Stop();
        // An army, as hours of play would have brought it.
        EXPECT_EQ(game->Tell("UpdateUserUnits", {{"UserID", user},
                                                 {"UnitType", "CTank"},
                                                 {"UnitLevel", "1"},
                                                 {"UnitAmount", "20"}}),
                  "True");
        EXPECT_EQ(game->Tell("UpdateUserUnits", {{"UserID", user},
                                                 {"UnitType", "ASoldier"},
                                                 {"UnitLevel", "1"},
                                                 {"UnitAmount", "60"}}),
                  "True");
        // With its host, which hands it the service's battle notices.
        game->host = true;
        ASSERT_TRUE(game->Launch(error)) << error;
        Do("until \"Shop\" 60");
        Do("wait 2");
        const auto cities = game->Ask("GetUserCities", {{"UserID", user}});
        ASSERT_EQ(cities.size(), 1u) << cities.dump();
        homeCity = cities[0]["uniqueCityID"];
        homeLat = cities[0]["location"][1];
        homeLon = cities[0]["location"][0];
    }
    void TearDown() override {
        if (HasFailure()) {
            std::printf("the screenshots are kept in %s\n", shots.c_str());
            game->dir /= "kept";  // a folder that is not there: the run's is left
        }
        game.reset();
    }

    Json Do(const std::string& line) { return game->Do(line); }
    Json See() { return Do("see"); }
    bool Has(const std::string& control) { return TouchGame::Has(See(), control); }
    void Press(const std::string& control, double settle = 0.6) {
        ASSERT_TRUE(Has(control)) << "no " << control << ": " << See().dump();
        Do("tap \"" + control + "\"");
        Do("wait " + Shortest(settle));
    }
    // Whether a message of that kind (warning, alert, dialog) is shown.
    bool Shows(const std::string& kind) {
        const Json see = See();
        if (see.contains("messages")) {
            for (const Json& m : see["messages"]) {
                if (m.value("kind", "") == kind) {
                    return true;
                }
            }
        }
        return false;
    }
    void CloseScreens() {
        for (int i = 0; i < 4; ++i) {
            if (Has("confirmationButton")) {
                Press("confirmationButton");
            } else if (Has("CloseButton")) {
                Press("CloseButton");
            } else if (Has("closeButton")) {
                Press("closeButton");
            } else {
                return;
            }
        }
    }

    // The view on screen, resized through every size: its faults named by size and view.
    void LookAtEverySize(const std::string& view) {
        for (auto [w, h] : kSizes) {
            const std::string size = std::to_string(w) + "x" + std::to_string(h);
            ASSERT_TRUE(game->output->Resize(w, h)) << size;
            Do("wait 0.1");
            Do("shot " + (shots / (view + "_" + size + ".png")).string());
            ui::UiSystem& ui = game->engine->ui();
            EXPECT_EQ(ui::LayoutFaults(ui), std::vector<std::string>{}) << view << " at " << size;
            if (w >= 1280 && h >= 720) {
                EXPECT_EQ(Names(ui::TooSmallToTouch(ui.ReachableControls())),
                          std::vector<std::string>{})
                    << view << " at " << size << ": controls smaller than a fingertip";
                EXPECT_EQ(SmallTexts(ui), std::vector<std::string>{})
                    << view << " at " << size << ": texts too small";
            }
        }
        ASSERT_TRUE(game->output->Resize(1280, 640));
        Do("wait 0.1");
    }

    // The nearest unshielded rival city with a town hall and a wall only (`bare`) or with more:
    // its latitude and longitude.
    bool NearestRival(double& lat, double& lon, bool bare) {
        for (const auto& row : game->Ask("GetDataZoomCities", {{"UserID", user},
                                                               {"lat", Shortest(homeLat)},
                                                               {"lon", Shortest(homeLon)},
                                                               {"maxDist", "3000"}})) {
            const std::string owner = row["UserID"];
            if (!owner.starts_with("rival-") || row["ShieldActive"].get<bool>()) {
                continue;
            }
            const std::string id = row["uniqueCityID"];
            const auto buildings = game->Ask("GetCitiesBuildingsOnlyOne", {{"uniqueCityID", id}});
            if (bare != (buildings.size() == 2)) {
                continue;
            }
            lat = row["location"][1];
            lon = row["location"][0];
            return true;
        }
        return false;
    }
    // Flies to a rival city, opens its town hall and starts the attack.
    void Attack(double lat, double lon, bool look) {
        Do("look " + Shortest(lat) + " " + Shortest(lon) + " -1.3");
        Do("wait 2");
        Json see =
            TapAroundMiddle([this](const std::string& l) { return Do(l); }, "attackCityButton");
        ASSERT_TRUE(HasControl(see, "attackCityButton")) << see.dump();
        if (look) {
            LookAtEverySize("rival_town_hall");
        }
        Press("attackCityButton", 1);
        if (look) {
            LookAtEverySize("attack_confirmation");
        }
        Press("confirmationButton", 1);
        Do("until \"Battle Time Remaining\" 10");
    }

    std::unique_ptr<TouchGame> game;
    fs::path shots;
    std::string user, homeCity;
    double homeLat = 0, homeLon = 0;
};

TEST_F(TouchLook, EveryViewShowsWholeAtEverySize) {
    LookAtEverySize("map_hud");

    // The screens behind the HUD's buttons.
    for (const char* button :
         {"ShopButton", "CitiesButton", "QuestsButton", "LeaderboardButton", "AttackLogsButton",
          "settingsButton", "ArmyInfoButton", "wheelPRizeButton"}) {
        SCOPED_TRACE(button);
        Press(button, 1);
        LookAtEverySize(button);
        CloseScreens();
        if (Has("CloseButton") || !Has("ShopButton")) {
            // The wheel closes by a touch anywhere once it is still.
            Do("key escape");
            Do("wait 0.5");
        }
    }

    // The placement bar.
    Press("UnitsButton", 1);
    LookAtEverySize("placement_bar");
    CloseScreens();

    // A week's shield with too few gems: a warning. A day's shield: the purchase asks first, and
    // its dialog's close button lets it be.
    Press("ShopButton", 1);
    Press("ShieldsTab", 0.5);
    auto buyPriced = [this](const std::string& price) {
        Json see = See();
        for (const Json& c : ControlsNamed(see, "BuyButton")) {
            if (c["text"] == price) {
                const Json& r = c["rect"];
                Do("tap " + At(r[0].get<double>() + r[2].get<double>() / 2,
                               r[1].get<double>() + r[3].get<double>() / 2));
                Do("wait 0.3");
                return;
            }
        }
        ADD_FAILURE() << "no card priced " << price << ": " << see.dump();
    };
    buyPriced("280");
    ASSERT_TRUE(Shows("warning")) << See().dump();
    LookAtEverySize("warning");
    Do("wait 4");
    buyPriced("40");
    ASSERT_TRUE(Has("confirmationButton")) << See().dump();
    LookAtEverySize("confirmation");
    Press("closeButton", 0.3);
    CloseScreens();
    Do("wait 3");

    // A rival's attack on the player's city, told by the service: a top alert.
    const service::Reply told = game->world->Call("notify", "SendRPCtoPlayerBeingAttacked",
                                                  {{"attackedCityID", homeCity},
                                                   {"attackerID", "rival-look"},
                                                   {"attackerNickname", "Ravenhollow"},
                                                   {"attackedID", user},
                                                   {"version", "0.6"},
                                                   {"ProductionServer", "Pro"}});
    EXPECT_EQ(told.status, 200) << told.body;
    Do("until \"is attacking your city\" 20");
    ASSERT_TRUE(Shows("alert")) << See().dump();
    LookAtEverySize("top_alert");
    Do("wait 6");

    // A battle under way, and its result when the player aborts it: lost.
    double lat = 0, lon = 0;
    ASSERT_TRUE(NearestRival(lat, lon, false)) << "no rival city with more than a wall";
    Attack(lat, lon, true);
    ASSERT_FALSE(HasFatalFailure());
    Press("UnitsButton", 1);
    LookAtEverySize("battle_units");
    Press("DeployASoldier", 0.3);
    for (int i = 0; i < 4; ++i) {
        Do("tap " + At(380, 200 + i * 50));
        Do("wait 0.1");
    }
    Do("wait 2");
    LookAtEverySize("battle");
    Press("AbortButton", 0.5);
    LookAtEverySize("abort_confirmation");
    Press("confirmationButton", 0.5);
    Do("until \"You have lost the battle!\" 10");
    LookAtEverySize("battle_lost");
    Press("confirmationButton", 1);
    LookAtEverySize("map_after_battle");

    // A battle won: soldiers sent in against a town hall and a wall.
    ASSERT_TRUE(NearestRival(lat, lon, true)) << "no rival city with a town hall and a wall only";
    Attack(lat, lon, false);
    ASSERT_FALSE(HasFatalFailure());
    Press("UnitsButton", 1);
    Press("DeployASoldier", 0.3);
    for (int i = 0; i < 40; ++i) {
        Do("tap " + At(380 + i % 4, 200 + (i * 5) % 240));
        Do("wait 0.1");
    }
    Do("until \"You have won the battle!\" 240");
    LookAtEverySize("battle_won");
    Press("confirmationButton", 1);
}

}  // namespace
}  // namespace lumera::play
