#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "rules/catalogs/catalog_map.h"
#include "rules/catalogs/cost_class.h"

namespace lumera {

// The two types the game's rules name: the town hall is a city's centre (its level is the city's,
// its panel the city's own), and the wall rings the city. Every city is founded with both; they
// are never bought, sold or moved.
inline constexpr char kTownHallType[] = "1TownHall";
inline constexpr char kWallType[] = "2Wall";

// Rival cities come in six strengths: 0 and 1 are the weakest, without and with a first mine,
// and 2 to 5 grow stronger.
inline constexpr int kRivalStrengths = 6;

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

    // What the game asks of the type, rather than of its name.
    bool SoldInShop = false;    // offered in the shop, in the catalog's order
    bool Tower = false;         // shoots at attacking units in its range
    bool AreaAttack = false;    // its shot hurts every unit about the one it hits
    std::string SpecialAttack;  // "Stun": its shot paralyses instead of hurting
    bool ScienceLab = false;    // researches unit levels; each one in a city speeds research up
    // What a city produces with it ("Gold", "Elixir" or unit types); a unit's research needs it
    // too.
    std::vector<std::string> Produces;
    // The levels of the copies a rival city of each strength builds, and where the type comes in
    // the order rivals lay their buildings out (ascending).
    std::array<std::vector<int>, kRivalStrengths> RivalLevels;
    int RivalOrder = 0;
};

using BuildingsTable = CatalogMap<std::string, BuildingsCatalogDetail>;

class BuildingsCatalog {
  public:
    // Built, complete, on first use; never changed afterwards.
    static const BuildingsTable& BuildingsCatalogInfo();
    // The row of a type, or null for a type the game does not have.
    static const BuildingsCatalogDetail* Find(const std::string& type);
    // The row of the building that produces the production or unit type, or null when none does.
    static const BuildingsCatalogDetail* ProducerOf(const std::string& productionType);
    // Type and level of every building of a rival city of the strength (0 to kRivalStrengths - 1),
    // in the order they are laid out: the town hall and the wall first.
    static std::vector<std::pair<std::string, int>> RivalCityBuildings(int strength);
};

}  // namespace lumera
