// The tutorial in the real game, played through the drive's touches, with what the service
// stored read from its own replies.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "tutorial/served_game.h"
#include "tutorial/tutorial_behaviour.h"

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

// Pixels of the rectangle that differ from the colour at the reference point by more than a
// little in any channel.
int Differing(const RenderDevice::Image& image, int x0, int y0, int w, int h, int refX, int refY) {
    auto at = [&image](int x, int y) {
        x = std::clamp(x, 0, image.w - 1);
        y = std::clamp(y, 0, image.h - 1);
        return image.rgba[static_cast<std::size_t>(y) * image.w + x];
    };
    const std::uint32_t ref = at(refX, refY);
    int count = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const std::uint32_t p = at(x, y);
            for (int shift = 0; shift < 32; shift += 8) {
                const int a = static_cast<int>((p >> shift) & 0xff);
                const int b = static_cast<int>((ref >> shift) & 0xff);
                if (std::abs(a - b) > 24) {
                    ++count;
                    break;
                }
            }
        }
    }
    return count;
}

// A hand that points at a control of a screen stands over the screen; one that points at the map
// lies under a screen opened over the map.
TEST_F(ServedTutorial, TheMapHandLiesUnderAScreenOpenedOverTheMap) {
    const char* keep = std::getenv("LUMERA_TUTORIAL_SHOTS");
    // The hand's ink below its fingertip, against the window's colour to its left, in a shot of
    // the screen as it is now.
    auto inkUnderHand = [&](const std::string& name, int& tipX, int& tipY) {
        const Json see = Do("see");
        EXPECT_FALSE(see["hand"].is_null());
        if (see["hand"].is_null()) {
            return -1;
        }
        tipX = static_cast<int>(see["hand"][0].get<double>());
        tipY = static_cast<int>(see["hand"][1].get<double>());
        const std::string file = (dir / name).string();
        Do("shot \"" + file + "\"");
        if (keep != nullptr) {
            fs::copy_file(file, fs::path(keep) / name, fs::copy_options::overwrite_existing);
        }
        RenderDevice::Image image;
        EXPECT_TRUE(engine->render().DecodeImage(file, 0, 0, image));
        if (image.w != 1280) {
            return -1;
        }
        // The hand's picture stands below its fingertip.
        return Differing(image, tipX - 20, tipY + 30, 56, 60, tipX - 150, tipY + 60);
    };

    FillTheForm();
    ASSERT_EQ(Progress(Do("see")), 1);
    Do("tap \"ShopButton\"");
    Do("wait 1");
    int tipX = 0, tipY = 0;
    const int overShop = inkUnderHand("screen_hand_over_shop.png", tipX, tipY);
    EXPECT_GT(overShop, 300) << "the hand on the shop's tab is not drawn (" << tipX << " " << tipY
                             << ")";
    Do("tap \"CloseButton\"");
    Do("wait 1");

    // Followed to the step that points at the town hall on the map.
    TutorialBehaviour* tutorial = nullptr;
    Json see;
    for (int pass = 0; pass < 300; ++pass) {
        see = Do("see");
        tutorial = FindTutorial(*engine->scene());
        ASSERT_NE(tutorial, nullptr);
        if (Progress(see) >= 6 && tutorial->handKind() == "TouchHandInGame" &&
            !see["hand"].is_null()) {
            break;
        }
        Follow(see);
    }
    ASSERT_EQ(tutorial->handKind(), "TouchHandInGame") << Progress(see);
    int mapX = 0, mapY = 0;
    inkUnderHand("map_hand.png", mapX, mapY);

    // The shop over the map: at this step it offers nothing, so its window is plain where the
    // hand stands.
    Do("tap \"ShopButton\"");
    Do("wait 1");
    ASSERT_TRUE(Has(Do("see"), "BuildingsTab"));
    ASSERT_EQ(tutorial->handKind(), "TouchHandInGame");
    const int underShop = inkUnderHand("map_hand_under_shop.png", tipX, tipY);
    ASSERT_TRUE(tipX > 200 && tipX < 1000 && tipY > 200 && tipY < 500) << tipX << " " << tipY;
    EXPECT_LT(underShop, 30) << "the map's hand is drawn over the shop (" << underShop
                             << " pixels)";
}

}  // namespace
}  // namespace lumera::testing
