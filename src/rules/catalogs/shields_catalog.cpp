/*
 * Builds the two shield offers on the first request and looks them up by key.
 */
#include "rules/catalogs/shields_catalog.h"

namespace lumera {
namespace {

ShieldsTable Build() {
    ShieldsTable table;
    // 86400 seconds are one day; the week lasts 7 times as long for 7 times the price, 7 * 40 =
    // 280 gems.
    table.insert_or_assign("1DayShield", ShieldsDetails{"1DayShield", Gems(40), 86400});
    table.insert_or_assign("1WeekShield", ShieldsDetails{"1WeekShield", Gems(280), 604800});
    return table;
}

}  // namespace

const ShieldsTable& ShieldsCatalog::ShieldsCatalogDetails() {
    static const ShieldsTable table = Build();
    return table;
}

const ShieldsDetails* ShieldsCatalog::Find(const std::string& type) {
    return ShieldsCatalogDetails().get(type);
}

}  // namespace lumera
