/*
 * Searches the scene's roots for an enabled tutorial and registers a field that repeats this
 * search on every read, so it follows a change of scene and gives null when there is no scene,
 * tutorial or hand.
 */
#include "tutorial/tutorial_drive.h"

#include "engine/engine.h"
#include "tutorial/tutorial_behaviour.h"

namespace lumera {

TutorialBehaviour* FindTutorial(Scene& scene) {
    for (GameObject* root : scene.roots()) {
        if (auto* t = root->GetComponentInChildren<TutorialBehaviour>()) {
            // A disabled tutorial is passed over, and the search goes on with the next root.
            if (t->isActiveAndEnabled()) {
                return t;
            }
        }
    }
    return nullptr;
}

void AddTutorialSeeFields(const SeeFieldSetter& set) {
    set("hand", [](Engine& engine) -> nlohmann::ordered_json {
        TutorialBehaviour* tutorial = engine.scene() ? FindTutorial(*engine.scene()) : nullptr;
        if (tutorial == nullptr) {
            return nullptr;
        }
        const auto tip = tutorial->Fingertip();
        if (!tip) {
            return nullptr;
        }
        return nlohmann::ordered_json::array({tip->x, tip->y});
    });
}

}  // namespace lumera
