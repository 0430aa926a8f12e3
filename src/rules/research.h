#pragma once
// Whether an upgrade or research may start, how long research takes, visual stages and the
// placement and tutorial gates.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rules/catalogs/cost_class.h"

namespace lumera::rules {

// The index, from 0, of the visual stage whose bound first reaches the level, or -1 above the
// last bound.
int MeshStageIndex(const std::vector<int>& bounds, int level);
int GetBuildingCurrentMesh(const std::string& buildingType, int buildingLevel);
int GetUnitCurrentMesh(const std::string& unitType, int unitLevel);

// The town hall of the building's city is high enough for the step from `buildingLevel`. A level
// with no next step is never allowed.
bool CheckIfLevelForBuildingUpgrade(const std::string& buildingType, int buildingLevel,
                                    int townHallLevel);

// Some science lab of the city is high enough for the research step from `unitLevel`.
bool CheckIfLevelForUnitUpgrade(const std::string& unitType, int unitLevel,
                                const std::vector<int>& labLevels);

// Seconds of the research step from `unitLevel` in a city with `labCount` science labs. A count the
// table lacks uses its nearest entry: no lab counts as one, more than ten as ten.
float RetrieveCityUnitUpgradeTime(const std::string& unitType, int unitLevel, int labCount);

// What one research row of the science-lab panel shows.
struct ResearchRow {
    std::optional<std::string> lockMessage;  // none: the row can be researched
    std::optional<CostClass> price;          // none at the highest level: no step to price
    std::string levelText;
};

struct ResearchCityState {
    bool hasProducer = false;      // the city holds a building that produces the unit
    std::string producerName;      // the name the no-building message gives
    bool cityResearching = false;  // the city already researches something
    bool typeResearchedElsewhere = false;
    std::vector<int> labLevels;  // the levels of the city's science labs
};

ResearchRow ResearchRowFor(const std::string& unitType, int unitLevel,
                           const ResearchCityState& city);

// Buildings may be placed only while the camera is close enough to the map.
std::pair<bool, std::string> CheckIFavailableForSpawn(float cameraZ, float zoomForBuildingsSpawn);

// All 26 steps, 0 to 25, are done.
bool HasFinishedTutorial(int tutorialCompleted);

// The name of the one special attack that missiles carry.
bool IsStunAttack(const std::string& attackName);

}  // namespace lumera::rules
