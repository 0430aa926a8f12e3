/*
 * Describes the shield offers, each with a price and a duration, and gives access to the whole
 * table or to one row, null for an unknown key.
 */
#pragma once

#include <string>

#include "rules/catalogs/catalog_map.h"
#include "rules/catalogs/cost_class.h"

namespace lumera {

// Rows are filled by position, so the member order matters.
struct ShieldsDetails {
    std::string ShieldName;
    CostClass ShieldCost;      // gems only
    float ShieldDuration = 0;  // seconds of protection
};

using ShieldsTable = CatalogMap<std::string, ShieldsDetails>;

class ShieldsCatalog {
  public:
    static const ShieldsTable& ShieldsCatalogDetails();
    static const ShieldsDetails* Find(const std::string& type);
};

}  // namespace lumera
