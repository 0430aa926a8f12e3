/*
 * Assembles the main game when its object wakes: first the manager, then the screens and the
 * tutorial, which are both attached to that manager. A failure to find the persistent parts or to
 * build the manager is logged and ends the assembly there.
 */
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
#include "tutorial/attach_tutorial.h"
#include "world/world_data.h"

namespace lumera {

void MainGameAssembly::Awake() {
    GameInfo* info = PersistentManager::gameInfo();
    SupportFunctions* support = PersistentManager::support();
    // Both are dereferenced below, so the build cannot begin without them.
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
    // Without world data the list stays empty and the tutorial is attached all the same.
    std::vector<std::string> countries;
    if (world) {
        for (const Country& country : world->Countries()) {
            countries.push_back(country.name);
        }
    }
    // Before the manager's first frame, whose tutorial check starts it at the saved step.
    AttachTutorial(scene(), *manager, *info, std::move(countries));
}

}  // namespace lumera
