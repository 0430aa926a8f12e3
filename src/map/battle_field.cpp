/*
 * Turns distances into contact events for a battle. Step drops the units and missiles that are
 * gone, takes one snapshot of positions, then updates the units' target lists, the towers' target
 * lists and the missile hits, in that order. Zones report only changes, by comparing the new test
 * with a flag each unit keeps for every piece and tower. Those flags go by index, so pieces and
 * towers are only appended until Clear empties everything.
 */
#include "map/battle_field.h"

#include <algorithm>

#include "map/map_objects.h"
#include "map/map_types.h"

namespace lumera {

namespace {

// An object that is hidden or only marked for destruction already counts as gone.
bool Gone(const GameObject* o) {
    return o == nullptr || o->destroyRequested() || !o->activeInHierarchy();
}

// Squared and flat: z is left out, so height does not affect reach. Offsets of 30 and 40 give
// 2500, which is just in range for a radius of 50.
double Distance2(const Vec3& a, const Vec3& b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy;
}

}  // namespace

void BattleField::AddUnit(UnitSpecs* unit) {
    // Both flag tables start empty and Step grows them with zeros, so pieces and towers may join
    // after the unit.
    units_.push_back({Ref<UnitSpecs>(unit), {}});
}

void BattleField::AddPiece(BuildingSpecs* piece) {
    pieces_.emplace_back(piece);
}

void BattleField::AddTower(BuildingSpecs* tower) {
    towers_.emplace_back(tower);
}

void BattleField::AddMissile(MissileBehaviour* missile) {
    missiles_.emplace_back(missile);
}

void BattleField::Clear() {
    units_.clear();
    pieces_.clear();
    towers_.clear();
    missiles_.clear();
}

void BattleField::Step() {
    if (units_.empty() && missiles_.empty()) {
        return;
    }
    // The loops below dereference the units without a test and rely on this. The flags live inside
    // UnitState, so removing one unit leaves the tables of the others intact.
    std::erase_if(units_, [](const UnitState& u) { return !u.unit || Gone(u.unit->gameObject()); });
    std::erase_if(missiles_,
                  [](const Ref<MissileBehaviour>& m) { return !m || Gone(m->gameObject()); });
    // Pieces keep their index for the battle (the units' tables are by index); a fallen one
    // reads as gone.
    std::vector<Vec3> piecesAt(pieces_.size());
    std::vector<GameObject*> pieceObjects(pieces_.size(), nullptr);
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        if (pieces_[i] && !Gone(pieces_[i]->gameObject())) {
            pieceObjects[i] = pieces_[i]->gameObject();
            piecesAt[i] = pieceObjects[i]->transform().position();
        }
    }
    std::vector<Vec3> unitsAt(units_.size());
    for (std::size_t u = 0; u < units_.size(); ++u) {
        unitsAt[u] = units_[u].unit->transform()->position();
    }

    // Units' triggers and the city's pieces: leaving first, then entering, in piece order.
    for (std::size_t u = 0; u < units_.size(); ++u) {
        UnitState& state = units_[u];
        UnitSpecs& unit = *state.unit;
        state.inside.resize(pieces_.size(), 0);
        const double reach2 = unit.detectionRadius * unit.detectionRadius;
        auto& list = unit.EnemyObjectsForAttack;
        for (std::size_t i = 0; i < pieces_.size(); ++i) {
            GameObject* object = pieceObjects[i];
            const bool in = object != nullptr && Distance2(unitsAt[u], piecesAt[i]) <= reach2;
            // Nothing changed since the last frame. Without this a piece in range would be added
            // to the list again on every frame.
            if (in == (state.inside[i] != 0)) {
                continue;
            }
            state.inside[i] = in ? 1 : 0;
            if (in) {
                list.emplace_back(object);
                if (unit.UnitActive) {
                    unit.AssignNewValidTarget();
                }
            } else if (object != nullptr) {
                std::erase_if(list,
                              [object](const Ref<GameObject>& o) { return o.get() == object; });
            }
        }
    }

    // Towers' zones and the units. A unit that left (and still exists) leaves the tower's
    // list; a destroyed one stays until the tower next chooses.
    for (std::size_t t = 0; t < towers_.size(); ++t) {
        if (!towers_[t] || Gone(towers_[t]->gameObject())) {
            continue;
        }
        BuildingSpecs& tower = *towers_[t];
        const Vec3 at = tower.transform()->position();
        const double reach2 = tower.zoneRadius * tower.zoneRadius;
        for (std::size_t u = 0; u < units_.size(); ++u) {
            UnitState& state = units_[u];
            state.insideZones.resize(towers_.size(), 0);
            // A unit counts only while active, so one already standing in the zone enters it on
            // the frame it becomes active.
            const bool in = state.unit->UnitActive && Distance2(at, unitsAt[u]) <= reach2;
            if (in == (state.insideZones[t] != 0)) {
                continue;
            }
            state.insideZones[t] = in ? 1 : 0;
            GameObject* object = state.unit->gameObject();
            if (in) {
                tower.EnemyObjectsForAttack.emplace_back(object);
            } else {
                std::erase_if(tower.EnemyObjectsForAttack,
                              [object](const Ref<GameObject>& o) { return o.get() == object; });
            }
        }
    }

    // Missiles and what they look for.
    for (const Ref<MissileBehaviour>& missileRef : missiles_) {
        MissileBehaviour& missile = *missileRef;
        const Vec3 at = missile.transform()->position();
        const double reach2 = missile.hitRadius * missile.hitRadius;
        if (missile.targetTag == kUnitTag) {
            for (std::size_t u = 0; u < units_.size(); ++u) {
                // Tested before each target because OnHit may use the missile up; once its damage
                // is locked it hits nothing more in this step.
                if (missile.lockDamage || Gone(missile.gameObject())) {
                    break;
                }
                UnitSpecs& unit = *units_[u].unit;
                // dead() is read afresh, as an earlier missile in the same step may have killed
                // the unit.
                if (unit.UnitActive && !unit.dead() && Distance2(at, unitsAt[u]) <= reach2) {
                    missile.OnHit(unit.gameObject());
                }
            }
        } else {
            for (std::size_t i = 0; i < pieces_.size(); ++i) {
                if (missile.lockDamage || Gone(missile.gameObject())) {
                    break;
                }
                if (pieceObjects[i] != nullptr && Distance2(at, piecesAt[i]) <= reach2) {
                    missile.OnHit(pieceObjects[i]);
                }
            }
        }
    }
}

}  // namespace lumera
