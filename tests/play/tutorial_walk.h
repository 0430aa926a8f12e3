#pragma once
// A new player going through the tutorial by the game's own controls: a name and a country in
// the first form, then touches where the hand points, pinches where it asks for a zoom, the
// dialogs it opens confirmed, and units sent in where it stands in the practice battle.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace lumera::play {

using Json = nlohmann::ordered_json;

inline constexpr int kTutorialEnd = 26;  // the progress of a finished tutorial

struct TutorialWalk {
    std::string nickname = "Mira";
    std::string countryLetter = "F";  // typed into the countries list, which jumps to it
    // How far left of the hand's spot the city goes, in pixels: a second player on one world
    // finds the first spot taken by the first player's city.
    double cityAside = 0;
    int stopAt = kTutorialEnd;  // the progress at which the walk hands over
    int passes = 400;           // looks at the screen before giving up
};

// Runs the walk through `run`, which answers one drive command. Fills `why` and answers false
// when the game refused a command, lost its connection or did not reach `stopAt`; the last
// `see` in `last`.
bool WalkTutorial(const std::function<Json(const std::string&)>& run, const TutorialWalk& walk,
                  Json& last, std::string& why);

bool HasControl(const Json& see, const std::string& name);
bool ShowsText(const Json& see, const std::string& text);

}  // namespace lumera::play
