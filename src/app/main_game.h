#pragma once
// The main-game object's own component: when the loader activates the object, it builds the
// main-scene manager with its HUD and the game's screens over the filled player store.

#include <memory>

#include "engine/object.h"
#include "map/scene_values.h"

namespace lumera {

class WorldData;

class MainGameAssembly : public Component {
  public:
    MapSceneValues values;
    std::shared_ptr<const WorldData> world;

    void Awake() override;
};

}  // namespace lumera
