#pragma once
// The scene the game opens on. For now: the world map under a camera that looks straight down.
// The game's own scenes replace this.

#include <memory>
#include <string>

#include "app/drive/drive.h"

namespace lumera {

class Engine;

inline constexpr int kFirstSceneIndex = 0;

class FirstScene {
  public:
    FirstScene();
    ~FirstScene();

    // Loads what the scene needs from the asset folder; false with a reason.
    bool Prepare(const std::string& assetRoot, std::string& error);
    // Registers the scene with the engine and loads it.
    void Start(Engine& engine);
    // Lets the drive read and move the camera.
    void AddDriveHooks(drive::Hooks& hooks);

  private:
    struct Data;
    std::shared_ptr<Data> data_;
};

}  // namespace lumera
