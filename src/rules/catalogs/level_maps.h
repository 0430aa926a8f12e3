/*
 * Turns plain value lists into maps keyed by level, so a table row can be written as one list
 * whose first value belongs to level 1. The helpers append in rising level order, so walking a map
 * goes from the lowest level up; an empty list gives an empty map.
 */
#pragma once

#include <initializer_list>
#include <vector>

#include "rules/catalogs/catalog_map.h"
#include "rules/catalogs/cost_class.h"

namespace lumera::catalog_detail {

// Builds a per-level map from values listed for the levels 1, 2, 3, ...
template <class T>
CatalogMap<int, T> ByLevel(std::initializer_list<T> values) {
    CatalogMap<int, T> map;
    int level = 1;
    for (const T& value : values) {
        map.insert_or_assign(level++, value);
    }
    return map;
}

inline CatalogMap<int, CostClass> GoldByLevel(std::initializer_list<int> amounts) {
    CatalogMap<int, CostClass> map;
    int level = 1;
    for (int amount : amounts) {
        map.insert_or_assign(level++, Gold(amount));
    }
    return map;
}

inline CatalogMap<int, CostClass> OilByLevel(std::initializer_list<int> amounts) {
    CatalogMap<int, CostClass> map;
    int level = 1;
    for (int amount : amounts) {
        map.insert_or_assign(level++, Oil(amount));
    }
    return map;
}

// SameForLevels(3, 5) puts 5 under the levels 1, 2 and 3; a count of zero or less gives an empty
// map.
template <class T>
CatalogMap<int, T> SameForLevels(int levels, T value) {
    CatalogMap<int, T> map;
    for (int level = 1; level <= levels; ++level) {
        map.insert_or_assign(level, value);
    }
    return map;
}

}  // namespace lumera::catalog_detail
