#pragma once
// Puts the tutorial into the main scene: its overlay with its views of the player's store and of
// the manager, joined to the manager's tutorial hooks. The manager's CheckTutorial then starts it
// at the saved step, or destroys it when the tutorial is finished.

#include <string>
#include <vector>

namespace lumera {

class GameInfo;
class Scene;
class TarvoGameManager;
class TutorialBehaviour;

TutorialBehaviour* AttachTutorial(Scene& scene, TarvoGameManager& manager, GameInfo& store,
                                  std::vector<std::string> countries);

}  // namespace lumera
