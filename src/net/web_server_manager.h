#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "net/form_values.h"
#include "net/operations.h"
#include "net/reply_records.h"

namespace lumera {

struct CityData;
struct BuildingData;
struct AttackLogDetails;
struct RankingItemSpecs;
class SharedRequestSlot;

using CityPtr = std::shared_ptr<CityData>;
using BuildingPtr = std::shared_ptr<BuildingData>;
using AttackLogPtr = std::shared_ptr<AttackLogDetails>;

// A position handed back to a result handler as it was passed in: (latitude, longitude).
using CoordinatePair = std::pair<float, float>;

// The caller's own callback, which the client never calls and only hands back.
using Callback = std::function<void(bool)>;
using PlacementCallback = std::function<void(Ref<GameObject>, std::string, bool)>;
using CityCallback = std::function<void(bool, CityPtr)>;
using LeaderboardCallback = std::function<void(bool, std::vector<RankingItemSpecs>, std::int32_t)>;
using PercentileCallback = std::function<void(bool, std::int32_t, std::int32_t)>;

// A result handler: the reply text ("error" on failure; "finish" or "error" for row replies),
// then the operation's echoed arguments and the callback.
template <class... Echoed>
using ResultFunction = std::function<void(std::string, Echoed...)>;

// The game's only client of its web service and its notification functions; a component of the
// persistent object. Every public operation sends one request at once and returns; its result
// handler runs in a later frame, when the request has completed. Each operation is a row of the
// operation table (path, fields, reply kind); one routine sends them all. www_<Operation> makes
// an operation's routine without starting it.
class WebServerManager : public Component {
  public:
    // Reply records, owned for the component's life; only the request routines write them.
    ClassInfo UserInfo_ref;
    ClassInfo2 UserInfo_ref2;
    ClassInfo3 UserInfo_ref3;
    // Settings, read each time a request is built.
    std::string version = "0.6";
    std::string ProductionServer = "Pro";
    std::string serverAddress;              // the game service, e.g. https://host:port
    std::string notificationServerAddress;  // the notification functions

    // Start-up and account.
    void GetGameVersion(ResultFunction<> resultFunction);
    void getUserInfo(std::string userId, std::string currentCountry, std::string deviceId,
                     std::string tokenPush, ResultFunction<> resultFunction);
    void AttemptLogIn(std::string email, std::string password, std::string deviceId,
                      Callback callback,
                      ResultFunction<std::string, std::string, Callback> resultFunction);
    void SendRegistration(std::string email, std::string password, std::string deviceId);
    void RememberPassword(std::string email);
    void SwitchPassword(std::string email);
    void SendComment(std::string userId, std::string message, Callback callback,
                     ResultFunction<std::string, Callback> resultFunction);
    Routine www_GetGameVersion(ResultFunction<> resultFunction);
    Routine www_getUserInfo(std::string userId, std::string currentCountry, std::string deviceId,
                            std::string tokenPush, ResultFunction<> resultFunction);
    Routine www_AttemptLogIn(std::string email, std::string password, std::string deviceId,
                             Callback callback,
                             ResultFunction<std::string, std::string, Callback> resultFunction);
    Routine www_SendRegistration(std::string email, std::string password, std::string deviceId);
    Routine www_RememberPassword(std::string email);
    Routine www_SwitchPassword(std::string email);
    Routine www_SendComment(std::string userId, std::string message, Callback callback,
                            ResultFunction<std::string, Callback> resultFunction);

    // Player profile. Resource amounts are changes the service adds, not totals.
    void CheckAndSaveUserNickName(std::string userId, std::string nickname, Callback callback,
                                  ResultFunction<std::string, Callback> resultFunction);
    void SetDataCurrentCountry(std::string userId, std::string country, Callback callback,
                               ResultFunction<std::string, Callback> resultFunction);
    void SetDataTutorial(std::string userId, std::int32_t tutorialCompleted, Callback callback,
                         ResultFunction<std::int32_t, Callback> resultFunction);
    void SetDataUser(std::string userId, double cash, double oil, std::int32_t gems,
                     std::int32_t experience, double netWorth, Callback callback,
                     ResultFunction<double, double, std::int32_t, std::int32_t, double, Callback>
                         resultFunction);
    void SetDataUserForAttack(
        std::string userId, double cash, double oil, std::int32_t gems, std::int32_t experience,
        double netWorth, Callback callback,
        ResultFunction<double, double, std::int32_t, std::int32_t, double, Callback>
            resultFunction);
    void CityCountCheck(std::string userId, Callback callback,
                        ResultFunction<Callback> resultFunction);
    Routine www_CheckAndSaveUserNickName(std::string userId, std::string nickname,
                                         Callback callback,
                                         ResultFunction<std::string, Callback> resultFunction);
    Routine www_SetDataCurrentCountry(std::string userId, std::string country, Callback callback,
                                      ResultFunction<std::string, Callback> resultFunction);
    Routine www_SetDataTutorial(std::string userId, std::int32_t tutorialCompleted,
                                Callback callback,
                                ResultFunction<std::int32_t, Callback> resultFunction);
    Routine www_SetDataUser(
        std::string userId, double cash, double oil, std::int32_t gems, std::int32_t experience,
        double netWorth, Callback callback,
        ResultFunction<double, double, std::int32_t, std::int32_t, double, Callback>
            resultFunction);
    Routine www_SetDataUserForAttack(
        std::string userId, double cash, double oil, std::int32_t gems, std::int32_t experience,
        double netWorth, Callback callback,
        ResultFunction<double, double, std::int32_t, std::int32_t, double, Callback>
            resultFunction);
    Routine www_CityCountCheck(std::string userId, Callback callback,
                               ResultFunction<Callback> resultFunction);

    // Cities.
    void GetUserCities(std::string userId, ResultFunction<> resultFunction);
    void SetUserCities(std::string userId, std::string cityId, std::string cityName, bool isCapital,
                       float lat, float lon, std::string currentProduction, std::string nickname,
                       std::string currentCountry, CityPtr city, Callback callback,
                       ResultFunction<CityPtr, Callback> resultFunction);
    void CheckCityPosAvailability(
        float lat, float lon, CoordinatePair position, Ref<GameObject> cityObject,
        std::string cityId, PlacementCallback callback,
        ResultFunction<CoordinatePair, Ref<GameObject>, std::string, PlacementCallback>
            resultFunction);
    void UpdateUserCitiesEstatusAndCoordinates(
        std::string userId, std::string cityId, std::string townHallId, std::string wallId,
        float lat, float lon, float latTH, float lonTH, CoordinatePair position,
        BuildingPtr townHall, BuildingPtr wall, Callback callback,
        ResultFunction<std::string, CoordinatePair, BuildingPtr, BuildingPtr, Callback>
            resultFunction);
    void SwitchCityName(std::string cityId, std::string userId, std::string newName, CityPtr city,
                        Callback callback,
                        ResultFunction<CityPtr, std::string, Callback> resultFunction);
    Routine www_GetUserCities(std::string userId, ResultFunction<> resultFunction);
    Routine www_SetUserCities(std::string userId, std::string cityId, std::string cityName,
                              bool isCapital, float lat, float lon, std::string currentProduction,
                              std::string nickname, std::string currentCountry, CityPtr city,
                              Callback callback, ResultFunction<CityPtr, Callback> resultFunction);
    Routine www_CheckCityPosAvailability(
        float lat, float lon, CoordinatePair position, Ref<GameObject> cityObject,
        std::string cityId, PlacementCallback callback,
        ResultFunction<CoordinatePair, Ref<GameObject>, std::string, PlacementCallback>
            resultFunction);
    Routine www_UpdateUserCitiesEstatusAndCoordinates(
        std::string userId, std::string cityId, std::string townHallId, std::string wallId,
        float lat, float lon, float latTH, float lonTH, CoordinatePair position,
        BuildingPtr townHall, BuildingPtr wall, Callback callback,
        ResultFunction<std::string, CoordinatePair, BuildingPtr, BuildingPtr, Callback>
            resultFunction);
    Routine www_SwitchCityName(std::string cityId, std::string userId, std::string newName,
                               CityPtr city, Callback callback,
                               ResultFunction<CityPtr, std::string, Callback> resultFunction);

    // Buildings.
    void GetCitiesBuildings(std::string userId, ResultFunction<> resultFunction);
    void getCitiesBuildingsOnlyUpgrading(std::string userId, Callback callback,
                                         ResultFunction<Callback> resultFunction);
    void SetCitiesBuildings(std::string userId, std::string cityId, std::string buildingId,
                            std::string buildingType, float lat, float lon, std::int32_t level,
                            std::int32_t hitPoints, bool placed, BuildingPtr building,
                            Callback callback,
                            ResultFunction<BuildingPtr, Callback> resultFunction);
    void UpdateCitiesBuildingsLocation(
        std::string userId, std::string cityId, std::string buildingId, float lat, float lon,
        bool placed, BuildingPtr building, CoordinatePair position, Callback callback,
        ResultFunction<std::string, BuildingPtr, CoordinatePair, Callback> resultFunction);
    void updateCitiesBuildingsUpgrade(std::string cityId, std::string buildingId,
                                      std::int32_t remainingTime, bool upgrading,
                                      BuildingPtr building, Callback callback,
                                      ResultFunction<BuildingPtr, Callback> resultFunction);
    void updateCitiesBuildingsUpgradeGems(std::string cityId, std::string buildingId,
                                          BuildingPtr building, Callback callback,
                                          ResultFunction<BuildingPtr, Callback> resultFunction);
    void DeleteCitiesBuildingsOne(std::string userId, std::string cityId, std::string buildingId,
                                  BuildingPtr building, CityPtr city, Callback callback,
                                  ResultFunction<BuildingPtr, CityPtr, Callback> resultFunction);
    Routine www_GetCitiesBuildings(std::string userId, ResultFunction<> resultFunction);
    Routine www_getCitiesBuildingsOnlyUpgrading(std::string userId, Callback callback,
                                                ResultFunction<Callback> resultFunction);
    Routine www_SetCitiesBuildings(std::string userId, std::string cityId, std::string buildingId,
                                   std::string buildingType, float lat, float lon,
                                   std::int32_t level, std::int32_t hitPoints, bool placed,
                                   BuildingPtr building, Callback callback,
                                   ResultFunction<BuildingPtr, Callback> resultFunction);
    Routine www_UpdateCitiesBuildingsLocation(
        std::string userId, std::string cityId, std::string buildingId, float lat, float lon,
        bool placed, BuildingPtr building, CoordinatePair position, Callback callback,
        ResultFunction<std::string, BuildingPtr, CoordinatePair, Callback> resultFunction);
    Routine www_updateCitiesBuildingsUpgrade(std::string cityId, std::string buildingId,
                                             std::int32_t remainingTime, bool upgrading,
                                             BuildingPtr building, Callback callback,
                                             ResultFunction<BuildingPtr, Callback> resultFunction);
    Routine www_updateCitiesBuildingsUpgradeGems(
        std::string cityId, std::string buildingId, BuildingPtr building, Callback callback,
        ResultFunction<BuildingPtr, Callback> resultFunction);
    Routine www_DeleteCitiesBuildingsOne(
        std::string userId, std::string cityId, std::string buildingId, BuildingPtr building,
        CityPtr city, Callback callback,
        ResultFunction<BuildingPtr, CityPtr, Callback> resultFunction);

    // Shields.
    void PurchaseShield(std::string userId, std::string shieldType, std::int32_t amount,
                        Callback callback,
                        ResultFunction<std::string, std::int32_t, Callback> resultFunction);
    void ActivateShield(
        std::string userId, std::string cityId, std::int32_t duration, CityPtr city,
        std::string shieldType, Callback callback,
        ResultFunction<CityPtr, std::string, std::int32_t, Callback> resultFunction);
    void ReloadShields(std::string userId, Callback callback,
                       ResultFunction<Callback> resultFunction);
    Routine www_PurchaseShield(std::string userId, std::string shieldType, std::int32_t amount,
                               Callback callback,
                               ResultFunction<std::string, std::int32_t, Callback> resultFunction);
    Routine www_ActivateShield(
        std::string userId, std::string cityId, std::int32_t duration, CityPtr city,
        std::string shieldType, Callback callback,
        ResultFunction<CityPtr, std::string, std::int32_t, Callback> resultFunction);
    Routine www_ReloadShields(std::string userId, Callback callback,
                              ResultFunction<Callback> resultFunction);

    // Production, units and research.
    using ProductionResult =
        ResultFunction<CityPtr, std::string, std::int32_t, std::int32_t, Callback>;
    void GetUserCitiesProduction(std::string userId, Callback callback,
                                 ResultFunction<Callback> resultFunction);
    void updateUserCityProduction(std::string userId, std::string cityId, std::string production,
                                  bool active, std::int32_t time, std::int32_t amount, CityPtr city,
                                  Callback callback, ProductionResult resultFunction);
    void updateUserCityProductionNoCheck(std::string userId, std::string cityId,
                                         std::string production, bool active, std::int32_t time,
                                         std::int32_t amount, CityPtr city, Callback callback,
                                         ProductionResult resultFunction);
    void GetUserUnits(std::string userId, ResultFunction<> resultFunction);
    void UpdateUserUnits(std::string userId, std::string unitType, std::int32_t unitLevel,
                         std::int32_t unitAmount, Callback callback,
                         ResultFunction<std::string, std::int32_t, Callback> resultFunction);
    void UpdateUserUnitsNoCallback(std::string userId, std::string unitType, std::int32_t unitLevel,
                                   std::int32_t unitAmount);
    void UpdateUserCityUnits(
        std::string userId, std::string cityId, std::string research, bool active,
        std::int32_t time, bool withGems, CityPtr city, Callback callback,
        ResultFunction<CityPtr, std::string, std::int32_t, Callback> resultFunction);
    void GetUserCitiesUnits(std::string userId, Callback callback,
                            ResultFunction<Callback> resultFunction);
    void SetJson(std::string batch);
    Routine www_GetUserCitiesProduction(std::string userId, Callback callback,
                                        ResultFunction<Callback> resultFunction);
    Routine www_updateUserCityProduction(std::string userId, std::string cityId,
                                         std::string production, bool active, std::int32_t time,
                                         std::int32_t amount, CityPtr city, Callback callback,
                                         ProductionResult resultFunction);
    Routine www_updateUserCityProductionNoCheck(std::string userId, std::string cityId,
                                                std::string production, bool active,
                                                std::int32_t time, std::int32_t amount,
                                                CityPtr city, Callback callback,
                                                ProductionResult resultFunction);
    Routine www_GetUserUnits(std::string userId, ResultFunction<> resultFunction);
    Routine www_UpdateUserUnits(std::string userId, std::string unitType, std::int32_t unitLevel,
                                std::int32_t unitAmount, Callback callback,
                                ResultFunction<std::string, std::int32_t, Callback> resultFunction);
    Routine www_UpdateUserUnitsNoCallback(std::string userId, std::string unitType,
                                          std::int32_t unitLevel, std::int32_t unitAmount);
    Routine www_UpdateUserCityUnits(
        std::string userId, std::string cityId, std::string research, bool active,
        std::int32_t time, bool withGems, CityPtr city, Callback callback,
        ResultFunction<CityPtr, std::string, std::int32_t, Callback> resultFunction);
    Routine www_GetUserCitiesUnits(std::string userId, Callback callback,
                                   ResultFunction<Callback> resultFunction);
    Routine www_SetJson(std::string batch);

    // Attacks and the attack log.
    void GetUserCitiesOnlyOne(std::string cityId, std::int32_t attackTime,
                              std::string attackerNickname, CityCallback callback,
                              ResultFunction<std::string, CityCallback> resultFunction);
    void GetCitiesBuildingsOnlyOne(std::string cityId, CityCallback callback,
                                   ResultFunction<std::string, CityCallback> resultFunction);
    void SetAbortAttack(std::string userId, std::string cityId, Callback callback,
                        ResultFunction<Callback> resultFunction);
    void GetTimeRemainingAttack(std::string userId, std::string cityId, Callback callback,
                                ResultFunction<Callback> resultFunction);
    void SetAttackLog(std::string userId, std::string entryId, std::string cityName,
                      std::string cityCountry, float lat, float lon, bool cityLost, bool isNew,
                      std::int32_t cityLevel, std::int32_t cashBackGold,
                      std::int32_t cashBackElixir, std::string attackerId,
                      std::string attackerNickname, std::string defenderId,
                      std::string defenderNickname, AttackLogPtr entry, Callback callback,
                      ResultFunction<AttackLogPtr, Callback> resultFunction);
    void DeleteAttackLog(std::string userId, std::string entryId, Callback callback,
                         ResultFunction<std::string, Callback> resultFunction);
    void UpdateUserCityUserID(
        std::string cityId, std::string userId, std::string townHallId, std::string wallId,
        float latTH, float lonTH, CityPtr city, Callback callback,
        ResultFunction<std::string, std::string, float, float, CityPtr, Callback> resultFunction);
    void GetAttackLog(std::string userId, ResultFunction<> resultFunction);
    Routine www_GetUserCitiesOnlyOne(std::string cityId, std::int32_t attackTime,
                                     std::string attackerNickname, CityCallback callback,
                                     ResultFunction<std::string, CityCallback> resultFunction);
    Routine www_GetCitiesBuildingsOnlyOne(std::string cityId, CityCallback callback,
                                          ResultFunction<std::string, CityCallback> resultFunction);
    Routine www_SetAbortAttack(std::string userId, std::string cityId, Callback callback,
                               ResultFunction<Callback> resultFunction);
    Routine www_GetTimeRemainingAttack(std::string userId, std::string cityId, Callback callback,
                                       ResultFunction<Callback> resultFunction);
    Routine www_SetAttackLog(std::string userId, std::string entryId, std::string cityName,
                             std::string cityCountry, float lat, float lon, bool cityLost,
                             bool isNew, std::int32_t cityLevel, std::int32_t cashBackGold,
                             std::int32_t cashBackElixir, std::string attackerId,
                             std::string attackerNickname, std::string defenderId,
                             std::string defenderNickname, AttackLogPtr entry, Callback callback,
                             ResultFunction<AttackLogPtr, Callback> resultFunction);
    Routine www_DeleteAttackLog(std::string userId, std::string entryId, Callback callback,
                                ResultFunction<std::string, Callback> resultFunction);
    Routine www_UpdateUserCityUserID(
        std::string cityId, std::string userId, std::string townHallId, std::string wallId,
        float latTH, float lonTH, CityPtr city, Callback callback,
        ResultFunction<std::string, std::string, float, float, CityPtr, Callback> resultFunction);
    Routine www_GetAttackLog(std::string userId, ResultFunction<> resultFunction);

    // World view and ranking. The cache fetches share the request slot.
    void GetDataZoomMiddleCities(float lat, float lon, std::int32_t maxDist, Callback callback,
                                 ResultFunction<Callback> resultFunction);
    void GetDataZoomMaxCities(float lat, float lon, std::int32_t maxDist, Callback callback,
                              ResultFunction<float, float, float, Callback> resultFunction);
    void GetDataZoomMaxBuldings(float lat, float lon, std::int32_t maxDist, Callback callback,
                                ResultFunction<Callback> resultFunction);
    void GetCountryTotal(std::string userId, Callback callback,
                         ResultFunction<Callback> resultFunction);
    void GetLeaderboard(std::string userId, std::int32_t page, LeaderboardCallback callback,
                        ResultFunction<LeaderboardCallback> resultFunction);
    void GetDataPercentile(std::string userId, PercentileCallback callback,
                           ResultFunction<PercentileCallback> resultFunction);
    Routine www_GetDataZoomCities(float lat, float lon, std::int32_t maxDist, Callback callback,
                                  ResultFunction<Callback> resultFunction);
    Routine www_GetDataZoomCities2(float lat, float lon, std::int32_t maxDist, Callback callback,
                                   ResultFunction<float, float, float, Callback> resultFunction);
    Routine www_GetDataZoomBuldings(float lat, float lon, std::int32_t maxDist, Callback callback,
                                    ResultFunction<Callback> resultFunction);
    Routine www_GetCountryTotal(std::string userId, Callback callback,
                                ResultFunction<Callback> resultFunction);
    Routine www_GetLeaderboard(std::string userId, std::int32_t page, LeaderboardCallback callback,
                               ResultFunction<LeaderboardCallback> resultFunction);
    Routine www_GetDataPercentile(std::string userId, PercentileCallback callback,
                                  ResultFunction<PercentileCallback> resultFunction);

    // Quests, daily prize and battery.
    void GetUserQuest(std::string userId, ResultFunction<> resultFunction);
    void SetUserQuestAmount(std::string userId, std::string questType, std::int32_t amount,
                            Callback callback, ResultFunction<Callback> resultFunction);
    void SetUserMainQuestAmount(std::string userId, std::int32_t amount, Callback callback,
                                ResultFunction<Callback> resultFunction);
    void SetUserQuestNewType(std::string userId, std::string oldType, std::string newType,
                             Callback callback, ResultFunction<Callback> resultFunction);
    void SetUserMainQuestNewType(std::string userId, std::string newType, Callback callback,
                                 ResultFunction<Callback> resultFunction);
    void ActualizeDailyPrizeRewardTimer(std::string userId, Callback callback,
                                        ResultFunction<Callback> resultFunction);
    void ClaimDailyPrizeReward(std::string userId, std::int32_t timer);
    void SetBattery(std::string userId, Callback callback, ResultFunction<Callback> resultFunction);
    void SetBatteryTime(std::string userId, Callback callback,
                        ResultFunction<Callback> resultFunction);
    void GetBatteryTime(std::string userId, Callback callback,
                        ResultFunction<Callback> resultFunction);
    Routine www_GetUserQuest(std::string userId, ResultFunction<> resultFunction);
    Routine www_SetUserQuestAmount(std::string userId, std::string questType, std::int32_t amount,
                                   Callback callback, ResultFunction<Callback> resultFunction);
    Routine www_SetUserMainQuestAmount(std::string userId, std::int32_t amount, Callback callback,
                                       ResultFunction<Callback> resultFunction);
    Routine www_SetUserQuestNewType(std::string userId, std::string oldType, std::string newType,
                                    Callback callback, ResultFunction<Callback> resultFunction);
    Routine www_SetUserMainQuestNewType(std::string userId, std::string newType, Callback callback,
                                        ResultFunction<Callback> resultFunction);
    Routine www_ActualizeDailyPrizeRewardTimer(std::string userId, Callback callback,
                                               ResultFunction<Callback> resultFunction);
    Routine www_ClaimDailyPrizeReward(std::string userId, std::int32_t timer);
    Routine www_SetBattery(std::string userId, Callback callback,
                           ResultFunction<Callback> resultFunction);
    Routine www_SetBatteryTime(std::string userId, Callback callback,
                               ResultFunction<Callback> resultFunction);
    Routine www_GetBatteryTime(std::string userId, Callback callback,
                               ResultFunction<Callback> resultFunction);

    // Notification functions: GET calls whose replies nobody reads.
    void SendRPCtoPlayerBeingAttacked(std::string attackedId, std::string cityId,
                                      std::string attackerId, std::string attackerNickname);
    void SendRPCtoPlayerWhoDefended(std::string attackedId, std::string cityId,
                                    std::string attackerId, std::string attackerNickname,
                                    std::string logId);
    void SendRPCtoPlayerWhoLostCity(std::string attackedId, std::string cityId,
                                    std::string attackerId, std::string attackerNickname,
                                    std::int32_t cashbackGold, std::int32_t cashbackElixir,
                                    std::string logId);
    void SchedulePush(std::int32_t seconds, std::string type, std::string elementId,
                      std::string token);
    void CancelPush(std::string type, std::string elementId);
    void SetUserFirebase(std::string userId, std::string tokenPush);

  private:
    using HandOn = std::function<void(const std::string&)>;

    // The one request routine of every operation: the arguments fill the operation's fields in
    // order; handOn receives what the result handler is to receive (nothing for unread replies).
    Routine RequestRoutine(ServiceOperation operation, std::vector<FormValue> arguments,
                           HandOn handOn);
    SharedRequestSlot* FindRequestSlot() const;
};

}  // namespace lumera
