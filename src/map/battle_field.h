#pragma once
// The range zones and missile hits of a battle. Each frame, after the routines, every unit's
// trigger, every tower's zone and every missile is tested against what it looks for: units
// against the attacked city's pieces, towers and missiles against units. Entering and leaving
// are reported as the engine's contacts would be, in the order the pieces joined the field.

#include <unordered_set>
#include <vector>

#include "engine/ref.h"

namespace lumera {

class GameObject;
class UnitSpecs;
class BuildingSpecs;
class MissileBehaviour;

class BattleField {
  public:
    void AddUnit(UnitSpecs* unit);
    void AddPiece(BuildingSpecs* piece);  // a building or a wall segment that can be hit
    void AddTower(BuildingSpecs* tower);
    void AddMissile(MissileBehaviour* missile);
    void Clear();

    // One frame: contacts begin and end.
    void Step();

    std::size_t unitCount() const { return units_.size(); }

  private:
    struct TowerState {
        Ref<BuildingSpecs> tower;
        std::unordered_set<const GameObject*> inside;
    };
    std::vector<Ref<UnitSpecs>> units_;
    std::vector<Ref<BuildingSpecs>> pieces_;
    std::vector<TowerState> towers_;
    std::vector<Ref<MissileBehaviour>> missiles_;
};

}  // namespace lumera
