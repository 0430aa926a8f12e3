#pragma once
// Placing bought cities and buildings, and moving placed buildings.

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "rules/records.h"

namespace lumera {

class TarvoGameManager;
class GameObject;
class Camera;

// The rectangle on the logical screen that a map object's pictures cover (its own and its
// children's, as the camera shows them), or an empty one when none is drawn.
Rect ScreenRectOfPictures(GameObject& object, const Camera& camera);

// Keeps the move panel (the object it sits on) clear of the building being moved and of the
// HUD: at the bottom centre where that is free, else above, below or beside the building, inside
// the screen.
class MovePanelPlacer : public Component {
  public:
    // How far the panel stays from the building, the HUD and the screen's edges.
    static constexpr double kGap = 12;
    // Where the panel stands when nothing is in its way: its bottom this far above the screen's.
    static constexpr double kRestBottom = 160;
    void LateUpdate() override;
};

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
