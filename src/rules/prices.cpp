/*
 * Computes prices, refunds and net worth from catalog rows and the caller's numbers, keeping no
 * state. Catalog lookups give null for an unknown type or level, which the functions turn into a
 * zero, an empty result or a skipped step. Building refunds are layered: the invested value is
 * summed first with saturating additions, and the factor is applied to the finished sum. Steep
 * price curves share one repeated multiplication that rounds at each step, so replacing it with a
 * power function could change prices.
 */
#include "rules/prices.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "rules/catalogs/buildings_catalog.h"
#include "rules/catalogs/production_catalog.h"
#include "rules/catalogs/units_catalog.h"
#include "rules/numbers.h"

namespace lumera::rules {
namespace {

constexpr float kIntLimit = 2147483648.0f;  // the first float past the 32-bit range

// Starts at `start` and multiplies `steps` times by `factor`, rounding to single precision at each
// step; stops early once past the 32-bit range, where the price sits at its limit anyway.
float RepeatedProduct(float start, float factor, std::int64_t steps) {
    float value = start;
    for (std::int64_t i = 0; i < steps && value < kIntLimit; ++i) {
        value = value * factor;
    }
    return value;
}

// Rounds gold and oil up separately and sets the third member to 0, whatever the cost held there.
CostClass Scaled(const CostClass& cost, float factor) {
    return CostClass{CeilToInt(static_cast<float>(cost.CoinAmount) * factor),
                     CeilToInt(static_cast<float>(cost.ElixirAmount) * factor), 0};
}

void AddTo(CostClass& sum, const CostClass& cost) {
    sum.CoinAmount = SaturatingAdd(sum.CoinAmount, cost.CoinAmount);
    sum.ElixirAmount = SaturatingAdd(sum.ElixirAmount, cost.ElixirAmount);
}

}  // namespace

std::optional<std::string> ResourceShortfall(double cash, double oil, int gems, int coinCost,
                                             int elixirCost, int gemsCost) {
    if (cash < static_cast<double>(coinCost)) {
        return "Not enough Gold!";
    }
    if (oil < static_cast<double>(elixirCost)) {
        return "Not enough Oil!";
    }
    if (gems < gemsCost) {
        return "Not enough Gems!";
    }
    return std::nullopt;
}

// Three straight lines joined at one hour and one day, rounded down. For example, 7200 seconds is
// 3600 past the hour, giving 20 + 10.43, so 30 gems. Zero or negative time still costs 1.
int GetGemCostFromTime(float t) {
    if (t <= 60.0f) {
        return 1;
    }
    if (t <= 3600.0f) {
        const float slope = (t - 60.0f) * 0.0053672316f;
        return FloorToInt(1.0f + slope);
    }
    if (t <= 86400.0f) {
        const float slope = (t - 3600.0f) * 0.0028985508f;
        return FloorToInt(20.0f + slope);
    }
    const float slope = (t - 86400.0f) * 0.0014274692f;
    return FloorToInt(260.0f + slope);
}

int RetreiveCityPurchaseCost(int cityCount) {
    static constexpr int kFirstPrices[] = {0,      500,    1000,    20000,   50000,
                                           200000, 600000, 1000000, 2000000, 5000000};
    if (cityCount < 0) {
        return 0;
    }
    if (cityCount < 10) {
        return kFirstPrices[cityCount];
    }
    // The table ends at index 9, so ten cities mean one multiplication, 8000000, and eleven mean
    // two, 12800000. From 22 cities on the price stays at the int limit.
    return FloorToInt(RepeatedProduct(5000000.0f, 1.6f, std::int64_t{cityCount} - 9));
}

double GetUserNetWorthLevel(double netWorth) {
    // Written as a negated comparison so that NaN also gives level 0.
    if (!(netWorth > 10000.0)) {
        return 0;
    }
    float threshold = 10000.0f;
    double level = 0;
    // The first threshold was already passed above, so the first turn counts it while computing
    // the next. For 20000 the thresholds become 14000, 19600 and 27440, which gives level 3. The
    // loop ends even for an infinite net worth, since the threshold itself grows to infinity.
    do {
        threshold = threshold * 1.4f;
        level += 1;
    } while (static_cast<double>(threshold) < netWorth);
    return level;
}

int GetGoldCityAttackCost(double attackerLevel, double defenderLevel) {
    const double lead = attackerLevel - defenderLevel;
    if (!(lead > 0)) {
        return 0;
    }
    if (lead < 2) {
        return 20000;
    }
    if (lead < 3) {
        return 40000;
    }
    if (lead < 4) {
        return 80000;
    }
    if (lead < 5) {
        return 150000;
    }
    // A lead of 5 gives one step, 210000, and 6 gives two, 294000; the cast drops fractions, so
    // 5.9 costs the same as 5. The cap keeps the cast to 64 bits defined for huge leads.
    const double steps = std::min(lead - 4, 1e9);
    return FloorToInt(RepeatedProduct(150000.0f, 1.4f, static_cast<std::int64_t>(steps)));
}

int GetIndividualUnitNetWorthCost(const std::string& unitType, int unitLevel) {
    const auto* row = ProductionCatalog::Find(unitType);
    if (row == nullptr) {
        return 0;
    }
    const CostClass* cost = row->IndividualSingleCosts.get(unitLevel);
    return cost ? cost->ElixirAmount : 0;
}

// A price going from 100 to 130 with 50 units gives 1500. A level without a catalog entry counts
// as price 0, so a missing new level can make the result negative. The 64-bit product cannot
// overflow before it is clamped.
int UnitUpgradeNetWorthGain(const std::string& unitType, int newLevel, int unitAmount) {
    const std::int64_t rise = std::int64_t{GetIndividualUnitNetWorthCost(unitType, newLevel)} -
                              GetIndividualUnitNetWorthCost(unitType, newLevel - 1);
    return ClampToInt(rise * unitAmount);
}

std::optional<UpgradePrice> NextUpgradePrice(const std::string& buildingType, int level) {
    const auto* row = BuildingsCatalog::Find(buildingType);
    const CostClass* cost = row ? row->UpgradeCosts.get(level) : nullptr;
    if (cost == nullptr) {
        return std::nullopt;
    }
    return UpgradePrice{*cost, SaturatingAdd(cost->CoinAmount, cost->ElixirAmount)};
}

// Upgrade costs are keyed by the level being left: a level 3 building adds entries 1 and 2, and
// entry 3 as well while upgrading. Levels without an entry add nothing.
CostClass BuildingInvestedValue(const std::string& buildingType, int level, bool upgrading) {
    const auto* row = BuildingsCatalog::Find(buildingType);
    if (row == nullptr) {
        return {};
    }
    CostClass sum{row->PurchaseCost.CoinAmount, row->PurchaseCost.ElixirAmount, 0};
    for (int step = 1; step < level; ++step) {
        if (const CostClass* cost = row->UpgradeCosts.get(step)) {
            AddTo(sum, *cost);
        }
    }
    if (upgrading) {
        if (const CostClass* cost = row->UpgradeCosts.get(level)) {
            AddTo(sum, *cost);
        }
    }
    return sum;
}

CostClass BuildingSellCashback(const std::string& buildingType, int level, bool upgrading,
                               float soldCashBackFactor) {
    return Scaled(BuildingInvestedValue(buildingType, level, upgrading), soldCashBackFactor);
}

CityCashBack CalculateCityCashBack(const CityData& city, float lostCashBackFactor) {
    CostClass buildings;
    for (const BuildingPtr& building : city.ContainedBuildings) {
        if (building) {
            AddTo(buildings, BuildingInvestedValue(building->BuildingType, building->BuildingLevel,
                                                   building->BuildingUpgrading));
        }
    }
    // The copy keeps the research cost out of the invested value returned below, while the refund
    // includes it.
    CostClass refunded = buildings;
    if (city.UnitUpgradeActive) {
        if (const auto* unit = UnitsCatalog::Find(city.CurrentIdUnitUpgrade)) {
            if (const CostClass* cost = unit->UpgradeCosts.get(city.CurrentUnitUpgradeLevel)) {
                AddTo(refunded, *cost);
            }
        }
    }
    // Scaling the total rounds up once. Two buildings worth 101 gold each at factor 0.5 refund
    // 101, not 51 twice.
    const CostClass scaled = Scaled(refunded, lostCashBackFactor);
    return CityCashBack{scaled.CoinAmount, scaled.ElixirAmount,
                        SaturatingAdd(buildings.CoinAmount, buildings.ElixirAmount)};
}

}  // namespace lumera::rules
