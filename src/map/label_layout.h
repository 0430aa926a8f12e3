#pragma once
// Which of the map's labels are shown: each where it overlaps no label shown before it and no
// part of the interface over the map, taken in order of rank (the player's own first) and, at
// equal rank, in the order given.

#include <vector>

#include "engine/math.h"

namespace lumera {

struct MapLabel {
    Rect box;   // on the logical screen
    int rank = 0;  // lower first
    // Shown only with this earlier label (a city's shield countdown with its name); -1: alone.
    int with = -1;
    bool shown = false;
};

void ThinLabels(std::vector<MapLabel>& labels, const std::vector<Rect>& covered);

}  // namespace lumera
