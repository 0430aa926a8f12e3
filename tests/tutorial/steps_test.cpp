// The driver, the nickname form, the go-to-spot button, the way back after a cancelled
// production, and the practice battle.

#include "rules/catalogs/production_catalog.h"
#include "rules/numbers.h"
#include "tutorial/guided_steps.h"
#include "tutorial/tutorial_world.h"

namespace lumera::testing {
namespace {

using C = TutorialControl;

// Each row is checked in both directions: the listed controls must be on, and the others numbered
// up to PurchaseTower must be off.
TEST_F(TutorialTest, EachStepShowsOnlyTheButtonsItNeeds) {
    StartGame();
    struct Row {
        int step;
        std::vector<C> on;
    };
    const std::vector<Row> rows = {
        {0, {}},
        {1, {C::ShopButton, C::PurchaseCity}},
        {2, {C::ShopButton, C::UnitsButton}},
        {3, {C::ShopButton, C::UnitsButton, C::CitiesButton}},
        {4, {C::ShopButton, C::UnitsButton, C::CitiesButton, C::PurchaseGoldMine}},
        {9, {C::ShopButton, C::UnitsButton, C::CitiesButton, C::PurchaseElixirMine}},
        {15, {C::ShopButton, C::UnitsButton, C::CitiesButton}},
        {18, {C::ShopButton, C::UnitsButton, C::CitiesButton, C::PurchaseBarracks}},
        {24, {C::ShopButton, C::UnitsButton, C::CitiesButton, C::PurchaseTower}},
    };
    for (const Row& row : rows) {
        // Both resets keep a row from passing on leftovers. On() reads a control that was not set
        // as off, so clearing the map forgets the previous row, and allPurchases starts true so
        // that the check below proves the call itself hid the purchases.
        game.controls.clear();
        game.allPurchases = true;
        tutorial->DeterminElementsToOn(row.step);
        EXPECT_FALSE(game.allPurchases);
        for (int i = 0; i <= static_cast<int>(C::PurchaseTower); ++i) {
            const C c = static_cast<C>(i);
            const bool expected = std::find(row.on.begin(), row.on.end(), c) != row.on.end();
            EXPECT_EQ(game.On(c), expected) << "step " << row.step << " control " << i;
        }
    }
    tutorial->AllElementsOn();
    EXPECT_TRUE(game.On(C::QuestsButton) && game.On(C::LogsButton) && game.allPurchases);
}

// A progress of 5 without a city sends the player back to step 1, which is saved once. The
// balances become 3000, 1000 and 50, the amounts a fresh ServiceData holds; starting from 10, 20
// and 3 makes that reset visible.
TEST_F(TutorialTest, APlayerWithoutCitiesStartsAgainFromTheFirstPurchase) {
    service.progress = 5;
    service.cash = 10;
    service.oil = 20;
    service.gems = 3;
    // FakePlayer copies the progress in its constructor, which has run before the test body, so
    // the change to service.progress must be repeated here or StartGame would still see 0.
    player.local = 5;
    StartGame();
    EXPECT_EQ(tutorial->runningStep(), 1);
    EXPECT_EQ(player.saves, std::vector<int>{1});
    EXPECT_EQ(service.cash, 3000);
    EXPECT_EQ(service.oil, 1000);
    EXPECT_EQ(service.gems, 50);
    EXPECT_TRUE(game.On(C::ShopButton) && game.On(C::PurchaseCity));
    EXPECT_FALSE(game.On(C::CitiesButton));
}

TEST_F(TutorialTest, ReturningToBaseEndsOnlyWithACameraTravel) {
    service.progress = 3;
    player.local = 3;
    // The city is in the list before StartGame, because a start without cities goes back to step
    // 1.
    auto city = std::make_shared<CityData>();
    city->uniqueCityID = "home";
    city->ElementActive = true;
    service.cities.push_back(city);
    StartGame();
    Frames(120);
    EXPECT_EQ(tutorial->runningStep(), 3);
    EXPECT_EQ(tutorial->bubbleText(),
              "This button will display all the cities you own to fast travel to them, click it "
              "to see your city.");
    game.shown = {TutorialScreen::CitiesCanvas};
    Frames(2);
    EXPECT_EQ(tutorial->bubbleText(), "Press the city button to go directly to that city.");
    // The fake's MoveCamToCity calls AdvanceTask when the local progress is 3 and no battle is on.
    // Waiting and opening the city list, tried above, leave the step as it is.
    game.MoveCamToCity(*city, true);
    Frames(3);
    EXPECT_EQ(tutorial->runningStep(), 4);
}

// The nickname form: each refusal is a warning and sends nothing.
TEST_F(TutorialTest, TheNicknameIsJudgedAsItWillBeStored) {
    StartGame();
    Frames(2);
    struct Case {
        std::string typed;
        int country;
        std::string warning;  // empty: sent
    };
    // The accepted row has to be last: no frame passes inside the loop, so its check stays
    // unanswered and would block a following row. "Ab*defghijk" has 11 characters as typed and 10
    // once the star is gone. The fourth row has an acceptable name, so the refusal can come only
    // from the country, where 0 means none chosen.
    const std::vector<Case> cases = {
        {"", 1, "Please select a nickname."},
        {"*;/#,\\", 1, "Please select a nickname."},  // nothing left once cleaned
        {"Abcdefghijkl", 1, "Nickname must be less than 11 characters."},
        {"Ab*defghijk", 0, "Please select a country."},
        {"Ab*defghijk", 1, ""},  // 11 as typed: the limit passes
    };
    for (const Case& c : cases) {
        game.warnings.clear();
        const std::size_t sent = player.nicknamesSent.size();
        tutorial->nicknameField()->SetText(c.typed);
        tutorial->countryChoice()->SetValueWithoutNotify(c.country);
        tutorial->SelectUsernameAndCountry();
        if (c.warning.empty()) {
            EXPECT_TRUE(game.warnings.empty()) << c.typed;
            ASSERT_EQ(player.nicknamesSent.size(), sent + 1);
            EXPECT_EQ(player.nicknamesSent.back(), "Abdefghijk");
        } else {
            EXPECT_EQ(game.warnings, std::vector<std::string>{c.warning}) << c.typed;
            EXPECT_EQ(player.nicknamesSent.size(), sent);
        }
    }
    // A second press while the check is on its way sends nothing more.
    tutorial->SelectUsernameAndCountry();
    EXPECT_EQ(player.nicknamesSent.size(), 1u);
}

TEST_F(TutorialTest, ATakenNicknameKeepsTheFormOpen) {
    player.takenNames = {"Taken"};
    StartGame();
    Frames(2);
    // FillForm taps with a finger down and a finger up, a frame each, and Frame ends by delivering
    // replies, so the refusal has come back by the time the warning is read.
    FillForm("Taken");
    Frames(2);
    EXPECT_EQ(game.warnings.back(), "That nickname is already taken! Please try another one.");
    EXPECT_TRUE(tutorial->nicknameForm()->activeInHierarchy());
    EXPECT_EQ(tutorial->runningStep(), 0);
    FillForm("Free");
    Frames(4);
    EXPECT_FALSE(tutorial->nicknameForm()->activeInHierarchy());
    EXPECT_EQ(service.country, "France");
    EXPECT_EQ(tutorial->runningStep(), 1);
    EXPECT_EQ(service.progress, 1);
}

TEST_F(TutorialTest, TheGoToSpotButtonLeadsToTheCurrentHintsCityOnly) {
    StartGame();
    auto first = std::make_shared<CityData>();
    first->uniqueCityID = "first";
    auto second = std::make_shared<CityData>();
    second->uniqueCityID = "second";
    // The second message replaces the first, so a button still bound to the first hint would show
    // up as "first" in cameraMoves.
    tutorial->SetTutorialTextMessage(first, "one", "Left");
    tutorial->SetTutorialTextMessage(second, "two", "Left");
    tutorial->nicknameForm()->SetActive(false);
    Frame();
    TapObject(
        tutorial->bubbleRect()->gameObject()->transform().Find("GoToSpotButton")->gameObject());
    EXPECT_EQ(game.cameraMoves, std::vector<std::string>{"second"});
    tutorial->SetTutorialTextMessage(nullptr, "none", "Left");
    EXPECT_FALSE(tutorial->goToSpotShown());
}

// A production cancelled while the step waits for it to be finished sends the player back to
// start it again, which the gate allows only at its own step.
TEST_F(TutorialTest, ACancelledProductionIsStartedAgain) {
    StartGame();
    PlayStep(0);
    for (int step = 1; step < 7; ++step) {
        PlayStep(step);
    }
    ASSERT_EQ(tutorial->runningStep(), 7);
    Frames(3);
    // The cancel takes effect at the next Deliver, which clears ProductionAcitve and drops the
    // timer entry. The progress then has to go back to 6 in the store as well as on screen,
    // because Gate(6) reads the stored one; otherwise the new start would be noted in refusals.
    game.CancelProduction();
    Frames(4);
    EXPECT_EQ(tutorial->runningStep(), 6);
    EXPECT_EQ(player.saves.back(), 6);
    PlayStep(6);
    PlayStep(7);
    EXPECT_EQ(tutorial->runningStep(), 8);
    EXPECT_TRUE(game.refusals.empty());
}

// Plays steps 0 to 22 before each test, so a failure in an earlier step shows up here in SetUp and
// the test body does not run.
class PracticeBattleTest : public TutorialTest {
  protected:
    void SetUp() override {
        StartGame();
        for (int step = 0; step < 23; ++step) {
            PlayStep(step);
        }
        ASSERT_EQ(tutorial->runningStep(), 23);
        Frames(2);
    }
    // Follows the hand until the battle has begun, 40 moves at most. The ASSERT ends only this
    // helper and not the test that called it, as gtest does for a fatal failure in a called
    // function.
    void ToTheBattle() {
        for (int i = 0; i < 40 && !game.attacking; ++i) {
            Act();
            Frames(3);
        }
        ASSERT_TRUE(game.attacking);
    }
};

TEST_F(PracticeBattleTest, IsWonQuicklyByAPlayerWhoKeepsTapping) {
    EXPECT_TRUE(tutorial->bubbleText().starts_with("Now lets practice attacking a city"));
    EXPECT_NE(tutorial->bubbleText().find("get back 50% of the elixir"), std::string::npos);
    ToTheBattle();
    ASSERT_EQ(game.training.size(), 1u);
    EXPECT_EQ(game.training[0]->ContainedBuildings.size(), 5u);
    EXPECT_EQ(player.UnitAmount("CTank"), 100);
    EXPECT_FALSE(game.On(C::ShopButton));
    const double start = engine.clock().time();
    // The loop gives up after 300 seconds of engine time, so a battle that does not end fails the
    // test and does not hang it. The stricter bound of 120 is checked afterwards.
    while (!game.dialog && engine.clock().time() - start < 300) {
        Act();
        Frames(3);
    }
    ASSERT_TRUE(game.dialog);
    EXPECT_EQ(game.dialog->text, "Battle has finished");
    EXPECT_FALSE(game.dialog->closable);
    EXPECT_LT(engine.clock().time() - start, 120);
    EXPECT_EQ(game.victories, 1);
    EXPECT_EQ(game.practiceEnds, 1);
    int soldiers = 0;
    // The expected stock is read from the catalogue, the second number of entry 1 rounded up to
    // whole units, and not from the fake's own soldierRun.
    const auto* row = ProductionCatalog::Find("ASoldier");
    soldiers = CeilToInt(row->ProudctionAmountTimeBonuses.find(1)->second.second);
    EXPECT_EQ(player.UnitAmount("ASoldier"), soldiers);
    EXPECT_EQ(player.UnitAmount("CTank"), 0);
    EXPECT_TRUE(game.On(C::ShopButton));
    // The timer keeps running after the victory and ends nothing more.
    Frames(60 * 300);
    EXPECT_EQ(game.practiceEnds, 1);
    Act();  // confirms the dialog
    Frames(3);
    EXPECT_EQ(tutorial->runningStep(), 24);
}

TEST_F(PracticeBattleTest, EndsWhenTheTimeRunsOut) {
    game.vals.BattleTimer = 60;
    // Tapping cannot bring the deployed units to 1 << 30 here, so the clock alone can end this
    // battle.
    game.unitsToWin = 1 << 30;
    ToTheBattle();
    // Sixty frames make a second. After 30 frames about 59.5 seconds are left and the text still
    // says 60; 59 seconds later about 0.5 is left and it says 1, so the display rounds up. The
    // last 60 frames carry the clock past zero.
    Frames(30);
    EXPECT_EQ(game.battleText, "Battle Time Remaining: 60");
    Frames(60 * 59);
    EXPECT_EQ(game.battleText, "Battle Time Remaining: 1");
    EXPECT_FALSE(game.dialog);
    Frames(60);
    ASSERT_TRUE(game.dialog);
    EXPECT_EQ(game.practiceEnds, 1);
    EXPECT_EQ(game.victories, 0);
}

TEST(GuidedStepTable, HoldsTheTwentyFourGuidedSteps) {
    std::vector<int> steps;
    for (const auto& row : GuidedSteps()) {
        steps.push_back(row.step);
        // A shop purchase has three hints (open the shop, choose the tab, press the item), a
        // placement five and the other kinds two.
        const std::size_t hints = row.kind == GuidedKind::ShopPurchase ? 3
                                  : row.kind == GuidedKind::Placement  ? 5
                                                                       : 2;
        EXPECT_EQ(row.hints.size(), hints) << row.step;
    }
    // Steps 1 to 25 without 23 give 24 rows. Step 0 is the nickname form and step 23 the practice
    // battle; they have no row, so a lookup gives null.
    std::vector<int> expected;
    for (int i = 1; i <= 25; ++i) {
        if (i != 23) {
            expected.push_back(i);
        }
    }
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(FindGuidedStep(0), nullptr);
    EXPECT_EQ(FindGuidedStep(23), nullptr);
}

}  // namespace
}  // namespace lumera::testing

namespace lumera::testing {
namespace {

// The hint follows what is on screen, and goes back when the player undoes a move.
class HintTest : public TutorialTest {
  protected:
    // Plays the earlier steps for real, so the fake game holds what they bought and built. The
    // tests then set the screen state directly.
    void PlayTo(int step) {
        StartGame();
        for (int s = 0; s < step; ++s) {
            PlayStep(s);
        }
        ASSERT_EQ(tutorial->runningStep(), step);
        Frames(3);
    }
};

TEST_F(HintTest, ShopStepsFollowTheShop) {
    PlayTo(4);
    EXPECT_FLOAT_EQ(game.ratio, 0.72f);
    EXPECT_EQ(tutorial->bubbleText(),
              "Now we need some gold to imporve the city, click on the shop button to buy a Gold "
              "Mine.");
    game.shown = {TutorialScreen::ShopCanvas};
    Frames(2);
    EXPECT_EQ(tutorial->bubbleText(),
              "Click on buildings tab to see buildings available for purchase.");
    game.shown.insert(TutorialScreen::BuildingsPanel);
    Frames(2);
    EXPECT_EQ(tutorial->bubbleText(), "Click on the Gold Mine button to purchase it.");
    game.CloseALlPanels();
    Frames(2);
    EXPECT_EQ(tutorial->bubbleText(),
              "Now we need some gold to imporve the city, click on the shop button to buy a Gold "
              "Mine.");
    const Rect shop = Layout::Of(HandTarget::ShopHap);
    EXPECT_TRUE(shop.Contains(tutorial->Fingertip()->x, tutorial->Fingertip()->y));
}

TEST_F(HintTest, PlacementGoesBackWhenUndone) {
    PlayTo(5);
    EXPECT_EQ(tutorial->bubbleText(), "Click the buildings button to see your Gold Mine.");
    game.camZ = -3000;  // zoomed out
    Frames(2);
    EXPECT_EQ(tutorial->handKind(), "PinchHand");
    EXPECT_EQ(tutorial->bubbleText(),
              "Zoom in to be able to spawn the Gold Mine, it must be placed inside of one of your "
              "cities.");
    game.camZ = -1.3;
    game.shown = {TutorialScreen::UnitsCanvas};
    game.Select();
    Frames(2);
    // The map hand stands on the suggested tile, south-west of the centre.
    EXPECT_EQ(tutorial->handKind(), "TouchHandInGame");
    const Vec3 centre = game.WorldPointOf(game.Home()->CityCoordinates);
    // c() is half a tile, 32 pixels at this zoom. With the camera on the city's centre at (640,
    // 320) the fingertip belongs at (608, 352), since screen y grows downwards while world y grows
    // upwards.
    const auto expected = game.WorldToScreen(centre + Vec3{-game.c(), -game.c(), 0});
    EXPECT_NEAR(tutorial->Fingertip()->x, expected->x, 0.01);
    EXPECT_NEAR(tutorial->Fingertip()->y, expected->y, 0.01);
    EXPECT_TRUE(tutorial->goToSpotShown());
    game.selectedType.clear();  // the selection pressed again
    Frames(2);
    EXPECT_EQ(tutorial->bubbleText(), "Press the Gold Mine button to select it.");
}

TEST_F(HintTest, AnotherBuildingsPanelChangesNoHintWhileTheGoldMineWaits) {
    PlayTo(16);
    const std::string closed = tutorial->bubbleText();
    game.shown = {TutorialScreen::SpecsCanvas, TutorialScreen::UserNormalPanel};
    // The oil rig opens the same panel as the Gold Mine, so the hint has to look at the selected
    // building and not just at the screen.
    game.selected = game.InHome("5ElixirMine");
    Frames(2);
    EXPECT_EQ(tutorial->bubbleText(), closed);
    game.selected = game.InHome("4GoldMine");
    Frames(2);
    EXPECT_EQ(tutorial->bubbleText(),
              "All buildings can be upgraded on their own panels, click here to upgrade the Gold "
              "Mine.");
}

TEST_F(HintTest, TheTowerStepFliesHomeAndStartsWithTheShopClosed) {
    PlayTo(24);
    // The practice battle left the camera on the training city, so the last recorded move shows
    // that this step flew back.
    EXPECT_EQ(game.cameraMoves.back(), game.Home()->uniqueCityID);
    EXPECT_EQ(tutorial->bubbleText(),
              "Now we need some towers to improve our defenses, click on the shop button to buy a "
              "Tower.");
}

}  // namespace
}  // namespace lumera::testing
