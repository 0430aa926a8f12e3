// The HUD over the map: its buttons open screens, its widgets show and replace messages, and
// the middle of the screen stays the map's.

#include "engine/ui/rect_transform.h"
#include "map_fixture.h"

namespace lumera::testing {
namespace {

class HudTest : public ::testing::Test {
  protected:
    HudTest() : world({}, nullptr, nullptr, true) {
        world.store.cash = 1500;
        world.store.oil = 2000;
        world.store.cities.insert_or_assign("c1", std::make_shared<CityData>());
        world.prepare = [](TarvoGameManager& gm) {
            GameObject* shop = gm.scene().CreateObject("ShopCanvas");
            shop->AddComponent<AddCanvasToUIScreens>()->thisScreen = UIScreenType::ShopCanvas;
        };
        world.Start();
        world.Steps(2);
    }
    std::string Text(const Ref<ui::Label>& label) const { return label ? label->text : "?"; }
    MapWorld world;
};

TEST_F(HudTest, ResourcesShowAsWholeNumbersAndTheMiddleIsTheMaps) {
    ScreenSwitch& s = world.manager->screens;
    ASSERT_EQ(s.allCashReferences.size(), 1u);
    EXPECT_EQ(Text(s.allCashReferences[0]), "1500");
    EXPECT_EQ(Text(s.allOilReferences[0]), "2000");
    EXPECT_FALSE(world.engine->IsPointerOverUI({640, 320}));
    auto shop = world.Control("ShopButton");
    ASSERT_TRUE(shop);
    EXPECT_TRUE(world.engine->IsPointerOverUI(*shop));
}

TEST_F(HudTest, TheShopButtonOpensTheShopAndNothingBehindIt) {
    auto shop = world.Control("ShopButton");
    ASSERT_TRUE(shop);
    world.Tap(*shop);
    EXPECT_TRUE(world.manager->screens.IsShown(UIScreenType::ShopCanvas));
    // The same press did not reach the map.
    EXPECT_FALSE(world.manager->screens.IsShown(UIScreenType::SpecsCanvas));
}

TEST_F(HudTest, ANewWarningReplacesTheOldAndStaysItsFullTime) {
    ScreenSwitch& s = world.manager->screens;
    s.SpawnWarningMessage(3, "first");
    world.Seconds(2);
    s.SpawnWarningMessage(3, "second");
    auto* widget = s.WarningMessageScreen->GetComponent<WarningMessageBehaviour>();
    EXPECT_EQ(Text(widget->WarningText), "second");
    // The warning only tells: a touch on it reaches what lies beneath.
    world.Steps(1);
    const Rect at =
        ui::RectOf(s.WarningMessageScreen->transform().Find("WarningPanel")->gameObject())->rect();
    EXPECT_FALSE(world.engine->IsPointerOverUI({at.x + at.w / 2, at.y + at.h / 2}));
    world.Seconds(2);
    EXPECT_TRUE(s.WarningMessageScreen->activeSelf());
    world.Seconds(1.1);
    EXPECT_FALSE(s.WarningMessageScreen->activeSelf());
}

TEST_F(HudTest, TheConfirmButtonRunsOnlyTheLastActionOnce) {
    ScreenSwitch& s = world.manager->screens;
    std::vector<int> ran;
    s.SendConfirmationScreen(
        true, "one", [&ran] { ran.push_back(1); }, true);
    s.SendConfirmationScreen(
        true, "two", [&ran] { ran.push_back(2); }, false);
    s.SendConfirmationScreen(
        true, "three", [&ran] { ran.push_back(3); }, true);
    world.Steps(1);
    auto confirm = world.Control("confirmationButton");
    ASSERT_TRUE(confirm);
    world.Tap(*confirm);
    EXPECT_EQ(ran, std::vector<int>{3});
    // Opened without a close button, none is offered.
    s.SendConfirmationScreen(
        true, "no way out", [] {}, false);
    world.Steps(1);
    EXPECT_FALSE(world.Control("closeButton"));
}

TEST_F(HudTest, ABattleHidesTheSevenControlsAndShowsItsTimer) {
    CityPtr city = world.RivalCity("rival-city", {40, 10}, {});
    world.manager->battle.RequestAttackOnCity(city);
    world.Steps(2);
    EXPECT_FALSE(world.Control("ShopButton"));
    EXPECT_FALSE(world.Control("ZoomoutButton"));
    EXPECT_TRUE(world.Control("AbortButton"));
    const auto texts = world.engine->ui().VisibleTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Battle Time Remaining: 300"), texts.end());
}

}  // namespace
}  // namespace lumera::testing
