/*
 * Declares the asynchronous interface between the game's objects and its web service, largely as
 * pairs: a void method that starts a request, and a www_ method with matching parameters that
 * returns the Routine. Typed arguments become a list of FormValue for RequestRoutine, whose HandOn
 * hook carries nothing but the reply text. The echoed arguments therefore have to travel inside
 * that hook's closure and rejoin the text when the ResultFunction is called. Outcomes reach
 * callers through handlers and the shared reply records, not through return values. The server
 * addresses have no default here, so they must be set before requests are built from them.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "net/form_values.h"
#include "net/operations.h"
#include "net/reply_records.h"
#include "rules/player_state.h"
#include "rules/records.h"

namespace lumera {

// A forward declaration is enough because this header uses the slot solely as a pointer return
// type. Code that looks inside the slot needs its full definition.
class SharedRequestSlot;

// Callers' own callbacks, which the client never calls and only hands back.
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
class WebServerManager : public Component, public PendingBatchService {
  public:
    // Reply records, owned for the component's life; only the request routines write them.
    ClassInfo UserInfo_ref;
    // Despite the suffix, the three records are values stored in the component, not references.
    // They have three distinct types, so one cannot stand in for another, and a pointer or
    // reference into one is valid no longer than the component itself. Code that must keep a reply
    // should copy it, since a later request may write the same record.
    ClassInfo2 UserInfo_ref2;
    ClassInfo3 UserInfo_ref3;
    // Settings, read each time a request is built.
    std::string version = "0.6";
    // This is a plain public string, like the other settings, so nothing checks a new value. A
    // change affects requests built afterwards, not ones already under way.
    std::string ProductionServer = "Pro";
    std::string serverAddress;              // the game service, e.g. https://host:port
    std::string notificationServerAddress;  // the notification functions

    // Start-up and account.
    void GetGameVersion(ResultFunction<> resultFunction);
    // Four strings in a row mean the compiler cannot notice a swap, for example of deviceId and
    // tokenPush. The handler has type void(std::string), so it gets the reply and none of these
    // arguments; a handler that needs userId must capture it itself.
    void getUserInfo(std::string userId, std::string currentCountry, std::string deviceId,
                     std::string tokenPush, ResultFunction<> resultFunction);
    // The handler type expands to void(std::string reply, std::string, std::string, BoolCallback):
    // the reply text comes first, then two echoed strings, then the callback. The client hands the
    // callback over uncalled, so a handler that returns early without calling it leaves the caller
    // without an answer. Calling an empty std::function throws std::bad_function_call, so a
    // handler should test a callback that may be empty.
    void AttemptLogIn(std::string email, std::string password, std::string deviceId,
                      BoolCallback callback,
                      ResultFunction<std::string, std::string, BoolCallback> resultFunction);
    // There is no handler or callback here or in the two password calls below, so the caller
    // cannot learn from these methods whether the request succeeded.
    void SendRegistration(std::string email, std::string password, std::string deviceId);
    void RememberPassword(std::string email);
    void SwitchPassword(std::string email);
    void SendComment(std::string userId, std::string message, BoolCallback callback,
                     ResultFunction<std::string, BoolCallback> resultFunction);
    // The www_ twins return a Routine that still has to be started, so calling one and dropping
    // the result does not replace the void method. A signature change has to be made in both
    // halves of the pair. Parameters are taken by value, so a routine that outlives the calling
    // statement does not depend on the caller's strings.
    Routine www_GetGameVersion(ResultFunction<> resultFunction);
    Routine www_getUserInfo(std::string userId, std::string currentCountry, std::string deviceId,
                            std::string tokenPush, ResultFunction<> resultFunction);
    Routine www_AttemptLogIn(std::string email, std::string password, std::string deviceId,
                             BoolCallback callback,
                             ResultFunction<std::string, std::string, BoolCallback> resultFunction);
    Routine www_SendRegistration(std::string email, std::string password, std::string deviceId);
    Routine www_RememberPassword(std::string email);
    Routine www_SwitchPassword(std::string email);
    Routine www_SendComment(std::string userId, std::string message, BoolCallback callback,
                            ResultFunction<std::string, BoolCallback> resultFunction);

    // Player profile. Resource amounts are changes the service adds, not totals.
    void CheckAndSaveUserNickName(std::string userId, std::string nickname, BoolCallback callback,
                                  ResultFunction<std::string, BoolCallback> resultFunction);
    // This has exactly the parameter types of the nickname call above, so a handler written for
    // one also fits the other. The echoed string is the sole thing in the handler's arguments that
    // distinguishes one request from another.
    void SetDataCurrentCountry(std::string userId, std::string country, BoolCallback callback,
                               ResultFunction<std::string, BoolCallback> resultFunction);
    // The progress value is an int32 and not a bool, so a bool passed here silently becomes 0 or
    // 1.
    void SetDataTutorial(std::string userId, std::int32_t tutorialCompleted, BoolCallback callback,
                         ResultFunction<std::int32_t, BoolCallback> resultFunction);
    // Since amounts are added, a player whose cash goes from 500 to 450 is sent as -50; sending
    // 450 would make it 950. For the same reason, repeating a call counts the amount twice, so a
    // retry is not harmless. The handler's double, double, int32, int32, double follow cash, oil,
    // gems, experience and netWorth, which lets it apply the same changes locally once the reply
    // is good. userId is not echoed.
    void SetDataUser(
        std::string userId, double cash, double oil, std::int32_t gems, std::int32_t experience,
        double netWorth, BoolCallback callback,
        ResultFunction<double, double, std::int32_t, std::int32_t, double, BoolCallback>
            resultFunction);
    // The signature is identical to SetDataUser, so the compiler accepts either at a call site and
    // the choice between them rests with the caller. The rule about sending changes applies here
    // too.
    void SetDataUserForAttack(
        std::string userId, double cash, double oil, std::int32_t gems, std::int32_t experience,
        double netWorth, BoolCallback callback,
        ResultFunction<double, double, std::int32_t, std::int32_t, double, BoolCallback>
            resultFunction);
    // Neither a count nor userId is echoed; the handler has just the reply text and the callback
    // to work with.
    void CityCountCheck(std::string userId, BoolCallback callback,
                        ResultFunction<BoolCallback> resultFunction);
    Routine www_CheckAndSaveUserNickName(std::string userId, std::string nickname,
                                         BoolCallback callback,
                                         ResultFunction<std::string, BoolCallback> resultFunction);
    Routine www_SetDataCurrentCountry(std::string userId, std::string country,
                                      BoolCallback callback,
                                      ResultFunction<std::string, BoolCallback> resultFunction);
    Routine www_SetDataTutorial(std::string userId, std::int32_t tutorialCompleted,
                                BoolCallback callback,
                                ResultFunction<std::int32_t, BoolCallback> resultFunction);
    Routine www_SetDataUser(
        std::string userId, double cash, double oil, std::int32_t gems, std::int32_t experience,
        double netWorth, BoolCallback callback,
        ResultFunction<double, double, std::int32_t, std::int32_t, double, BoolCallback>
            resultFunction);
    Routine www_SetDataUserForAttack(
        std::string userId, double cash, double oil, std::int32_t gems, std::int32_t experience,
        double netWorth, BoolCallback callback,
        ResultFunction<double, double, std::int32_t, std::int32_t, double, BoolCallback>
            resultFunction);
    Routine www_CityCountCheck(std::string userId, BoolCallback callback,
                               ResultFunction<BoolCallback> resultFunction);

    // Cities.
    void GetUserCities(std::string userId, ResultFunction<> resultFunction);
    // The CityPtr goes through to the handler so that the reply can be applied to the same city
    // object without a lookup by cityId. Coordinates are floats with about seven significant
    // digits: near 100.0, neighbouring values are roughly 0.0000076 apart. A position held as
    // double may therefore not compare equal after passing through here, so compare with a
    // tolerance.
    void SetUserCities(std::string userId, std::string cityId, std::string cityName, bool isCapital,
                       float lat, float lon, std::string currentProduction, std::string nickname,
                       std::string currentCountry, CityPtr city, BoolCallback callback,
                       ResultFunction<CityPtr, BoolCallback> resultFunction);
    // The place is passed twice, as lat and lon and as a GeoPosition, and the handler gets back
    // just the GeoPosition. Derive both from the same point, or the place that was checked and the
    // place that gets used will differ. The echoed object and string match the first two
    // parameters of PlacementCallback, which leaves the handler to add the bool verdict.
    void CheckCityPosAvailability(
        float lat, float lon, GeoPosition position, Ref<GameObject> cityObject, std::string cityId,
        PlacementCallback callback,
        ResultFunction<GeoPosition, Ref<GameObject>, std::string, PlacementCallback>
            resultFunction);
    // There are two coordinate pairs: lat and lon first, then latTH and lonTH. Four adjacent
    // strings, four adjacent floats and two adjacent BuildingPtr values all compile when swapped,
    // so check the order at each call. The handler receives the town hall before the wall, as in
    // the parameter list, but gets a single string out of the four ids, so capture the others if
    // they are needed.
    void UpdateUserCitiesEstatusAndCoordinates(
        std::string userId, std::string cityId, std::string townHallId, std::string wallId,
        float lat, float lon, float latTH, float lonTH, GeoPosition position, BuildingPtr townHall,
        BuildingPtr wall, BoolCallback callback,
        ResultFunction<std::string, GeoPosition, BuildingPtr, BuildingPtr, BoolCallback>
            resultFunction);
    // Here cityId comes before userId, the reverse of SetUserCities. Both are strings, so a call
    // written in the other order compiles and sends each id in the other's place.
    void SwitchCityName(std::string cityId, std::string userId, std::string newName, CityPtr city,
                        BoolCallback callback,
                        ResultFunction<CityPtr, std::string, BoolCallback> resultFunction);
    Routine www_GetUserCities(std::string userId, ResultFunction<> resultFunction);
    Routine www_SetUserCities(std::string userId, std::string cityId, std::string cityName,
                              bool isCapital, float lat, float lon, std::string currentProduction,
                              std::string nickname, std::string currentCountry, CityPtr city,
                              BoolCallback callback,
                              ResultFunction<CityPtr, BoolCallback> resultFunction);
    Routine www_CheckCityPosAvailability(
        float lat, float lon, GeoPosition position, Ref<GameObject> cityObject, std::string cityId,
        PlacementCallback callback,
        ResultFunction<GeoPosition, Ref<GameObject>, std::string, PlacementCallback>
            resultFunction);
    Routine www_UpdateUserCitiesEstatusAndCoordinates(
        std::string userId, std::string cityId, std::string townHallId, std::string wallId,
        float lat, float lon, float latTH, float lonTH, GeoPosition position, BuildingPtr townHall,
        BuildingPtr wall, BoolCallback callback,
        ResultFunction<std::string, GeoPosition, BuildingPtr, BuildingPtr, BoolCallback>
            resultFunction);
    Routine www_SwitchCityName(std::string cityId, std::string userId, std::string newName,
                               CityPtr city, BoolCallback callback,
                               ResultFunction<CityPtr, std::string, BoolCallback> resultFunction);

    // Buildings.
    void GetCitiesBuildings(std::string userId, ResultFunction<> resultFunction);
    // Unlike GetCitiesBuildings, this takes a caller's callback, so its handler has a different
    // type and the two handlers are not interchangeable.
    void getCitiesBuildingsOnlyUpgrading(std::string userId, BoolCallback callback,
                                         ResultFunction<BoolCallback> resultFunction);
    // The numbers sit side by side as float, float, int32, int32, bool, and C++ converts silently
    // between them. Passing hitPoints before level, for instance, compiles and stores 500 as the
    // level of a building that has 500 hit points.
    void SetCitiesBuildings(std::string userId, std::string cityId, std::string buildingId,
                            std::string buildingType, float lat, float lon, std::int32_t level,
                            std::int32_t hitPoints, bool placed, BuildingPtr building,
                            BoolCallback callback,
                            ResultFunction<BuildingPtr, BoolCallback> resultFunction);
    // As with the city position check, lat and lon travel alongside a GeoPosition, and just the
    // latter comes back to the handler. They must describe the same point, or the handler will
    // move the building somewhere other than where the request put it.
    void UpdateCitiesBuildingsLocation(
        std::string userId, std::string cityId, std::string buildingId, float lat, float lon,
        bool placed, BuildingPtr building, GeoPosition position, BoolCallback callback,
        ResultFunction<std::string, BuildingPtr, GeoPosition, BoolCallback> resultFunction);
    // There is no userId; the building is identified by cityId and buildingId. The int32 and the
    // bool convert into each other: passing (true, 3600) instead of (3600, true) compiles and
    // gives a remainingTime of 1 with upgrading still true. Neither value is echoed, so a handler
    // that starts a local timer must capture remainingTime.
    void updateCitiesBuildingsUpgrade(std::string cityId, std::string buildingId,
                                      std::int32_t remainingTime, bool upgrading,
                                      BuildingPtr building, BoolCallback callback,
                                      ResultFunction<BuildingPtr, BoolCallback> resultFunction);
    // This takes neither a time nor a gem amount, so the caller cannot state either one in the
    // request.
    void updateCitiesBuildingsUpgradeGems(std::string cityId, std::string buildingId,
                                          BuildingPtr building, BoolCallback callback,
                                          ResultFunction<BuildingPtr, BoolCallback> resultFunction);
    // Both the building and its city are echoed, so a handler can remove the one from the other
    // after a good reply without searching by id.
    void DeleteCitiesBuildingsOne(
        std::string userId, std::string cityId, std::string buildingId, BuildingPtr building,
        CityPtr city, BoolCallback callback,
        ResultFunction<BuildingPtr, CityPtr, BoolCallback> resultFunction);
    Routine www_GetCitiesBuildings(std::string userId, ResultFunction<> resultFunction);
    Routine www_getCitiesBuildingsOnlyUpgrading(std::string userId, BoolCallback callback,
                                                ResultFunction<BoolCallback> resultFunction);
    Routine www_SetCitiesBuildings(std::string userId, std::string cityId, std::string buildingId,
                                   std::string buildingType, float lat, float lon,
                                   std::int32_t level, std::int32_t hitPoints, bool placed,
                                   BuildingPtr building, BoolCallback callback,
                                   ResultFunction<BuildingPtr, BoolCallback> resultFunction);
    Routine www_UpdateCitiesBuildingsLocation(
        std::string userId, std::string cityId, std::string buildingId, float lat, float lon,
        bool placed, BuildingPtr building, GeoPosition position, BoolCallback callback,
        ResultFunction<std::string, BuildingPtr, GeoPosition, BoolCallback> resultFunction);
    Routine www_updateCitiesBuildingsUpgrade(
        std::string cityId, std::string buildingId, std::int32_t remainingTime, bool upgrading,
        BuildingPtr building, BoolCallback callback,
        ResultFunction<BuildingPtr, BoolCallback> resultFunction);
    Routine www_updateCitiesBuildingsUpgradeGems(
        std::string cityId, std::string buildingId, BuildingPtr building, BoolCallback callback,
        ResultFunction<BuildingPtr, BoolCallback> resultFunction);
    Routine www_DeleteCitiesBuildingsOne(
        std::string userId, std::string cityId, std::string buildingId, BuildingPtr building,
        CityPtr city, BoolCallback callback,
        ResultFunction<BuildingPtr, CityPtr, BoolCallback> resultFunction);

    // Shields.
    void PurchaseShield(std::string userId, std::string shieldType, std::int32_t amount,
                        BoolCallback callback,
                        ResultFunction<std::string, std::int32_t, BoolCallback> resultFunction);
    // The handler's order differs from the parameter order: duration comes before city here, while
    // the int32 reaches the handler last, after the CityPtr and the string. Write handlers from
    // the ResultFunction type, not from this parameter list.
    void ActivateShield(
        std::string userId, std::string cityId, std::int32_t duration, CityPtr city,
        std::string shieldType, BoolCallback callback,
        ResultFunction<CityPtr, std::string, std::int32_t, BoolCallback> resultFunction);
    // The handler gets no list of shields as an argument, just the reply text and the callback.
    void ReloadShields(std::string userId, BoolCallback callback,
                       ResultFunction<BoolCallback> resultFunction);
    Routine www_PurchaseShield(
        std::string userId, std::string shieldType, std::int32_t amount, BoolCallback callback,
        ResultFunction<std::string, std::int32_t, BoolCallback> resultFunction);
    Routine www_ActivateShield(
        std::string userId, std::string cityId, std::int32_t duration, CityPtr city,
        std::string shieldType, BoolCallback callback,
        ResultFunction<CityPtr, std::string, std::int32_t, BoolCallback> resultFunction);
    Routine www_ReloadShields(std::string userId, BoolCallback callback,
                              ResultFunction<BoolCallback> resultFunction);

    // Production, units and research.
    using ProductionResult =
        ResultFunction<CityPtr, std::string, std::int32_t, std::int32_t, BoolCallback>;
    // ProductionResult, declared just above, expands to void(std::string reply, CityPtr,
    // std::string, int32, int32, BoolCallback). Its two int32 values are adjacent, so a handler
    // that names them in the wrong order still compiles. The fetch declared here does not use that
    // alias.
    void GetUserCitiesProduction(std::string userId, BoolCallback callback,
                                 ResultFunction<BoolCallback> resultFunction);
    // A bool and two int32 values stand together, so a misplaced argument converts silently
    // instead of failing to compile. Keep the order active, time, amount.
    void updateUserCityProduction(std::string userId, std::string cityId, std::string production,
                                  bool active, std::int32_t time, std::int32_t amount, CityPtr city,
                                  BoolCallback callback, ProductionResult resultFunction);
    // The parameters and handler type are those of updateUserCityProduction, so one handler can
    // serve both. Nothing but the method name separates the two at a call site.
    void updateUserCityProductionNoCheck(std::string userId, std::string cityId,
                                         std::string production, bool active, std::int32_t time,
                                         std::int32_t amount, CityPtr city, BoolCallback callback,
                                         ProductionResult resultFunction);
    void GetUserUnits(std::string userId, ResultFunction<> resultFunction);
    // Level and amount are adjacent int32 values, but the handler gets one int32 back. Capture the
    // other if the handler needs both, and do not take the echo for the pair.
    void UpdateUserUnits(std::string userId, std::string unitType, std::int32_t unitLevel,
                         std::int32_t unitAmount, BoolCallback callback,
                         ResultFunction<std::string, std::int32_t, BoolCallback> resultFunction);
    // This takes the same four values as UpdateUserUnits but gives no way to hear of a failure.
    // Use it where the caller can carry on without knowing the outcome.
    void UpdateUserUnitsNoCallback(std::string userId, std::string unitType, std::int32_t unitLevel,
                                   std::int32_t unitAmount);
    // The int32 time sits between two bools, active and withGems. Shifting the arguments by one
    // place still compiles, because each type converts to the next.
    void UpdateUserCityUnits(
        std::string userId, std::string cityId, std::string research, bool active,
        std::int32_t time, bool withGems, CityPtr city, BoolCallback callback,
        ResultFunction<CityPtr, std::string, std::int32_t, BoolCallback> resultFunction);
    void GetUserCitiesUnits(std::string userId, BoolCallback callback,
                            ResultFunction<BoolCallback> resultFunction);
    // This implements PendingBatchService, so code holding just that interface can submit a batch.
    // The override keyword makes the build fail if the signature drifts from the base class. There
    // is no handler, so the submitter is not told how the request ended.
    void SetJson(const std::string& batch) override;
    Routine www_GetUserCitiesProduction(std::string userId, BoolCallback callback,
                                        ResultFunction<BoolCallback> resultFunction);
    Routine www_updateUserCityProduction(std::string userId, std::string cityId,
                                         std::string production, bool active, std::int32_t time,
                                         std::int32_t amount, CityPtr city, BoolCallback callback,
                                         ProductionResult resultFunction);
    Routine www_updateUserCityProductionNoCheck(std::string userId, std::string cityId,
                                                std::string production, bool active,
                                                std::int32_t time, std::int32_t amount,
                                                CityPtr city, BoolCallback callback,
                                                ProductionResult resultFunction);
    Routine www_GetUserUnits(std::string userId, ResultFunction<> resultFunction);
    Routine www_UpdateUserUnits(
        std::string userId, std::string unitType, std::int32_t unitLevel, std::int32_t unitAmount,
        BoolCallback callback,
        ResultFunction<std::string, std::int32_t, BoolCallback> resultFunction);
    Routine www_UpdateUserUnitsNoCallback(std::string userId, std::string unitType,
                                          std::int32_t unitLevel, std::int32_t unitAmount);
    Routine www_UpdateUserCityUnits(
        std::string userId, std::string cityId, std::string research, bool active,
        std::int32_t time, bool withGems, CityPtr city, BoolCallback callback,
        ResultFunction<CityPtr, std::string, std::int32_t, BoolCallback> resultFunction);
    Routine www_GetUserCitiesUnits(std::string userId, BoolCallback callback,
                                   ResultFunction<BoolCallback> resultFunction);
    // Unlike SetJson, this takes the batch by value. A routine that kept a reference could read
    // the caller's string after it was destroyed, so keep the copy when changing the signature.
    Routine www_SetJson(std::string batch);

    // Attacks and the attack log.
    void GetUserCitiesOnlyOne(std::string cityId, std::int32_t attackTime,
                              std::string attackerNickname, CityCallback callback,
                              ResultFunction<std::string, CityCallback> resultFunction);
    // CityCallback is shared with GetUserCitiesOnlyOne. Its CityPtr is separate from the bool, so
    // a callback should look at the bool before using the city.
    void GetCitiesBuildingsOnlyOne(std::string cityId, CityCallback callback,
                                   ResultFunction<std::string, CityCallback> resultFunction);
    // SetAbortAttack and GetTimeRemainingAttack take identical types, although one changes an
    // attack and the other asks about it. The compiler will not catch one being called for the
    // other.
    void SetAbortAttack(std::string userId, std::string cityId, BoolCallback callback,
                        ResultFunction<BoolCallback> resultFunction);
    void GetTimeRemainingAttack(std::string userId, std::string cityId, BoolCallback callback,
                                ResultFunction<BoolCallback> resultFunction);
    // Fifteen plain values precede the log entry, so build the call by name and not from memory.
    // The risky runs are the two bools, the three int32 values and the last four strings, where
    // the attacker's id and nickname come before the defender's. The handler gets the AttackLogPtr
    // back, so it can update the entry that was sent without searching for entryId.
    void SetAttackLog(std::string userId, std::string entryId, std::string cityName,
                      std::string cityCountry, float lat, float lon, bool cityLost, bool isNew,
                      std::int32_t cityLevel, std::int32_t cashBackGold,
                      std::int32_t cashBackElixir, std::string attackerId,
                      std::string attackerNickname, std::string defenderId,
                      std::string defenderNickname, AttackLogPtr entry, BoolCallback callback,
                      ResultFunction<AttackLogPtr, BoolCallback> resultFunction);
    void DeleteAttackLog(std::string userId, std::string entryId, BoolCallback callback,
                         ResultFunction<std::string, BoolCallback> resultFunction);
    // cityId precedes userId here, as in SwitchCityName. Of the handler's values, the two floats
    // can be matched by type to latTH and lonTH, since these are the sole floats passed in. It
    // receives two of the four strings, so a handler that needs the rest must capture them.
    void UpdateUserCityUserID(
        std::string cityId, std::string userId, std::string townHallId, std::string wallId,
        float latTH, float lonTH, CityPtr city, BoolCallback callback,
        ResultFunction<std::string, std::string, float, float, CityPtr, BoolCallback>
            resultFunction);
    void GetAttackLog(std::string userId, ResultFunction<> resultFunction);
    Routine www_GetUserCitiesOnlyOne(std::string cityId, std::int32_t attackTime,
                                     std::string attackerNickname, CityCallback callback,
                                     ResultFunction<std::string, CityCallback> resultFunction);
    Routine www_GetCitiesBuildingsOnlyOne(std::string cityId, CityCallback callback,
                                          ResultFunction<std::string, CityCallback> resultFunction);
    Routine www_SetAbortAttack(std::string userId, std::string cityId, BoolCallback callback,
                               ResultFunction<BoolCallback> resultFunction);
    Routine www_GetTimeRemainingAttack(std::string userId, std::string cityId,
                                       BoolCallback callback,
                                       ResultFunction<BoolCallback> resultFunction);
    Routine www_SetAttackLog(std::string userId, std::string entryId, std::string cityName,
                             std::string cityCountry, float lat, float lon, bool cityLost,
                             bool isNew, std::int32_t cityLevel, std::int32_t cashBackGold,
                             std::int32_t cashBackElixir, std::string attackerId,
                             std::string attackerNickname, std::string defenderId,
                             std::string defenderNickname, AttackLogPtr entry,
                             BoolCallback callback,
                             ResultFunction<AttackLogPtr, BoolCallback> resultFunction);
    Routine www_DeleteAttackLog(std::string userId, std::string entryId, BoolCallback callback,
                                ResultFunction<std::string, BoolCallback> resultFunction);
    Routine www_UpdateUserCityUserID(
        std::string cityId, std::string userId, std::string townHallId, std::string wallId,
        float latTH, float lonTH, CityPtr city, BoolCallback callback,
        ResultFunction<std::string, std::string, float, float, CityPtr, BoolCallback>
            resultFunction);
    Routine www_GetAttackLog(std::string userId, ResultFunction<> resultFunction);

    // World view and ranking. The cache fetches share the request slot.
    void GetDataZoomMiddleCities(float lat, float lon, std::int32_t maxDist, BoolCallback callback,
                                 ResultFunction<BoolCallback> resultFunction);
    // The handler takes three floats although just two arguments are floats. If it is given
    // maxDist as the third, the int32 has been converted, which is exact up to 16,777,216 and may
    // be rounded beyond that.
    void GetDataZoomMaxCities(float lat, float lon, std::int32_t maxDist, BoolCallback callback,
                              ResultFunction<float, float, float, BoolCallback> resultFunction);
    void GetDataZoomMaxBuldings(float lat, float lon, std::int32_t maxDist, BoolCallback callback,
                                ResultFunction<BoolCallback> resultFunction);
    void GetCountryTotal(std::string userId, BoolCallback callback,
                         ResultFunction<BoolCallback> resultFunction);
    // The page number is not echoed. If several pages are requested, replies may arrive in a
    // different order than they were asked for, so the handler must capture the page to know which
    // one it holds.
    void GetLeaderboard(std::string userId, std::int32_t page, LeaderboardCallback callback,
                        ResultFunction<LeaderboardCallback> resultFunction);
    // PercentileCallback takes two int32 values after the bool, so handler and callback must agree
    // on their order; the types do not enforce it.
    void GetDataPercentile(std::string userId, PercentileCallback callback,
                           ResultFunction<PercentileCallback> resultFunction);
    // The three zoom routines do not carry the names of their void methods. Their handler types
    // show the match for the next one: www_GetDataZoomCities2 has the three floats of
    // GetDataZoomMaxCities, while this one has the plain callback form of GetDataZoomMiddleCities.
    Routine www_GetDataZoomCities(float lat, float lon, std::int32_t maxDist, BoolCallback callback,
                                  ResultFunction<BoolCallback> resultFunction);
    Routine www_GetDataZoomCities2(
        float lat, float lon, std::int32_t maxDist, BoolCallback callback,
        ResultFunction<float, float, float, BoolCallback> resultFunction);
    Routine www_GetDataZoomBuldings(float lat, float lon, std::int32_t maxDist,
                                    BoolCallback callback,
                                    ResultFunction<BoolCallback> resultFunction);
    Routine www_GetCountryTotal(std::string userId, BoolCallback callback,
                                ResultFunction<BoolCallback> resultFunction);
    Routine www_GetLeaderboard(std::string userId, std::int32_t page, LeaderboardCallback callback,
                               ResultFunction<LeaderboardCallback> resultFunction);
    Routine www_GetDataPercentile(std::string userId, PercentileCallback callback,
                                  ResultFunction<PercentileCallback> resultFunction);

    // Quests, daily prize and battery.
    void GetUserQuest(std::string userId, ResultFunction<> resultFunction);
    // Neither questType nor amount is echoed, so a handler that updates local progress must
    // capture them. With two requests under way, the reply text and the callback are all it has to
    // tell them apart.
    void SetUserQuestAmount(std::string userId, std::string questType, std::int32_t amount,
                            BoolCallback callback, ResultFunction<BoolCallback> resultFunction);
    // There is no quest type argument, in contrast to SetUserQuestAmount, so the user id alone
    // says whose main quest is meant.
    void SetUserMainQuestAmount(std::string userId, std::int32_t amount, BoolCallback callback,
                                ResultFunction<BoolCallback> resultFunction);
    // The type being replaced comes first and the new one second. Both are strings, so a swapped
    // call compiles and asks for the opposite change.
    void SetUserQuestNewType(std::string userId, std::string oldType, std::string newType,
                             BoolCallback callback, ResultFunction<BoolCallback> resultFunction);
    void SetUserMainQuestNewType(std::string userId, std::string newType, BoolCallback callback,
                                 ResultFunction<BoolCallback> resultFunction);
    void ActualizeDailyPrizeRewardTimer(std::string userId, BoolCallback callback,
                                        ResultFunction<BoolCallback> resultFunction);
    // This has no handler, unlike the timer call above. Code that shows the prize as claimed does
    // so without confirmation from this method.
    void ClaimDailyPrizeReward(std::string userId, std::int32_t timer);
    void SetBattery(std::string userId, BoolCallback callback,
                    ResultFunction<BoolCallback> resultFunction);
    // Despite its name, this takes no time value, so the caller cannot choose the time through it.
    void SetBatteryTime(std::string userId, BoolCallback callback,
                        ResultFunction<BoolCallback> resultFunction);
    void GetBatteryTime(std::string userId, BoolCallback callback,
                        ResultFunction<BoolCallback> resultFunction);
    Routine www_GetUserQuest(std::string userId, ResultFunction<> resultFunction);
    Routine www_SetUserQuestAmount(std::string userId, std::string questType, std::int32_t amount,
                                   BoolCallback callback,
                                   ResultFunction<BoolCallback> resultFunction);
    Routine www_SetUserMainQuestAmount(std::string userId, std::int32_t amount,
                                       BoolCallback callback,
                                       ResultFunction<BoolCallback> resultFunction);
    Routine www_SetUserQuestNewType(std::string userId, std::string oldType, std::string newType,
                                    BoolCallback callback,
                                    ResultFunction<BoolCallback> resultFunction);
    Routine www_SetUserMainQuestNewType(std::string userId, std::string newType,
                                        BoolCallback callback,
                                        ResultFunction<BoolCallback> resultFunction);
    Routine www_ActualizeDailyPrizeRewardTimer(std::string userId, BoolCallback callback,
                                               ResultFunction<BoolCallback> resultFunction);
    Routine www_ClaimDailyPrizeReward(std::string userId, std::int32_t timer);
    Routine www_SetBattery(std::string userId, BoolCallback callback,
                           ResultFunction<BoolCallback> resultFunction);
    Routine www_SetBatteryTime(std::string userId, BoolCallback callback,
                               ResultFunction<BoolCallback> resultFunction);
    Routine www_GetBatteryTime(std::string userId, BoolCallback callback,
                               ResultFunction<BoolCallback> resultFunction);

    // Notification functions: GET calls whose replies nobody reads.
    void SendRPCtoPlayerBeingAttacked(std::string attackedId, std::string cityId,
                                      std::string attackerId, std::string attackerNickname);
    // The recipient's id comes first and the attacker's third, with cityId between them. All are
    // strings, so mixing them up compiles and addresses the message to the wrong player. These
    // notification methods have no www_ twin and return nothing, so the game must not depend on a
    // message having arrived.
    void SendRPCtoPlayerWhoDefended(std::string attackedId, std::string cityId,
                                    std::string attackerId, std::string attackerNickname,
                                    std::string logId);
    // The two int32 cashback values come before logId, gold first, which differs from the defended
    // message, where logId directly follows the nickname.
    void SendRPCtoPlayerWhoLostCity(std::string attackedId, std::string cityId,
                                    std::string attackerId, std::string attackerNickname,
                                    std::int32_t cashbackGold, std::int32_t cashbackElixir,
                                    std::string logId);
    // type and elementId are what CancelPush later takes to name the push. Use values that can be
    // rebuilt exactly at cancel time, and distinct ones for pushes that must be cancelled
    // separately.
    void SchedulePush(std::int32_t seconds, std::string type, std::string elementId,
                      std::string token);
    // No token or delay is needed here, but both strings must equal those given to SchedulePush.
    // Nothing is returned, so the caller cannot tell whether a push was actually withdrawn.
    void CancelPush(std::string type, std::string elementId);
    void SetUserFirebase(std::string userId, std::string tokenPush);

  private:
    using HandOn = std::function<void(const std::string&)>;

    // The one request routine of every operation: the arguments fill the operation's fields in
    // order; handOn receives what the result handler is to receive (nothing for unread replies).
    Routine RequestRoutine(ServiceOperation operation, std::vector<FormValue> arguments,
                           HandOn handOn);
    // The method is const and so leaves the component's own members unchanged. Returning a pointer
    // is also what allows SharedRequestSlot to stay an incomplete type in this header.
    SharedRequestSlot* FindRequestSlot() const;
};

}  // namespace lumera
