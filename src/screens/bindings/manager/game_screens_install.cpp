#include "screens/bindings/manager/game_screens_install.h"

#include <memory>

#include "engine/engine.h"
#include "map/tarvo_game_manager.h"
#include "screens/bindings/game_info_player.h"
#include "screens/bindings/manager/manager_screens.h"
#include "screens/game_screens.h"

namespace lumera {

namespace {

// Keeps the store's adapter alive as long as the screens that use it.
class GameScreensHolder : public Component {
  public:
    GameScreensHolder(GameInfo& info, PurchaseGoogle* purchases)
        : player(std::make_unique<GameInfoScreenPlayer>(info, purchases)) {}
    std::unique_ptr<GameInfoScreenPlayer> player;
};

}  // namespace

GameObject* InstallGameScreens(TarvoGameManager& manager, GameInfo& info, SupportFunctions& support,
                               PurchaseGoogle* purchases) {
    Scene& scene = manager.scene();
    GameObject* holder = scene.CreateObject("GameScreens");
    auto* owner = holder->AddComponent<GameScreensHolder>(info, purchases);
    auto* screensManager = holder->AddComponent<ManagerScreens>(
        manager, std::make_unique<IndexPictures>(manager.engine().assets()));
    screens::BuildGameScreens(scene, {*owner->player, *screensManager, support});
    screensManager->ConnectHooks();
    return holder;
}

}  // namespace lumera
