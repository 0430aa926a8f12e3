#include "tutorial/attach_tutorial.h"

#include <memory>

#include "engine/scene.h"
#include "map/tarvo_game_manager.h"
#include "state/game_info.h"
#include "tutorial/manager_tutorial_scene.h"
#include "tutorial/tutorial_behaviour.h"

namespace lumera {

namespace {

// The tutorial's view of the manager lives with its overlay and goes with it.
class TutorialViews : public Component {
  public:
    TutorialViews(TarvoGameManager& manager, std::vector<std::string> countries)
        : scene(manager, std::move(countries)) {}
    ManagerTutorialScene scene;
};

// The tutorial as the manager calls it; every call does nothing once the tutorial is gone.
class TutorialLink : public TutorialPort {
  public:
    explicit TutorialLink(Ref<TutorialBehaviour> tutorial) : tutorial_(tutorial) {}
    void SetTutorial(int step) override {
        if (tutorial_) {
            tutorial_->SetTutorial(step);
        }
    }
    void AdvanceTask() override {
        if (tutorial_) {
            tutorial_->AdvanceTask();
        }
    }
    void StartDummyAttack(const CityPtr&) override {
        if (tutorial_) {
            tutorial_->StartDummyAttack();
        }
    }
    void TutorialFinishedAttackingCity(const CityPtr&) override {
        if (tutorial_) {
            tutorial_->TutorialFinishedAttackingCity();
        }
    }
    void AllElementsOn() override {
        if (tutorial_) {
            tutorial_->AllElementsOn();
        }
    }
    CityPtr PracticeCity() const override {
        return tutorial_ ? tutorial_->tutorialAttackCity : nullptr;
    }

  private:
    Ref<TutorialBehaviour> tutorial_;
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

GameObject* NamedUnder(GameObject& holder, const std::string& name) {
    std::vector<GameObject*> found;
    Collect(holder.transform(), name, found);
    return found.empty() ? nullptr : found.front();
}

}  // namespace

TutorialBehaviour* AttachTutorial(Scene& scene, TarvoGameManager& manager, GameInfo& store,
                                  std::vector<std::string> countries) {
    GameObject* canvas = scene.CreateObject("TutorialCanvas");
    auto* views = canvas->AddComponent<TutorialViews>(manager, std::move(countries));
    // The buttons the tutorial switches: the HUD's by their names there, the shop's purchase
    // cards by the type they sell. The revive-cities screen has no HUD button to switch.
    using C = TutorialControl;
    struct Control {
        C control;
        const char* holder;
        const char* name;
    };
    const Control controls[] = {
        {C::ShopButton, "HUD", "ShopButton"},
        {C::LogsButton, "HUD", "AttackLogsButton"},
        {C::UnitsButton, "HUD", "UnitsButton"},
        {C::CitiesButton, "HUD", "CitiesButton"},
        {C::RewardsButton, "HUD", "wheelPRizeButton"},
        {C::ArmyInfoButton, "HUD", "ArmyInfoButton"},
        {C::levelButton, "HUD", "Level"},
        {C::LeaderBoardButton, "HUD", "LeaderboardButton"},
        {C::QuestsButton, "HUD", "QuestsButton"},
        {C::PurchaseCity, "ShopCanvas", "CityCard"},
        {C::PurchaseGoldMine, "ShopCanvas", "Buy4GoldMine"},
        {C::PurchaseElixirMine, "ShopCanvas", "Buy5ElixirMine"},
        {C::PurchaseBarracks, "ShopCanvas", "Buy6UnitsCamp"},
        {C::PurchaseTower, "ShopCanvas", "Buy3TowerMU"},
    };
    for (const Control& c : controls) {
        GameObject* holder = Named(scene, c.holder);
        if (GameObject* object = holder ? NamedUnder(*holder, c.name) : nullptr) {
            views->scene.controls[c.control] = object;
        }
    }
    // Every purchase of the shop: the city card and every card of the buildings, the shields
    // and the resources (gold, oil and gem packs). A step turns on only the one it shows.
    if (GameObject* shop = Named(scene, "ShopCanvas")) {
        if (GameObject* city = NamedUnder(*shop, "CityCard")) {
            views->scene.ShopButtons.emplace_back(city);
        }
        for (const char* cards : {"BuildingsPanel", "ShieldsPanel", "Packs"}) {
            if (GameObject* holder = NamedUnder(*shop, cards)) {
                for (Transform* card : holder->transform().children()) {
                    views->scene.ShopButtons.emplace_back(card->gameObject());
                }
            }
        }
    }
    auto* tutorial = canvas->AddComponent<TutorialBehaviour>(store, views->scene);
    manager.TutorialCanvas = canvas;
    manager.HandTutorial(std::make_unique<TutorialLink>(Ref<TutorialBehaviour>(tutorial)));
    return tutorial;
}

}  // namespace lumera
