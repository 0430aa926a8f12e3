#include "tutorial/attach_tutorial.h"

#include "engine/scene.h"
#include "map/tarvo_game_manager.h"
#include "tutorial/game_info_player.h"
#include "tutorial/manager_tutorial_scene.h"
#include "tutorial/tutorial_behaviour.h"

namespace lumera {

namespace {

// The tutorial's views live with its overlay and go with it.
class TutorialViews : public Component {
  public:
    TutorialViews(GameInfo& store, TarvoGameManager& manager, std::vector<std::string> countries)
        : player(store), scene(manager, std::move(countries)) {}
    GameInfoTutorialPlayer player;
    ManagerTutorialScene scene;
};

// Every object of that name, shown or not.
void Collect(Transform& from, const std::string& name, std::vector<GameObject*>& out) {
    if (from.gameObject()->name == name) {
        out.push_back(from.gameObject());
    }
    for (Transform* child : from.children()) {
        Collect(*child, name, out);
    }
}

GameObject* Named(Scene& scene, const std::string& name) {
    std::vector<GameObject*> found;
    for (GameObject* root : scene.roots()) {
        Collect(root->transform(), name, found);
    }
    return found.empty() ? nullptr : found.front();
}

}  // namespace

TutorialBehaviour* AttachTutorial(Scene& scene, TarvoGameManager& manager, GameInfo& store,
                                  std::vector<std::string> countries) {
    GameObject* canvas = scene.CreateObject("TutorialCanvas");
    auto* views = canvas->AddComponent<TutorialViews>(store, manager, std::move(countries));
    // The buttons the tutorial switches, found by the names of the fields that hold them.
    using C = TutorialControl;
    const std::pair<C, const char*> names[] = {
        {C::ShopButton, "ShopButton"},
        {C::LogsButton, "LogsButton"},
        {C::UnitsButton, "UnitsButton"},
        {C::CitiesButton, "CitiesButton"},
        {C::RewardsButton, "RewardsButton"},
        {C::ArmyInfoButton, "ArmyInfoButton"},
        {C::levelButton, "levelButton"},
        {C::reviveCitiesButton, "reviveCitiesButton"},
        {C::LeaderBoardButton, "LeaderBoardButton"},
        {C::QuestsButton, "QuestsButton"},
        {C::PurchaseCity, "PurchaseCity"},
        {C::PurchaseGoldMine, "PurchaseGoldMine"},
        {C::PurchaseElixirMine, "PurchaseElixirMine"},
        {C::PurchaseBarracks, "PurchaseBarracks"},
        {C::PurchaseTower, "PurchaseTower"},
    };
    for (const auto& [control, name] : names) {
        if (GameObject* object = Named(scene, name)) {
            views->scene.controls[control] = object;
            if (control >= C::PurchaseCity) {
                views->scene.ShopButtons.emplace_back(object);
            }
        }
    }
    auto* tutorial = canvas->AddComponent<TutorialBehaviour>(views->player, views->scene);
    Ref<TutorialBehaviour> ref(tutorial);
    manager.TutorialCanvas = canvas;
    manager.SetTutorial = [ref](int step) {
        if (ref) {
            ref->SetTutorial(step);
        }
    };
    manager.AdvanceTask = [ref] {
        if (ref) {
            ref->AdvanceTask();
        }
    };
    manager.StartDummyAttack = [ref](const CityPtr&) {
        if (ref) {
            ref->StartDummyAttack();
        }
    };
    manager.TutorialFinishedAttackingCity = [ref](const CityPtr&) {
        if (ref) {
            ref->TutorialFinishedAttackingCity();
        }
    };
    return tutorial;
}

}  // namespace lumera
