#pragma once
// The game's two scenes. Scene 0 holds the logo (active when the scene opens), the loader, the
// persistent object with the player state, the support services and the web client, and the
// main-game object; scene 1, the bounce scene, loads scene 0 again. Without a server address
// the local service runs inside the process; without --no-host the desktop host signs the
// player in, plays stand-in adverts and delivers battle notices, and the desktop store sells the
// gem packs.

#include <memory>
#include <string>

#include "app/drive/drive.h"
#include "app/options.h"

namespace lumera {

class Engine;
namespace service {
class Service;
}

inline constexpr int kFirstSceneIndex = 0;

class FirstScene {
  public:
    FirstScene();
    ~FirstScene();

    // The command line; virtualClock: the embedded service reads the game's clock (the drive).
    void SetOptions(const AppOptions& options, bool virtualClock);
    // Loads what the scenes need and starts the local service; false with a reason.
    bool Prepare(const std::string& assetRoot, std::string& error);
    // Registers the scenes with the engine and loads the first.
    void Start(Engine& engine);
    // Lets the drive read and move the camera, see the player, and let time pass away.
    void AddDriveHooks(drive::Hooks& hooks);
    void AddDriveFields(drive::SeeRegistry& see);
    // The game service's address: the --server given, or the local service's on loopback.
    std::string ServerUrl() const;
    // The service running inside the process (none when a server address was given).
    service::Service* localService() const;

  private:
    struct Data;
    std::shared_ptr<Data> data_;
};

}  // namespace lumera
