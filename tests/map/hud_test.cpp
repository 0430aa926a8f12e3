// The HUD over the map: its buttons open screens and move the camera, its widgets show and
// replace messages, the dialog and the alert answer their buttons, and the middle of the screen
// stays the map's.

#include "engine/log.h"
#include "engine/ui/rect_transform.h"
#include "map_fixture.h"
#include "platform/sdl_render_device.h"

namespace lumera::testing {
namespace {

// Gives each test its own world with the HUD built in, started and run for a few frames. The store
// is filled and the prepare hook set before Start, because Start loads the scene and the hook runs
// inside that load, once the HUD exists. Tests find controls by name through world.Control, tap
// their centres, and read the outcome from the manager's ScreenSwitch, the camera or the calls the
// store recorded.
class HudTest : public ::testing::Test {
  protected:
    HudTest() : world({}, nullptr, nullptr, true) {
        world.store.cash = 1500;
        world.store.oil = 2000;
        world.store.cities.insert_or_assign("c1", std::make_shared<CityData>());
        world.prepare = [](TarvoGameManager& gm) {
            // A stand-in for each screen the HUD's buttons open; the quests screen is the tests'.
            for (UIScreenType type :
                 {UIScreenType::ShopCanvas, UIScreenType::CitiesCanvas, UIScreenType::UnitsCanvas,
                  UIScreenType::AttacksLogCanvas, UIScreenType::InfoCanvas,
                  UIScreenType::PrizesCanvas, UIScreenType::AttackCanvas,
                  UIScreenType::LeaderboardCanvas}) {
                GameObject* screen = gm.scene().CreateObject(
                    type == UIScreenType::ShopCanvas
                        ? std::string("ShopCanvas")
                        : "Screen" + std::to_string(static_cast<int>(type)));
                // The key goes in through the set-up callback, since the binder registers the
                // screen under the key it holds when it wakes.
                screen->AddComponentWith<AddCanvasToUIScreens>(
                    [type](AddCanvasToUIScreens& b) { b.thisScreen = type; });
            }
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

TEST_F(HudTest, EachSideButtonOpensItsScreenAloneAndNothingBehindIt) {
    // UnitsButton stays last: its bar must still be open when the loop ends, because the tap after
    // the loop closes it.
    const std::pair<const char*, UIScreenType> buttons[] = {
        {"ShopButton", UIScreenType::ShopCanvas},
        {"CitiesButton", UIScreenType::CitiesCanvas},
        {"QuestsButton", UIScreenType::QuestsCanvas},
        {"wheelPRizeButton", UIScreenType::PrizesCanvas},
        {"ArmyInfoButton", UIScreenType::AttackCanvas},
        {"LeaderboardButton", UIScreenType::LeaderboardCanvas},
        {"AttackLogsButton", UIScreenType::AttacksLogCanvas},
        {"settingsButton", UIScreenType::InfoCanvas},
        {"UnitsButton", UIScreenType::UnitsCanvas},
    };
    GameObject* quests = world.scene().CreateObject("QuestsCanvas");
    // Turned off while the binder is added, so that thisScreen is set before the binder first
    // wakes and registers the object. Added to an active object, it could register under the key
    // it starts with.
    quests->SetActive(false);
    quests->AddComponent<AddCanvasToUIScreens>()->thisScreen = UIScreenType::QuestsCanvas;
    quests->SetActive(true);
    ScreenSwitch& s = world.manager->screens;
    for (const auto& [button, screen] : buttons) {
        SCOPED_TRACE(button);
        auto at = world.Control(button);
        ASSERT_TRUE(at);
        // The screen from the round before is still open here, so each tap after the first also
        // proves that opening one screen closes another.
        world.Tap(*at);
        for (const auto& [other, otherScreen] : buttons) {
            EXPECT_EQ(s.IsShown(otherScreen), otherScreen == screen) << other;
        }
        // The same press did not reach the map.
        EXPECT_FALSE(s.IsShown(UIScreenType::SpecsCanvas));
    }
    // The placement bar's button closes the bar it opened.
    world.Tap(*world.Control("UnitsButton"));
    EXPECT_FALSE(s.IsShown(UIScreenType::UnitsCanvas));
}

TEST_F(HudTest, TheWorldButtonTakesTheCameraUpToTheWholeWorld) {
    // Starts low and off centre. The camera is built at z -4800, so without this move the check
    // below could pass with no tap at all.
    world.Look({120, 40, -2});
    world.Steps(1);
    auto button = world.Control("ZoomoutButton");
    ASSERT_TRUE(button);
    world.Tap(*button);
    EXPECT_EQ(world.CameraAt().z, -4800);
}

TEST_F(HudTest, TheVideoButtonPlaysTheOfferedAdvert) {
    world.manager->SetVideoAdButtonShown(true);
    world.Steps(1);
    auto button = world.Control("VideoAdButton");
    ASSERT_TRUE(button);
    world.Tap(*button);
    EXPECT_TRUE(world.store.Called("PlayVideoAd Video"));
}

TEST_F(HudTest, AnAlertsButtonTakesTheCameraToItsCity) {
    world.Look({0, 0, -4800});
    world.manager->screens.SpawnTopAlertMessage(5, "Your city is under attack!", {40, 10});
    world.Steps(2);
    auto button = world.Control("GotoCityButton");
    ASSERT_TRUE(button);
    world.Tap(*button);
    const Vec3 city = world.manager->WorldPointOf({40, 10});
    // The place is held in floats and converted, so x and y are compared with a tolerance; z is a
    // set height and must match exactly.
    EXPECT_NEAR(world.CameraAt().x, city.x, 1e-3);
    EXPECT_NEAR(world.CameraAt().y, city.y, 1e-3);
    EXPECT_EQ(world.CameraAt().z, world.manager->values().zoomForCamToCity);
}

TEST_F(HudTest, EachPanelIsRegisteredUnderItsOwnKeyAndASecondUnderATakenKeyIsTold) {
    ScreenSwitch& s = world.manager->screens;
    // Works for both registries. A key that is absent and a key whose object is gone both read as
    // "none", so neither is dereferenced.
    auto name = [](const auto& registry, auto key) {
        auto it = registry.find(key);
        return it != registry.end() && it->second ? it->second->name : std::string("none");
    };
    EXPECT_EQ(name(s.allInteractionPanels, UIInteractionButtons::PlaceButtons), "PlaceButtons");
    EXPECT_EQ(name(s.allInteractionPanels, UIInteractionButtons::MoveButtons), "MoveButtons");
    EXPECT_EQ(name(s.allScreens, UIScreenType::ShopCanvas), "ShopCanvas");

    std::vector<std::string> errors;
    // The sink keeps each line whatever its level, so the count of two below also proves that
    // nothing else was logged meanwhile.
    log::SetSink([&errors](int, const std::string& line) { errors.push_back(line); });
    GameObject* other = world.scene().CreateObject("OtherButtons");
    // First clash: the binder tries to register OtherButtons under MoveButtons, which the HUD's
    // panel holds. The AddScreen call after it is the second, and the errors are checked in that
    // order.
    other->AddComponentWith<AddCanvasToInteractionButtons>(
        [](AddCanvasToInteractionButtons& b) { b.thisScreen = UIInteractionButtons::MoveButtons; });
    const bool screenTaken = s.AddScreen(UIScreenType::ShopCanvas, other);
    // The sink holds a reference to the local errors, so it is taken off before the assertions. An
    // ASSERT that returned early would otherwise leave it pointing at a dead vector.
    log::SetSink({});
    EXPECT_FALSE(screenTaken);
    EXPECT_EQ(name(s.allInteractionPanels, UIInteractionButtons::MoveButtons), "MoveButtons");
    EXPECT_EQ(name(s.allScreens, UIScreenType::ShopCanvas), "ShopCanvas");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("\"MoveButtons\"; \"OtherButtons\" is not registered"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("\"ShopCanvas\"; \"OtherButtons\" is not registered"),
              std::string::npos)
        << errors[1];
    // The same object again is no clash.
    EXPECT_TRUE(
        s.AddScreen(UIScreenType::ShopCanvas, s.allScreens.at(UIScreenType::ShopCanvas).get()));
}

// Counts how often its screen is shown, as a screen that rebuilds its rows when shown would.
class ShownCounter : public Component {
  public:
    int shown = 0;
    void OnEnable() override { ++shown; }
};

TEST_F(HudTest, AQuestChangeRebuildsAnOpenQuestsScreenOnly) {
    GameObject* quests = world.scene().CreateObject("QuestsCanvas");
    quests->SetActive(false);  // its binder registers it when first shown
    auto* counter = quests->AddComponent<ShownCounter>();
    quests->AddComponentWith<AddCanvasToUIScreens>(
        [](AddCanvasToUIScreens& b) { b.thisScreen = UIScreenType::QuestsCanvas; });
    quests->SetActive(true);
    // Registering turns the screen on for a moment and leaves it closed, so the count is taken as
    // a base rather than assumed.
    const int registered = counter->shown;
    world.manager->ReloadQUestsPanel();  // closed: nothing to rebuild
    EXPECT_EQ(counter->shown, registered);
    EXPECT_FALSE(quests->activeSelf());
    world.manager->screens.OpenPanel(UIScreenType::QuestsCanvas);
    const int opened = counter->shown;
    world.manager->ReloadQUestsPanel();
    // One more, not merely more: the reload must turn the screen off and on exactly once and leave
    // it open.
    EXPECT_EQ(counter->shown, opened + 1);
    EXPECT_TRUE(world.manager->screens.IsShown(UIScreenType::QuestsCanvas));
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
    // This ends 241 frames after the first warning, past its 180, but 121 after the second. A
    // timer left over from the first would have closed the widget by now. The 66 frames of the
    // next wait make 187, just over the second's own 180.
    world.Seconds(2);
    EXPECT_TRUE(s.WarningMessageScreen->activeSelf());
    world.Seconds(1.1);
    EXPECT_FALSE(s.WarningMessageScreen->activeSelf());
}

TEST_F(HudTest, TheConfirmButtonRunsOnlyTheLastActionOnce) {
    ScreenSwitch& s = world.manager->screens;
    std::vector<int> ran;
    // The last argument says whether a close button is offered. Three requests come with no answer
    // between them, so each must replace the action of the one before.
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
    // With braces the vector is a list of the one value 3, so this fails if action 1 or 2 ran or
    // if 3 ran twice.
    EXPECT_EQ(ran, std::vector<int>{3});
    // Its close button closes it without running the action.
    s.SendConfirmationScreen(
        true, "four", [&ran] { ran.push_back(4); }, true);
    world.Steps(1);
    auto close = world.Control("closeButton");
    ASSERT_TRUE(close);
    world.Tap(*close);
    EXPECT_EQ(ran, std::vector<int>{3});
    EXPECT_FALSE(s.confirmationScreen->activeSelf());
    EXPECT_FALSE(world.Control("confirmationButton"));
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
    // Two frames are a thirtieth of a second, so the timer still reads 300.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Battle Time Remaining: 300"), texts.end());
}

// Every HUD label shows its whole text, drawn with the real fonts, at window sizes from the
// smallest the game allows to a large one and in other shapes.
TEST(HudLayout, NoLabelIsCutAtAnyWindowSize) {
    const std::pair<int, int> sizes[] = {{1280, 640},  {320, 160},   {800, 600},
                                         {1920, 1080}, {2560, 1440}, {1024, 768}};
    for (const auto& [w, h] : sizes) {
        std::string error;
        auto device = SdlRenderDevice::Offscreen(w, h, error);
        ASSERT_TRUE(device) << error;
        MapWorld world({}, nullptr, std::move(device), true);
        // Long numbers and a two-digit count of new logs make the labels wide, where cutting would
        // show first.
        world.store.cash = 123456789;
        world.store.oil = 98765432;
        for (int i = 0; i < 12; ++i) {
            auto entry = std::make_shared<AttackLogDetails>();
            entry->isNew = true;
            world.store.logs.insert_or_assign("log" + std::to_string(i), entry);
        }
        world.Start();
        // The steps run without drawing; the one Draw after the redraw request is what drawnText
        // reports on.
        world.engine->SetAutoDraw(false);
        world.Steps(2);
        world.engine->RequestRedraw();
        world.engine->Draw();
        ASSERT_TRUE(world.manager->screens.attackLogsButtonText);
        EXPECT_EQ(world.manager->screens.attackLogsButtonText->text, "Attack logs:\n12 new.");
        int checked = 0;
        std::vector<GameObject*> stack = world.scene().roots();
        while (!stack.empty()) {
            GameObject* go = stack.back();
            stack.pop_back();
            if (!go->activeInHierarchy()) {
                // Skips the whole branch: below an inactive object nothing is active in the
                // hierarchy.
                continue;
            }
            if (auto* label = go->GetComponent<ui::Label>(); label && !label->text.empty()) {
                ++checked;
                EXPECT_EQ(label->drawnText(), label->text) << go->name << " at " << w << "x" << h;
            }
            for (Transform* child : go->transform().children()) {
                stack.push_back(child->gameObject());
            }
        }
        // Guards against a pass with nothing compared, for instance if the HUD were not shown.
        EXPECT_GT(checked, 10) << w << "x" << h;
    }
}

}  // namespace
}  // namespace lumera::testing
