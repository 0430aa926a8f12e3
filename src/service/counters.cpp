/*
 * Clamps counter values to their allowed ranges and registers the same clamps as SQL functions.
 * The SQL wrappers unpack SQLite's argument, call Whole or Amount and hand the result back, so C++
 * code and UPDATE statements share one limit. NULL passes through both wrappers as NULL.
 */
#include "service/counters.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace lumera::service::counters {

std::int64_t Whole(std::int64_t value) {
    return std::clamp(value, kWholeMin, kWholeMax);
}

// Drops the fraction toward zero, so 2.9 gives 2 and -2.9 gives -2.
std::int64_t Whole(double value) {
    // NaN would pass through the clamp, and casting it to an integer is undefined.
    if (std::isnan(value)) {
        return 0;
    }
    // Clamping comes before the cast, as a double beyond 64 bits can't be converted.
    return static_cast<std::int64_t>(std::trunc(
        std::clamp(value, static_cast<double>(kWholeMin), static_cast<double>(kWholeMax))));
}

double Amount(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    return std::clamp(value, -kAmountMax, kAmountMax);
}

namespace {

void WholeSql(sqlite3_context* context, int, sqlite3_value** args) {
    // Text that reads as a number takes its numeric type here; other text reaches the default
    // branch and counts as 0.
    switch (sqlite3_value_numeric_type(args[0])) {
        case SQLITE_INTEGER:
            sqlite3_result_int64(context,
                                 Whole(static_cast<std::int64_t>(sqlite3_value_int64(args[0]))));
            return;
        case SQLITE_NULL:
            sqlite3_result_null(context);
            return;
        default:  // an integer sum that overflowed 64 bits arrives as a real
            sqlite3_result_int64(context, Whole(sqlite3_value_double(args[0])));
    }
}

void AmountSql(sqlite3_context* context, int, sqlite3_value** args) {
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_double(context, Amount(sqlite3_value_double(args[0])));
}

}  // namespace

void AddSqlFunctions(sqlite3* db) {
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    if (sqlite3_create_function(db, "whole", 1, flags, nullptr, WholeSql, nullptr, nullptr) !=
            SQLITE_OK ||
        sqlite3_create_function(db, "amount", 1, flags, nullptr, AmountSql, nullptr, nullptr) !=
            SQLITE_OK) {
        throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(db));
    }
}

}  // namespace lumera::service::counters
