/*
 * Carries a unit from a selected type to the battlefield. PreSpawnUnit builds a preview at the
 * camera's position and hands it to the placement code, while a routine waits until no finger is
 * down; DeterminIfUnitForPlacement then spawns the preview or destroys it. SpawnUnit is the shared
 * last step, which DeployAt reaches without any touch. unitForPreSpawn links these steps: it holds
 * the preview that waits for the lift.
 */
#include "map/deployment.h"

#include "engine/camera.h"
#include "engine/engine.h"
#include "map/map_objects.h"
#include "map/tarvo_game_manager.h"
#include "rules/addressables.h"
#include "rules/support_functions.h"

namespace lumera {

// Works as a toggle: with "A" selected, passing "A" again turns spawning off and empties the
// selection, while "B" simply replaces it.
void Deployment::SelectUnitForSpawn(const std::string& thisUnit) {
    if (thisUnit != SelectedUnitButtonForAttackUnitSpawn) {
        SpawnUnitOnTouch = true;
        SelectedUnitButtonForAttackUnitSpawn = thisUnit;
    } else {
        SpawnUnitOnTouch = false;
        SelectedUnitButtonForAttackUnitSpawn.clear();
    }
    if (ScreensPort* built = gm_.screens.built()) {
        built->RecolourPlacementBar();
    }
}

namespace {
// Makes a unit of the type at a point, not yet deployed.
GameObject* MakeUnit(TarvoGameManager& gm, const std::string& type, Vec3 at) {
    auto found = gm.allUnits.find(type);
    if (found == gm.allUnits.end() || !found->second) {
        return nullptr;
    }
    GameObject* unit = gm.scene().Instantiate(found->second);
    unit->transform().localPosition = {at.x, at.y, 0};
    if (auto* specs = unit->GetComponent<UnitSpecs>()) {
        specs->UnitType = type;
        specs->detectionRadius = gm.values().unitDetectionRadius;
        // The unit joins the field here, so a preview is already in it before SpawnUnit activates
        // it.
        gm.battle.field.AddUnit(specs);
    }
    gm.pm().CheckIfObjectHasAddressableAndRequest(unit, {type, 1});
    return unit;
}
}  // namespace

void Deployment::PreSpawnUnit(const std::string& thisUnit) {
    if (!gm_.pm().CheckIfAvailableToSpawnUnits()) {
        return;
    }
    // Stops the wait begun for an earlier preview; otherwise two routines would wait for the same
    // lift and both act on unitForPreSpawn.
    gm_.StopRoutine("CheckingForTouchReleaseOnUnitSpawn");
    CancelPreviousUnitForPreSpawn();
    gm_.StartRoutine(CheckingForTouchReleaseOnUnitSpawn(), "CheckingForTouchReleaseOnUnitSpawn");
    const Vec3 cam = gm_.camera.CamPos();
    GameObject* preview = MakeUnit(gm_, thisUnit, {cam.x, cam.y, 0});
    if (preview == nullptr) {
        return;
    }
    unitForPreSpawn = Ref<GameObject>(preview);
    gm_.placement.MoveElement(preview);
}

void Deployment::CancelPreviousUnitForPreSpawn() {
    if (unitForPreSpawn) {
        gm_.pm().DestroyGameobject(unitForPreSpawn.get());
    }
    unitForPreSpawn.reset();
}

Routine Deployment::CheckingForTouchReleaseOnUnitSpawn() {
    auto lifted = [this] { return gm_.camera.currentTouchCount == 0; };
    co_await Until(lifted);
    DeterminIfUnitForPlacement();
}

void Deployment::DeterminIfUnitForPlacement() {
    UnitSpecs* specs = unitForPreSpawn ? unitForPreSpawn->GetComponent<UnitSpecs>() : nullptr;
    // The touch may neither begin nor end over the interface. A missing preview, or one without
    // UnitSpecs, leaves specs null and takes the cancel branch.
    if (specs != nullptr && specs->allowedToSpawn && !gm_.camera.touchBeganOverUI &&
        !gm_.pm().IsTouchOverUI(gm_.camera.lastTouchPos)) {
        SpawnUnit(unitForPreSpawn.get());
    } else {
        CancelPreviousUnitForPreSpawn();
    }
}

void Deployment::SpawnUnit(GameObject* thisUnit) {
    if (thisUnit == nullptr) {
        return;
    }
    if (Transform* marker = thisUnit->transform().Find("PreSpawn")) {
        gm_.pm().DestroyGameobject(marker->gameObject());
    }
    auto* specs = thisUnit->GetComponent<UnitSpecs>();
    if (specs == nullptr) {
        return;
    }
    specs->targetLocation = gm_.battle.attackingLocation;
    specs->ActivateUnit();
    gm_.battle.UnitsForAttack.emplace_back(thisUnit);
    unitForPreSpawn.reset();
    // At the tutorial's city attack the unit is neither taken from the stock nor counted towards
    // quests.
    if (gm_.TutorialProgress() != gm_.values().tutorialForCityAttack) {
        gm_.player().ReduceAUnitForAttack(specs->UnitType);
        gm_.pm().CheckIfAddPointsToQuests(
            {"SpendAttackUnits25", "SpendAttackUnits50", "SpendAttackUnits100"}, 1);
        gm_.pm().AddUnitSpecificOnAttackToQuest(specs->UnitType);
    }
    gm_.placement.ReloadUnitPlacementButtons();
}

// Goes straight to SpawnUnit, so allowedToSpawn and the interface checks don't apply, but stock
// and quests change as usual.
GameObject* Deployment::DeployAt(const std::string& unitType, Vec3 at) {
    GameObject* unit = MakeUnit(gm_, unitType, at);
    if (unit == nullptr) {
        return nullptr;
    }
    SpawnUnit(unit);
    return unit;
}

}  // namespace lumera
