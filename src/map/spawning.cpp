/*
 * Turns city and building records into scene objects and files each one in the registry its spawn
 * purpose calls for. SpawnCity places the buildings first, then an area and a label for the
 * player's own city, or a label alone for another owner's. Buildings and labels both end in
 * AddObjectSpawnedToCorrectList, which writes to the user maps here or to the manager's battle,
 * zoom and tutorial lists. Templates come from the manager's allBuildings, so that registry must
 * be filled before the first spawn.
 */
#include "map/spawning.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "map/map_objects.h"
#include "map/tarvo_game_manager.h"
#include "rules/catalogs/buildings_catalog.h"
#include "rules/science_lab_specs.h"
#include "rules/support_functions.h"

namespace lumera {

void Spawner::SpawnCity(const CityPtr& thisCity, SpawnTypeForList SpawnType) {
    if (!thisCity) {
        return;
    }
    for (const BuildingPtr& building : thisCity->ContainedBuildings) {
        if (building) {
            SpawnAbuildingDirectly(building, gm_.WorldPointOf(building->buildingCoordinates),
                                   SpawnType, thisCity);
        }
    }
    const Vec3 at = gm_.WorldPointOf(thisCity->CityCoordinates);
    // The owner, not SpawnType, decides here. An own city's label is registered as ForUser even
    // when its buildings were spawned for another purpose.
    if (thisCity->OwnerUniqueID == gm_.player().PlayerId()) {
        SpawnAndAssignCitySpecs(thisCity, at);
    } else {
        SPawnCityInfoTexts(thisCity, at, false, SpawnType, 0);
    }
}

// The record must not be null, since it is read at once; SpawnCity filters out null entries. The
// result is null when the type has no template, so callers have to check it before use.
GameObject* Spawner::SpawnAbuildingDirectly(const BuildingPtr& buildingData, Vec3 pos,
                                            SpawnTypeForList spawnType, const CityPtr& thisCity) {
    auto found = gm_.allBuildings.find(buildingData->BuildingType);
    if (found == gm_.allBuildings.end() || !found->second) {
        // A type without a template breaks the catalog's promise; the building is skipped.
        log::Warning("no template for the building type " + buildingData->BuildingType);
        return nullptr;
    }
    GameObject* object = gm_.scene().Instantiate(found->second);
    object->transform().localPosition = {pos.x, pos.y, 0};
    // Asset numbers count from 1 in the manager's reference table, so this asks for the first
    // asset listed under the building's type.
    gm_.pm().CheckIfObjectHasAddressableAndRequest(object, {buildingData->BuildingType, 1});
    settingBuildingInfoAfterSpawn(object, buildingData, spawnType, thisCity);
    return object;
}

// An object without BuildingSpecs is left as instantiated and enters no registry. For the others
// the record is assigned and the object registered whatever the purpose; only the part after the
// ForUser check is kept for the player's own buildings.
void Spawner::settingBuildingInfoAfterSpawn(GameObject* ob, const BuildingPtr& thisData,
                                            SpawnTypeForList spawnType, const CityPtr& thisCity) {
    auto* specs = ob->GetComponent<BuildingSpecs>();
    if (specs == nullptr) {
        return;
    }
    specs->AssignRecord(thisData);
    specs->PlacedInWorld = true;
    AddObjectSpawnedToCorrectList(thisData, ob, spawnType, thisCity);
    if (Transform* marker = ob->transform().Find("PreSpawn")) {
        marker->gameObject()->SetActive(false);
    }
    if (specs->LevelText) {
        specs->LevelText->text = std::to_string(thisData->BuildingLevel);
    }
    // Everything below reads the player's own upgrades and cities, which say nothing about a
    // building spawned for a battle, a zoom cache or the tutorial.
    if (spawnType != SpawnTypeForList::ForUser) {
        return;
    }
    MapPlayer& player = gm_.player();
    if (player.IsBuildingUpgrading(thisData->uniqueBuildingID) && specs->UpgradingText) {
        // The text's parent is switched on, not the text itself, so whatever else hangs under that
        // parent appears with it.
        if (Transform* display = specs->UpgradingText->transform()->parent()) {
            display->gameObject()->SetActive(true);
        }
    }
    // This may be null when the player has no such city. The town hall and the lab are still
    // registered then, and only their activity displays stay as they were.
    const CityData* city = player.FindCity(thisData->ParentCityUniqueID);
    if (thisData->BuildingType == kTownHallType) {
        if (auto* citySpecs = ob->GetComponent<CitySpecs>()) {
            // TownHallLevel in the manager finds the hall through this entry. Spawning the hall
            // again replaces the reference under the same city id.
            UserSpawnedCities.insert_or_assign(thisData->ParentCityUniqueID,
                                               Ref<CitySpecs>(citySpecs));
            if (city && city->ProductionAcitve && citySpecs->CityProductionUI) {
                citySpecs->CityProductionUI->SetActive(true);
            }
        }
    }
    if (const auto* row = BuildingsCatalog::Find(thisData->BuildingType); row && row->ScienceLab) {
        if (auto* lab = ob->GetComponent<ScienceLabSpecs>()) {
            lab->containedSciencelab = thisData;
            // The index creates the city's inner map at its first lab. Keying that map by building
            // id lets one city hold several labs, which ScienceLabLevels then lists.
            UserScienceLabs[thisData->ParentCityUniqueID].insert_or_assign(
                thisData->uniqueBuildingID, Ref<ScienceLabSpecs>(lab));
            if (city && city->UnitUpgradeActive) {
                lab->ShowResearchDisplay(true);
            }
        }
    }
}

// Takes buildings and city labels alike. A label comes with a bare record that carries only its
// city's id, so thisBuilding is never optional, while thisCity may be null in the branches that
// test it.
void Spawner::AddObjectSpawnedToCorrectList(const BuildingPtr& thisBuilding, GameObject* ob,
                                            SpawnTypeForList thisType, const CityPtr& thisCity) {
    switch (thisType) {
        case SpawnTypeForList::ForUser:
            // A record without a building id belongs to a label, which is filed by city instead,
            // one label for each city id.
            if (!thisBuilding->uniqueBuildingID.empty()) {
                UserSpawnedBuildings.insert_or_assign(thisBuilding->uniqueBuildingID,
                                                      Ref<GameObject>(ob));
            } else {
                UserSpawnedCityTexts.insert_or_assign(thisBuilding->ParentCityUniqueID,
                                                      Ref<GameObject>(ob));
            }
            break;
        case SpawnTypeForList::ForAttack:
            gm_.battle.BuildingsForAttack.emplace_back(ob);
            if (thisBuilding->BuildingType == kTownHallType) {
                // The town hall fixes the point of attack; spawning the other buildings leaves the
                // location unchanged.
                gm_.battle.attackingLocation = gm_.WorldPointOf(thisBuilding->buildingCoordinates);
            }
            break;
        case SpawnTypeForList::ForCache0: {
            WorldText* renderer = nullptr;
            if (auto* specs = ob->GetComponent<BuildingSpecs>()) {
                renderer = specs->LevelText.get();
            } else if (auto* label = ob->GetComponent<CityInfoTextsBehaviour>()) {
                renderer = label->CityInfoText.get();
            }
            const std::string& cityId =
                thisCity ? thisCity->uniqueCityID : thisBuilding->ParentCityUniqueID;
            auto& loads = gm_.zoomBands.Level0Loads;
            // The first object of a city opens its list and stores the city record beside it;
            // later ones only append. For example, a foreign city not yet cached, with three
            // buildings that all spawn, ends with four entries: three level texts, then the
            // label's text.
            if (loads.contains(cityId)) {
                loads.at(cityId).emplace_back(renderer);
            } else {
                gm_.zoomBands.level0CacheSpawnedCities.insert_or_assign(cityId, thisCity);
                loads.insert_or_assign(cityId, {Ref<WorldText>(renderer)});
            }
            if (thisCity && thisCity->ShieldActive) {
                // Only labels carry this component, so a shielded city's buildings pass through
                // without effect. The remaining time is written once, at spawn.
                if (auto* label = ob->GetComponent<CityInfoTextsBehaviour>();
                    label && label->CityShieldText) {
                    label->CityShieldText->text =
                        gm_.pm().GetDayHourMinuteSecondFromSeconds(thisCity->CurrentShieldTime);
                    if (label->shieldPart) {
                        label->shieldPart->SetActive(true);
                    }
                }
            }
            break;
        }
        case SpawnTypeForList::ForCache1:
            // This band keeps a single flag for each city, taken from its label; buildings add
            // nothing.
            if (auto* label = ob->GetComponent<CityInfoTextsBehaviour>(); label && thisCity) {
                gm_.zoomBands.Level1Loads.insert_or_assign(thisCity->uniqueCityID,
                                                           label->CountryFlag);
            }
            break;
        case SpawnTypeForList::ForCache2:
            break;
        case SpawnTypeForList::ForTutorial:
            gm_.SpawnedTutorialElements.emplace_back(ob);
            break;
    }
}

GameObject* Spawner::CreateCityArea(const CityPtr& city, Vec3 at) {
    GameObject* area = gm_.scene_data().CitySpecsPrefab
                           ? gm_.scene().Instantiate(gm_.scene_data().CitySpecsPrefab)
                           : gm_.scene().CreateObject("CityArea");
    area->transform().localPosition = {at.x, at.y, 0};
    auto* collider = area->GetComponent<CityCollider>();
    // A prefab may lack the collider and the bare fallback object has none, so one is added. The
    // collider is what links the area back to its city record.
    if (collider == nullptr) {
        collider = area->AddComponent<CityCollider>();
    }
    collider->ContainedCity = city;
    return area;
}

// Call this once for each city: the area is appended without looking for an earlier one.
void Spawner::SpawnAndAssignCitySpecs(const CityPtr& thisCity, Vec3 thisPosition) {
    cityAreas.emplace_back(CreateCityArea(thisCity, thisPosition));
    SPawnCityInfoTexts(thisCity, thisPosition, true, SpawnTypeForList::ForUser, 0);
}

GameObject* Spawner::SPawnCityInfoTexts(const CityPtr& thisCity, Vec3 thisPosition, bool UserOwner,
                                        SpawnTypeForList spawnType, int zoomlevel) {
    if (!gm_.scene_data().CityInfoTextPrefab) {
        return nullptr;
    }
    GameObject* label = gm_.scene().Instantiate(gm_.scene_data().CityInfoTextPrefab);
    label->transform().localPosition = {thisPosition.x, thisPosition.y, 0};
    auto* texts = label->GetComponent<CityInfoTextsBehaviour>();
    if (texts != nullptr) {
        texts->SetCityTextInfo(thisCity->CityName, thisCity->OwnerNickname, UserOwner, zoomlevel);
        // The flag check has to pass before at() is called, because at() needs the key to be
        // present. Without a flag the label keeps the prefab's sprite.
        if (gm_.pm().CheckForFlagSprite(thisCity->OwnerCityCountry) && texts->CountryFlag) {
            texts->CountryFlag->sprite = gm_.WorldFlags.at(thisCity->OwnerCityCountry);
        }
    }
    // Registration expects a building record, which a label lacks. This one sets the city id
    // alone, and the unset building id is what steers a ForUser label into UserSpawnedCityTexts.
    auto record = std::make_shared<BuildingData>();
    record->ParentCityUniqueID = thisCity->uniqueCityID;
    AddObjectSpawnedToCorrectList(record, label, spawnType, thisCity);
    return label;
}

}  // namespace lumera
