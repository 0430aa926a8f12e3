#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <limits>

// The one rule for every number a player's request adds to or stores in the player's counters:
// a counter stays in the range in which the game reads it, and a sum that would leave the range
// stops at its edge. Sums may go below zero, as the game's own arithmetic may take them, but
// never below the range either.
namespace lumera::service::counters {

// Gems, experience, shields, unit stocks and quest points: whole numbers of 32 signed bits.
constexpr std::int64_t kWholeMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kWholeMax = std::numeric_limits<std::int32_t>::max();
// Gold, oil and net worth: finite numbers, within the span where a double still holds every
// whole amount exactly (2^53).
constexpr double kAmountMax = 9007199254740992.0;

std::int64_t Whole(std::int64_t value);
std::int64_t Whole(double value);
double Amount(double value);

// Makes the rule callable in SQL as whole(x) and amount(x), so that an UPDATE can apply it to
// a sum such as `gems = whole(gems + ?)`.
void AddSqlFunctions(sqlite3* db);

}  // namespace lumera::service::counters
