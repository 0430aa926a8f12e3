// Every screen built as the main scene builds it, shown empty and full at two window sizes:
// nothing may be cut to fit, and each is saved as a screenshot to look at
// (LUMERA_SHOTS names the folder; otherwise a temporary one is used and removed).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "screen_bed.h"
#include "screen_samples.h"

namespace lumera::testing {
namespace {

namespace fs = std::filesystem;

struct LookCase {
    std::string name;
    std::function<void(ScreenBed&)> open;
};

std::vector<LookCase> Cases() {
    auto screen = [](UIScreenType s) { return [s](ScreenBed& bed) { bed.manager->OpenPanel(s); }; };
    auto single = [](ScreenManager::Single key) {
        return [key](ScreenBed& bed) { bed.manager->singles.at(key)->SetActive(true); };
    };
    auto tab = [](UIShopPanels panel) {
        return [panel](ScreenBed& bed) {
            bed.manager->OpenPanel(UIScreenType::ShopCanvas);
            bed.manager->OpenShopPanel(panel);
        };
    };
    auto specs = [](const char* buildingId) {
        return [buildingId](ScreenBed& bed) {
            bed.manager->selected = FindSampleBuilding(bed, buildingId);
            bed.manager->OpenPanel(UIScreenType::SpecsCanvas);
        };
    };
    return {
        {"specs_town_hall", specs("hall-1")},
        {"specs_town_hall_enemy", specs("enemy-hall")},
        {"specs_gold_mine", specs("mine-1")},
        {"specs_enemy_tower", specs("enemy-tower")},
        {"specs_science_lab", specs("lab-1")},
        {"shop_buildings", screen(UIScreenType::ShopCanvas)},
        {"shop_shields", tab(UIShopPanels::ShieldsPanel)},
        {"shop_resources", tab(UIShopPanels::ResourcesPanel)},
        {"shop_cities", tab(UIShopPanels::CitiesPanel)},
        {"cities", screen(UIScreenType::CitiesCanvas)},
        {"placement_bar", screen(UIScreenType::UnitsCanvas)},
        {"army", screen(UIScreenType::AttackCanvas)},
        {"unit_card",
         [](ScreenBed& bed) { bed.manager->OpenCloseUnitDetailsScreen(true, "FFemaleSoldier"); }},
        {"building_card",
         [](ScreenBed& bed) { bed.manager->OpenCloseBuildingDetailsScreen(true, "11TowerAOE"); }},
        {"quests", screen(UIScreenType::QuestsCanvas)},
        {"leaderboard", screen(UIScreenType::LeaderboardCanvas)},
        {"attack_logs", screen(UIScreenType::AttacksLogCanvas)},
        {"rewards", screen(UIScreenType::PrizesCanvas)},
        {"prize_wheel", [](ScreenBed& bed) { bed.manager->OpenCLosePrizeWheel(true); }},
        {"settings", screen(UIScreenType::InfoCanvas)},
        {"settings_info",
         [](ScreenBed& bed) {
             bed.manager->OpenPanel(UIScreenType::InfoCanvas);
             bed.manager->OpenSettingsPanel(UISettingsPanels::InfoPanel);
         }},
        {"settings_contact",
         [](ScreenBed& bed) {
             bed.manager->OpenPanel(UIScreenType::InfoCanvas);
             bed.manager->OpenSettingsPanel(UISettingsPanels::ContactPanel);
         }},
        {"log_in", [](ScreenBed& bed) { bed.manager->OpenCloseLoginScreen(true); }},
        {"register", [](ScreenBed& bed) { bed.manager->OpenCloseRegisterScreen(true); }},
        {"revive_cities", screen(UIScreenType::ReviveCitiesCanvas)},
        {"waiting", single(ScreenManager::Single::WaitingForServer)},
        {"connection_lost", single(ScreenManager::Single::ConnectionLost)},
        {"another_login", single(ScreenManager::Single::AnotherLogin)},
        {"placement_bar_battle",
         [](ScreenBed& bed) {
             bed.manager->attacking = true;
             bed.manager->OpenPanel(UIScreenType::UnitsCanvas);
         }},
    };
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
            ScreenBed bed(GetParam().first, GetParam().second);
            FillSamples(bed, full);
            bed.BuildAllScreens();
            c.open(bed);
            bed.Frames(3);
            const std::string file =
                c.name + (full ? "_full_" : "_empty_") + std::to_string(GetParam().first) + ".png";
            bed.Shot((dir / file).string());
            EXPECT_EQ(bed.CutTexts(), std::vector<std::string>{}) << file;
        }
    }
    if (env == nullptr) {
        fs::remove_all(dir);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreensLook,
                         ::testing::Values(std::pair{1280, 640}, std::pair{1920, 1080}));

}  // namespace
}  // namespace lumera::testing
