#pragma once
// What a player would take for an unfinished screen, found from what the interface last drew:
// a text cut short, wrapped past the bottom of its rectangle or with a word split across its
// lines, two texts drawn over each other, and a text that a picture or a shape drawn after it
// covers in part. Each fault is one line naming the objects and their texts. A text covered whole
// (a screen opened over the map's buttons) is hidden, not a fault.

#include <string>
#include <vector>

namespace lumera::ui {

class UiSystem;

std::vector<std::string> LayoutFaults(UiSystem& ui);

}  // namespace lumera::ui
