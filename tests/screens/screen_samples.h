#pragma once
// The player's state in two fillings: a new player with almost nothing, and a full one with the
// longest names, non-Latin nicknames, nine-digit amounts, 50 leaderboard rows, 10 log entries and
// 12 cities, with every timer running.

#include "screen_bed.h"

namespace lumera::testing {

void FillSamples(ScreenBed& bed, bool full);
BuildingPtr FindSampleBuilding(ScreenBed& bed, const std::string& id);

}  // namespace lumera::testing
