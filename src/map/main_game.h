#pragma once
// Puts the main game into a scene: the world-map object the conversions use, the sound sources,
// the manager with the templates of the art, the flags and city names of the world data, and
// the HUD. The scene's main camera is used (one is made when there is none).

#include <memory>
#include <string>

#include "map/scene_values.h"
#include "state/store_ports.h"

namespace lumera {

class Scene;
class SupportFunctions;
class TarvoGameManager;
class WorldData;

// Null with a reason when the art cannot be read. `world` may be null (no land test, no flags).
TarvoGameManager* BuildMainGame(Scene& scene, MapPlayer& player, SupportFunctions& support,
                                MapSceneValues values, std::shared_ptr<const WorldData> world,
                                std::string& error);

// The same over the player's store: the manager binds itself to it as the store's manager.
class GameInfo;
TarvoGameManager* BuildMainGame(Scene& scene, GameInfo& store, SupportFunctions& support,
                                MapSceneValues values, std::shared_ptr<const WorldData> world,
                                std::string& error);

}  // namespace lumera
