/*
 * Builds the game's screens in dependency order: a holder object, the ManagerScreens on it, the
 * screens that use it, then the manager's hooks.
 */
#include "screens/bindings/manager/game_screens_install.h"

#include <memory>

#include "engine/engine.h"
#include "map/tarvo_game_manager.h"
#include "screens/bindings/manager/manager_screens.h"
#include "screens/game_screens.h"
#include "state/game_info.h"
#include "state/purchase_google.h"

namespace lumera {

GameObject* InstallGameScreens(TarvoGameManager& manager, GameInfo& info, SupportFunctions& support,
                               PurchaseGoogle* purchases) {
    Scene& scene = manager.scene();
    GameObject* holder = scene.CreateObject("GameScreens");
    info.purchases = Ref<PurchaseGoogle>(purchases);
    auto* screensManager = holder->AddComponent<ManagerScreens>(
        manager, std::make_unique<IndexPictures>(manager.engine().assets()));
    // Needs screensManager already in place, since the screens receive it in their context while
    // they are being built.
    screens::BuildGameScreens(scene, {info, *screensManager, support});
    screensManager->ConnectHooks();
    return holder;
}

}  // namespace lumera
