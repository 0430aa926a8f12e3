#pragma once

#include <string>
#include <vector>

#include "rules/catalogs/catalog_map.h"
#include "rules/catalogs/cost_class.h"

namespace lumera {

// One building type. The upgrade maps are keyed by the current level L and describe the step to
// L + 1 (no entry at Maxlevel); HPLevels and AttackLevels have an entry for every level.
struct BuildingsCatalogDetail {
    std::string Type;
    int Maxlevel = 0;
    std::vector<int> MeshLevels;               // highest level of each visual stage, ascending
    CatalogMap<int, int> UpgradeUnlockLevels;  // lowest town-hall level for the step
    CatalogMap<int, CostClass> UpgradeCosts;
    CatalogMap<int, float> UpgradeTimes;  // seconds
    CatalogMap<int, int> HPLevels;
    CatalogMap<int, float> AttackLevels;  // damage of one shot
    CostClass PurchaseCost;
    float rangedAttackSize = 0;
    std::string rangedAttackSprite;
    float BuildingAttackRange = 0;
    std::string AttackSound;
    std::string DeathSound;
    std::string BuildingDescription;
    float BuildingAPS = 0;
    std::string BuildingName;
};

using BuildingsTable = CatalogMap<std::string, BuildingsCatalogDetail>;

class BuildingsCatalog {
  public:
    // Built, complete, on first use; never changed afterwards.
    static const BuildingsTable& BuildingsCatalogInfo();
    // The row of a type, or null for a type the game does not have.
    static const BuildingsCatalogDetail* Find(const std::string& type);
};

}  // namespace lumera
