// Every screen built as the main scene builds it, shown empty and full at five window sizes (the
// design's, wide, squarer, very wide and portrait, each filled edge to edge): the
// screen that each case opens is the one shown (with its panel or tab, and no other), nothing may
// be cut to fit, wrapped text included, nor lie over another text or partly under a control, and
// each is saved as a screenshot to look at (LUMERA_SHOTS names the folder; otherwise a temporary
// one is used and removed). Tabs, cards and forms are opened by tapping their controls in the
// screen beneath, as a player would (the main screens open from the map's buttons, which are not
// part of this bed), and every screen that offers a close button is closed by tapping it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/log.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_audit.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "screen_bed.h"
#include "screen_samples.h"
#include "screens/widgets/screen_kit.h"

namespace lumera::testing {
namespace {

namespace fs = std::filesystem;

using Single = ScreenManager::Single;

// What a case must leave shown: one main screen or none, with one of its panels or tabs, and the
// single screens (cards, forms, status screens) over it.
struct Expected {
    std::optional<UIScreenType> screen;
    std::optional<UISpecsPanels> specsPanel;
    std::optional<UIShopPanels> shopPanel;
    std::optional<UISettingsPanels> settingsPanel;
    std::vector<Single> singles;
};

struct LookCase {
    std::string name;
    std::function<void(ScreenBed&)> open;
    Expected shown;
    // Whether the screen on top (the last single, or else the main screen) has a close button.
    bool closes = true;
};

void TapOrFail(ScreenBed& bed, const std::string& control, GameObject* within = nullptr) {
    EXPECT_TRUE(bed.Tap(control, within)) << control << " is not reachable";
}

std::vector<LookCase> Cases() {
    auto screen = [](UIScreenType s) { return [s](ScreenBed& bed) { bed.manager->OpenPanel(s); }; };
    auto single = [](Single key) {
        return [key](ScreenBed& bed) { bed.manager->singles.at(key)->SetActive(true); };
    };
    auto tab = [](const char* button) {
        return [button](ScreenBed& bed) {
            bed.manager->OpenPanel(UIScreenType::ShopCanvas);
            bed.Frames(1);
            TapOrFail(bed, button);
        };
    };
    auto specs = [](const char* buildingId) {
        return [buildingId](ScreenBed& bed) {
            bed.manager->selected = FindSampleBuilding(bed, buildingId);
            bed.manager->OpenPanel(UIScreenType::SpecsCanvas);
        };
    };
    // Opens a main screen and taps a control in it (within the named part, when given).
    auto tapIn = [](UIScreenType s, const char* button, const char* part = nullptr) {
        return [s, button, part](ScreenBed& bed) {
            bed.manager->OpenPanel(s);
            bed.Frames(1);
            GameObject* screen = bed.manager->screens.at(s);
            TapOrFail(bed, button, part ? screens::FindObject(*screen, part) : screen);
        };
    };
    using S = UIScreenType;
    const auto specsShown = [](UISpecsPanels p) { return Expected{S::SpecsCanvas, p}; };
    const auto shopShown = [](UIShopPanels p) { return Expected{S::ShopCanvas, {}, p}; };
    const auto settingsShown = [](UISettingsPanels p) {
        return Expected{S::InfoCanvas, {}, {}, p};
    };
    const auto alone = [](Single key) { return Expected{{}, {}, {}, {}, {key}}; };
    return {
        {"specs_town_hall", specs("hall-1"), specsShown(UISpecsPanels::UserTownHallPanel)},
        {"specs_town_hall_enemy", specs("enemy-hall"),
         specsShown(UISpecsPanels::UserTownHallPanel)},
        {"specs_gold_mine", specs("mine-1"), specsShown(UISpecsPanels::UserNormalPanel)},
        {"specs_enemy_tower", specs("enemy-tower"), specsShown(UISpecsPanels::UserNormalPanel)},
        {"specs_science_lab", specs("lab-1"), specsShown(UISpecsPanels::UserSciencePanel)},
        {"shop_buildings", screen(S::ShopCanvas), shopShown(UIShopPanels::BuildingsPanel)},
        {"shop_shields", tab("ShieldsTab"), shopShown(UIShopPanels::ShieldsPanel)},
        {"shop_resources", tab("ResourcesTab"), shopShown(UIShopPanels::ResourcesPanel)},
        {"shop_cities", tab("CitiesTab"), shopShown(UIShopPanels::CitiesPanel)},
        {"shop_back_to_buildings",
         [tab](ScreenBed& bed) {
             tab("CitiesTab")(bed);
             TapOrFail(bed, "BuildingsTab");
         },
         shopShown(UIShopPanels::BuildingsPanel)},
        {"cities", screen(S::CitiesCanvas), {S::CitiesCanvas}},
        {"placement_bar", screen(S::UnitsCanvas), {S::UnitsCanvas}},
        {"army", screen(S::AttackCanvas), {S::AttackCanvas}},
        {"unit_card",
         tapIn(S::AttackCanvas, "InfoFFemaleSoldier"),
         {S::AttackCanvas, {}, {}, {}, {Single::UnitCard}}},
        {"building_card",
         tapIn(S::ShopCanvas, "InfoButton", "Buy11TowerAOE"),
         {S::ShopCanvas, {}, UIShopPanels::BuildingsPanel, {}, {Single::BuildingCard}}},
        {"quests", screen(S::QuestsCanvas), {S::QuestsCanvas}},
        {"leaderboard", screen(S::LeaderboardCanvas), {S::LeaderboardCanvas}},
        {"attack_logs", screen(S::AttacksLogCanvas), {S::AttacksLogCanvas}},
        {"rewards", screen(S::PrizesCanvas), {S::PrizesCanvas}},
        {"prize_wheel", [](ScreenBed& bed) { bed.manager->OpenCLosePrizeWheel(true); },
         alone(Single::Wheel), false},
        {"settings", screen(S::InfoCanvas), settingsShown(UISettingsPanels::SettingsPanel)},
        {"settings_info", tapIn(S::InfoCanvas, "InfoTab"),
         settingsShown(UISettingsPanels::InfoPanel)},
        {"settings_contact", tapIn(S::InfoCanvas, "ContactTab"),
         settingsShown(UISettingsPanels::ContactPanel)},
        {"settings_back",
         [tapIn](ScreenBed& bed) {
             tapIn(S::InfoCanvas, "ContactTab")(bed);
             TapOrFail(bed, "SettingsTab");
         },
         settingsShown(UISettingsPanels::SettingsPanel)},
        {"log_in",
         tapIn(S::InfoCanvas, "OpenLogInButton"),
         {S::InfoCanvas, {}, {}, UISettingsPanels::SettingsPanel, {Single::LogIn}}},
        {"register",
         tapIn(S::InfoCanvas, "OpenRegisterButton"),
         {S::InfoCanvas, {}, {}, UISettingsPanels::SettingsPanel, {Single::Register}}},
        {"revive_cities", screen(S::ReviveCitiesCanvas), {S::ReviveCitiesCanvas}},
        {"waiting", single(Single::WaitingForServer), alone(Single::WaitingForServer), false},
        {"connection_lost", single(Single::ConnectionLost), alone(Single::ConnectionLost), false},
        {"another_login", single(Single::AnotherLogin), alone(Single::AnotherLogin), false},
        {"placement_bar_battle",
         [](ScreenBed& bed) {
             bed.manager->attacking = true;
             bed.manager->OpenPanel(S::UnitsCanvas);
         },
         {S::UnitsCanvas}},
    };
}

// Every registered screen, panel and tab that is on screen (shown with all its parents) and
// differs from what was expected, or is expected and not on screen, as lines naming it.
std::vector<std::string> WrongScreens(ScreenBed& bed, const Expected& want) {
    std::vector<std::string> wrong;
    auto check = [&](const auto& registry, auto expected, const std::string& kind) {
        for (const auto& [key, object] : registry) {
            const bool wanted = expected.has_value() && *expected == key;
            if (object->activeInHierarchy() != wanted) {
                wrong.push_back(kind + " " + std::to_string(static_cast<int>(key)) + " (" +
                                object->name + ") " + (wanted ? "is not shown" : "is shown"));
            }
        }
        if (expected.has_value() && !registry.contains(*expected)) {
            wrong.push_back(kind + " " + std::to_string(static_cast<int>(*expected)) +
                            " is not registered");
        }
    };
    const FakeScreenManager& m = *bed.manager;
    check(m.screens, want.screen, "screen");
    check(m.specsPanels, want.specsPanel, "specifications panel");
    check(m.shopPanels, want.shopPanel, "shop tab");
    check(m.settingsPanels, want.settingsPanel, "settings tab");
    for (const auto& [key, object] : m.singles) {
        const bool wanted = std::ranges::find(want.singles, key) != want.singles.end();
        if (object->activeInHierarchy() != wanted) {
            wrong.push_back("single screen " + std::to_string(static_cast<int>(key)) + " (" +
                            object->name + ") " + (wanted ? "is not shown" : "is shown"));
        }
    }
    for (Single key : want.singles) {
        if (!m.singles.contains(key)) {
            wrong.push_back("single screen " + std::to_string(static_cast<int>(key)) +
                            " is not registered");
        }
    }
    return wrong;
}

// The error lines of the log while it lives.
class ErrorLines {
  public:
    ErrorLines() {
        log::SetSink([this](int level, const std::string& line) {
            if (level >= 2) {
                lines.push_back(line);
            }
        });
    }
    ~ErrorLines() { log::SetSink(nullptr); }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;
    // The lines that report a control looked up by name and not found.
    std::vector<std::string> Misses() const {
        std::vector<std::string> out;
        for (const std::string& l : lines) {
            if (l.find("has no control named") != std::string::npos ||
                l.find("lacks the part") != std::string::npos) {
                out.push_back(l);
            }
        }
        return out;
    }
    std::vector<std::string> lines;
};

TEST(ScreenLookups, AControlMissedByNameIsReportedWithItsScreen) {
    ScreenBed bed(1280, 640);
    GameObject* screen = bed.engine->scene()->CreateObject("SomeCanvas", nullptr);
    GameObject* row = bed.engine->scene()->CreateObject("Row", &screen->transform());
    GameObject* label = bed.engine->scene()->CreateObject("Name", &row->transform());
    label->AddComponent<ui::Label>();
    ErrorLines errors;
    EXPECT_EQ(screens::FindPart<ui::Label>(*screen, "Name"), label->GetComponent<ui::Label>());
    EXPECT_EQ(errors.Misses(), std::vector<std::string>{});

    EXPECT_EQ(screens::FindObject(*row, "Renamed"), nullptr);
    ASSERT_EQ(errors.Misses().size(), 1U);
    EXPECT_NE(errors.Misses()[0].find("SomeCanvas/Row"), std::string::npos) << errors.Misses()[0];
    EXPECT_NE(errors.Misses()[0].find("\"Renamed\""), std::string::npos) << errors.Misses()[0];

    // Found, but not the kind of control the screen asks for.
    EXPECT_EQ(screens::FindPart<ui::Button>(*screen, "Name"), nullptr);
    ASSERT_EQ(errors.Misses().size(), 2U);
    EXPECT_NE(errors.Misses()[1].find("SomeCanvas/Row/Name"), std::string::npos)
        << errors.Misses()[1];
}

// The rectangles on the screen of what a part shows inside it: its texts, its pictures and its
// controls (not the panels they lie on).
std::vector<Rect> ShownRects(GameObject& root) {
    std::vector<Rect> rects;
    for (ui::Label* l : root.GetComponentsInChildren<ui::Label>()) {
        if (!l->text.empty()) {
            rects.push_back(l->gameObject()->GetComponent<ui::RectTransform>()->rect());
        }
    }
    for (ui::Image* i : root.GetComponentsInChildren<ui::Image>()) {
        if (i->sprite || i->gameObject()->GetComponent<ui::Button>() != nullptr) {
            rects.push_back(i->gameObject()->GetComponent<ui::RectTransform>()->rect());
        }
    }
    return rects;
}

// The widest stretch of [from, to] that none of the spans covers.
double WidestGap(std::vector<std::pair<double, double>> spans, double from, double to) {
    std::sort(spans.begin(), spans.end());
    double widest = 0, reached = from;
    for (const auto& [a, b] : spans) {
        widest = std::max(widest, std::min(a, to) - reached);
        reached = std::max(reached, b);
    }
    return std::max(widest, to - reached);
}

// A specifications panel's window holds what the panel shows and little more: across the
// window's body, and down it, no band wider than the margins of two panels side by side shows
// nothing, and all it shows lies inside.
std::vector<std::string> EmptyBands(ScreenBed& bed) {
    constexpr double kMargin = 60;
    GameObject* screen = bed.manager->screens.at(UIScreenType::SpecsCanvas);
    GameObject* body = screens::FindObject(*screen, "Body");
    if (body == nullptr) {
        return {"no body"};
    }
    const Rect room = body->GetComponent<ui::RectTransform>()->rect();
    std::vector<std::pair<double, double>> across, down;
    std::vector<std::string> bands;
    for (const Rect& r : ShownRects(*body)) {
        across.emplace_back(r.x, r.x + r.w);
        down.emplace_back(r.y, r.y + r.h);
        // Nor does anything it shows stand outside it.
        if (r.x < room.x - 1 || r.y < room.y - 1 || r.x + r.w > room.x + room.w + 1 ||
            r.y + r.h > room.y + room.h + 1) {
            bands.push_back("a part outside the window at " +
                            std::to_string(static_cast<int>(r.x)) + ", " +
                            std::to_string(static_cast<int>(r.y)));
        }
    }
    const double wide = WidestGap(across, room.x, room.x + room.w);
    const double tall = WidestGap(down, room.y, room.y + room.h);
    if (wide > kMargin) {
        bands.push_back("an empty column " + std::to_string(static_cast<int>(wide)) + " px wide");
    }
    if (tall > kMargin) {
        bands.push_back("an empty row " + std::to_string(static_cast<int>(tall)) + " px tall");
    }
    return bands;
}

class ScreensLook : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(ScreensLook, EveryScreenShowsWholeEmptyAndFull) {
    const char* env = std::getenv("LUMERA_SHOTS");
    const fs::path dir = env != nullptr ? fs::path(env)
                                        : fs::temp_directory_path() /
                                              ("lumera-screens-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (bool full : {false, true}) {
        for (const LookCase& c : Cases()) {
            ErrorLines errors;
            ScreenBed bed(GetParam().first, GetParam().second);
            FillSamples(bed, full);
            bed.BuildAllScreens();
            c.open(bed);
            bed.Frames(3);
            const std::string file = c.name + (full ? "_full_" : "_empty_") +
                                     std::to_string(GetParam().first) + "x" +
                                     std::to_string(GetParam().second) + ".png";
            bed.Shot((dir / file).string());
            EXPECT_EQ(WrongScreens(bed, c.shown), std::vector<std::string>{}) << file;
            // No text cut, over another or partly under a control drawn after it.
            EXPECT_EQ(ui::LayoutFaults(bed.engine->ui()), std::vector<std::string>{}) << file;
            if (c.shown.specsPanel) {
                EXPECT_EQ(EmptyBands(bed), std::vector<std::string>{})
                    << file << ": the window does not fit what it shows";
            }
            if (c.closes) {
                // Its close button takes away the screen on top and leaves what lies beneath.
                Expected beneath = c.shown;
                GameObject* top = nullptr;
                if (!beneath.singles.empty()) {
                    top = bed.manager->singles.at(beneath.singles.back());
                    beneath.singles.pop_back();
                } else if (beneath.screen) {
                    top = bed.manager->screens.at(*beneath.screen);
                    beneath = {};
                }
                ASSERT_NE(top, nullptr) << file;
                EXPECT_TRUE(bed.Tap("CloseButton", top)) << file << ": no close button";
                bed.Frames(1);
                EXPECT_EQ(WrongScreens(bed, beneath), std::vector<std::string>{})
                    << file << " after its close button";
            }
            // Every control a screen looks up by name is there.
            EXPECT_EQ(errors.Misses(), std::vector<std::string>{}) << file;
        }
    }
    if (env == nullptr) {
        fs::remove_all(dir);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreensLook,
                         ::testing::Values(std::pair{1280, 640}, std::pair{1920, 1080},
                                           std::pair{1024, 768}, std::pair{2560, 1080},
                                           std::pair{720, 1280}));

}  // namespace
}  // namespace lumera::testing
