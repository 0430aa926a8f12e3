/*
 * Answers upgrade and research questions from the catalog tables, without changing any state. The
 * lookups find the type's row first and then the entry for the level, and a miss in either ends in
 * a refusal, a 0 or a -1 instead of an error. ResearchRowFor combines these answers with the
 * city's state, which the caller gathers, into what one panel row displays.
 */
#include "rules/research.h"

#include <algorithm>

#include "rules/catalogs/buildings_catalog.h"
#include "rules/catalogs/units_catalog.h"

namespace lumera::rules {

int MeshStageIndex(const std::vector<int>& bounds, int level) {
    // The first match wins, so the bounds must ascend. With bounds {3, 6, 10}, level 3 gives 0,
    // level 4 gives 1 and level 11 gives -1.
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        if (bounds[i] >= level) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int GetBuildingCurrentMesh(const std::string& buildingType, int buildingLevel) {
    const auto* row = BuildingsCatalog::Find(buildingType);
    return row ? MeshStageIndex(row->MeshLevels, buildingLevel) : -1;
}

int GetUnitCurrentMesh(const std::string& unitType, int unitLevel) {
    const auto* row = UnitsCatalog::Find(unitType);
    return row ? MeshStageIndex(row->MeshLevels, unitLevel) : -1;
}

bool CheckIfLevelForBuildingUpgrade(const std::string& buildingType, int buildingLevel,
                                    int townHallLevel) {
    const auto* row = BuildingsCatalog::Find(buildingType);
    const int* unlock = row ? row->UpgradeUnlockLevels.get(buildingLevel) : nullptr;
    return unlock != nullptr && townHallLevel >= *unlock;
}

bool CheckIfLevelForUnitUpgrade(const std::string& unitType, int unitLevel,
                                const std::vector<int>& labLevels) {
    const auto* row = UnitsCatalog::Find(unitType);
    const int* unlock = row ? row->UpgradeUnlockLevels.get(unitLevel) : nullptr;
    if (unlock == nullptr) {
        return false;
    }
    // One lab that reaches the unlock level is enough, and levels are not added up: labs at 2 and
    // 3 do not meet an unlock level of 5. A city with no labs fails.
    return std::any_of(labLevels.begin(), labLevels.end(),
                       [&](int level) { return level >= *unlock; });
}

float RetrieveCityUnitUpgradeTime(const std::string& unitType, int unitLevel, int labCount) {
    const auto* row = UnitsCatalog::Find(unitType);
    if (row == nullptr) {
        return 0;
    }
    const float* base = row->UpgradeTimes.get(unitLevel);
    const float* boost = row->UpgradeTimeBoost.get(std::clamp(labCount, 1, 10));
    if (base == nullptr || boost == nullptr) {
        return 0;
    }
    // The boost is a factor on the base time: 600 seconds with a boost of 0.5 take 300.
    return *base * *boost;
}

ResearchRow ResearchRowFor(const std::string& unitType, int unitLevel,
                           const ResearchCityState& city) {
    ResearchRow row;
    const auto* unit = UnitsCatalog::Find(unitType);
    // A type the catalog lacks gets a maximum of 0, so in a city with a producer any level from 0
    // up reads as the highest.
    const int maxLevel = unit ? unit->Maxlevel : 0;
    const int* unlock = unit ? unit->UpgradeUnlockLevels.get(unitLevel) : nullptr;
    // The first lock that applies supplies the message, so the order is a priority: a missing
    // producer hides the others, and the lab level is mentioned only when nothing else blocks the
    // row.
    if (!city.hasProducer) {
        row.lockMessage = "Build a " + city.producerName + " to upgrade unit.";
    } else if (unitLevel >= maxLevel) {
        row.lockMessage = "Max upgrade reached!";
    } else if (city.cityResearching) {
        row.lockMessage = "This city is already researching an upgrade!";
    } else if (city.typeResearchedElsewhere) {
        row.lockMessage = "Upgrade already being researched!";
    } else if (!CheckIfLevelForUnitUpgrade(unitType, unitLevel, city.labLevels)) {
        row.lockMessage = "Increase any Science lab on this city to lvl " +
                          std::to_string(unlock ? *unlock : 0) + " to upgrade your units!";
    }
    // Set whether or not the row is locked, so a locked row still shows what the step would cost.
    if (const CostClass* cost = unit ? unit->UpgradeCosts.get(unitLevel) : nullptr) {
        row.price = *cost;
        row.levelText = "upgrade to lvl " + std::to_string(unitLevel + 1);
    }
    return row;
}

std::pair<bool, std::string> CheckIFavailableForSpawn(float cameraZ, float zoomForBuildingsSpawn) {
    // A larger cameraZ counts as closer. With a limit of -10, a camera at -12 is refused and one
    // at exactly -10 is allowed.
    if (cameraZ < zoomForBuildingsSpawn) {
        return {false, "Zoom in more to place the building!"};
    }
    return {true, ""};
}

bool HasFinishedTutorial(int tutorialCompleted) {
    return tutorialCompleted > 25;
}

bool IsStunAttack(const std::string& attackName) {
    return attackName == "Stun";
}

}  // namespace lumera::rules
