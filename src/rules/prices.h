#pragma once
// What things cost and what they are worth. Pure functions of their arguments, computed in single
// precision where the game's prices are, and stopping at the 32-bit limits instead of wrapping.

#include <optional>
#include <string>

#include "rules/catalogs/cost_class.h"
#include "rules/records.h"

namespace lumera::rules {

// The warning for the first currency the player is short of, in the order gold, oil, gems, or
// nothing when all three can be paid.
std::optional<std::string> ResourceShortfall(double cash, double oil, int gems, int coinCost,
                                             int elixirCost, int gemsCost);

// Gems that finish a wait of that many seconds at once.
int GetGemCostFromTime(float timeRemaining);

// Gold price of the next city for a player who owns `cityCount` cities, placed or not.
int RetreiveCityPurchaseCost(int cityCount);

// The number of thresholds 10000, 10000 x 1.4, ... (single precision) the net worth exceeds.
double GetUserNetWorthLevel(double netWorth);

// Gold price of attacking a player of a lower level; free against the same or a higher level.
int GetGoldCityAttackCost(double attackerLevel, double defenderLevel);

// Net worth of one unit of the type at the player's level of it: its current oil price.
int GetIndividualUnitNetWorthCost(const std::string& unitType, int unitLevel);

// Net worth a stock gains when research raises its type to `newLevel`: the stock revalued at the
// new unit price. 0 or less means no change.
int UnitUpgradeNetWorthGain(const std::string& unitType, int newLevel, int unitAmount);

// The next upgrade of a building of the type standing at `level`: what it costs, and the net worth
// the player gains by paying it (its gold plus its oil).
struct UpgradePrice {
    CostClass cost;
    int netWorthGain = 0;

    friend bool operator==(const UpgradePrice&, const UpgradePrice&) = default;
};

// Nothing at the type's top level or for a type the game does not have.
std::optional<UpgradePrice> NextUpgradePrice(const std::string& buildingType, int level);

// What was paid for a building of the type at the level: its price and every completed step,
// plus the step in progress when `upgrading`.
CostClass BuildingInvestedValue(const std::string& buildingType, int level, bool upgrading);

// The sale refund: the invested value times the factor, rounded up, in single precision.
CostClass BuildingSellCashback(const std::string& buildingType, int level, bool upgrading,
                               float soldCashBackFactor);

struct CityCashBack {
    int gold = 0;
    int oil = 0;
    int investedValue = 0;  // the buildings' gold plus oil, without the research or the factor

    friend bool operator==(const CityCashBack&, const CityCashBack&) = default;
};

// The refund to a player who loses the city, from its buildings and its running research.
CityCashBack CalculateCityCashBack(const CityData& city, float lostCashBackFactor);

}  // namespace lumera::rules
