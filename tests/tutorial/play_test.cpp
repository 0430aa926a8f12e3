// The whole tutorial played by someone who only touches where the hand points, fills the form and
// confirms dialogs: on a new profile, with a restart at every step, and wandering off.

#include <random>

#include "tutorial/tutorial_world.h"

namespace lumera::testing {
namespace {

// What the fake prices and productions add up to, with the closing bonus.
struct Totals {
    double cash, oil;
    int gems;
};
Totals Expected(const Prices& p, const TutorialValues& v) {
    Totals t{v.initialResources.x, v.initialResources.y, static_cast<int>(v.initialResources.z)};
    for (const CostClass& c : {p.city, p.goldMine, p.oilRig, p.barracks, p.tower}) {
        t.cash -= c.CoinAmount;
        t.oil -= c.ElixirAmount;
        t.gems -= c.GemAmount;
    }
    t.cash += p.goldRun + v.tutorialBoostResources.x;
    t.oil += p.oilRun + v.tutorialBoostResources.y;
    t.gems += static_cast<int>(v.tutorialBoostResources.z) - 3 * p.finishProductionGems -
              2 * p.finishUpgradeGems;
    return t;
}

class PlayTest : public TutorialTest {
  protected:
    void ExpectFinishedGame() {
        ASSERT_TRUE(game.finished) << "stuck at step " << (tutorial ? tutorial->runningStep() : -1)
                                   << ": " << (tutorial ? tutorial->bubbleText() : "");
        EXPECT_EQ(service.progress, 26);
        ASSERT_EQ(service.cities.size(), 1u);
        std::vector<std::string> types;
        for (const auto& b : service.cities[0]->ContainedBuildings) {
            EXPECT_TRUE(b->ElementActive);
            types.push_back(b->BuildingType);
        }
        EXPECT_THAT(
            types, ::testing::UnorderedElementsAre("1TownHall", "2Wall", "4GoldMine", "5ElixirMine",
                                                   "6UnitsCamp", "3TowerMU"));
        const Totals t = Expected(game.price, game.vals);
        EXPECT_EQ(service.cash, t.cash);
        EXPECT_EQ(service.oil, t.oil);
        EXPECT_EQ(service.gems, t.gems);
        EXPECT_EQ(service.nickname, nickname);
        EXPECT_EQ(service.country, "France");
        EXPECT_EQ(player.failedChecks, 0);
    }
};

TEST_F(PlayTest, ANewPlayerFollowingTheHandFinishes) {
    StartGame();
    PlayToEnd();
    ExpectFinishedGame();
    // Every step saved its successor once, in order; nothing was refused by a gate.
    std::vector<int> expected;
    for (int i = 1; i <= 26; ++i) {
        expected.push_back(i);
    }
    EXPECT_EQ(player.saves, expected);
    EXPECT_TRUE(game.refusals.empty()) << game.refusals.front();
    EXPECT_EQ(game.practiceEnds, 1);
    for (const std::string& h : hidden) {
        ADD_FAILURE() << h;
    }
    // The closing screen restored the shop's ratio; every HUD button is back.
    EXPECT_FLOAT_EQ(game.ratio, 0.9f);
}

// A restart when step n's hand-over save is on its way (the service keeps n) and just after it
// has arrived.
class RestartTest : public PlayTest, public ::testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(RestartTest, TheTutorialStillFinishes) {
    const auto [step, before] = GetParam();
    player.restartAt = step + 1;
    player.restartBefore = before;
    StartGame();
    bool restarted = false;
    PlayToEnd(3000, [&] {
        if (player.restartNow) {
            player.restartNow = false;
            restarted = true;
            Restart();
        }
    });
    EXPECT_TRUE(restarted);
    ExpectFinishedGame();
}

INSTANTIATE_TEST_SUITE_P(EveryStep, RestartTest,
                         ::testing::Combine(::testing::Range(0, 26), ::testing::Bool()),
                         [](const auto& info) {
                             return "Step" + std::to_string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) ? "SaveLost" : "SaveArrived");
                         });

TEST_F(PlayTest, APlayerWhoWandersStillFinishes) {
    std::mt19937 random(7);
    game.unitsToWin = 1 << 30;  // no victory: the practice battle times out
    bool droppedAtSea = false, cancelled = false, timedOut = false;
    StartGame();
    PlayToEnd(6000, [&] {
        const int step = tutorial != nullptr ? tutorial->runningStep() : -1;
        std::uniform_int_distribution<int> roll(0, 99);
        const int r = roll(random);
        if (step == 2 && game.preview && !droppedAtSea) {
            droppedAtSea = true;
            game.previewAt = {-900, 0, 0};  // the middle of an ocean
        } else if (step == 7 && !cancelled && game.data.productions.size() == 1) {
            cancelled = true;
            game.CancelProduction();
        } else if (game.attacking && !timedOut) {
            timedOut = true;
            Frames(60 * (game.vals.BattleTimer + 2));
        } else if (r < 6) {
            game.CloseALlPanels();
        } else if (r < 10) {
            game.camZ = -3000;  // zoomed far out
        } else if (r < 12 && game.dialog && game.dialog->closable) {
            game.dialog.reset();  // declined
        }
    });
    EXPECT_TRUE(droppedAtSea);
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(timedOut);
    EXPECT_EQ(game.victories, 0);
    // The cancelled production sent the player back to produce again.
    auto seven = std::find(player.saves.begin(), player.saves.end(), 7);
    EXPECT_NE(std::find(seven, player.saves.end(), 6), player.saves.end());
    ASSERT_TRUE(game.finished) << "stuck at step " << tutorial->runningStep() << ": "
                               << tutorial->bubbleText();
    EXPECT_EQ(service.progress, 26);
    ASSERT_EQ(service.cities.size(), 1u);
    EXPECT_EQ(service.cities[0]->ContainedBuildings.size(), 6u);
}

}  // namespace
}  // namespace lumera::testing
