// The tutorial in the real game, played through the drive's touches, with what the service
// stored read from its own replies.

#include <gtest/gtest.h>

#include "tutorial/served_game.h"

namespace lumera::testing {
namespace {

using ServedTutorial = ServedGame;

// At step 1 the shop sells the city alone: the gems the tutorial's finishing steps need cannot
// go on gold, oil or a shield.
TEST_F(ServedTutorial, TheShopSellsOnlyWhatTheStepShows) {
    FillTheForm();
    ASSERT_EQ(Progress(Do("see")), 1);
    Do("tap \"ShopButton\"");
    Do("wait 1");
    int reachable = 0;
    for (const char* tab : {"ResourcesTab", "ShieldsTab", "BuildingsTab"}) {
        SCOPED_TRACE(tab);
        Do(std::string("tap \"") + tab + "\"");
        Do("wait 1");
        const Json see = Do("see");
        for (const Json& c : see["controls"]) {
            if (c["name"] == "BuyButton") {
                ++reachable;
            }
        }
        EXPECT_FALSE(Has(see, "BuyButton")) << see["controls"].dump();
        // A player who taps it anyway, and confirms what it offers.
        if (Has(see, "BuyButton")) {
            Do("tap \"BuyButton\"");
            Do("wait 1");
            if (Has(Do("see"), "confirmationButton")) {
                Do("tap \"confirmationButton\"");
                Do("wait 2");
            }
        }
    }
    EXPECT_EQ(reachable, 0);
    // The city card is the one purchase on offer.
    Do("tap \"CitiesTab\"");
    Do("wait 1");
    EXPECT_TRUE(Has(Do("see"), "BuyCityButton"));
    Do("wait 2");
    EXPECT_EQ(StoredPlayer().value("Gems", -1), 50);
    EXPECT_EQ(Do("see")["player"]["Gems"].get<int>(), 50);
}

}  // namespace
}  // namespace lumera::testing
