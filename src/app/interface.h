#pragma once
// The interface toolkit's part in the programs: installed into the engine, and read by the drive
// for the texts on screen and the controls a finger can reach.

#include "app/drive/drive.h"

namespace lumera {

class Engine;

// Installs the interface toolkit into the engine.
void InstallInterface(Engine& engine);
// Lets the drive see the interface's texts (with the map's) and its reachable controls.
void AddInterfaceDriveHooks(drive::Hooks& hooks);

}  // namespace lumera
