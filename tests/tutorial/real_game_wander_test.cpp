// The tutorial in the real game with a player who wanders off: closes panels, zooms out, drops
// the city at sea, tries to sell the gold mine and to cancel a production, and lets the practice
// battle run out of time. Between such moves the player does what the tutorial shows, and still
// finishes.

#include <random>

#include "tutorial/real_game.h"

namespace lumera::testing {
namespace {

TEST_F(RealGamePlay, APlayerWhoWandersStillFinishes) {
    std::mt19937 random(11);
    bool droppedAtSea = false, triedToSell = false, cancelled = false, timedOut = false;
    int closed = 0, zoomedOut = 0;
    Do("until \"Confirm\" 20");
    const Json see = PlayToEnd([&](const Json& now) {
        const int roll = std::uniform_int_distribution<int>(0, 99)(random);
        const Json& hand = now["hand"];
        if (!droppedAtSea &&
            Shows(now, "Now click on the world where you want to place the city")) {
            // The middle of the Atlantic, at the same height, and back.
            droppedAtSea = true;
            const Json camera = now["camera"];
            Do("look 0 -30 " + std::to_string(camera[2].get<double>()));
            Do("tap 640 215");
            Do("wait 1");
            if (Has(Do("see"), "PlaceButton")) {
                Do("tap \"PlaceButton\"");
                Do("wait 2");
            }
            Do("look " + std::to_string(camera[0].get<double>()) + " " +
               std::to_string(camera[1].get<double>()) + " " +
               std::to_string(camera[2].get<double>()));
            return true;
        }
        if (!cancelled && Has(now, "cancelproductionButton") &&
            Shows(now, "You can finish production immediately with gems")) {
            cancelled = true;
            Do("tap \"cancelproductionButton\"");
            Do("wait 1");
            if (Has(Do("see"), "confirmationButton")) {
                Do("tap \"confirmationButton\"");
                Do("wait 2");
            }
            return true;
        }
        if (!triedToSell && Has(now, "sellBuildingButton")) {
            triedToSell = true;
            Do("tap \"sellBuildingButton\"");
            Do("wait 1");
            if (Has(Do("see"), "confirmationButton")) {
                Do("tap \"confirmationButton\"");
                Do("wait 2");
            }
            return true;
        }
        if (!timedOut && Shows(now, "Battle Time Remaining")) {
            timedOut = true;
            Do("wait 310");
            return true;
        }
        if (roll < 5 && Has(now, "CloseButton")) {
            ++closed;
            Do("tap \"CloseButton\"");
            Do("wait 1");
            return true;
        }
        if (roll < 9 && !hand.is_null() && !Shows(now, "Battle Time Remaining")) {
            ++zoomedOut;
            Do("pinch 640 320 0.3");
            Do("wait 1");
            return true;
        }
        return false;
    });
    ExpectFinished(see);
    EXPECT_TRUE(droppedAtSea);
    EXPECT_TRUE(triedToSell);
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(timedOut);
    EXPECT_GT(closed, 0);
    EXPECT_GT(zoomedOut, 0);
}

}  // namespace
}  // namespace lumera::testing
