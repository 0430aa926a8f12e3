#pragma once
// The tutorial's fields of the drive tool's `see`: "hand", the [x, y] of the fingertip on the
// logical screen, or null while no hand is shown. The application hands over the registry's
// setter, so the tutorial needs nothing of the drive.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace lumera {

class Engine;
class Scene;
class TutorialBehaviour;

using SeeField = std::function<nlohmann::ordered_json(Engine&)>;
using SeeFieldSetter = std::function<void(const std::string& name, SeeField field)>;

void AddTutorialSeeFields(const SeeFieldSetter& set);

// The running tutorial of the scene, or null.
TutorialBehaviour* FindTutorial(Scene& scene);

}  // namespace lumera
