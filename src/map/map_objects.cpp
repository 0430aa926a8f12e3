/*
 * Runs the fighting pieces of the map and judges where new ones may be placed. Buildings and units
 * pick the nearest entry of their enemy list and strike on a cooldown; a ranged strike becomes a
 * missile, which hands its damage back through ReceiveDamage when it touches an object with the
 * right tag. TarvoGameManager::gm is the shared link to catalogues, sounds, settings and the
 * battle field, and much of the code does nothing while it is null. A building needs its record
 * before SetInitialData, and takes no damage until that has made it battle ready. Unit models
 * arrive on their own schedule, so animation code copes with their absence. The placement previews
 * keep allowedToSpawn and the tint of the sprite in step.
 */
#include "map/map_objects.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/ui/theme.h"
#include "map/model_template.h"
#include "map/tarvo_game_manager.h"
#include "rules/addressables.h"
#include "rules/catalogs/buildings_catalog.h"
#include "rules/catalogs/units_catalog.h"
#include "rules/numbers.h"
#include "rules/support_functions.h"

namespace lumera {

namespace {

// Measured in the map plane only: z is ignored, so points (0, 0, 5) and (3, 4, -1) are 5 apart.
double Distance(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Moves a transform towards a point by at most `step`, stopping on it.
void MoveTowards(Transform& t, const Vec3& target, double step) {
    const Vec3 at = t.position();
    const double d = Distance(at, target);
    // Landing exactly on the target prevents overshoot, and the test on zero keeps the division
    // below from ever seeing d = 0.
    if (d <= step || d <= 0) {
        t.SetPosition({target.x, target.y, at.z});
        return;
    }
    // Share of the way to cover: a step of 2 over a distance of 8 gives 0.25, so x goes from 0 to
    // 2 on the way to 8. The object's own z is kept.
    const double f = step / d;
    t.SetPosition({at.x + (target.x - at.x) * f, at.y + (target.y - at.y) * f, at.z});
}

// Destroys a map object through the asset cache, so that its model's use is given back once.
void DestroyMapObject(GameObject* object) {
    // Without a manager there is no cache to tell, so the scene destroys the object directly.
    if (TarvoGameManager* gm = TarvoGameManager::gm) {
        gm->pm().DestroyGameobject(object);
    } else {
        object->scene().Destroy(object);
    }
}

void DropDestroyed(std::vector<Ref<GameObject>>& list) {
    // Drops references that are already empty as well as objects still present but marked for
    // destruction.
    std::erase_if(list, [](const Ref<GameObject>& o) { return !o || o->destroyRequested(); });
}

// The nearest entry; ties keep the one that came first.
GameObject* Nearest(const std::vector<Ref<GameObject>>& list, const Vec3& at) {
    GameObject* best = nullptr;
    double bestDistance = 0;
    for (const Ref<GameObject>& o : list) {
        if (!o) {
            continue;
        }
        const double d = Distance(at, o->transform().position());
        if (best == nullptr || d < bestDistance) {
            best = o.get();
            bestDistance = d;
        }
    }
    // Stays null for a list that is empty or holds only empty references; callers store that as
    // having no target.
    return best;
}

// A missile from a point towards where its target stands now.
void FireMissile(TarvoGameManager& gm, Scene& scene, const Vec3& from, float size,
                 const std::string& tag, float damage, const Vec3& destination, float speed,
                 bool area, const std::string& special, const std::string& picture) {
    if (!gm.scene_data().MissileAttack) {
        return;
    }
    GameObject* missile = scene.Instantiate(gm.scene_data().MissileAttack);
    // The position must be set before SetRangedDetailsInfo, which reads it to turn the missile
    // towards its destination.
    missile->transform().localPosition = {from.x, from.y, 0};
    if (auto* m = missile->GetComponent<MissileBehaviour>()) {
        m->SetRangedDetailsInfo(size, tag, damage, destination, speed, area,
                                gm.pm().RetrieveSpecialAttack(special), picture);
    }
}

}  // namespace

// ---- HitPointBar ----

void HitPointBar::Show(double current, double maximum) {
    // The bar is built on the first call to Show, so a piece that is never hit does not pay for
    // one here.
    if (!BattleSegment && make) {
        auto build = std::move(make);
        // Cleared before the call, so the same builder cannot run twice, even if it leaves
        // BattleSegment empty.
        make = nullptr;
        build(*this);
    }
    if (BattleSegment) {
        BattleSegment->SetActive(true);
    }
    if (HPText) {
        HPText->text = FormatDouble(current) + "/" + FormatDouble(maximum);
    }
    if (HPFill) {
        // The fill is clamped while the text is not: 30 of 120 gives 0.25, 150 of 120 gives 1, and
        // a maximum of 0 gives an empty bar instead of a division by zero.
        const double share = maximum > 0 ? std::clamp(current / maximum, 0.0, 1.0) : 0.0;
        HPFill->transform().localScale.x = share;
    }
}

// ---- BuildingSpecs ----

void BuildingSpecs::AssignRecord(BuildingPtr record) {
    containedBuilding = std::move(record);
    // Wall segments carry the wall's record too, because each looks up its own catalogue row
    // through it when it dies.
    for (const Ref<GameObject>& segment : Wallparents) {
        if (segment) {
            if (auto* specs = segment->GetComponent<BuildingSpecs>()) {
                specs->containedBuilding = containedBuilding;
            }
        }
    }
}

// Returns early without a manager, a record or a catalogue row; battleReady is then left as it
// was, and ReceiveDamage goes on ignoring hits if it was false.
void BuildingSpecs::SetInitialData() {
    TarvoGameManager* gm = TarvoGameManager::gm;
    if (gm == nullptr || !containedBuilding) {
        return;
    }
    const BuildingsCatalogDetail* row = BuildingsCatalog::Find(containedBuilding->BuildingType);
    if (row == nullptr) {
        return;
    }
    // Levels below 1 read the first row of the tables; a level missing from a table gives 0 for
    // that value.
    const int level = std::max(1, containedBuilding->BuildingLevel);
    if (Wallparents.empty()) {
        MaxHP = currentHP =
            static_cast<float>(row->HPLevels.contains(level) ? row->HPLevels.at(level) : 0);
        MaxDamage = currentDamage =
            row->AttackLevels.contains(level) ? row->AttackLevels.at(level) : 0.0f;
        battleReady = true;
        gm->battle.field.AddPiece(this);
        if (buildingAttacks) {
            if (gm->scene_data().BuildingDetection) {
                GameObject* zone =
                    scene().Instantiate(gm->scene_data().BuildingDetection, transform());
                zone->transform().localPosition = {0, 0, 0};
                auto* detection = zone->GetComponent<BuildingDetectionBehaviour>();
                // The prefab may come without the behaviour, so it is added before its fields are
                // filled.
                if (detection == nullptr) {
                    detection = zone->AddComponent<BuildingDetectionBehaviour>();
                }
                detection->thisBuilding = Ref<BuildingSpecs>(this);
                detection->SetBuildingDetectioninfo(row->BuildingAttackRange);
            }
            // The catalogue range scales both the zone object and this radius, so they must change
            // together. A towerZoneRadius of 2 and a range of 3 give 6.
            zoneRadius = gm->values().towerZoneRadius * row->BuildingAttackRange;
            gm->battle.field.AddTower(this);
            StartRoutine(AttackUnitsRoutine(), "AttackUnitsRoutine");
        }
        return;
    }
    // A wall: its segments take the hits; the wall itself has none.
    const float hp =
        static_cast<float>(row->HPLevels.contains(level) ? row->HPLevels.at(level) : 0);
    // Every segment gets the full hit points of the level, not a share: with 500 at this level,
    // four segments have 500 each and fall separately. They are added as pieces only, not as
    // towers.
    for (const Ref<GameObject>& segment : Wallparents) {
        if (!segment) {
            continue;
        }
        if (auto* specs = segment->GetComponent<BuildingSpecs>()) {
            specs->containedBuilding = containedBuilding;
            specs->MaxHP = specs->currentHP = hp;
            specs->battleReady = true;
            gm->battle.field.AddPiece(specs);
        }
    }
}

// Makes one decision per frame: idle without enemies, choose a target when there is none,
// otherwise shoot if the cooldown allows. A target chosen in one frame is therefore fired at in
// the next one at the earliest.
Routine BuildingSpecs::AttackUnitsRoutine() {
    for (;;) {
        TarvoGameManager* gm = TarvoGameManager::gm;
        if (gm != nullptr && EnemyObjectsForAttack.empty()) {
            StandIdle();
        } else if (gm != nullptr) {
            if (!validTarget) {
                AssignNewValidTarget();
            } else {
                if (recoilPending_) {
                    // Second half of the restart begun by PlayShot: Attack was off for a frame and
                    // goes on again here, so the clip is entered anew.
                    recoilPending_ = false;
                    if (Animator* animator = ModelAnimator()) {
                        animator->SetBool("Attack", true);
                    }
                }
                if (attackCooldown <= 0) {
                    const BuildingsCatalogDetail* row =
                        BuildingsCatalog::Find(containedBuilding->BuildingType);
                    if (row != nullptr) {
                        gm->pm().PlaySingleAudio(row->AttackSound);
                        // The missile gets the target's position at this moment, not the target,
                        // so it does not follow one that walks on.
                        FireMissile(*gm, scene(), transform()->position(), row->rangedAttackSize,
                                    kUnitTag, currentDamage, validTarget->transform().position(),
                                    missileSpeed, AOErangeAttack, SpecialAttack,
                                    row->rangedAttackSprite);
                    }
                    PlayShot();
                    attackCooldown = AttackFireRate;
                }
                // The frame of the shot is charged as well. With a rate of 1 and frames of 0.25,
                // the value runs 0.75, 0.5, 0.25, 0 and the fifth frame fires, one second after
                // the first.
                attackCooldown -= static_cast<float>(engine().clock().deltaTime());
            }
            // The turret follows its target from the moment it is chosen.
            if (validTarget) {
                AimAt(validTarget->transform().position());
            }
        }
        co_await NextFrame();
    }
}

void BuildingSpecs::AssignNewValidTarget() {
    // Cleaned first, so that the search cannot return an object already on its way out.
    DropDestroyed(EnemyObjectsForAttack);
    validTarget = Ref<GameObject>(GettingClosetEnemyObject());
}

GameObject* BuildingSpecs::GettingClosetEnemyObject() const {
    return Nearest(EnemyObjectsForAttack, transform()->position());
}

void BuildingSpecs::ReceiveDamage(float amount) {
    // Hits before SetInitialData has finished, or after death, change nothing. A wall with
    // segments is not made ready there, so hits on the wall itself are ignored.
    if (!battleReady || dead_) {
        return;
    }
    currentHP -= amount;
    if (currentHP <= 0) {
        KillUnit();
        // A hit of 50 on 30 hit points leaves -20 for a moment; it is set to 0 before the bar
        // prints it.
        currentHP = 0;
    }
    bar.Show(currentHP, MaxHP);
}

void BuildingSpecs::KillUnit() {
    if (dead_) {
        return;
    }
    // Set before any of the effects below, so that a second hit cannot repeat the sound, the
    // counts or the destruction.
    dead_ = true;
    TarvoGameManager* gm = TarvoGameManager::gm;
    if (gm != nullptr) {
        if (const auto* row = containedBuilding
                                  ? BuildingsCatalog::Find(containedBuilding->BuildingType)
                                  : nullptr) {
            gm->pm().PlaySingleAudio(row->DeathSound);
        }
        // A building counts towards victory at most once, and not at all if lockDestroy was set
        // beforehand. Segments have their own flag, so each fallen one is counted. The quest
        // points do not depend on it.
        if (!lockDestroy) {
            gm->battle.AddBuildingDestroyedForVictory();
            lockDestroy = true;
        }
        gm->pm().CheckIfAddPointsToQuests(
            {"DestroyBuildings30", "DestroyBuildings60", "DestroyBuidlings150"}, 1);
    }
    // Its model's use is given back exactly once, with the object.
    DestroyMapObject(gameObject());
}

// Sprites and segments are paired by index. With five sprites and four segments the fifth keeps
// its parent, and a null on either side skips only that pair.
void BuildingSpecs::FinishWallAddressable(const std::vector<GameObject*>& wallsprites) {
    for (std::size_t i = 0; i < wallsprites.size() && i < Wallparents.size(); ++i) {
        if (wallsprites[i] != nullptr && Wallparents[i]) {
            wallsprites[i]->transform().SetParent(&Wallparents[i]->transform(), true);
        }
    }
}

// Finds the turning part among the spawned model's children and remembers it. Until the model is
// there the result is null and the search is repeated on the next call, so callers must accept
// null.
Transform* BuildingSpecs::AimPiece() {
    if (aim_) {
        return &aim_->transform();
    }
    auto* holder = gameObject()->GetComponent<ContainsAddressable>();
    if (holder == nullptr || !holder->ParentForSpawn) {
        return nullptr;
    }
    for (Transform* model : holder->ParentForSpawn->transform().children()) {
        if (Transform* aim = model->Find(kAimPieceName)) {
            aim_ = Ref<GameObject>(aim->gameObject());
            return aim;
        }
    }
    return nullptr;
}

void BuildingSpecs::AimAt(const Vec3& point) {
    if (Transform* aim = AimPiece()) {
        const Vec3 at = aim->position();
        // On the very same point there is no direction, so the rotation is kept.
        if (point.x != at.x || point.y != at.y) {
            // atan2 gives radians and the factor makes them degrees: a target straight up the y
            // axis gives 90.
            aim->SetRotation(std::atan2(point.y - at.y, point.x - at.x) * 57.29578);
        }
    }
}

// The animator is looked up on the parent of the aim piece, so a model without that piece gets no
// attack animation either.
Animator* BuildingSpecs::ModelAnimator() {
    Transform* aim = AimPiece();
    return aim != nullptr && aim->parent() != nullptr
               ? aim->parent()->gameObject()->GetComponent<Animator>()
               : nullptr;
}

void BuildingSpecs::PlayShot() {
    Animator* animator = ModelAnimator();
    if (animator == nullptr) {
        return;
    }
    if (animator->currentState() == "Attack") {
        // The clip starts again only on entering it: leave it for a frame first.
        animator->SetBool("Attack", false);
        recoilPending_ = true;
    } else {
        animator->SetBool("Attack", true);
    }
}

void BuildingSpecs::StandIdle() {
    // A restart still waiting is dropped, otherwise the Attack flag would come on for an old shot
    // when the next enemy is engaged.
    recoilPending_ = false;
    if (Animator* animator = ModelAnimator(); animator && animator->GetBool("Attack")) {
        animator->SetBool("Attack", false);
    }
}

void BuildingDetectionBehaviour::SetBuildingDetectioninfo(float rangeSize) {
    // Multiplies the present scale, so it is meant for one call per zone: from scale 1, a range of
    // 3 gives 3, and a second call would give 9.
    Vec3& s = transform()->localScale;
    s = {s.x * rangeSize, s.y * rangeSize, s.z * rangeSize};
}

// ---- UnitSpecs ----

void UnitSpecs::ActivateUnit() {
    UnitActive = true;
    // Hit points are filled before the collider is enabled, so the first touch already finds a
    // unit with its full values.
    SetInitialData();
    if (auto* body = gameObject()->GetComponent<Collider>()) {
        body->SetEnabled(true);
    }
    MoveUnitToPos();
}

void UnitSpecs::SetInitialData() {
    TarvoGameManager* gm = TarvoGameManager::gm;
    const UnitsCatalogDetails* row = UnitsCatalog::Find(UnitType);
    if (gm == nullptr || row == nullptr) {
        return;
    }
    const UnitData* stock = gm->player().FindUnit(UnitType);
    // A type the player has no stock of fights at level 1. A level missing from the tables gives 1
    // hit point and 0 damage.
    const int level = std::max(1, stock ? stock->UnitLevel : 1);
    MaxHP = currentHP =
        static_cast<float>(row->HPLevels.contains(level) ? row->HPLevels.at(level) : 1);
    MaxDamage = currentDamage =
        static_cast<float>(row->DamageLevels.contains(level) ? row->DamageLevels.at(level) : 0);
}

void UnitSpecs::LeaveSoundSlot() {
    if (!playSoundLock) {
        return;
    }
    // The flag mirrors membership in the UnitsForSound list, so a repeated call does nothing.
    playSoundLock = false;
    if (TarvoGameManager* gm = TarvoGameManager::gm) {
        auto it = gm->UnitsForSound.find(UnitType);
        if (it != gm->UnitsForSound.end()) {
            std::erase(it->second, this);
        }
    }
}

void UnitSpecs::MoveUnitToPos() {
    SwitchAnimationState("Run");
    AssignNewValidTarget();
    if (targetLocation.x < transform()->position().x && model) {
        // Faces west for its life; the bar is not part of the model and reads as it is.
        model->transform().localScale.x = -std::abs(model->transform().localScale.x);
    }
    fighting_ = true;
    // The first step is taken at once; Update continues from the next time it runs, as long as
    // fighting_ is set and the unit lives.
    FightStep();
}

void UnitSpecs::Update() {
    if (fighting_ && !dead_) {
        FightStep();
    }
}

// Takes exactly one branch per call, in this order: stunned, walking, target lost, attacking.
void UnitSpecs::FightStep() {
    {
        TarvoGameManager* gm = TarvoGameManager::gm;
        const double dt = engine().clock().deltaTime();
        // A stunned unit skips everything else, so its attack cooldown stands still too.
        // UnitAttacking and the target are kept, and the fight resumes where it stopped.
        if (StunTimer > 0) {
            StunTimer -= static_cast<float>(dt);
            if (StunTimer <= 0) {
                SwitchAnimationState("Run");
            }
        } else if (!UnitAttacking) {
            LeaveSoundSlot();
            if (validTarget) {
                const Vec3 to = validTarget->transform().position();
                MoveTowards(*transform(), to, UnitSpeed * dt);
                // Range is tested after the step. From a distance of 10, with speed 2 and a frame
                // of 0.5, the unit moves to 9; an AttackRange of 9 is then reached, and the first
                // strike comes in the next step.
                if (Distance(transform()->position(), to) <= AttackRange) {
                    UnitAttacking = true;
                }
            } else {
                MoveTowards(*transform(), targetLocation, UnitSpeed * dt);
            }
        } else if (!validTarget || validTarget->destroyRequested()) {
            validTarget.reset();
            // Also clears UnitAttacking, so the unit walks to its new target before it strikes
            // again.
            AssignNewValidTarget();
        } else {
            if (attackCooldown <= 0 && gm != nullptr) {
                const UnitsCatalogDetails* row = UnitsCatalog::Find(UnitType);
                auto& slots = gm->UnitsForSound[UnitType];
                if (row != nullptr) {
                    // At most five units of a type hold a sound slot: with four in the list a
                    // fifth still joins, a sixth attacks silently and tries again at its next
                    // strike. A holder keeps its slot until it walks or dies.
                    if (playSoundLock) {
                        gm->pm().PlaySingleAudio(row->AttackSound);
                    } else if (slots.size() <= 4) {
                        gm->pm().PlaySingleAudio(row->AttackSound);
                        slots.push_back(this);
                        playSoundLock = true;
                    }
                }
                SwitchAnimationState("Attack");
                // Units with a spawnable attack do their damage when the missile touches
                // something; the others damage the building directly in this step.
                if (SpawnableAttack) {
                    if (row != nullptr) {
                        FireMissile(*gm, scene(), transform()->position(), row->rangedAttackSize,
                                    kBuildingTag, currentDamage,
                                    validTarget->transform().position(), missileSpeed,
                                    AOErangeAttack, SpecialAttack, row->rangedAttackSprite);
                    }
                } else if (auto* building = validTarget->GetComponent<BuildingSpecs>()) {
                    building->ReceiveDamage(currentDamage);
                }
                attackCooldown = AttackFireRate;
            }
            attackCooldown -= static_cast<float>(dt);
        }
    }
}

void UnitSpecs::SwitchAnimationState(const std::string& state) {
    // Remembered even without an animator, so that the state can be applied once the model
    // arrives.
    currentUnitState = state;
    if (anim) {
        anim->SetBool("Idle", false);
        anim->SetBool("Run", false);
        anim->SetBool("Attack", false);
        anim->SetBool(state, true);
    }
}

void UnitSpecs::AssignNewValidTarget() {
    // A living target is never exchanged for a nearer one; the search runs only once it is gone.
    if (validTarget && !validTarget->destroyRequested()) {
        return;
    }
    UnitAttacking = false;
    SwitchAnimationState("Run");
    DropDestroyed(EnemyObjectsForAttack);
    validTarget = Ref<GameObject>(GettingClosestEnemyObject());
}

GameObject* UnitSpecs::GettingClosestEnemyObject() const {
    return Nearest(EnemyObjectsForAttack, transform()->position());
}

void UnitSpecs::ReceiveDamage(float amount) {
    if (dead_) {
        return;
    }
    // Clamped before the bar is shown, so an overkill reads as 0.
    currentHP = std::max(currentHP - amount, 0.0f);
    bar.Show(currentHP, MaxHP);
    if (currentHP <= 0) {
        KillUnit();
    }
}

void UnitSpecs::KillUnit() {
    if (dead_) {
        return;
    }
    dead_ = true;
    TarvoGameManager* gm = TarvoGameManager::gm;
    if (gm != nullptr) {
        if (const UnitsCatalogDetails* row = UnitsCatalog::Find(UnitType)) {
            gm->pm().PlaySingleAudio(row->DeathSound);
        }
    }
    LeaveSoundSlot();
    // Must come while the animator is still reachable through the unit; the detached model then
    // plays its death on its own.
    SwitchAnimationState("Death");
    auto* holder = gameObject()->GetComponent<ContainsAddressable>();
    if (!anim || !model || holder == nullptr) {
        // The model never arrived: no body, and the use is given back with the unit.
        DestroyMapObject(gameObject());
        return;
    }
    GameObject* body = model.get();
    // Taken out from under the unit, so that the body stays on the map when the unit is destroyed
    // below.
    body->transform().SetParent(nullptr, true);
    auto* bodyHolder = body->AddComponent<ContainsAddressable>();
    bodyHolder->lockAddresable = true;
    // Key and support are copied before the old holder goes, because the body needs them to give
    // the model's use back later.
    bodyHolder->AddressableKey = holder->AddressableKey;
    bodyHolder->support = holder->support;
    body->AddComponent<DestroyWithTime>();
    // The body's holder owns the release now: the unit's own goes without one.
    scene().Destroy(holder);
    scene().Destroy(gameObject());
}

void UnitSpecs::StunUnit() {
    if (TarvoGameManager* gm = TarvoGameManager::gm) {
        // The timer is set, not added to: a second stun starts the full time again instead of
        // prolonging the first.
        StunTimer = gm->values().StunTime;
    }
    SwitchAnimationState("Idle");
}

void UnitSpecs::AssingAddressableAnimatorAfterSpawn(Animator* animToAdd) {
    anim = Ref<Animator>(animToAdd);
    // A model that arrives after activation catches up with the current state; before that,
    // ActivateUnit will set the state itself.
    if (UnitActive) {
        SwitchAnimationState(currentUnitState);
    }
}

void UnitSpecs::OnDestroy() {
    // The sound list holds plain pointers, so a unit destroyed without passing through KillUnit
    // must still take itself out here.
    LeaveSoundSlot();
}

void DestroyWithTime::Start() {
    StartRoutine(Wait(engine().random().Range(2, 6)));
}

Routine DestroyWithTime::Wait(int seconds) {
    co_await Seconds(seconds);
    DestroyMapObject(gameObject());
}

// ---- MissileBehaviour ----

void MissileBehaviour::SetRangedDetailsInfo(float missileSize, const std::string& attackTag,
                                            float damageAmount, Vec3 Destination,
                                            float thisMissileSPeed, bool thisAOE,
                                            std::function<void(GameObject*)> thisSpecialAttack,
                                            const std::string& missileImageType) {
    TarvoGameManager* gm = TarvoGameManager::gm;
    if (gm != nullptr) {
        // An unknown picture only leaves the missile without an image; it flies and does damage
        // all the same.
        if (auto it = gm->allMissiles.find(missileImageType);
            it != gm->allMissiles.end() && it->second) {
            scene().Instantiate(it->second, transform());
        }
    }
    const Vec3 at = transform()->position();
    transform()->localRotation = std::atan2(Destination.y - at.y, Destination.x - at.x) * 57.29578;
    SpecialAttack = std::move(thisSpecialAttack);
    AOE = thisAOE;
    thisDamage = damageAmount;
    targetTag = attackTag;
    missileSpeed = thisMissileSPeed;
    transform()->localScale = {missileSize, missileSize, missileSize};
    if (gm != nullptr) {
        gm->battle.field.AddMissile(this);
        auto& flying = gm->battle.MissilesInFlight;
        // The clean-up comes round when the list reaches 255, 511 and so on, not on every shot.
        // With 255 entries of which 200 have landed, 55 remain and this missile becomes the 56th.
        if (flying.size() % 256 == 255) {
            // Landed ones go, so that a long battle does not keep every shot it saw.
            std::erase_if(flying, [](const Ref<GameObject>& m) { return !m; });
        }
        flying.emplace_back(gameObject());
    }
    StartRoutine(moveToTarget(Destination), "moveToTarget");
}

// The destination is taken by value because the routine outlives the call that starts it; a
// reference would dangle after the first wait.
Routine MissileBehaviour::moveToTarget(Vec3 targetDestination) {
    for (;;) {
        // MoveTowards lands exactly on the point, so the missile rests there until the next frame
        // before it is destroyed, whether or not it hit anything.
        if (Distance(transform()->position(), targetDestination) > 0.001) {
            MoveTowards(*transform(), targetDestination,
                        missileSpeed * engine().clock().deltaTime());
        } else {
            DestroyMapObject(gameObject());
            co_return;
        }
        co_await NextFrame();
    }
}

void MissileBehaviour::OnHit(GameObject* other) {
    // The tag decides who can be hit, so a unit's missile passes other units. One that has reached
    // its end or spent its hit does nothing more.
    if (other == nullptr || lockDamage || other->tag != targetTag ||
        gameObject()->destroyRequested()) {
        return;
    }
    // Each object is damaged once per missile, even if it is touched again while an area missile
    // passes over it.
    if (std::find(touched_.begin(), touched_.end(), other) != touched_.end()) {
        return;
    }
    touched_.push_back(other);
    if (auto* building = other->GetComponent<BuildingSpecs>()) {
        building->ReceiveDamage(thisDamage);
    }
    if (auto* unit = other->GetComponent<UnitSpecs>()) {
        unit->ReceiveDamage(thisDamage);
    }
    if (SpecialAttack) {
        SpecialAttack(other);
    }
    // An area missile flies on to its destination and may hit others; a single one ends with its
    // first hit, and lockDamage stops further touches in the same frame.
    if (!AOE) {
        DestroyMapObject(gameObject());
        lockDamage = true;
    }
}

// ---- CityInfoTextsBehaviour ----

void CityInfoTextsBehaviour::SetCityTextInfo(const std::string& CityName,
                                             const std::string& ownerName, bool isOwner,
                                             int zoomLevel) {
    if (CityInfoText) {
        CityInfoText->text = CityName + "\n" + ownerName;
        CityInfoText->style.color = isOwner ? ui::theme::kOwnLabel : ui::theme::kRivalLabel;
    }
    currentCityName = CityName;
    if (zoomLevel == 1) {
        if (TarvoGameManager* gm = TarvoGameManager::gm; gm && CountryInfoHolder) {
            gm->pm().ResizeCityTextForMiddleZoom(&CountryInfoHolder->transform());
        }
        if (CountryFlag) {
            CountryFlag->transform()->localPosition = {-0.00067138671875, 0, -0.03062992};
        }
        // Removed once and forgotten, so repeated calls at this zoom are harmless. Calling with
        // another zoom level does not bring it back.
        if (shieldPart) {
            scene().Destroy(shieldPart.get());
            shieldPart.reset();
        }
    }
}

// ---- PreSpawnBehaviour ----

void PreSpawnBehaviour::Awake() {
    if (Transform* parent = transform()->parent()) {
        bs = Ref<BuildingSpecs>(parent->gameObject()->GetComponent<BuildingSpecs>());
    }
}

void PreSpawnBehaviour::OnEnable() {
    touchedBuldingscount = 0;
    if (isCity) {
        // A city preview starts out refused and stays so until Update has looked at the land
        // beneath it.
        detectingLand = false;
        DeterminIfSpawAvailable();
    }
}

void PreSpawnBehaviour::Update() {
    TarvoGameManager* gm = TarvoGameManager::gm;
    if (gm == nullptr) {
        return;
    }
    const Vec3 at = transform()->position();
    if (isCity) {
        // Judged where the city would stand, whenever it moves and while a finger is down.
        if (gm->camera.currentTouchCount > 0 || at != lastPosition) {
            // The land must be read first, since the verdict below uses detectingLand.
            CheckIfOnLand();
            DeterminIfSpawAvailable();
        }
        lastPosition = at;
        return;
    }
    if (at != lastPosition) {
        DeterminSpawnOnBUilding();
    }
    lastPosition = at;
}

// The land under the city's own point, never under a finger: a finger may be on a button
// far from the preview.
void PreSpawnBehaviour::CheckIfOnLand() {
    TarvoGameManager* gm = TarvoGameManager::gm;
    if (gm == nullptr) {
        return;
    }
    const Vec3 at = bs ? bs->transform()->position() : transform()->position();
    const auto& isLand = gm->scene_data().isLand;
    // Without a land test every place counts as land.
    detectingLand = isLand ? isLand(WorldPoint::From({at.x, at.y, 0})) : true;
}

void PreSpawnBehaviour::OnTriggerEnter(Collider& other) {
    // Colliders that belong to a city area are not obstacles. OnTriggerExit must use the same
    // test, or the count would drift.
    if (isCity && other.gameObject()->GetComponentInParent<CityCollider>() == nullptr) {
        ++touchedBuldingscount;
        DeterminIfSpawAvailable();
    }
}

void PreSpawnBehaviour::OnTriggerExit(Collider& other) {
    if (isCity && other.gameObject()->GetComponentInParent<CityCollider>() == nullptr) {
        --touchedBuldingscount;
        DeterminIfSpawAvailable();
    }
}

void PreSpawnBehaviour::DeterminSpawnOnBUilding() {
    Physics& physics = engine().physics();
    const Vec3 at = transform()->position();
    const Vec3 origin{at.x, at.y, -0.25};
    auto hits = physics.RaycastAll(origin, {0, 0, 1}, 10, 0xffffffffu);
    if (hits.size() < 2) {
        return;
    }
    GameObject* own = bs ? bs->gameObject() : nullptr;
    // The other hits are only searched for a city area; if several lie under the point, the last
    // one gives CityForSpawnID and the final verdict.
    for (const RaycastHit& hit : hits) {
        auto* area =
            hit.collider ? hit.collider->gameObject()->GetComponent<CityCollider>() : nullptr;
        if (area == nullptr || !area->ContainedCity || !bs) {
            continue;
        }
        bs->CityForSpawnID = area->ContainedCity->uniqueCityID;
        touchedBuldingscount = 0;
        for (const RaycastHit& b :
             physics.RaycastAll(origin, {0, 0, 1}, 10, map_layers::Mask(map_layers::kBuildings))) {
            GameObject* owner = b.collider->gameObject();
            auto* specs = owner->GetComponentInParent<BuildingSpecs>();
            // A hit on a child collider is traced up to its building, so parts of the preview's
            // own building are not taken for an obstacle.
            GameObject* building = specs ? specs->gameObject() : owner;
            if (building != own) {
                // The verdict tolerates a count of 1, so a single foreign building has to be
                // entered as 2 to refuse the place.
                touchedBuldingscount = 2;
            }
        }
        DeterminIfSpawAvailable();
    }
}

void PreSpawnBehaviour::DeterminIfSpawAvailable() {
    if (isCity) {
        if (touchedBuldingscount <= 1 && detectingLand) {
            AllowToSpawn();
        } else {
            DenyToSPawn();
        }
        return;
    }
    TarvoGameManager* gm = TarvoGameManager::gm;
    if (gm == nullptr || !bs) {
        return;
    }
    const BuildingPtr& record = bs->containedBuilding;
    const bool ownCity = gm->player().PlayerCities().contains(bs->CityForSpawnID);
    // A building not yet active may go to any city the player owns. An active one may move only
    // within its parent city: one that belongs to city A is refused over city B, even if both are
    // the player's.
    const bool staysHome =
        record && (!record->ElementActive || record->ParentCityUniqueID == bs->CityForSpawnID);
    if (ownCity && touchedBuldingscount <= 1 && staysHome) {
        AllowToSpawn();
    } else {
        DenyToSPawn();
    }
}

void PreSpawnBehaviour::AllowToSpawn() {
    if (bs) {
        bs->allowedToSpawn = true;
    }
    if (SpawnSprite) {
        SpawnSprite->color = kAllowedTint;
    }
}

void PreSpawnBehaviour::DenyToSPawn() {
    if (bs) {
        bs->allowedToSpawn = false;
    }
    if (SpawnSprite) {
        SpawnSprite->color = kRefusedTint;
    }
}

// ---- UnitPreSpawnBehaviour ----

void UnitPreSpawnBehaviour::Start() {
    // Gives the preview a verdict and a tint before anything has touched it.
    DeterminIfSpawAvailable();
}

void UnitPreSpawnBehaviour::OnTriggerEnter(Collider&) {
    ++touchedElementsCount;
    DeterminIfSpawAvailable();
}

void UnitPreSpawnBehaviour::OnTriggerExit(Collider&) {
    --touchedElementsCount;
    DeterminIfSpawAvailable();
}

void UnitPreSpawnBehaviour::DeterminIfSpawAvailable() {
    TarvoGameManager* gm = TarvoGameManager::gm;
    if (gm == nullptr) {
        return;
    }
    const double d = Distance(transform()->position(), gm->battle.attackingLocation);
    // Stricter than the building preview: a single touch refuses. The distance must be greater
    // than the limit, so a unit exactly at the limit is refused as well.
    if (touchedElementsCount <= 0 && d > gm->values().unitspawnFromCityDistance) {
        AllowToSpawn();
    } else {
        DenyToSPawn();
    }
}

void UnitPreSpawnBehaviour::AllowToSpawn() {
    // The preview is a child of the unit; without such a parent only the tint changes.
    if (Transform* parent = transform()->parent()) {
        if (auto* unit = parent->gameObject()->GetComponent<UnitSpecs>()) {
            unit->allowedToSpawn = true;
        }
    }
    if (SpawnSprite) {
        SpawnSprite->color = kAllowedTint;
    }
}

void UnitPreSpawnBehaviour::DenyToSPawn() {
    if (Transform* parent = transform()->parent()) {
        if (auto* unit = parent->gameObject()->GetComponent<UnitSpecs>()) {
            unit->allowedToSpawn = false;
        }
    }
    if (SpawnSprite) {
        SpawnSprite->color = kRefusedTint;
    }
}

}  // namespace lumera
