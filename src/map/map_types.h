#pragma once
// The enumerations that key the screen switch and the spawned-object registries, and the records
// of the two far zoom bands. Their values are stored in scene data and stay fixed.

#include <cstdint>
#include <string>

#include "state/zoom_records.h"

namespace lumera {

enum class UIScreenType {
    ShopCanvas = 0,
    CitiesCanvas = 1,
    UnitsCanvas = 2,
    SpecsCanvas = 3,
    AttacksLogCanvas = 4,
    InfoCanvas = 5,
    PrizesCanvas = 6,
    AttackCanvas = 7,
    LeaderboardCanvas = 8,
    QuestsCanvas = 9,
    ReviveCitiesCanvas = 10,
};

enum class UIShopPanels {
    BuildingsPanel = 0,
    ShieldsPanel = 1,
    ResourcesPanel = 2,
    CitiesPanel = 3
};
enum class UISettingsPanels { SettingsPanel = 0, InfoPanel = 1, ContactPanel = 2 };
enum class UISpecsPanels {
    UserNormalPanel = 0,
    UserTownHallPanel = 1,
    UserSciencePanel = 2,
    EnemyTownHallPanel = 3,
    EnemyNormalPanel = 4,
};
enum class UIInteractionButtons { PlaceButtons = 0, MoveButtons = 1 };

// Which registry a spawned map object joins.
enum class SpawnTypeForList : std::int32_t {
    ForUser = 0,
    ForAttack = 1,
    ForCache0 = 2,
    ForCache1 = 3,
    ForCache2 = 4,
    ForTutorial = 5,
};

// Collision layers of the map and their ray masks.
namespace map_layers {
inline constexpr int kBuildings = 6;   // mask 64
inline constexpr int kGridCells = 10;  // mask 1024
inline constexpr int kLand = 11;       // mask 2048
inline constexpr int kUnits = 12;      // deployed units and their previews
inline constexpr int kZones = 13;      // range zones: they meet only what they look for
inline constexpr int kMissiles = 14;
inline constexpr int kCityArea = 16;  // city areas: previews and units detect them
inline constexpr int kPreview = 17;   // the city preview
inline constexpr std::uint32_t Mask(int layer) {
    return 1u << layer;
}
}  // namespace map_layers

inline constexpr const char* kBuildingTag = "Building";
inline constexpr const char* kUnitTag = "Unit";

}  // namespace lumera
