/*
 * Answers questions about the shared rule catalogs: whether a key exists, what a row says about a
 * level, and which keys there are. An unknown key is an ordinary answer here, false or 0, never an
 * exception, so callers can pass request text straight in. The key lists are copied out of the
 * catalogs on first use and kept until the program ends.
 */
#include "service/figures.h"

#include <algorithm>

#include "rules/catalogs/buildings_catalog.h"
#include "rules/catalogs/production_catalog.h"
#include "rules/catalogs/quests_catalog.h"
#include "rules/catalogs/shields_catalog.h"
#include "rules/catalogs/units_catalog.h"

namespace lumera::service::figures {
namespace {

// Copies the keys in the table's own iteration order, so the order of a list is whatever its
// catalog's container gives.
template <class Table>
std::vector<std::string> KeysOf(const Table& table) {
    std::vector<std::string> keys;
    for (const auto& entry : table) {
        keys.push_back(entry.first);
    }
    return keys;
}

bool Contains(const std::vector<std::string>& list, const std::string& key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

}  // namespace

bool IsBuildingType(const std::string& type) {
    return BuildingsCatalog::Find(type) != nullptr;
}

bool IsShopBuildingType(const std::string& type) {
    const auto* row = BuildingsCatalog::Find(type);
    return row != nullptr && row->SoldInShop;
}

// 0 means the type is unknown, so a caller need not look it up first.
int BuildingMaxLevel(const std::string& type) {
    const auto* row = BuildingsCatalog::Find(type);
    return row ? row->Maxlevel : 0;
}

// 0 covers two cases: an unknown type, and a level with no entry in HPLevels.
int BuildingHitPoints(const std::string& type, int level) {
    const auto* row = BuildingsCatalog::Find(type);
    const int* hp = row ? row->HPLevels.get(level) : nullptr;
    return hp ? *hp : 0;
}

// UpgradeCosts is keyed by the level an upgrade starts from, so level 3 adds the entries for 1 and
// 2 to the price. Level 1 gives the price alone, and a step without an entry adds nothing.
double BuildingInvestedValue(const std::string& type, int level) {
    const auto* row = BuildingsCatalog::Find(type);
    if (!row) {
        return 0;
    }
    double value = row->PurchaseCost.CoinAmount + row->PurchaseCost.ElixirAmount;
    for (int step = 1; step < level; ++step) {
        if (const auto* cost = row->UpgradeCosts.get(step)) {
            value += cost->CoinAmount + cost->ElixirAmount;
        }
    }
    return value;
}

// The list is built once, so the reference stays valid and later calls cost nothing.
const std::vector<std::string>& UnitTypes() {
    static const std::vector<std::string> types = KeysOf(UnitsCatalog::UnitsCatalogInfo());
    return types;
}

bool IsUnitType(const std::string& type) {
    return UnitsCatalog::Find(type) != nullptr;
}

int UnitMaxLevel(const std::string& type) {
    const auto* row = UnitsCatalog::Find(type);
    return row ? row->Maxlevel : 0;
}

bool IsProductionType(const std::string& type) {
    return ProductionCatalog::Find(type) != nullptr;
}
bool IsShieldType(const std::string& type) {
    return ShieldsCatalog::Find(type) != nullptr;
}

int LongestShieldSeconds() {
    float longest = 0;
    for (const auto& [key, shield] : ShieldsCatalog::ShieldsCatalogDetails()) {
        longest = std::max(longest, shield.ShieldDuration);
    }
    return static_cast<int>(longest);
}

const std::vector<std::string>& QuestKeys() {
    static const std::vector<std::string> keys = KeysOf(QuestsCatalog::QuestCatalogDetails());
    return keys;
}

bool IsQuestKey(const std::string& key) {
    return QuestsCatalog::Find(key) != nullptr;
}

const std::vector<std::string>& MainRewardKeys() {
    static const std::vector<std::string> keys =
        KeysOf(QuestsRewardsCatalog::QuestsRewardsDeatils());
    return keys;
}

// Searches the cached list from the front, where the other checks ask a catalog's Find.
bool IsMainRewardKey(const std::string& key) {
    return Contains(MainRewardKeys(), key);
}

}  // namespace lumera::service::figures
