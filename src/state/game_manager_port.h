#pragma once
// What the player-state store needs of the main-scene manager: the HUD, the system screens, the
// messages and the map objects that show the player's timers. The map layer implements it; the
// store can so be built and tested before the map exists. Every map operation is told an id and
// does nothing when no such object is spawned.

#include <string>

#include "rules/records.h"

namespace lumera {

class GameManagerPort {
  public:
    virtual ~GameManagerPort() = default;

    // HUD counters and texts.
    virtual void ResetUIResourcesValues() = 0;
    virtual void ResetUIExpValues() = 0;
    virtual void UpdateUserNetWorthLevel() = 0;
    virtual void ActualizeCityCostText() = 0;
    virtual void ReloadShieldsAmountUI() = 0;
    virtual void ReloadUnitPlacementButtons() = 0;
    virtual void SetDailyPrizeTimerText(const std::string& text) = 0;

    // The three system screens.
    virtual void WaitingForServerUI(bool shown) = 0;
    virtual void ConnectionLostUI() = 0;  // also hides the waiting screen
    virtual void AnotherLoginDetected() = 0;

    // Messages and dialogs.
    virtual void SpawnWarningMessage(float seconds, const std::string& message) = 0;
    // A top alert whose go-to button takes the camera to the place.
    virtual void SpawnTopAlertMessage(float seconds, const std::string& message,
                                      GeoPosition place) = 0;
    virtual void HideConfirmationScreen() = 0;
    virtual void CloseALlPanels() = 0;

    // The prize marker and the advert button (rewardActive, rewardButtonTimer, VideoAdButton).
    virtual bool RewardActive() const = 0;
    virtual int RewardButtonTimer() const = 0;
    virtual void SetRewardButtonTimer(int seconds) = 0;
    virtual void TurnOnPRizeReward() = 0;
    virtual void TurnOffPrizeReward() = 0;
    virtual void SetVideoAdButtonShown(bool shown) = 0;
    // A spin of the prize wheel paid for by an advert.
    virtual void OpenVideoSpin() = 0;

    // Timer displays on the map; fill from 0 to 1.
    virtual void ShowBuildingUpgrade(const std::string& buildingId, const std::string& text,
                                     float fill) = 0;
    virtual void SetBuildingUpgradeShown(const std::string& buildingId, bool shown) = 0;
    virtual void ShowBuildingLevel(const std::string& buildingId, int level) = 0;
    virtual void ShowCityProduction(const std::string& cityId, const std::string& text,
                                    float fill) = 0;
    virtual void SetCityProductionShown(const std::string& cityId, bool shown) = 0;
    virtual void ShowCityResearch(const std::string& cityId, const std::string& text,
                                  float fill) = 0;
    virtual void SetCityResearchShown(const std::string& cityId, bool shown) = 0;
    // Whether the city's map label exists (UserSpawnedCityTexts), and its shield text.
    virtual bool HasCityLabel(const std::string& cityId) const = 0;
    virtual void SetCityShieldText(const std::string& cityId, const std::string& text) = 0;
    virtual void RefreshCityLabel(const CityData& city) = 0;
    // Every flag of the player's cities and of the settings screen shows the country.
    virtual void ShowPlayerCountry(const std::string& country) = 0;

    // Map objects of the player's cities and buildings.
    virtual void SpawnAndAssignCitySpecs(const CityPtr& city) = 0;  // a city just placed
    virtual void SpawnCity(const CityPtr& city) = 0;                // a city just conquered
    virtual void DestroyBuildingObject(const std::string& buildingId) = 0;
    // The city's area object, its buildings, its label and its labs leave the map.
    virtual void RemoveCityFromMap(const std::string& cityId) = 0;

    // Battles and the attack log.
    virtual bool IsUserAttacking() const = 0;
    virtual void SetRemainingBattleTime(int seconds) = 0;
    virtual void SaveAttackLog(const std::string& logId, const AttackLogPtr& entry) = 0;

    // Scene values.
    virtual double HalfTileCenter() const = 0;
    virtual float InitialShieldDuration() const = 0;
};

}  // namespace lumera
