#pragma once
// The battle's frame: the attack request and its gates, the battlefield's set-up, the one-second
// timer, the victory count, the deferred end with its payments and log, and the abort.

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "map/battle_field.h"
#include "rules/records.h"

namespace lumera {

class TarvoGameManager;
class GameObject;

class Battle {
  public:
    explicit Battle(TarvoGameManager& manager) : gm_(manager) {}

    bool UserAttacking = false;
    int BuildingsForVictoryCount = 0;
    int CurrentBuildingsForVictory = 0;
    bool victorylocK = false;
    float remainingBattleTime = 0;
    Vec3 attackingLocation{0, 0, 0};
    std::string attckedUserId;
    std::string AtteckerCityId;
    int currentAttackCost = 0;
    std::vector<Ref<GameObject>> BuildingsForAttack;
    std::vector<Ref<GameObject>> UnitsForAttack;
    // Missiles in flight, so that the end of a battle removes them.
    std::vector<Ref<GameObject>> MissilesInFlight;
    BattleField field;
    // The timer of the battle under way, for the battle interface.
    std::string BattleTimerText;

    void RequestAttackOnCity(const CityPtr& thisCity);
    void RequestAttackOnCityResult(bool result, const CityPtr& thisCity);
    void AttackCity(const CityPtr& thisCity);
    void AddBuildingDestroyedForVictory() { ++CurrentBuildingsForVictory; }
    void DeclareBattleVictory(const CityPtr& thisCity);
    void FinishedAttackingCity(bool userWon, const CityPtr& thisCity);
    void SaveAttackLog(const std::string& logId, const AttackLogPtr& thisDetails);
    void AfterSaveAttackLogEntryCall(bool result);
    void AbortAttack();
    // Clears the battlefield: attacked city, units, missiles, the unit preview.
    void ClearBattlefield();

  private:
    friend class TarvoGameManager;
    Routine BattleTimeRoutine(CityPtr thisCity);
    void EndBattle(bool userWon, const CityPtr& thisCity);
    void SetHudShown(bool shown);
    void SetOwnCitiesShown(bool shown);
    TarvoGameManager& gm_;
};

}  // namespace lumera
