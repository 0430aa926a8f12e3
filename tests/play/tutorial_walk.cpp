/*
 * Plays the tutorial as a loop of looking and touching. Each command goes through one helper that
 * stores the answer in `last`, and the next decision is read from there. A pass takes a fresh
 * `see`, checks whether the goal is reached or the connection lost, then answers a dialog or
 * follows the hand. Since other commands overwrite `last` too, what is on screen has to be read
 * before the first touch of a pass.
 */
#include "play/tutorial_walk.h"

namespace lumera::play {
namespace {

std::string At(double x, double y) {
    return std::to_string(x) + " " + std::to_string(y);
}

}  // namespace

bool HasControl(const Json& see, const std::string& name) {
    if (!see.contains("controls")) {
        return false;
    }
    for (const Json& c : see["controls"]) {
        if (c["name"] == name) {
            return true;
        }
    }
    return false;
}

// Matches part of a text, so a caller need not know the whole label; entries that are not strings
// are passed over.
bool ShowsText(const Json& see, const std::string& text) {
    if (!see.contains("texts")) {
        return false;
    }
    for (const Json& t : see["texts"]) {
        if (t.is_string() && t.get<std::string>().find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool WalkTutorial(const std::function<Json(const std::string&)>& run, const TutorialWalk& walk,
                  Json& last, std::string& why) {
    auto step = [&](const std::string& line) {
        Json answer = run(line);
        // The type is tested first because `value` throws on anything but an object. A refused
        // command leaves `last` as it was.
        if (!answer.is_object() || !answer.value("ok", false)) {
            why = "'" + line + "' answered " + answer.dump();
            return false;
        }
        last = answer;
        return true;
    };
    auto progress = [&] {
        // Gives -1 while the answer holds no player, which the walk treats like progress 0: the
        // first form is still to be filled in.
        return last["player"].is_object() ? last["player"]["tutorialCompleted"].get<int>() : -1;
    };
    if (!step("see")) {
        return false;
    }
    if (progress() < 0 || progress() == 0) {
        // The first form: a name and a country.
        for (const std::string& line :
             {std::string("until \"Confirm\" 30"), std::string("tap \"nicknameText\""),
              "type \"" + walk.nickname + "\"", std::string("key enter"),
              std::string("tap \"CountriesDropDown\""), std::string("wait 0.5"),
              "type \"" + walk.countryLetter + "\"", std::string("key enter"),
              std::string("wait 0.5"), std::string("tap \"ConfirmNicknameButton\""),
              std::string("wait 3")}) {
            if (!step(line)) {
                return false;
            }
        }
    }
    for (int pass = 0; pass < walk.passes; ++pass) {
        if (!step("see")) {
            return false;
        }
        // Checked before any touch, so on success `last` is the very `see` that showed the
        // progress.
        if (progress() >= walk.stopAt) {
            return true;
        }
        if (HasControl(last, "ReloadButton")) {
            why = "the connection was lost at step " + std::to_string(progress());
            return false;
        }
        bool done = false;
        for (const char* button :
             {"EndTutorialButton", "confirmationButton", "StartPracticeButton"}) {
            // Once a button is tapped, `last` is the answer to the wait, so `done` keeps the later
            // names from being looked up in it.
            if (!done && HasControl(last, button)) {
                done = step(std::string("tap \"") + button + "\"") && step("wait 1.5");
                if (!done) {
                    return false;
                }
            }
        }
        if (done) {
            continue;
        }
        const Json hand = last["hand"];
        // With no hand to follow, the pass is spent on waiting a second.
        if (!hand.is_array()) {
            if (!step("wait 1")) {
                return false;
            }
            continue;
        }
        const double x = hand[0].get<double>(), y = hand[1].get<double>();
        bool ok = true;
        if (ShowsText(last, "Zoom in")) {
            ok = step("pinch " + At(x, y) + " 2.5") && step("wait 0.5");
        } else if (ShowsText(last, "Battle Time Remaining")) {
            // Eight taps send units in at one spot; a refusal ends the loop with its reason still
            // in `why`.
            for (int i = 0; i < 8 && ok; ++i) {
                ok = step("tap " + At(x, y)) && step("wait 0.2");
            }
            ok = ok && step("wait 3");
        } else if (ShowsText(last, "Now click on the world where you want to place the city")) {
            // With a hand at x 900 and `cityAside` 400 the tap lands at 500, on the same height.
            ok = step("tap " + At(x - walk.cityAside, y)) && step("wait 1.2");
        } else {
            ok = step("tap " + At(x, y)) && step("wait 1.2");
        }
        if (!ok) {
            return false;
        }
    }
    why = "the tutorial stayed at step " + std::to_string(progress()) + " after " +
          std::to_string(walk.passes) + " looks";
    return false;
}

}  // namespace lumera::play
