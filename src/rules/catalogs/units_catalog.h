#pragma once

#include <string>
#include <vector>

#include "rules/catalogs/catalog_map.h"
#include "rules/catalogs/cost_class.h"

namespace lumera {

// One unit type. The research maps are keyed by the player's current level L of the type and
// describe the step to L + 1 (no entry at 13); HPLevels and DamageLevels cover levels 1 to 13.
struct UnitsCatalogDetails {
    std::string Type;
    int Maxlevel = 0;
    std::vector<int> MeshLevels;
    CatalogMap<int, int> UpgradeUnlockLevels;       // lowest science-lab level for the step
    CatalogMap<int, CostClass> UpgradeCosts;        // oil only
    CatalogMap<int, float> UpgradeTimes;            // base seconds
    CatalogMap<int, float> ProudctionSpeedBonuses;  // set by no row
    CatalogMap<int, int> HPLevels;
    CatalogMap<int, int> DamageLevels;
    float rangedAttackSize = 0;
    std::string rangedAttackSprite;
    CatalogMap<int, float> UpgradeTimeBoost;  // science labs in the city -> time factor
    std::string UnitDescription;
    std::string UnitName;
    float UnitSpeed = 0;
    float UnitAPS = 0;
    float UnitRange = 0;
    std::string AttackSound;
    std::string DeathSound;
    std::string UpgradeSound;
};

using UnitsTable = CatalogMap<std::string, UnitsCatalogDetails>;

class UnitsCatalog {
  public:
    static const UnitsTable& UnitsCatalogInfo();
    static const UnitsCatalogDetails* Find(const std::string& type);
};

}  // namespace lumera
