#pragma once
// What the main scene hands the manager: the templates of the map objects and the entries its
// registries are filled from (the scene's arrays, in their order).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/ordered_map.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "world/geo.h"

namespace lumera {

struct MapSceneData {
    // PreBuildings (with "City", the city preview), PreUnits and PreMissiles.
    InsertionMap<std::string, TemplatePtr> PreBuildings;
    InsertionMap<std::string, TemplatePtr> PreUnits;
    InsertionMap<std::string, TemplatePtr> PreMissiles;
    TemplatePtr CitySpecsPrefab;     // the city area, with its grid cells
    TemplatePtr CityInfoTextPrefab;  // a city label
    TemplatePtr BuildingDetection;   // a tower's range zone
    TemplatePtr MissileAttack;       // a missile
    TemplatePtr mapTilePiece;        // one imagery tile

    // PreAllAssets: key -> references; the reference at position n (from 1) is (key, n).
    InsertionMap<std::string, std::vector<std::string>> PreAllAssets;
    // PreWorldFlags, PreAudios and RandomCitiesNames.
    InsertionMap<std::string, SpritePtr> PreWorldFlags;
    InsertionMap<std::string, AudioClipPtr> PreAudios;
    InsertionMap<std::string, std::vector<std::string>> RandomCitiesNames;
    // The pictures the screens show, by registry ("allBuildingImages", "allUnitsImages",
    // "allUnitsSpawnImages", "allProductionImages", "allUnitsUpgradeImages",
    // "allSpawnBuildingImages", "allQuestImages"): key -> references under the asset folder, by
    // model index. The screens load them through the asset loader when they show them.
    InsertionMap<std::string, InsertionMap<std::string, std::vector<std::string>>> pictures;

    // Whether a world point lies on land where a city may stand (the land layer).
    std::function<bool(WorldPoint)> isLand;
};

}  // namespace lumera
