/*
 * Turns the game's screen layouts into live objects and hands each root to the ScreenManager under
 * a key. Two kinds of key are used: UIScreenType through Register, and ScreenManager::Single
 * through Single. BuildGameScreens calls one of these helpers per layout; the helper builds first,
 * registers the built root, then deactivates it. The rewards screen also needs a pointer into the
 * prize wheel, so those two are joined once both exist.
 */
#include "screens/game_screens.h"

#include "screens/army/army.h"
#include "screens/cities/cities.h"
#include "screens/leaderboard/leaderboard.h"
#include "screens/logs/logs.h"
#include "screens/quests/quests.h"
#include "screens/rewards/rewards.h"
#include "screens/settings/settings.h"
#include "screens/shop/shop.h"
#include "screens/specs/specs_layout.h"
#include "screens/status/status.h"

namespace lumera::screens {

namespace {

// The layout is built without a parent object, and the finished root is returned so that the
// caller can still wire its components while it is inactive.
GameObject* Register(ScreenContext& ctx, Scene& scene, UIScreenType key, const Node& layout) {
    GameObject* screen = Build(scene, nullptr, layout);
    ctx.manager.RegisterScreen(key, screen);
    screen->SetActive(false);
    return screen;
}

GameObject* Single(ScreenContext& ctx, Scene& scene, ScreenManager::Single key,
                   const Node& layout) {
    GameObject* screen = Build(scene, nullptr, layout);
    ctx.manager.RegisterSingle(key, screen);
    screen->SetActive(false);
    return screen;
}

}  // namespace

void BuildGameScreens(Scene& scene, ScreenContext ctx) {
    Register(ctx, scene, UIScreenType::ShopCanvas, ShopScreen(ctx));
    Register(ctx, scene, UIScreenType::SpecsCanvas, SpecsScreen(ctx));
    Register(ctx, scene, UIScreenType::CitiesCanvas, CitiesScreen(ctx));
    Register(ctx, scene, UIScreenType::UnitsCanvas, PlacementBar(ctx));
    Register(ctx, scene, UIScreenType::AttackCanvas, ArmyScreen(ctx));
    Register(ctx, scene, UIScreenType::QuestsCanvas, QuestsScreen(ctx));
    Register(ctx, scene, UIScreenType::LeaderboardCanvas, LeaderboardScreen(ctx));
    Register(ctx, scene, UIScreenType::AttacksLogCanvas, AttackLogsScreen(ctx));
    GameObject* rewards = Register(ctx, scene, UIScreenType::PrizesCanvas, RewardsScreen(ctx));
    GameObject* wheel = Single(ctx, scene, ScreenManager::Single::Wheel, PrizeWheel(ctx));
    // The link is made here, after both roots have been built. RewardsScreen must have attached
    // RewardsCanvasBehaviour by then, since the result of that lookup is used directly.
    rewards->GetComponent<RewardsCanvasBehaviour>()->wheel =
        wheel->GetComponent<wheelPrizeBehaviour>();
    Register(ctx, scene, UIScreenType::InfoCanvas, SettingsScreen(ctx));
    Register(ctx, scene, UIScreenType::ReviveCitiesCanvas, ReviveCitiesScreen(ctx));
    Single(ctx, scene, ScreenManager::Single::LogIn, LogInForm(ctx));
    Single(ctx, scene, ScreenManager::Single::Register, RegisterForm(ctx));
    Single(ctx, scene, ScreenManager::Single::WaitingForServer, WaitingForServerScreen(ctx));
    Single(ctx, scene, ScreenManager::Single::ConnectionLost, ConnectionLostScreen(ctx));
    Single(ctx, scene, ScreenManager::Single::AnotherLogin, AnotherLoginScreen(ctx));
    Single(ctx, scene, ScreenManager::Single::UnitCard, UnitCard(ctx));
    Single(ctx, scene, ScreenManager::Single::BuildingCard, BuildingCard(ctx));
}

}  // namespace lumera::screens
