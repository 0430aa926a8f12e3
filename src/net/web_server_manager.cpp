#include "net/web_server_manager.h"

#include <type_traits>

#include "engine/engine.h"
#include "engine/log.h"
#include "net/request_protocol.h"
#include "net/shared_request_slot.h"

namespace lumera {
namespace {

using Op = ServiceOperation;

// Hands the result handler the reply followed by the echoed arguments, unchanged.
template <class... Echoed>
std::function<void(const std::string&)> Echo(ResultFunction<Echoed...> resultFunction,
                                             std::type_identity_t<Echoed>... echoed) {
    return [resultFunction = std::move(resultFunction),
            ... echoed = std::move(echoed)](const std::string& reply) {
        if (resultFunction) {
            resultFunction(reply, echoed...);
        }
    };
}

}  // namespace

SharedRequestSlot* WebServerManager::FindRequestSlot() const {
    return gameObject() != nullptr ? gameObject()->GetComponent<SharedRequestSlot>() : nullptr;
}

Routine WebServerManager::RequestRoutine(ServiceOperation operation,
                                         std::vector<FormValue> arguments, HandOn handOn) {
    const OperationSpec& spec = Operation(operation);
    PlannedRequest plan = PlanRequest(
        spec, arguments, {serverAddress, notificationServerAddress, version, ProductionServer});

    // The transport verifies certificates and refuses plain http to anything but loopback.
    HttpRequestPtr request =
        plan.get ? engine().http().Get(plan.url) : engine().http().PostForm(plan.url, plan.fields);
    if (spec.slot) {
        if (SharedRequestSlot* slot = FindRequestSlot()) {
            slot->currentCacheRequest = request;
        }
    }

    co_await NextFrame();  // the result handler never runs inside the operation call
    // A named awaitable, as the engine asks of conditions that capture (this routine owns the
    // request; the condition only looks at it).
    const HttpRequest* pending = request.get();
    Until completed([pending] { return pending->done; });
    co_await completed;

    if (spec.slot) {
        SharedRequestSlot* slot = FindRequestSlot();
        if (slot != nullptr && slot->currentCacheRequest != request) {
            co_return;  // superseded by a newer fetch, or dropped when an attack started
        }
    }
    ReplyOutcome outcome =
        HandleReply(spec, *request, {UserInfo_ref, UserInfo_ref2, UserInfo_ref3});
    request.reset();
    if (outcome.logError) {
        log::Error(*outcome.logError);
    }
    if (outcome.handOn && handOn) {
        handOn(*outcome.handOn);
    }
}

// Start-up and account.

void WebServerManager::GetGameVersion(ResultFunction<> resultFunction) {
    StartRoutine(www_GetGameVersion(std::move(resultFunction)));
}
Routine WebServerManager::www_GetGameVersion(ResultFunction<> resultFunction) {
    return RequestRoutine(Op::GetGameVersion, {}, Echo(std::move(resultFunction)));
}

void WebServerManager::getUserInfo(std::string userId, std::string currentCountry,
                                   std::string deviceId, std::string tokenPush,
                                   ResultFunction<> resultFunction) {
    StartRoutine(www_getUserInfo(std::move(userId), std::move(currentCountry), std::move(deviceId),
                                 std::move(tokenPush), std::move(resultFunction)));
}
Routine WebServerManager::www_getUserInfo(std::string userId, std::string currentCountry,
                                          std::string deviceId, std::string tokenPush,
                                          ResultFunction<> resultFunction) {
    return RequestRoutine(Op::getUserInfo, {userId, currentCountry, deviceId, tokenPush},
                          Echo(std::move(resultFunction)));
}

void WebServerManager::AttemptLogIn(
    std::string email, std::string password, std::string deviceId, BoolCallback callback,
    ResultFunction<std::string, std::string, BoolCallback> resultFunction) {
    StartRoutine(www_AttemptLogIn(std::move(email), std::move(password), std::move(deviceId),
                                  std::move(callback), std::move(resultFunction)));
}
Routine WebServerManager::www_AttemptLogIn(
    std::string email, std::string password, std::string deviceId, BoolCallback callback,
    ResultFunction<std::string, std::string, BoolCallback> resultFunction) {
    return RequestRoutine(Op::AttemptLogIn, {email, password, deviceId},
                          Echo(std::move(resultFunction), email, password, std::move(callback)));
}

void WebServerManager::SendRegistration(std::string email, std::string password,
                                        std::string deviceId) {
    StartRoutine(www_SendRegistration(std::move(email), std::move(password), std::move(deviceId)));
}
Routine WebServerManager::www_SendRegistration(std::string email, std::string password,
                                               std::string deviceId) {
    return RequestRoutine(Op::SendRegistration, {email, password, deviceId}, {});
}

void WebServerManager::RememberPassword(std::string email) {
    StartRoutine(www_RememberPassword(std::move(email)));
}
Routine WebServerManager::www_RememberPassword(std::string email) {
    return RequestRoutine(Op::RememberPassword, {email}, {});
}

void WebServerManager::SwitchPassword(std::string email) {
    StartRoutine(www_SwitchPassword(std::move(email)));
}
Routine WebServerManager::www_SwitchPassword(std::string email) {
    return RequestRoutine(Op::SwitchPassword, {email}, {});
}

void WebServerManager::SendComment(std::string userId, std::string message, BoolCallback callback,
                                   ResultFunction<std::string, BoolCallback> resultFunction) {
    StartRoutine(www_SendComment(std::move(userId), std::move(message), std::move(callback),
                                 std::move(resultFunction)));
}
Routine WebServerManager::www_SendComment(
    std::string userId, std::string message, BoolCallback callback,
    ResultFunction<std::string, BoolCallback> resultFunction) {
    return RequestRoutine(Op::SendComment, {userId, message},
                          Echo(std::move(resultFunction), message, std::move(callback)));
}

// Player profile.

void WebServerManager::CheckAndSaveUserNickName(
    std::string userId, std::string nickname, BoolCallback callback,
    ResultFunction<std::string, BoolCallback> resultFunction) {
    StartRoutine(www_CheckAndSaveUserNickName(std::move(userId), std::move(nickname),
                                              std::move(callback), std::move(resultFunction)));
}
Routine WebServerManager::www_CheckAndSaveUserNickName(
    std::string userId, std::string nickname, BoolCallback callback,
    ResultFunction<std::string, BoolCallback> resultFunction) {
    return RequestRoutine(Op::CheckAndSaveUserNickName, {userId, nickname},
                          Echo(std::move(resultFunction), nickname, std::move(callback)));
}

void WebServerManager::SetDataCurrentCountry(
    std::string userId, std::string country, BoolCallback callback,
    ResultFunction<std::string, BoolCallback> resultFunction) {
    StartRoutine(www_SetDataCurrentCountry(std::move(userId), std::move(country),
                                           std::move(callback), std::move(resultFunction)));
}
Routine WebServerManager::www_SetDataCurrentCountry(
    std::string userId, std::string country, BoolCallback callback,
    ResultFunction<std::string, BoolCallback> resultFunction) {
    return RequestRoutine(Op::SetDataCurrentCountry, {userId, country},
                          Echo(std::move(resultFunction), country, std::move(callback)));
}

void WebServerManager::SetDataTutorial(std::string userId, std::int32_t tutorialCompleted,
                                       BoolCallback callback,
                                       ResultFunction<std::int32_t, BoolCallback> resultFunction) {
    StartRoutine(www_SetDataTutorial(std::move(userId), tutorialCompleted, std::move(callback),
                                     std::move(resultFunction)));
}
Routine WebServerManager::www_SetDataTutorial(
    std::string userId, std::int32_t tutorialCompleted, BoolCallback callback,
    ResultFunction<std::int32_t, BoolCallback> resultFunction) {
    return RequestRoutine(Op::SetDataTutorial, {userId, tutorialCompleted},
                          Echo(std::move(resultFunction), tutorialCompleted, std::move(callback)));
}

void WebServerManager::SetDataUser(
    std::string userId, double cash, double oil, std::int32_t gems, std::int32_t experience,
    double netWorth, BoolCallback callback,
    ResultFunction<double, double, std::int32_t, std::int32_t, double, BoolCallback>
        resultFunction) {
    StartRoutine(www_SetDataUser(std::move(userId), cash, oil, gems, experience, netWorth,
                                 std::move(callback), std::move(resultFunction)));
}
Routine WebServerManager::www_SetDataUser(
    std::string userId, double cash, double oil, std::int32_t gems, std::int32_t experience,
    double netWorth, BoolCallback callback,
    ResultFunction<double, double, std::int32_t, std::int32_t, double, BoolCallback>
        resultFunction) {
    return RequestRoutine(Op::SetDataUser, {userId, cash, oil, gems, experience, netWorth},
                          Echo(std::move(resultFunction), cash, oil, gems, experience, netWorth,
                               std::move(callback)));
}

void WebServerManager::SetDataUserForAttack(
    std::string userId, double cash, double oil, std::int32_t gems, std::int32_t experience,
    double netWorth, BoolCallback callback,
    ResultFunction<double, double, std::int32_t, std::int32_t, double, BoolCallback>
        resultFunction) {
    StartRoutine(www_SetDataUserForAttack(std::move(userId), cash, oil, gems, experience, netWorth,
                                          std::move(callback), std::move(resultFunction)));
}
Routine WebServerManager::www_SetDataUserForAttack(
    std::string userId, double cash, double oil, std::int32_t gems, std::int32_t experience,
    double netWorth, BoolCallback callback,
    ResultFunction<double, double, std::int32_t, std::int32_t, double, BoolCallback>
        resultFunction) {
    return RequestRoutine(Op::SetDataUserForAttack, {userId, cash, oil, gems, experience, netWorth},
                          Echo(std::move(resultFunction), cash, oil, gems, experience, netWorth,
                               std::move(callback)));
}

void WebServerManager::CityCountCheck(std::string userId, BoolCallback callback,
                                      ResultFunction<BoolCallback> resultFunction) {
    StartRoutine(
        www_CityCountCheck(std::move(userId), std::move(callback), std::move(resultFunction)));
}
Routine WebServerManager::www_CityCountCheck(std::string userId, BoolCallback callback,
                                             ResultFunction<BoolCallback> resultFunction) {
    return RequestRoutine(Op::CityCountCheck, {userId},
                          Echo(std::move(resultFunction), std::move(callback)));
}

// Cities.

void WebServerManager::GetUserCities(std::string userId, ResultFunction<> resultFunction) {
    StartRoutine(www_GetUserCities(std::move(userId), std::move(resultFunction)));
}
Routine WebServerManager::www_GetUserCities(std::string userId, ResultFunction<> resultFunction) {
    return RequestRoutine(Op::GetUserCities, {userId}, Echo(std::move(resultFunction)));
}

void WebServerManager::SetUserCities(std::string userId, std::string cityId, std::string cityName,
                                     bool isCapital, float lat, float lon,
                                     std::string currentProduction, std::string nickname,
                                     std::string currentCountry, CityPtr city,
                                     BoolCallback callback,
                                     ResultFunction<CityPtr, BoolCallback> resultFunction) {
    StartRoutine(www_SetUserCities(std::move(userId), std::move(cityId), std::move(cityName),
                                   isCapital, lat, lon, std::move(currentProduction),
                                   std::move(nickname), std::move(currentCountry), std::move(city),
                                   std::move(callback), std::move(resultFunction)));
}
Routine WebServerManager::www_SetUserCities(std::string userId, std::string cityId,
                                            std::string cityName, bool isCapital, float lat,
                                            float lon, std::string currentProduction,
                                            std::string nickname, std::string currentCountry,
                                            CityPtr city, BoolCallback callback,
                                            ResultFunction<CityPtr, BoolCallback> resultFunction) {
    return RequestRoutine(Op::SetUserCities,
                          {userId, cityId, cityName, isCapital, lat, lon, currentProduction,
                           nickname, currentCountry},
                          Echo(std::move(resultFunction), std::move(city), std::move(callback)));
}

void WebServerManager::CheckCityPosAvailability(
    float lat, float lon, GeoPosition position, Ref<GameObject> cityObject, std::string cityId,
    PlacementCallback callback,
    ResultFunction<GeoPosition, Ref<GameObject>, std::string, PlacementCallback> resultFunction) {
    StartRoutine(www_CheckCityPosAvailability(lat, lon, position, std::move(cityObject),
                                              std::move(cityId), std::move(callback),
                                              std::move(resultFunction)));
}
Routine WebServerManager::www_CheckCityPosAvailability(
    float lat, float lon, GeoPosition position, Ref<GameObject> cityObject, std::string cityId,
    PlacementCallback callback,
    ResultFunction<GeoPosition, Ref<GameObject>, std::string, PlacementCallback> resultFunction) {
    return RequestRoutine(Op::CheckCityPosAvailability, {lat, lon},
                          Echo(std::move(resultFunction), position, std::move(cityObject),
                               std::move(cityId), std::move(callback)));
}

void WebServerManager::UpdateUserCitiesEstatusAndCoordinates(
    std::string userId, std::string cityId, std::string townHallId, std::string wallId, float lat,
    float lon, float latTH, float lonTH, GeoPosition position, BuildingPtr townHall,
    BuildingPtr wall, BoolCallback callback,
    ResultFunction<std::string, GeoPosition, BuildingPtr, BuildingPtr, BoolCallback>
        resultFunction) {
    StartRoutine(www_UpdateUserCitiesEstatusAndCoordinates(
        std::move(userId), std::move(cityId), std::move(townHallId), std::move(wallId), lat, lon,
        latTH, lonTH, position, std::move(townHall), std::move(wall), std::move(callback),
        std::move(resultFunction)));
}
Routine WebServerManager::www_UpdateUserCitiesEstatusAndCoordinates(
    std::string userId, std::string cityId, std::string townHallId, std::string wallId, float lat,
    float lon, float latTH, float lonTH, GeoPosition position, BuildingPtr townHall,
    BuildingPtr wall, BoolCallback callback,
    ResultFunction<std::string, GeoPosition, BuildingPtr, BuildingPtr, BoolCallback>
        resultFunction) {
    return RequestRoutine(Op::UpdateUserCitiesEstatusAndCoordinates,
                          {userId, cityId, townHallId, wallId, lat, lon, latTH, lonTH},
                          Echo(std::move(resultFunction), cityId, position, std::move(townHall),
                               std::move(wall), std::move(callback)));
}

void WebServerManager::SwitchCityName(
    std::string cityId, std::string userId, std::string newName, CityPtr city,
    BoolCallback callback, ResultFunction<CityPtr, std::string, BoolCallback> resultFunction) {
    StartRoutine(www_SwitchCityName(std::move(cityId), std::move(userId), std::move(newName),
                                    std::move(city), std::move(callback),
                                    std::move(resultFunction)));
}
Routine WebServerManager::www_SwitchCityName(
    std::string cityId, std::string userId, std::string newName, CityPtr city,
    BoolCallback callback, ResultFunction<CityPtr, std::string, BoolCallback> resultFunction) {
    return RequestRoutine(
        Op::SwitchCityName, {cityId, userId, newName},
        Echo(std::move(resultFunction), std::move(city), newName, std::move(callback)));
}

// Buildings.

void WebServerManager::GetCitiesBuildings(std::string userId, ResultFunction<> resultFunction) {
    StartRoutine(www_GetCitiesBuildings(std::move(userId), std::move(resultFunction)));
}
Routine WebServerManager::www_GetCitiesBuildings(std::string userId,
                                                 ResultFunction<> resultFunction) {
    return RequestRoutine(Op::GetCitiesBuildings, {userId}, Echo(std::move(resultFunction)));
}

void WebServerManager::getCitiesBuildingsOnlyUpgrading(
    std::string userId, BoolCallback callback, ResultFunction<BoolCallback> resultFunction) {
    StartRoutine(www_getCitiesBuildingsOnlyUpgrading(std::move(userId), std::move(callback),
                                                     std::move(resultFunction)));
}
Routine WebServerManager::www_getCitiesBuildingsOnlyUpgrading(
    std::string userId, BoolCallback callback, ResultFunction<BoolCallback> resultFunction) {
    return RequestRoutine(Op::getCitiesBuildingsOnlyUpgrading, {userId},
                          Echo(std::move(resultFunction), std::move(callback)));
}

void WebServerManager::SetCitiesBuildings(
    std::string userId, std::string cityId, std::string buildingId, std::string buildingType,
    float lat, float lon, std::int32_t level, std::int32_t hitPoints, bool placed,
    BuildingPtr building, BoolCallback callback,
    ResultFunction<BuildingPtr, BoolCallback> resultFunction) {
    StartRoutine(www_SetCitiesBuildings(std::move(userId), std::move(cityId), std::move(buildingId),
                                        std::move(buildingType), lat, lon, level, hitPoints, placed,
                                        std::move(building), std::move(callback),
                                        std::move(resultFunction)));
}
Routine WebServerManager::www_SetCitiesBuildings(
    std::string userId, std::string cityId, std::string buildingId, std::string buildingType,
    float lat, float lon, std::int32_t level, std::int32_t hitPoints, bool placed,
    BuildingPtr building, BoolCallback callback,
    ResultFunction<BuildingPtr, BoolCallback> resultFunction) {
    return RequestRoutine(
        Op::SetCitiesBuildings,
        {userId, cityId, buildingId, buildingType, lat, lon, level, hitPoints, placed},
        Echo(std::move(resultFunction), std::move(building), std::move(callback)));
}

void WebServerManager::UpdateCitiesBuildingsLocation(
    std::string userId, std::string cityId, std::string buildingId, float lat, float lon,
    bool placed, BuildingPtr building, GeoPosition position, BoolCallback callback,
    ResultFunction<std::string, BuildingPtr, GeoPosition, BoolCallback> resultFunction) {
    StartRoutine(www_UpdateCitiesBuildingsLocation(
        std::move(userId), std::move(cityId), std::move(buildingId), lat, lon, placed,
        std::move(building), position, std::move(callback), std::move(resultFunction)));
}
Routine WebServerManager::www_UpdateCitiesBuildingsLocation(
    std::string userId, std::string cityId, std::string buildingId, float lat, float lon,
    bool placed, BuildingPtr building, GeoPosition position, BoolCallback callback,
    ResultFunction<std::string, BuildingPtr, GeoPosition, BoolCallback> resultFunction) {
    return RequestRoutine(Op::UpdateCitiesBuildingsLocation,
                          {userId, cityId, buildingId, lat, lon, placed},
                          Echo(std::move(resultFunction), cityId, std::move(building), position,
                               std::move(callback)));
}

void WebServerManager::updateCitiesBuildingsUpgrade(
    std::string cityId, std::string buildingId, std::int32_t remainingTime, bool upgrading,
    BuildingPtr building, BoolCallback callback,
    ResultFunction<BuildingPtr, BoolCallback> resultFunction) {
    StartRoutine(www_updateCitiesBuildingsUpgrade(std::move(cityId), std::move(buildingId),
                                                  remainingTime, upgrading, std::move(building),
                                                  std::move(callback), std::move(resultFunction)));
}
Routine WebServerManager::www_updateCitiesBuildingsUpgrade(
    std::string cityId, std::string buildingId, std::int32_t remainingTime, bool upgrading,
    BuildingPtr building, BoolCallback callback,
    ResultFunction<BuildingPtr, BoolCallback> resultFunction) {
    return RequestRoutine(
        Op::updateCitiesBuildingsUpgrade, {cityId, buildingId, remainingTime, upgrading},
        Echo(std::move(resultFunction), std::move(building), std::move(callback)));
}

void WebServerManager::updateCitiesBuildingsUpgradeGems(
    std::string cityId, std::string buildingId, BuildingPtr building, BoolCallback callback,
    ResultFunction<BuildingPtr, BoolCallback> resultFunction) {
    StartRoutine(www_updateCitiesBuildingsUpgradeGems(std::move(cityId), std::move(buildingId),
                                                      std::move(building), std::move(callback),
                                                      std::move(resultFunction)));
}
Routine WebServerManager::www_updateCitiesBuildingsUpgradeGems(
    std::string cityId, std::string buildingId, BuildingPtr building, BoolCallback callback,
    ResultFunction<BuildingPtr, BoolCallback> resultFunction) {
    return RequestRoutine(
        Op::updateCitiesBuildingsUpgradeGems, {cityId, buildingId},
        Echo(std::move(resultFunction), std::move(building), std::move(callback)));
}

void WebServerManager::DeleteCitiesBuildingsOne(
    std::string userId, std::string cityId, std::string buildingId, BuildingPtr building,
    CityPtr city, BoolCallback callback,
    ResultFunction<BuildingPtr, CityPtr, BoolCallback> resultFunction) {
    StartRoutine(www_DeleteCitiesBuildingsOne(
        std::move(userId), std::move(cityId), std::move(buildingId), std::move(building),
        std::move(city), std::move(callback), std::move(resultFunction)));
}
Routine WebServerManager::www_DeleteCitiesBuildingsOne(
    std::string userId, std::string cityId, std::string buildingId, BuildingPtr building,
    CityPtr city, BoolCallback callback,
    ResultFunction<BuildingPtr, CityPtr, BoolCallback> resultFunction) {
    return RequestRoutine(
        Op::DeleteCitiesBuildingsOne, {userId, cityId, buildingId},
        Echo(std::move(resultFunction), std::move(building), std::move(city), std::move(callback)));
}

// Shields.

void WebServerManager::PurchaseShield(
    std::string userId, std::string shieldType, std::int32_t amount, BoolCallback callback,
    ResultFunction<std::string, std::int32_t, BoolCallback> resultFunction) {
    StartRoutine(www_PurchaseShield(std::move(userId), std::move(shieldType), amount,
                                    std::move(callback), std::move(resultFunction)));
}
Routine WebServerManager::www_PurchaseShield(
    std::string userId, std::string shieldType, std::int32_t amount, BoolCallback callback,
    ResultFunction<std::string, std::int32_t, BoolCallback> resultFunction) {
    return RequestRoutine(Op::PurchaseShield, {userId, shieldType, amount},
                          Echo(std::move(resultFunction), shieldType, amount, std::move(callback)));
}

void WebServerManager::ActivateShield(
    std::string userId, std::string cityId, std::int32_t duration, CityPtr city,
    std::string shieldType, BoolCallback callback,
    ResultFunction<CityPtr, std::string, std::int32_t, BoolCallback> resultFunction) {
    StartRoutine(www_ActivateShield(std::move(userId), std::move(cityId), duration, std::move(city),
                                    std::move(shieldType), std::move(callback),
                                    std::move(resultFunction)));
}
Routine WebServerManager::www_ActivateShield(
    std::string userId, std::string cityId, std::int32_t duration, CityPtr city,
    std::string shieldType, BoolCallback callback,
    ResultFunction<CityPtr, std::string, std::int32_t, BoolCallback> resultFunction) {
    return RequestRoutine(Op::ActivateShield, {userId, cityId, duration},
                          Echo(std::move(resultFunction), std::move(city), std::move(shieldType),
                               duration, std::move(callback)));
}

void WebServerManager::ReloadShields(std::string userId, BoolCallback callback,
                                     ResultFunction<BoolCallback> resultFunction) {
    StartRoutine(
        www_ReloadShields(std::move(userId), std::move(callback), std::move(resultFunction)));
}
Routine WebServerManager::www_ReloadShields(std::string userId, BoolCallback callback,
                                            ResultFunction<BoolCallback> resultFunction) {
    return RequestRoutine(Op::ReloadShields, {userId},
                          Echo(std::move(resultFunction), std::move(callback)));
}

// Production, units and research.

void WebServerManager::GetUserCitiesProduction(std::string userId, BoolCallback callback,
                                               ResultFunction<BoolCallback> resultFunction) {
    StartRoutine(www_GetUserCitiesProduction(std::move(userId), std::move(callback),
                                             std::move(resultFunction)));
}
Routine WebServerManager::www_GetUserCitiesProduction(std::string userId, BoolCallback callback,
                                                      ResultFunction<BoolCallback> resultFunction) {
    return RequestRoutine(Op::GetUserCitiesProduction, {userId},
                          Echo(std::move(resultFunction), std::move(callback)));
}

void WebServerManager::updateUserCityProduction(std::string userId, std::string cityId,
                                                std::string production, bool active,
                                                std::int32_t time, std::int32_t amount,
                                                CityPtr city, BoolCallback callback,
                                                ProductionResult resultFunction) {
    StartRoutine(www_updateUserCityProduction(
        std::move(userId), std::move(cityId), std::move(production), active, time, amount,
        std::move(city), std::move(callback), std::move(resultFunction)));
}
Routine WebServerManager::www_updateUserCityProduction(std::string userId, std::string cityId,
                                                       std::string production, bool active,
                                                       std::int32_t time, std::int32_t amount,
                                                       CityPtr city, BoolCallback callback,
                                                       ProductionResult resultFunction) {
    return RequestRoutine(Op::updateUserCityProduction,
                          {userId, cityId, production, active, time, amount},
                          Echo(std::move(resultFunction), std::move(city), production, time, amount,
                               std::move(callback)));
}

void WebServerManager::updateUserCityProductionNoCheck(std::string userId, std::string cityId,
                                                       std::string production, bool active,
                                                       std::int32_t time, std::int32_t amount,
                                                       CityPtr city, BoolCallback callback,
                                                       ProductionResult resultFunction) {
    StartRoutine(www_updateUserCityProductionNoCheck(
        std::move(userId), std::move(cityId), std::move(production), active, time, amount,
        std::move(city), std::move(callback), std::move(resultFunction)));
}
Routine WebServerManager::www_updateUserCityProductionNoCheck(
    std::string userId, std::string cityId, std::string production, bool active, std::int32_t time,
    std::int32_t amount, CityPtr city, BoolCallback callback, ProductionResult resultFunction) {
    return RequestRoutine(Op::updateUserCityProductionNoCheck,
                          {userId, cityId, production, active, time, amount},
                          Echo(std::move(resultFunction), std::move(city), production, time, amount,
                               std::move(callback)));
}

void WebServerManager::GetUserUnits(std::string userId, ResultFunction<> resultFunction) {
    StartRoutine(www_GetUserUnits(std::move(userId), std::move(resultFunction)));
}
Routine WebServerManager::www_GetUserUnits(std::string userId, ResultFunction<> resultFunction) {
    return RequestRoutine(Op::GetUserUnits, {userId}, Echo(std::move(resultFunction)));
}

void WebServerManager::UpdateUserUnits(
    std::string userId, std::string unitType, std::int32_t unitLevel, std::int32_t unitAmount,
    BoolCallback callback, ResultFunction<std::string, std::int32_t, BoolCallback> resultFunction) {
    StartRoutine(www_UpdateUserUnits(std::move(userId), std::move(unitType), unitLevel, unitAmount,
                                     std::move(callback), std::move(resultFunction)));
}
Routine WebServerManager::www_UpdateUserUnits(
    std::string userId, std::string unitType, std::int32_t unitLevel, std::int32_t unitAmount,
    BoolCallback callback, ResultFunction<std::string, std::int32_t, BoolCallback> resultFunction) {
    return RequestRoutine(
        Op::UpdateUserUnits, {userId, unitType, unitLevel, unitAmount},
        Echo(std::move(resultFunction), unitType, unitAmount, std::move(callback)));
}

void WebServerManager::UpdateUserUnitsNoCallback(std::string userId, std::string unitType,
                                                 std::int32_t unitLevel, std::int32_t unitAmount) {
    StartRoutine(www_UpdateUserUnitsNoCallback(std::move(userId), std::move(unitType), unitLevel,
                                               unitAmount));
}
Routine WebServerManager::www_UpdateUserUnitsNoCallback(std::string userId, std::string unitType,
                                                        std::int32_t unitLevel,
                                                        std::int32_t unitAmount) {
    return RequestRoutine(Op::UpdateUserUnitsNoCallback, {userId, unitType, unitLevel, unitAmount},
                          {});
}

void WebServerManager::UpdateUserCityUnits(
    std::string userId, std::string cityId, std::string research, bool active, std::int32_t time,
    bool withGems, CityPtr city, BoolCallback callback,
    ResultFunction<CityPtr, std::string, std::int32_t, BoolCallback> resultFunction) {
    StartRoutine(www_UpdateUserCityUnits(std::move(userId), std::move(cityId), std::move(research),
                                         active, time, withGems, std::move(city),
                                         std::move(callback), std::move(resultFunction)));
}
Routine WebServerManager::www_UpdateUserCityUnits(
    std::string userId, std::string cityId, std::string research, bool active, std::int32_t time,
    bool withGems, CityPtr city, BoolCallback callback,
    ResultFunction<CityPtr, std::string, std::int32_t, BoolCallback> resultFunction) {
    return RequestRoutine(
        Op::UpdateUserCityUnits, {userId, cityId, research, active, time, withGems},
        Echo(std::move(resultFunction), std::move(city), research, time, std::move(callback)));
}

void WebServerManager::GetUserCitiesUnits(std::string userId, BoolCallback callback,
                                          ResultFunction<BoolCallback> resultFunction) {
    StartRoutine(
        www_GetUserCitiesUnits(std::move(userId), std::move(callback), std::move(resultFunction)));
}
Routine WebServerManager::www_GetUserCitiesUnits(std::string userId, BoolCallback callback,
                                                 ResultFunction<BoolCallback> resultFunction) {
    return RequestRoutine(Op::GetUserCitiesUnits, {userId},
                          Echo(std::move(resultFunction), std::move(callback)));
}

void WebServerManager::SetJson(const std::string& batch) {
    StartRoutine(www_SetJson(batch));
}
Routine WebServerManager::www_SetJson(std::string batch) {
    return RequestRoutine(Op::SetJson, {batch}, {});
}

// Attacks and the attack log.

void WebServerManager::GetUserCitiesOnlyOne(
    std::string cityId, std::int32_t attackTime, std::string attackerNickname,
    CityCallback callback, ResultFunction<std::string, CityCallback> resultFunction) {
    StartRoutine(www_GetUserCitiesOnlyOne(std::move(cityId), attackTime,
                                          std::move(attackerNickname), std::move(callback),
                                          std::move(resultFunction)));
}
Routine WebServerManager::www_GetUserCitiesOnlyOne(
    std::string cityId, std::int32_t attackTime, std::string attackerNickname,
    CityCallback callback, ResultFunction<std::string, CityCallback> resultFunction) {
    return RequestRoutine(Op::GetUserCitiesOnlyOne, {cityId, attackTime, attackerNickname},
                          Echo(std::move(resultFunction), cityId, std::move(callback)));
}

void WebServerManager::GetCitiesBuildingsOnlyOne(
    std::string cityId, CityCallback callback,
    ResultFunction<std::string, CityCallback> resultFunction) {
    StartRoutine(www_GetCitiesBuildingsOnlyOne(std::move(cityId), std::move(callback),
                                               std::move(resultFunction)));
}
Routine WebServerManager::www_GetCitiesBuildingsOnlyOne(
    std::string cityId, CityCallback callback,
    ResultFunction<std::string, CityCallback> resultFunction) {
    return RequestRoutine(Op::GetCitiesBuildingsOnlyOne, {cityId},
                          Echo(std::move(resultFunction), cityId, std::move(callback)));
}

void WebServerManager::SetAbortAttack(std::string userId, std::string cityId, BoolCallback callback,
                                      ResultFunction<BoolCallback> resultFunction) {
    StartRoutine(www_SetAbortAttack(std::move(userId), std::move(cityId), std::move(callback),
                                    std::move(resultFunction)));
}
Routine WebServerManager::www_SetAbortAttack(std::string userId, std::string cityId,
                                             BoolCallback callback,
                                             ResultFunction<BoolCallback> resultFunction) {
    return RequestRoutine(Op::SetAbortAttack, {userId, cityId},
                          Echo(std::move(resultFunction), std::move(callback)));
}

void WebServerManager::GetTimeRemainingAttack(std::string userId, std::string cityId,
                                              BoolCallback callback,
                                              ResultFunction<BoolCallback> resultFunction) {
    StartRoutine(www_GetTimeRemainingAttack(std::move(userId), std::move(cityId),
                                            std::move(callback), std::move(resultFunction)));
}
Routine WebServerManager::www_GetTimeRemainingAttack(std::string userId, std::string cityId,
                                                     BoolCallback callback,
                                                     ResultFunction<BoolCallback> resultFunction) {
    return RequestRoutine(Op::GetTimeRemainingAttack, {userId, cityId},
                          Echo(std::move(resultFunction), std::move(callback)));
}

void WebServerManager::SetAttackLog(std::string userId, std::string entryId, std::string cityName,
                                    std::string cityCountry, float lat, float lon, bool cityLost,
                                    bool isNew, std::int32_t cityLevel, std::int32_t cashBackGold,
                                    std::int32_t cashBackElixir, std::string attackerId,
                                    std::string attackerNickname, std::string defenderId,
                                    std::string defenderNickname, AttackLogPtr entry,
                                    BoolCallback callback,
                                    ResultFunction<AttackLogPtr, BoolCallback> resultFunction) {
    StartRoutine(www_SetAttackLog(
        std::move(userId), std::move(entryId), std::move(cityName), std::move(cityCountry), lat,
        lon, cityLost, isNew, cityLevel, cashBackGold, cashBackElixir, std::move(attackerId),
        std::move(attackerNickname), std::move(defenderId), std::move(defenderNickname),
        std::move(entry), std::move(callback), std::move(resultFunction)));
}
Routine WebServerManager::www_SetAttackLog(
    std::string userId, std::string entryId, std::string cityName, std::string cityCountry,
    float lat, float lon, bool cityLost, bool isNew, std::int32_t cityLevel,
    std::int32_t cashBackGold, std::int32_t cashBackElixir, std::string attackerId,
    std::string attackerNickname, std::string defenderId, std::string defenderNickname,
    AttackLogPtr entry, BoolCallback callback,
    ResultFunction<AttackLogPtr, BoolCallback> resultFunction) {
    return RequestRoutine(
        Op::SetAttackLog,
        {userId, entryId, cityName, cityCountry, lat, lon, cityLost, isNew, cityLevel, cashBackGold,
         cashBackElixir, attackerId, attackerNickname, defenderId, defenderNickname},
        Echo(std::move(resultFunction), std::move(entry), std::move(callback)));
}

void WebServerManager::DeleteAttackLog(std::string userId, std::string entryId,
                                       BoolCallback callback,
                                       ResultFunction<std::string, BoolCallback> resultFunction) {
    StartRoutine(www_DeleteAttackLog(std::move(userId), std::move(entryId), std::move(callback),
                                     std::move(resultFunction)));
}
Routine WebServerManager::www_DeleteAttackLog(
    std::string userId, std::string entryId, BoolCallback callback,
    ResultFunction<std::string, BoolCallback> resultFunction) {
    return RequestRoutine(Op::DeleteAttackLog, {userId, entryId},
                          Echo(std::move(resultFunction), entryId, std::move(callback)));
}

void WebServerManager::UpdateUserCityUserID(
    std::string cityId, std::string userId, std::string townHallId, std::string wallId, float latTH,
    float lonTH, CityPtr city, BoolCallback callback,
    ResultFunction<std::string, std::string, float, float, CityPtr, BoolCallback> resultFunction) {
    StartRoutine(www_UpdateUserCityUserID(
        std::move(cityId), std::move(userId), std::move(townHallId), std::move(wallId), latTH,
        lonTH, std::move(city), std::move(callback), std::move(resultFunction)));
}
Routine WebServerManager::www_UpdateUserCityUserID(
    std::string cityId, std::string userId, std::string townHallId, std::string wallId, float latTH,
    float lonTH, CityPtr city, BoolCallback callback,
    ResultFunction<std::string, std::string, float, float, CityPtr, BoolCallback> resultFunction) {
    return RequestRoutine(Op::UpdateUserCityUserID,
                          {cityId, userId, townHallId, wallId, latTH, lonTH},
                          Echo(std::move(resultFunction), townHallId, wallId, latTH, lonTH,
                               std::move(city), std::move(callback)));
}

void WebServerManager::GetAttackLog(std::string userId, ResultFunction<> resultFunction) {
    StartRoutine(www_GetAttackLog(std::move(userId), std::move(resultFunction)));
}
Routine WebServerManager::www_GetAttackLog(std::string userId, ResultFunction<> resultFunction) {
    return RequestRoutine(Op::GetAttackLog, {userId}, Echo(std::move(resultFunction)));
}

// World view and ranking.

void WebServerManager::GetDataZoomMiddleCities(float lat, float lon, std::int32_t maxDist,
                                               BoolCallback callback,
                                               ResultFunction<BoolCallback> resultFunction) {
    StartRoutine(
        www_GetDataZoomCities(lat, lon, maxDist, std::move(callback), std::move(resultFunction)));
}
Routine WebServerManager::www_GetDataZoomCities(float lat, float lon, std::int32_t maxDist,
                                                BoolCallback callback,
                                                ResultFunction<BoolCallback> resultFunction) {
    return RequestRoutine(Op::GetDataZoomMiddleCities, {lat, lon, maxDist},
                          Echo(std::move(resultFunction), std::move(callback)));
}

void WebServerManager::GetDataZoomMaxCities(
    float lat, float lon, std::int32_t maxDist, BoolCallback callback,
    ResultFunction<float, float, float, BoolCallback> resultFunction) {
    StartRoutine(
        www_GetDataZoomCities2(lat, lon, maxDist, std::move(callback), std::move(resultFunction)));
}
Routine WebServerManager::www_GetDataZoomCities2(
    float lat, float lon, std::int32_t maxDist, BoolCallback callback,
    ResultFunction<float, float, float, BoolCallback> resultFunction) {
    return RequestRoutine(Op::GetDataZoomMaxCities, {lat, lon, maxDist},
                          Echo(std::move(resultFunction), lat, lon, static_cast<float>(maxDist),
                               std::move(callback)));
}

void WebServerManager::GetDataZoomMaxBuldings(float lat, float lon, std::int32_t maxDist,
                                              BoolCallback callback,
                                              ResultFunction<BoolCallback> resultFunction) {
    StartRoutine(
        www_GetDataZoomBuldings(lat, lon, maxDist, std::move(callback), std::move(resultFunction)));
}
Routine WebServerManager::www_GetDataZoomBuldings(float lat, float lon, std::int32_t maxDist,
                                                  BoolCallback callback,
                                                  ResultFunction<BoolCallback> resultFunction) {
    return RequestRoutine(Op::GetDataZoomMaxBuldings, {lat, lon, maxDist},
                          Echo(std::move(resultFunction), std::move(callback)));
}

void WebServerManager::GetCountryTotal(std::string userId, BoolCallback callback,
                                       ResultFunction<BoolCallback> resultFunction) {
    StartRoutine(
        www_GetCountryTotal(std::move(userId), std::move(callback), std::move(resultFunction)));
}
Routine WebServerManager::www_GetCountryTotal(std::string userId, BoolCallback callback,
                                              ResultFunction<BoolCallback> resultFunction) {
    return RequestRoutine(Op::GetCountryTotal, {userId},
                          Echo(std::move(resultFunction), std::move(callback)));
}

void WebServerManager::GetLeaderboard(std::string userId, std::int32_t page,
                                      LeaderboardCallback callback,
                                      ResultFunction<LeaderboardCallback> resultFunction) {
    StartRoutine(www_GetLeaderboard(std::move(userId), page, std::move(callback),
                                    std::move(resultFunction)));
}
Routine WebServerManager::www_GetLeaderboard(std::string userId, std::int32_t page,
                                             LeaderboardCallback callback,
                                             ResultFunction<LeaderboardCallback> resultFunction) {
    return RequestRoutine(Op::GetLeaderboard, {userId, page},
                          Echo(std::move(resultFunction), std::move(callback)));
}

void WebServerManager::GetDataPercentile(std::string userId, PercentileCallback callback,
                                         ResultFunction<PercentileCallback> resultFunction) {
    StartRoutine(
        www_GetDataPercentile(std::move(userId), std::move(callback), std::move(resultFunction)));
}
Routine WebServerManager::www_GetDataPercentile(std::string userId, PercentileCallback callback,
                                                ResultFunction<PercentileCallback> resultFunction) {
    return RequestRoutine(Op::GetDataPercentile, {userId},
                          Echo(std::move(resultFunction), std::move(callback)));
}

// Quests, daily prize and battery.

void WebServerManager::GetUserQuest(std::string userId, ResultFunction<> resultFunction) {
    StartRoutine(www_GetUserQuest(std::move(userId), std::move(resultFunction)));
}
Routine WebServerManager::www_GetUserQuest(std::string userId, ResultFunction<> resultFunction) {
    return RequestRoutine(Op::GetUserQuest, {userId}, Echo(std::move(resultFunction)));
}

void WebServerManager::SetUserQuestAmount(std::string userId, std::string questType,
                                          std::int32_t amount, BoolCallback callback,
                                          ResultFunction<BoolCallback> resultFunction) {
    StartRoutine(www_SetUserQuestAmount(std::move(userId), std::move(questType), amount,
                                        std::move(callback), std::move(resultFunction)));
}
Routine WebServerManager::www_SetUserQuestAmount(std::string userId, std::string questType,
                                                 std::int32_t amount, BoolCallback callback,
                                                 ResultFunction<BoolCallback> resultFunction) {
    return RequestRoutine(Op::SetUserQuestAmount, {userId, questType, amount},
                          Echo(std::move(resultFunction), std::move(callback)));
}

void WebServerManager::SetUserMainQuestAmount(std::string userId, std::int32_t amount,
                                              BoolCallback callback,
                                              ResultFunction<BoolCallback> resultFunction) {
    StartRoutine(www_SetUserMainQuestAmount(std::move(userId), amount, std::move(callback),
                                            std::move(resultFunction)));
}
Routine WebServerManager::www_SetUserMainQuestAmount(std::string userId, std::int32_t amount,
                                                     BoolCallback callback,
                                                     ResultFunction<BoolCallback> resultFunction) {
    return RequestRoutine(Op::SetUserMainQuestAmount, {userId, amount},
                          Echo(std::move(resultFunction), std::move(callback)));
}

void WebServerManager::SetUserQuestNewType(std::string userId, std::string oldType,
                                           std::string newType, BoolCallback callback,
                                           ResultFunction<BoolCallback> resultFunction) {
    StartRoutine(www_SetUserQuestNewType(std::move(userId), std::move(oldType), std::move(newType),
                                         std::move(callback), std::move(resultFunction)));
}
Routine WebServerManager::www_SetUserQuestNewType(std::string userId, std::string oldType,
                                                  std::string newType, BoolCallback callback,
                                                  ResultFunction<BoolCallback> resultFunction) {
    return RequestRoutine(Op::SetUserQuestNewType, {userId, oldType, newType},
                          Echo(std::move(resultFunction), std::move(callback)));
}

void WebServerManager::SetUserMainQuestNewType(std::string userId, std::string newType,
                                               BoolCallback callback,
                                               ResultFunction<BoolCallback> resultFunction) {
    StartRoutine(www_SetUserMainQuestNewType(std::move(userId), std::move(newType),
                                             std::move(callback), std::move(resultFunction)));
}
Routine WebServerManager::www_SetUserMainQuestNewType(std::string userId, std::string newType,
                                                      BoolCallback callback,
                                                      ResultFunction<BoolCallback> resultFunction) {
    return RequestRoutine(Op::SetUserMainQuestNewType, {userId, newType},
                          Echo(std::move(resultFunction), std::move(callback)));
}

void WebServerManager::ActualizeDailyPrizeRewardTimer(std::string userId, BoolCallback callback,
                                                      ResultFunction<BoolCallback> resultFunction) {
    StartRoutine(www_ActualizeDailyPrizeRewardTimer(std::move(userId), std::move(callback),
                                                    std::move(resultFunction)));
}
Routine WebServerManager::www_ActualizeDailyPrizeRewardTimer(
    std::string userId, BoolCallback callback, ResultFunction<BoolCallback> resultFunction) {
    return RequestRoutine(Op::ActualizeDailyPrizeRewardTimer, {userId},
                          Echo(std::move(resultFunction), std::move(callback)));
}

void WebServerManager::ClaimDailyPrizeReward(std::string userId, std::int32_t timer) {
    StartRoutine(www_ClaimDailyPrizeReward(std::move(userId), timer));
}
Routine WebServerManager::www_ClaimDailyPrizeReward(std::string userId, std::int32_t timer) {
    return RequestRoutine(Op::ClaimDailyPrizeReward, {userId, timer}, {});
}

void WebServerManager::SetBattery(std::string userId, BoolCallback callback,
                                  ResultFunction<BoolCallback> resultFunction) {
    StartRoutine(www_SetBattery(std::move(userId), std::move(callback), std::move(resultFunction)));
}
Routine WebServerManager::www_SetBattery(std::string userId, BoolCallback callback,
                                         ResultFunction<BoolCallback> resultFunction) {
    return RequestRoutine(Op::SetBattery, {userId},
                          Echo(std::move(resultFunction), std::move(callback)));
}

void WebServerManager::SetBatteryTime(std::string userId, BoolCallback callback,
                                      ResultFunction<BoolCallback> resultFunction) {
    StartRoutine(
        www_SetBatteryTime(std::move(userId), std::move(callback), std::move(resultFunction)));
}
Routine WebServerManager::www_SetBatteryTime(std::string userId, BoolCallback callback,
                                             ResultFunction<BoolCallback> resultFunction) {
    return RequestRoutine(Op::SetBatteryTime, {userId},
                          Echo(std::move(resultFunction), std::move(callback)));
}

void WebServerManager::GetBatteryTime(std::string userId, BoolCallback callback,
                                      ResultFunction<BoolCallback> resultFunction) {
    StartRoutine(
        www_GetBatteryTime(std::move(userId), std::move(callback), std::move(resultFunction)));
}
Routine WebServerManager::www_GetBatteryTime(std::string userId, BoolCallback callback,
                                             ResultFunction<BoolCallback> resultFunction) {
    return RequestRoutine(Op::GetBatteryTime, {userId},
                          Echo(std::move(resultFunction), std::move(callback)));
}

// Notification functions.

void WebServerManager::SendRPCtoPlayerBeingAttacked(std::string attackedId, std::string cityId,
                                                    std::string attackerId,
                                                    std::string attackerNickname) {
    // The city goes first and the attacked player last, whatever the order of the arguments.
    StartRoutine(RequestRoutine(Op::SendRPCtoPlayerBeingAttacked,
                                {cityId, attackerId, attackerNickname, attackedId}, {}));
}

void WebServerManager::SendRPCtoPlayerWhoDefended(std::string attackedId, std::string cityId,
                                                  std::string attackerId,
                                                  std::string attackerNickname, std::string logId) {
    StartRoutine(RequestRoutine(Op::SendRPCtoPlayerWhoDefended,
                                {attackedId, cityId, attackerId, attackerNickname, logId}, {}));
}

void WebServerManager::SendRPCtoPlayerWhoLostCity(std::string attackedId, std::string cityId,
                                                  std::string attackerId,
                                                  std::string attackerNickname,
                                                  std::int32_t cashbackGold,
                                                  std::int32_t cashbackElixir, std::string logId) {
    StartRoutine(RequestRoutine(
        Op::SendRPCtoPlayerWhoLostCity,
        {attackedId, cityId, attackerId, attackerNickname, cashbackGold, cashbackElixir, logId},
        {}));
}

void WebServerManager::SchedulePush(std::int32_t seconds, std::string type, std::string elementId,
                                    std::string token) {
    StartRoutine(RequestRoutine(Op::SchedulePush,
                                {std::string("msj"), seconds, type, elementId, token}, {}));
}

void WebServerManager::CancelPush(std::string type, std::string elementId) {
    StartRoutine(RequestRoutine(Op::CancelPush, {type, elementId}, {}));
}

void WebServerManager::SetUserFirebase(std::string userId, std::string tokenPush) {
    StartRoutine(RequestRoutine(Op::SetUserFirebase, {userId, tokenPush}, {}));
}

}  // namespace lumera
