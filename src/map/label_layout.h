#pragma once
// Which of the map's labels are shown: each that lies whole on the screen, a few pixels clear of
// every label shown before it and of the interface over the map, taken in order of rank (the
// player's own first) and, at equal rank, in the order given. A movable label that would be
// hidden is slid the shortest way clear instead, where that way is free.

#include <vector>

#include "engine/math.h"

namespace lumera {

struct MapLabel {
    Rect box;      // on the logical screen
    int rank = 0;  // lower first
    // Shown only with this label, earlier in the list and of no later rank (a city's shield
    // countdown with its name); -1: alone.
    int with = -1;
    // Slid clear of the interface and the screen's edges rather than hidden (the player's own).
    bool movable = false;
    bool shown = false;
    Vec2 moved{0, 0};  // how far it was slid
};

// The room kept between two labels, in logical pixels.
inline constexpr double kLabelGap = 4;

void ThinLabels(std::vector<MapLabel>& labels, const Rect& screen,
                const std::vector<Rect>& covered);

}  // namespace lumera
