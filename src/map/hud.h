#pragma once
// The HUD over the map and the manager's own widgets: resources along the top, labelled icon
// buttons down the sides and along the bottom, the place and move buttons, the battle bar, the
// warning line, the top alert, the confirmation dialog and the status screens.

#include <string>

namespace lumera {

class TarvoGameManager;
class AssetLoader;

// Builds them in the manager's scene and hands the manager every reference it holds. The
// pictures come from the art's index ("icons", "currency").
void BuildHud(TarvoGameManager& gm, AssetLoader& loader);

}  // namespace lumera
