#pragma once
// What the main scene calls once its manager exists: builds every screen, registers it with the
// manager's screen switch and connects the manager's reload hooks. The component it returns owns
// the screens' view of the store and of the manager, for the life of the scene.

namespace lumera {

class GameInfo;
class GameObject;
class PurchaseGoogle;
class SupportFunctions;
class TarvoGameManager;

GameObject* InstallGameScreens(TarvoGameManager& manager, GameInfo& info, SupportFunctions& support,
                               PurchaseGoogle* purchases);

}  // namespace lumera
