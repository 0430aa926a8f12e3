#include "app/main_game.h"

#include "engine/log.h"
#include "engine/scene.h"
#include "map/main_game.h"
#include "map/tarvo_game_manager.h"
#include "rules/support_functions.h"
#include "screens/bindings/manager/game_screens_install.h"
#include "state/game_info.h"
#include "state/launch.h"
#include "state/purchase_google.h"

namespace lumera {

void MainGameAssembly::Awake() {
    GameInfo* info = PersistentManager::gameInfo();
    SupportFunctions* support = PersistentManager::support();
    if (info == nullptr || support == nullptr) {
        log::Error("The main game starts without the persistent object.");
        return;
    }
    std::string error;
    TarvoGameManager* manager = BuildMainGame(scene(), *info, *support, values, world, error);
    if (manager == nullptr) {
        log::Error("The main game cannot be built: " + error);
        return;
    }
    InstallGameScreens(*manager, *info, *support, gameObject()->GetComponent<PurchaseGoogle>());
}

}  // namespace lumera
