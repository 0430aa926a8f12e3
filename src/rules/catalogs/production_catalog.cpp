/*
 * Builds the table of what a city can produce on the first request and answers lookups from it. A
 * row starts in MakeRow with its texts, sounds and speed factors; Build then sets the run lengths
 * with their amounts and the prices, and appends it. Making a row asks the buildings catalog for
 * the producer, so that catalog must be able to answer before this table exists. The finished
 * table is const and lives for the rest of the run, so pointers into it stay valid.
 */
#include "rules/catalogs/production_catalog.h"

#include <initializer_list>

#include "rules/catalogs/buildings_catalog.h"
#include "rules/catalogs/level_maps.h"

namespace lumera {
namespace {

using catalog_detail::ByLevel;

// One producer gives 1.0, two give 1.1, and each further one adds 0.05 up to 1.5 for ten. Counts
// of 0 or above 10 have no entry: get() gives null for them and at() throws.
CatalogMap<int, float> SpeedBonuses() {
    return ByLevel<float>({1.0f, 1.1f, 1.15f, 1.2f, 1.25f, 1.3f, 1.35f, 1.4f, 1.45f, 1.5f});
}

// Pairs the two lists position by position from level 1. The walk stops at the end of the shorter
// list, so a level missing from either list gets no entry.
CatalogMap<int, std::pair<int, float>> Runs(std::initializer_list<int> seconds,
                                            std::initializer_list<float> amounts) {
    CatalogMap<int, std::pair<int, float>> map;
    auto s = seconds.begin();
    auto a = amounts.begin();
    for (int level = 1; s != seconds.end() && a != amounts.end(); ++level, ++s, ++a) {
        map.insert_or_assign(level, std::pair<int, float>{*s, *a});
    }
    return map;
}

// Shared by gold and oil. Together with resourceAmounts, a level 3 producer gets a run of 300
// seconds for 500.
const std::initializer_list<int> kResourceSeconds{60,   120,  300,  600,   900,
                                                  1800, 3600, 7200, 10800, 14400};
// The unit types share these lengths and differ in their amounts. Keep ten values here and in the
// amount lists, or the upper levels drop out of the maps.
const std::initializer_list<int> kUnitSeconds{600,  900,  1200, 1500, 1800,
                                              2100, 2400, 2700, 3000, 3600};

// The fixed texts of one row, filled by position. lockSuffix begins with a space because the
// building name is joined directly before it.
struct Row {
    const char* key;
    const char* lockSuffix;
    const char* productionAudio;
    const char* collectAudio;
};

// Fills what needs no numbers of its own type; the run and price maps stay empty until Build sets
// them.
ProductionCatalogDetails MakeRow(const Row& row) {
    ProductionCatalogDetails detail;
    detail.ProductionType = row.key;
    const BuildingsCatalogDetail* producer = BuildingsCatalog::ProducerOf(row.key);
    // A null producer contributes an empty name, so the text is still built from its fixed words.
    detail.ProductionLockText =
        "Build a " + (producer ? producer->BuildingName : std::string()) + row.lockSuffix;
    detail.ProudctionSpeedBonuses = SpeedBonuses();
    detail.ProductionAudioType = row.productionAudio;
    detail.CollectAudioType = row.collectAudio;
    return detail;
}

ProductionTable Build() {
    ProductionTable table;
    auto add = [&table](ProductionCatalogDetails detail) {
        // The key is copied out first, so that it does not refer into the detail being moved from.
        std::string key = detail.ProductionType;
        table.insert_or_assign(key, std::move(detail));
    };
    const std::initializer_list<float> resourceAmounts{50,   150,   500,   1250,   2000,
                                                       5000, 20000, 50000, 100000, 200000};
    // Amounts of one run by producer level: at level 1 a 600-second run gives 5, 3 or 1 of a unit,
    // at level 10 a 3600-second run gives 70, 30 or 20.
    const std::initializer_list<float> barracksAmounts{5, 10, 15, 20, 25, 30, 40, 50, 60, 70};
    const std::initializer_list<float> mechAmounts{3, 6, 9, 12, 15, 18, 21, 24, 27, 30};
    const std::initializer_list<float> specialAmounts{1, 2, 4, 6, 8, 10, 12, 14, 16, 20};
    // Gold and oil carry a zero price under level 1 only; get(2) on this map gives null, not a
    // zero price.
    CatalogMap<int, CostClass> free;
    free.insert_or_assign(1, CostClass{});

    {
        auto d = MakeRow({"Gold", " to proudce gold.", "ProduceGold", "CollectGold"});
        d.ProudctionAmountTimeBonuses = Runs(kResourceSeconds, resourceAmounts);
        d.IndividualSingleCosts = free;
        add(std::move(d));
    }
    {
        auto d = MakeRow({"Elixir", " to proudce oil.", "ProduceOil", "CollectElixir"});
        d.ProudctionAmountTimeBonuses = Runs(kResourceSeconds, resourceAmounts);
        d.IndividualSingleCosts = free;
        add(std::move(d));
    }
    {
        auto d = MakeRow({"ASoldier", " to proudce unit.", "ProduceBarracks", "CollectBarracks"});
        d.ProudctionAmountTimeBonuses = Runs(kUnitSeconds, barracksAmounts);
        // Thirteen prices for the unit levels 1 to 13: one ASoldier costs 50 oil at level 1 and
        // 1500 at level 13. The other unit rows have the same length.
        d.IndividualSingleCosts = catalog_detail::OilByLevel(
            {50, 100, 150, 200, 250, 300, 400, 500, 600, 800, 900, 1000, 1500});
        add(std::move(d));
    }
    {
        auto d = MakeRow({"BSwordman", " to proudce unit.", "ProduceMech", "CollectMech"});
        d.ProudctionAmountTimeBonuses = Runs(kUnitSeconds, mechAmounts);
        d.IndividualSingleCosts = catalog_detail::OilByLevel(
            {150, 200, 250, 300, 400, 500, 600, 800, 900, 1000, 1500, 2000, 3000});
        add(std::move(d));
    }
    {
        auto d = MakeRow({"CTank", " to proudce unit.", "ProduceMech", "CollectMech"});
        d.ProudctionAmountTimeBonuses = Runs(kUnitSeconds, mechAmounts);
        d.IndividualSingleCosts = catalog_detail::OilByLevel(
            {100, 150, 200, 250, 300, 400, 500, 600, 800, 900, 1000, 1500, 2000});
        add(std::move(d));
    }
    {
        auto d = MakeRow({"DMech", " to proudce unit.", "ProduceSpecial", "CollectSpecial"});
        d.ProudctionAmountTimeBonuses = Runs(kUnitSeconds, specialAmounts);
        d.IndividualSingleCosts = catalog_detail::OilByLevel(
            {400, 500, 600, 800, 1000, 1200, 1600, 1800, 2000, 3000, 4000, 6000, 10000});
        add(std::move(d));
    }
    {
        auto d = MakeRow({"EPlane", " to proudce unit.", "ProduceSpecial", "CollectSpecial"});
        d.ProudctionAmountTimeBonuses = Runs(kUnitSeconds, specialAmounts);
        d.IndividualSingleCosts = catalog_detail::OilByLevel(
            {200, 250, 300, 400, 500, 600, 800, 900, 1000, 1500, 2000, 3000, 5000});
        add(std::move(d));
    }
    {
        auto d =
            MakeRow({"FFemaleSoldier", " to proudce unit.", "ProduceBarracks", "CollectBarracks"});
        d.ProudctionAmountTimeBonuses = Runs(kUnitSeconds, barracksAmounts);
        d.IndividualSingleCosts = catalog_detail::OilByLevel(
            {100, 150, 200, 250, 300, 400, 500, 600, 800, 900, 1000, 1500, 2000});
        add(std::move(d));
    }
    return table;
}

}  // namespace

const ProductionTable& ProductionCatalog::ProductionCatalogInfo() {
    static const ProductionTable table = Build();
    return table;
}

// The match is exact and an unknown type gives null. Oil is found under "Elixir".
const ProductionCatalogDetails* ProductionCatalog::Find(const std::string& type) {
    return ProductionCatalogInfo().get(type);
}

const std::string& ProducerBuildingType(const std::string& productionType) {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::string none;
    const BuildingsCatalogDetail* producer = BuildingsCatalog::ProducerOf(productionType);
    return producer ? producer->Type : none;
}

}  // namespace lumera
