#pragma once
// What the rules and the support services need of the player's state. The player-state store
// implements it; the rules can so be built and tested before it exists.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "rules/records.h"

namespace lumera {

using BoolCallback = std::function<void(bool)>;

class PlayerState {
  public:
    virtual ~PlayerState() = default;

    // The player's resources: gold, oil and net worth are doubles, gems a 32-bit integer.
    virtual double PlayerCash() const = 0;
    virtual double PlayerOil() const = 0;
    virtual int PlayerGems() const = 0;
    virtual double PlayerNetWorth() const = 0;
    virtual const std::string& PlayerId() const = 0;       // UserID
    virtual const std::string& PlayerCountry() const = 0;  // CurrentCountry
    virtual int TutorialProgress() const = 0;              // tutorialCompleted
    virtual int MainQuestProgress() const = 0;             // QuestProgress
    virtual int DayShieldStock() const = 0;                // OneDayShields
    virtual int WeekShieldStock() const = 0;               // OneWeekShields
    virtual int PendingCallCount() const = 0;              // webcalls

    // UserCities: its number of entries, and a city by id (null when the player has none).
    virtual int CityCount() const = 0;
    virtual const CityData* FindCity(const std::string& cityId) const = 0;
    // UserUnits: the stock of a type, or null.
    virtual const UnitData* FindUnit(const std::string& unitType) const = 0;
    // UpgradingBuildings holds the building.
    virtual bool IsBuildingUpgrading(const std::string& buildingId) const = 0;
    // The keys of CitiesUnitsUpgrades: the cities with a running research.
    virtual std::vector<std::string> ResearchingCityIds() const = 0;
    // The entries of the four timer maps together.
    virtual int RunningTimerCount() const = 0;
    // ActiveQuests: whether a quest is held, and every held quest with its progress, in order.
    virtual bool HoldsQuest(const std::string& questKey) const = 0;
    virtual std::vector<std::pair<std::string, int>> HeldQuests() const = 0;
    // Takes the records of every queued production change, in order, and empties the queue; the
    // request actions of the taken changes never run.
    virtual std::vector<Parametros> TakePendingProductionChanges() = 0;

    // Operations, as the player-state store names them.
    virtual void ModifyUserResources(double gold, double oil, int gems, double netWorth,
                                     BoolCallback callback) = 0;
    virtual void AddReduceUnit(const std::string& unitType, int amount, BoolCallback callback) = 0;
    virtual void IncreaseSmallQuestPRogress(const std::string& questKey, int amount,
                                            BoolCallback callback) = 0;
    virtual void ClaimQuestSmallRewardExp(const std::string& questKey, BoolCallback callback) = 0;
    virtual void PurchaseCity(CityPtr city, BoolCallback callback) = 0;
    virtual void AssignNewMainQuestReward(BoolCallback callback) = 0;

    // The reloads after the app comes back.
    virtual void ReloadUpgradingBuildings(BoolCallback callback) = 0;
    virtual void ReloadCityProductions(BoolCallback callback) = 0;
    virtual void ReloadUnitsUpgrades(BoolCallback callback) = 0;
    virtual void ReloadShields(BoolCallback callback) = 0;
    virtual void ActualizeDailyPrizeRewardTimer(BoolCallback callback) = 0;
    virtual void CityCountCheck(BoolCallback callback) = 0;
    virtual void ReloadBatteryInfo(BoolCallback callback) = 0;
    virtual void CheckForAvailableVideoAds() = 0;
    virtual void FetchAttackTimer(const std::string& defenderId, const std::string& cityId,
                                  BoolCallback callback) = 0;
};

// The one service call the rules make themselves: the pending-production batch. The web-service
// client implements it.
class PendingBatchService {
  public:
    virtual ~PendingBatchService() = default;
    // Posts the batch text as the form field "json"; returns at once.
    virtual void SetJson(const std::string& json) = 0;
};

}  // namespace lumera
