#pragma once

#include <string>
#include <utility>

#include "rules/catalogs/catalog_map.h"
#include "rules/catalogs/cost_class.h"

namespace lumera {

// What a city can produce: "Gold", "Elixir" (oil) and the six unit types.
struct ProductionCatalogDetails {
    std::string ProductionType;
    std::string ProductionLockText;                 // shown when the city has no producer building
    std::string ProductionDescription;              // set by no row
    CatalogMap<int, float> ProudctionSpeedBonuses;  // producers in the city -> speed factor
    // Level of one producer -> (seconds of one run, amount) that this producer contributes.
    CatalogMap<int, std::pair<int, float>> ProudctionAmountTimeBonuses;
    CatalogMap<int, CostClass> IndividualSingleCosts;  // player's unit level -> price of one
    std::string ProductionAudioType;
    std::string CollectAudioType;
};

using ProductionTable = CatalogMap<std::string, ProductionCatalogDetails>;

class ProductionCatalog {
  public:
    static const ProductionTable& ProductionCatalogInfo();
    static const ProductionCatalogDetails* Find(const std::string& type);
};

// The building type that produces a production type, or the empty text for any other text.
const std::string& ProducerBuildingType(const std::string& productionType);

}  // namespace lumera
