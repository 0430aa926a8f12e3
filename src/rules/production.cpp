/*
 * Derives a city's production run from its buildings and the production catalog. The raw run and
 * amount are summed over the producers, and the offer then applies the slider multiplier and the
 * unit price to them. Costs are rounded down and the yield up, each from the unrounded amount.
 */
#include "rules/production.h"

#include <algorithm>

#include "rules/catalogs/production_catalog.h"
#include "rules/numbers.h"

namespace lumera::rules {

std::pair<float, float> RetrieveProductionValues(const CityData& city,
                                                 const std::string& productionType) {
    const auto* row = ProductionCatalog::Find(productionType);
    const std::string& producer = ProducerBuildingType(productionType);
    float seconds = 0;
    float amount = 0;
    int count = 0;
    if (row != nullptr) {
        for (const BuildingPtr& building : city.ContainedBuildings) {
            if (!building || building->BuildingType != producer) {
                continue;
            }
            // A producer counts toward the speed factor even when its level has no entry in the
            // run table.
            ++count;
            if (const auto* run = row->ProudctionAmountTimeBonuses.get(building->BuildingLevel)) {
                seconds = seconds + static_cast<float>(run->first);
                amount = amount + run->second;
            }
        }
    }
    // This default stays for an unknown type or an empty bonus table; otherwise a count without an
    // entry takes the table's last factor.
    float factor = 1.5f;
    if (row != nullptr) {
        if (const float* bonus = row->ProudctionSpeedBonuses.get(count)) {
            factor = *bonus;
        } else if (!row->ProudctionSpeedBonuses.empty()) {
            factor = (row->ProudctionSpeedBonuses.end() - 1)->second;
        }
    }
    // A factor of 1.2 leaves 0.8 of the time, so two producers of 60 seconds each take 96 seconds
    // together.
    const float shortening = 1.0f - (factor - 1.0f);
    return {seconds * shortening, amount};
}

bool CheckIfBuildingForProduction(const CityData& city, const std::string& productionType) {
    const std::string& producer = ProducerBuildingType(productionType);
    // Without this test a building whose type is empty would match a production type that has no
    // producer.
    if (producer.empty()) {
        return false;
    }
    for (const BuildingPtr& building : city.ContainedBuildings) {
        if (building && building->BuildingType == producer) {
            return true;
        }
    }
    return false;
}

int ProductionPayout(float productionAmount) {
    return CeilToInt(productionAmount);
}

ProductionOffer ProductionOfferFor(const CityData& city, const std::string& productionType,
                                   int unitLevel, float multiplier) {
    const auto [seconds, amount] = RetrieveProductionValues(city, productionType);
    CostClass perUnit;
    if (productionType != "Gold" && productionType != "Elixir") {
        if (const auto* row = ProductionCatalog::Find(productionType)) {
            if (const CostClass* cost = row->IndividualSingleCosts.get(unitLevel)) {
                perUnit = *cost;
            }
        }
    }
    ProductionOffer offer;
    // At 10 gold per unit and an amount of 2.5 the cost is 25, while the yield below rounds up to
    // 3 units.
    offer.goldCost = FloorToInt(static_cast<float>(perUnit.CoinAmount) * amount * multiplier);
    offer.oilCost = FloorToInt(static_cast<float>(perUnit.ElixirAmount) * amount * multiplier);
    // A negative product becomes 1, but a cost of 0 stays free.
    if (offer.goldCost < 0) {
        offer.goldCost = 1;
    }
    if (offer.oilCost < 0) {
        offer.oilCost = 1;
    }
    // The lower bound of 1 also covers a city without producers, whose run and amount are both 0.
    offer.seconds = std::max(1, FloorToInt(seconds * multiplier));
    offer.amount = std::max(1, CeilToInt(amount * multiplier));
    return offer;
}

}  // namespace lumera::rules
