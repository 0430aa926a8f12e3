#pragma once
// Creates every city, building and city label on the map and puts it in its registry.

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/ordered_map.h"
#include "engine/ref.h"
#include "map/map_types.h"
#include "rules/records.h"

namespace lumera {

class TarvoGameManager;
class GameObject;
class CitySpecs;
class ScienceLabSpecs;

class Spawner {
  public:
    explicit Spawner(TarvoGameManager& manager) : gm_(manager) {}

    InsertionMap<std::string, Ref<GameObject>> UserSpawnedBuildings;
    InsertionMap<std::string, Ref<GameObject>> UserSpawnedCityTexts;
    InsertionMap<std::string, Ref<CitySpecs>> UserSpawnedCities;
    InsertionMap<std::string, InsertionMap<std::string, Ref<ScienceLabSpecs>>> UserScienceLabs;
    // Own cities' areas: registered nowhere by the rules, kept here to draw and find them.
    std::vector<Ref<GameObject>> cityAreas;

    void SpawnCity(const CityPtr& thisCity, SpawnTypeForList SpawnType);
    GameObject* SpawnAbuildingDirectly(const BuildingPtr& buildingData, Vec3 pos,
                                       SpawnTypeForList spawnType, const CityPtr& thisCity);
    void settingBuildingInfoAfterSpawn(GameObject* ob, const BuildingPtr& thisData,
                                       SpawnTypeForList spawnType, const CityPtr& thisCity);
    void AddObjectSpawnedToCorrectList(const BuildingPtr& thisBuilding, GameObject* ob,
                                       SpawnTypeForList thisType, const CityPtr& thisCity);
    void SpawnAndAssignCitySpecs(const CityPtr& thisCity, Vec3 thisPosition);
    GameObject* SPawnCityInfoTexts(const CityPtr& thisCity, Vec3 thisPosition, bool UserOwner,
                                   SpawnTypeForList spawnType, int zoomlevel);
    // A city area (with its grid cells) at a point.
    GameObject* CreateCityArea(const CityPtr& city, Vec3 at);

  private:
    TarvoGameManager& gm_;
};

}  // namespace lumera
