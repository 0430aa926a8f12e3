#pragma once
// Putting units from the stock onto the battlefield: select a type, touch the map, lift.

#include <string>

#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace lumera {

class TarvoGameManager;
class GameObject;

class Deployment {
  public:
    explicit Deployment(TarvoGameManager& manager) : gm_(manager) {}

    bool SpawnUnitOnTouch = false;
    std::string SelectedUnitButtonForAttackUnitSpawn;
    Ref<GameObject> unitForPreSpawn;

    void SelectUnitForSpawn(const std::string& thisUnit);
    void PreSpawnUnit(const std::string& thisUnit);
    void CancelPreviousUnitForPreSpawn();
    void DeterminIfUnitForPlacement();
    void SpawnUnit(GameObject* thisUnit);
    // Puts a unit of the type at a point at once, as deploying there would (tests, benchmarks).
    GameObject* DeployAt(const std::string& unitType, Vec3 at);

  private:
    friend class TarvoGameManager;
    Routine CheckingForTouchReleaseOnUnitSpawn();
    TarvoGameManager& gm_;
};

}  // namespace lumera
