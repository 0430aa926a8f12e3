#pragma once
// The range zones and missile hits of a battle. Each frame, after the routines, every unit's
// trigger, every tower's zone and every missile is tested against what it looks for: units
// against the attacked city's pieces, towers and missiles against units. Entering and leaving
// are reported as the engine's contacts would be, in the order the pieces joined the field.

#include <cstdint>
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
    std::size_t missileCount() const { return missiles_.size(); }
    std::size_t towerCount() const { return towers_.size(); }
    std::size_t pieceCount() const { return pieces_.size(); }

  private:
    struct UnitState {
        Ref<UnitSpecs> unit;
        std::vector<std::uint8_t> inside;       // in its range, by piece index
        std::vector<std::uint8_t> insideZones;  // in a tower's zone, by tower index
    };
    std::vector<UnitState> units_;
    std::vector<Ref<BuildingSpecs>> pieces_;
    std::vector<Ref<BuildingSpecs>> towers_;  // keep their index for the battle
    std::vector<Ref<MissileBehaviour>> missiles_;
};

}  // namespace lumera
