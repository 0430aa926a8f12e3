#pragma once
// The components of the objects on the map: buildings (with their range zones), units (with
// their range triggers and bodies), missiles, city areas, town-hall production displays and
// city labels.
//
// In a battle the range zones and the missiles look for what they want through the battle field
// (battle_field.h) rather than through the engine's contact pairs: a crowd of 500 units inside
// one city would otherwise make every zone meet every unit, and the frame's cost would grow with
// the square of the army.

#include <functional>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/sprite.h"
#include "rules/map_services.h"
#include "rules/records.h"

namespace lumera {

class TarvoGameManager;

// A hit-point bar: a back plate and a fill whose width follows the share of hit points left.
// It is made at the first damage, so that an army that is not hit costs nothing for it.
struct HitPointBar {
    Ref<GameObject> BattleSegment;  // shown from the first damage on
    Ref<GameObject> HPFill;         // x scale = current / maximum
    Ref<WorldText> HPText;          // "current/maximum"
    std::function<void(HitPointBar&)> make;
    void Show(double current, double maximum);
};

class BuildingSpecs : public Component, public WallPiecesHolder {
  public:
    // Scene values of the template.
    std::string SpecialAttack;
    bool buildingAttacks = false;
    bool isMovable = true;
    bool AOErangeAttack = false;
    float AttackFireRate = 1;
    float missileSpeed = 0.5f;
    HitPointBar bar;
    Ref<SpriteRenderer> UpgradingFill;
    Ref<WorldText> UpgradingText;  // its parent object is the upgrade display
    Ref<WorldText> LevelText;
    std::vector<Ref<GameObject>> Wallparents;  // the wall's segments; empty elsewhere

    BuildingPtr containedBuilding;
    std::string CityForSpawnID = "no_key";
    bool PlacedInWorld = false;
    bool allowedToSpawn = false;
    bool lockDestroy = false;
    std::vector<Ref<GameObject>> EnemyObjectsForAttack;
    Ref<GameObject> validTarget;
    float attackCooldown = 0;
    float currentHP = 0, currentDamage = 0;
    float MaxHP = 0, MaxDamage = 0;
    // Set up for the battle under way; a building that was not takes no damage.
    bool battleReady = false;
    // The range zone's radius in world units (towers, once set up).
    double zoneRadius = 0;

    // Binds the record; the wall's segments take the same record.
    void AssignRecord(BuildingPtr record);
    void SetInitialData();
    Routine AttackUnitsRoutine();
    void AssignNewValidTarget();
    GameObject* GettingClosetEnemyObject() const;
    void ReceiveDamage(float amount);
    void KillUnit();
    void FinishWallAddressable(const std::vector<GameObject*>& wallsprites) override;
    bool dead() const { return dead_; }
    // A tower turns its turret (its model's aiming piece) towards the unit it shoots; null
    // until the model has loaded.
    Transform* AimPiece();
    void AimAt(const Vec3& point);

  private:
    // The turret's recoil: the model's "Attack" clip from its start, "Idle" when nobody is in
    // range.
    void PlayShot();
    void StandIdle();
    Animator* ModelAnimator();
    bool dead_ = false;
    Ref<GameObject> aim_;
    bool recoilPending_ = false;
};

// The range zone of a tower: it keeps the tower's list of units in range.
class BuildingDetectionBehaviour : public Component {
  public:
    Ref<BuildingSpecs> thisBuilding;
    void SetBuildingDetectioninfo(float rangeSize);
};

class UnitSpecs : public Component, public UnitModelHolder {
  public:
    // Scene values of the template.
    std::string SpecialAttack;
    bool SpawnableAttack = false;
    bool AOErangeAttack = false;
    float UnitSpeed = 0.02f;
    float AttackRange = 0.015f;
    float AttackFireRate = 1;
    float missileSpeed = 0.5f;
    HitPointBar bar;
    Ref<GameObject> model;  // the holder the loaded model goes under; it becomes the body

    std::string UnitType;
    Vec3 targetLocation{0, 0, 0};
    bool UnitActive = false;
    bool allowedToSpawn = false;
    float attackCooldown = 0;
    Ref<Animator> anim;
    std::vector<Ref<GameObject>> EnemyObjectsForAttack;
    bool UnitAttacking = false;
    bool playSoundLock = false;
    Ref<GameObject> validTarget;
    std::string currentUnitState;
    float StunTimer = 0;
    float MaxHP = 0, MaxDamage = 0;
    float currentHP = 0, currentDamage = 0;
    double detectionRadius = 0.15;

    void ActivateUnit();
    void SetInitialData();
    // Starts the fight: its first step runs at once, then one step each frame for the unit's
    // life. A per-frame hook rather than a routine: an army of hundreds would otherwise make
    // every routine stop in the scene walk hundreds of routines.
    void MoveUnitToPos();
    void Update() override;
    void SwitchAnimationState(const std::string& state) override;
    void AssignNewValidTarget();
    GameObject* GettingClosestEnemyObject() const;
    void ReceiveDamage(float amount);
    void KillUnit();
    void StunUnit() override;
    void AssingAddressableAnimatorAfterSpawn(Animator* animToAdd);

    void SetAnimator(Animator* animator) override { anim = Ref<Animator>(animator); }
    bool IsUnitActive() const override { return UnitActive; }
    const std::string& CurrentUnitState() const override { return currentUnitState; }
    bool dead() const { return dead_; }

    void OnDestroy() override;

  private:
    void LeaveSoundSlot();
    void FightStep();
    bool dead_ = false;
    bool fighting_ = false;
};

// The range trigger of a unit: buildings within its radius join the unit's list.
class unitDetectionBehaviour : public Component {
  public:
    Ref<UnitSpecs> unit;
};

// Removes a unit's body after a few seconds.
class DestroyWithTime : public Component {
  public:
    void Start() override;

  private:
    Routine Wait(int seconds);
};

class MissileBehaviour : public Component {
  public:
    float missileSpeed = 0.5f;
    std::string targetTag;
    float thisDamage = 0;
    bool AOE = false;
    bool lockDamage = false;
    std::function<void(GameObject*)> SpecialAttack;
    double hitRadius = 0.01;  // world units: half a cell

    void SetRangedDetailsInfo(float missileSize, const std::string& attackTag, float damageAmount,
                              Vec3 Destination, float thisMissileSPeed, bool thisAOE,
                              std::function<void(GameObject*)> thisSpecialAttack,
                              const std::string& missileImageType);
    Routine moveToTarget(Vec3 targetDestination);
    // A tagged object came within reach.
    void OnHit(GameObject* other);

  private:
    std::vector<const GameObject*> touched_;  // area missiles hit each object once
};

// The city-area object of a city: placement previews and units detect it.
class CityCollider : public Component {
  public:
    CityPtr ContainedCity;
};

// The production display on an own town hall.
class CitySpecs : public Component {
  public:
    Ref<GameObject> CityProductionUI;
    Ref<SpriteRenderer> ProductionImageFill;
    Ref<WorldText> ProductionText;
};

// The floating label of a city.
class CityInfoTextsBehaviour : public Component {
  public:
    Ref<WorldText> CityInfoText;
    Ref<WorldText> CityShieldText;
    Ref<GameObject> shieldPart;
    Ref<GameObject> CountryInfoHolder;
    Ref<SpriteRenderer> CountryFlag;
    std::string currentCityName;

    void SetCityTextInfo(const std::string& CityName, const std::string& ownerName, bool isOwner,
                         int zoomLevel);
};

// The marker under a building or city preview: green where it may be placed, red where not.
class PreSpawnBehaviour : public Component {
  public:
    Ref<SpriteRenderer> SpawnSprite;
    bool isCity = false;
    Ref<BuildingSpecs> bs;
    int touchedBuldingscount = 0;
    bool detectingLand = false;
    Vec3 lastPosition{0, 0, 0};

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void DeterminIfSpawAvailable();
    void DeterminSpawnOnBUilding();
    void CheckIfOnLand();
    void AllowToSpawn();
    void DenyToSPawn();
};

// The marker under a unit preview.
class UnitPreSpawnBehaviour : public Component {
  public:
    Ref<SpriteRenderer> SpawnSprite;
    int touchedElementsCount = 0;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void DeterminIfSpawAvailable();
    void AllowToSpawn();
    void DenyToSPawn();
};

inline const Color kAllowedTint{0, 1, 0, 1};
inline const Color kRefusedTint{1, 0, 0, 1};

}  // namespace lumera
