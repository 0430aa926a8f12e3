#include "map/battle_field.h"

#include <algorithm>
#include <cmath>

#include "map/map_objects.h"
#include "map/map_types.h"

namespace lumera {

namespace {

bool Gone(const GameObject* o) {
    return o == nullptr || o->destroyRequested() || !o->activeInHierarchy();
}

double Distance(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

template <class T>
void Prune(std::vector<Ref<T>>& list) {
    std::erase_if(list, [](const Ref<T>& r) { return !r || Gone(r->gameObject()); });
}

}  // namespace

void BattleField::AddUnit(UnitSpecs* unit) {
    units_.emplace_back(unit);
}

void BattleField::AddPiece(BuildingSpecs* piece) {
    pieces_.emplace_back(piece);
}

void BattleField::AddTower(BuildingSpecs* tower) {
    towers_.push_back({Ref<BuildingSpecs>(tower), {}});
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
    Prune(units_);
    Prune(pieces_);
    std::erase_if(towers_,
                  [](const TowerState& t) { return !t.tower || Gone(t.tower->gameObject()); });
    Prune(missiles_);

    // Units' triggers and the city's pieces.
    for (const Ref<UnitSpecs>& unitRef : units_) {
        UnitSpecs& unit = *unitRef;
        const Vec3 at = unit.transform()->position();
        const double reach = unit.detectionRadius;
        auto& list = unit.EnemyObjectsForAttack;
        // Ends first: a piece that left the range, or was hidden.
        std::erase_if(list, [&](const Ref<GameObject>& o) {
            return o &&
                   (!o->activeInHierarchy() || Distance(at, o->transform().position()) > reach);
        });
        for (const Ref<BuildingSpecs>& piece : pieces_) {
            GameObject* object = piece->gameObject();
            if (Distance(at, object->transform().position()) > reach) {
                continue;
            }
            const bool known =
                std::any_of(list.begin(), list.end(),
                            [object](const Ref<GameObject>& o) { return o.get() == object; });
            if (!known) {
                list.emplace_back(object);
                if (unit.UnitActive) {
                    unit.AssignNewValidTarget();
                }
            }
        }
    }

    // Towers' zones and the units.
    for (TowerState& state : towers_) {
        BuildingSpecs& tower = *state.tower;
        const Vec3 at = tower.transform()->position();
        std::unordered_set<const GameObject*> now;
        for (const Ref<UnitSpecs>& unitRef : units_) {
            if (!unitRef->UnitActive) {
                continue;
            }
            GameObject* object = unitRef->gameObject();
            if (Distance(at, object->transform().position()) <= tower.zoneRadius) {
                now.insert(object);
                if (!state.inside.contains(object)) {
                    tower.EnemyObjectsForAttack.emplace_back(object);
                }
            }
        }
        // A unit that left (and still exists) leaves the list; a destroyed one stays until the
        // tower next chooses.
        std::erase_if(tower.EnemyObjectsForAttack,
                      [&](const Ref<GameObject>& o) { return o && !now.contains(o.get()); });
        state.inside = std::move(now);
    }

    // Missiles and what they look for.
    for (const Ref<MissileBehaviour>& missileRef : missiles_) {
        MissileBehaviour& missile = *missileRef;
        const Vec3 at = missile.transform()->position();
        const double reach = missile.hitRadius;
        if (missile.targetTag == kUnitTag) {
            for (const Ref<UnitSpecs>& unitRef : units_) {
                if (missile.lockDamage || Gone(missile.gameObject())) {
                    break;
                }
                if (unitRef->UnitActive &&
                    Distance(at, unitRef->transform()->position()) <= reach) {
                    missile.OnHit(unitRef->gameObject());
                }
            }
        } else {
            for (const Ref<BuildingSpecs>& piece : pieces_) {
                if (missile.lockDamage || Gone(missile.gameObject())) {
                    break;
                }
                if (Distance(at, piece->transform()->position()) <= reach) {
                    missile.OnHit(piece->gameObject());
                }
            }
        }
    }
}

}  // namespace lumera
