#pragma once
// What a city's production takes and yields, from its producer buildings.

#include <string>
#include <utility>

#include "rules/records.h"

namespace lumera::rules {

// (seconds, amount) of one production of the type in the city, for a multiplier of 1: every
// producer adds its own run and amount, and the whole run is shortened by the producers' speed
// factor (the factor for 10 serves for any count the table lacks).
std::pair<float, float> RetrieveProductionValues(const CityData& city,
                                                 const std::string& productionType);

// The city holds at least one producer of the type.
bool CheckIfBuildingForProduction(const CityData& city, const std::string& productionType);

// Whole units a finished production pays: its amount rounded up.
int ProductionPayout(float productionAmount);

// What a production row shows and what picking it charges and starts.
struct ProductionOffer {
    int goldCost = 0;
    int oilCost = 0;
    int seconds = 1;
    int amount = 1;
};

// The offer for the type in the city at the player's level of the unit type (ignored for gold and
// oil) and the multiplier chosen on the slider.
ProductionOffer ProductionOfferFor(const CityData& city, const std::string& productionType,
                                   int unitLevel, float multiplier);

}  // namespace lumera::rules
