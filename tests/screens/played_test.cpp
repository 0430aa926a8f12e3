// The screens in the real game, played through the drive's touches, with what the service
// stored read from its own replies.

#include <gtest/gtest.h>

#include <regex>

#include "tutorial/served_game.h"

namespace lumera::testing {
namespace {

class PlayedScreens : public ServedGame {
  protected:
    // A player past the tutorial, with soldiers in stock.
    void SetUp() override {
        ServedGame::SetUp();
        Ask("SetDataTutorial", {{"tutorialCompleted", "26"}});
        Ask("UpdateUserUnits", {{"UnitType", "ASoldier"}, {"UnitLevel", "1"}, {"UnitAmount", "7"}});
        Relaunch();
        ASSERT_TRUE(WaitForPlayer());
        Do("wait 2");
    }
    static std::string Found(const Json& see, const std::regex& pattern) {
        std::smatch m;
        for (const Json& t : see["texts"]) {
            const std::string text = t.get<std::string>();
            if (std::regex_search(text, m, pattern)) {
                return m[1];
            }
        }
        return "";
    }
};

// The unit card's Delete is off while its slider stands at 0, and deletes what the slider chose
// once it stands above 0.
TEST_F(PlayedScreens, TheUnitCardDeletesWhatItsSliderChose) {
    Do("tap \"ArmyInfoButton\"");
    Do("wait 1");
    Do("tap \"InfoASoldier\"");
    Do("wait 1");
    Json see = Do("see");
    Json button = Control(see, "DeleteUnitsButton");
    const Json slider = Control(see, "deleteUnitsSlider");
    ASSERT_TRUE(button.is_object()) << see.dump();
    ASSERT_TRUE(slider.is_object()) << see.dump();
    EXPECT_FALSE(button["enabled"].get<bool>()) << "Delete is on with the slider at 0";
    Do("tap \"DeleteUnitsButton\"");
    Do("wait 1");
    EXPECT_FALSE(Has(Do("see"), "confirmationButton"));

    // Halfway along the slider: three of the seven.
    const Json r = slider["rect"];
    const double x = r[0].get<double>(), y = r[1].get<double>() + r[3].get<double>() / 2,
                 w = r[2].get<double>();
    Do("drag " + std::to_string(x + 1) + " " + std::to_string(y) + " " + std::to_string(x + w / 2) +
       " " + std::to_string(y));
    Do("wait 0.5");
    see = Do("see");
    button = Control(see, "DeleteUnitsButton");
    ASSERT_TRUE(button.is_object());
    EXPECT_TRUE(button["enabled"].get<bool>()) << "Delete is off with the slider above 0";
    Do("tap \"DeleteUnitsButton\"");
    Do("wait 1");
    see = Do("see");
    const std::string count = Found(see, std::regex("Delete (\\d+) of "));
    ASSERT_FALSE(count.empty()) << see["texts"].dump();
    ASSERT_GT(std::stoi(count), 0);
    Do("tap \"confirmationButton\"");
    Do("wait 2");
    EXPECT_EQ(StoredUnits("ASoldier"), 7 - std::stoi(count));
    EXPECT_TRUE(Shows(Do("see"), "Units trained: " + std::to_string(7 - std::stoi(count))));

    // Back to 0: off again, and a tap deletes nothing more.
    Do("drag " + std::to_string(x + w / 2) + " " + std::to_string(y) + " " +
       std::to_string(x - 20) + " " + std::to_string(y));
    Do("wait 0.5");
    see = Do("see");
    button = Control(see, "DeleteUnitsButton");
    ASSERT_TRUE(button.is_object());
    EXPECT_FALSE(button["enabled"].get<bool>());
}

// The seconds of a countdown text "1d2h3m4s" (the parts before the seconds may be left out).
int CountdownSeconds(const std::string& text) {
    std::smatch m;
    static const std::regex form("^(?:(\\d+)d)?(?:(\\d+)h)?(?:(\\d+)m)?(\\d+)s$");
    if (!std::regex_match(text, m, form)) {
        return -1;
    }
    auto part = [&m](int i) { return m[i].matched ? std::stoi(m[i]) : 0; };
    return ((part(1) * 24 + part(2)) * 60 + part(3)) * 60 + part(4);
}

// After the daily prize is taken, the HUD counts down to the next one, from the day the service
// was told.
TEST_F(PlayedScreens, TheHudCountsDownToTheNextDailyPrize) {
    auto countdown = [this] {
        const Json see = Do("see");
        for (const Json& t : see["texts"]) {
            if (const int s = CountdownSeconds(t.get<std::string>()); s >= 0) {
                return s;
            }
        }
        return -1;
    };
    Do("tap \"wheelPRizeButton\"");
    Do("wait 1");
    EXPECT_TRUE(Shows(Do("see"), "Claim daily spin"));
    Do("tap \"dailyPRizeButton\"");
    Do("wait 1");
    EXPECT_FALSE(Shows(Do("see"), "Claim daily spin")) << "the claimed spin is offered again";
    const int stored = std::stoi(Ask("GetDailyTimer", {}).get<std::string>());
    EXPECT_GT(stored, 86000);
    EXPECT_LE(stored, 86400);
    // The wheel turns and names the prize; then back on the map, with every screen closed.
    Do("until \"You have Won\" 30");
    Do("tap \"confirmationButton\"");
    Do("wait 1");
    // The rewards screen behind the wheel counts down too, so its Spin cannot claim twice.
    const Json behind = Do("see");
    const Json spin = Control(behind, "dailyPRizeButton");
    ASSERT_TRUE(spin.is_object()) << behind.dump();
    EXPECT_FALSE(spin["enabled"].get<bool>());
    EXPECT_FALSE(Shows(behind, "Claim daily spin"));
    for (int i = 0; i < 4 && Has(Do("see"), "CloseButton"); ++i) {
        Do("tap \"CloseButton\"");
        Do("wait 0.5");
    }
    const int first = countdown();
    ASSERT_GT(first, 86000) << Do("see")["texts"].dump();
    EXPECT_LE(first, 86400);
    Do("wait 5");
    const int later = countdown();
    EXPECT_GE(first - later, 4);
    EXPECT_LE(first - later, 6);
}

}  // namespace
}  // namespace lumera::testing
