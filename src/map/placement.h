#pragma once
// Placing bought cities and buildings, and moving placed buildings.

#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/routine.h"
#include "rules/records.h"

namespace lumera {

class TarvoGameManager;
class GameObject;

class Placement {
  public:
    explicit Placement(TarvoGameManager& manager) : gm_(manager) {}

    bool SpawnBuildingOnTouch = false;
    std::string SelectedButtonStringForBUildingSpawn;
    std::vector<Ref<GameObject>> PreSpawnObjects;
    Ref<GameObject> SelectedBuildingForSpawn;
    std::string SelectedCityIDForSpawn;
    BuildingPtr SelectedBuildingDataForSpawn;
    Ref<GameObject> selectedBuildingForMove;
    bool placedBuildingForTutorial = false;
    BuildingPtr SelectedBuilding;
    Ref<GameObject> spawnOnLandMesh;

    void SelecteABuidlingForSpawn(const std::string& thisBuilding);
    void CancelBuildingSelectionForSpawn();
    void PreSpawnBuilding(const std::string& thisBuilding);
    void PreSpawnBuildingRoutine(const std::string& type);
    void SetBuildingForSpawnInfo(const std::string& type, GameObject* ob);
    void MoveELementGivenGrid(GameObject* thisElement);
    void MoveElement(GameObject* thisElement);
    void PlaceBuilding();
    void PlaceCity(GameObject* thisBuilding, const std::string& CityID, bool result);
    void CancelBuildingPacement();
    void ClearAllPreSpawns();
    void MoveBuildingLogic(GameObject* thisBuilding);
    void MoveBuilding();
    void ReloadUnitPlacementButtons();
    void MoveCamToCity(const CityData& thisCity, bool autofocus);
    void SelectBuildingAndOpenSpecsPanel(BuildingPtr thisBuilding);

  private:
    Routine FollowGrid(Ref<GameObject> element);
    Routine FollowFinger(Ref<GameObject> element);
    TarvoGameManager& gm_;
};

}  // namespace lumera
