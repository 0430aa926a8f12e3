#pragma once

#include <span>
#include <string_view>

namespace lumera {

// How an operation hands its outcome on.
enum class ReplyKind {
    Text,    // the reply body, or "error", then the echoed arguments
    Rows,    // "finish" or "error"; the rows are read into a reply record
    Unread,  // nothing is handed on; the body is kept in ClassInfo's response
};

// Where a request goes.
enum class ServiceRoot {
    Game,          // POST <server>/tarvo/ws.asmx/<path>
    Account,       // POST <server>/tarvo/wslogin.asmx/<path>
    Notification,  // GET <notify-server>/<path>?<query>
};

// The reply record a row reply is read into.
enum class RowRecord { None, General, Buildings, AttackLog };

// Every operation of the service client, in the order of the table in operations.cpp.
enum class ServiceOperation {
    GetGameVersion,
    getUserInfo,
    AttemptLogIn,
    SendRegistration,
    RememberPassword,
    SwitchPassword,
    SendComment,
    CheckAndSaveUserNickName,
    SetDataCurrentCountry,
    SetDataTutorial,
    SetDataUser,
    SetDataUserForAttack,
    CityCountCheck,
    GetUserCities,
    SetUserCities,
    CheckCityPosAvailability,
    UpdateUserCitiesEstatusAndCoordinates,
    SwitchCityName,
    GetCitiesBuildings,
    getCitiesBuildingsOnlyUpgrading,
    SetCitiesBuildings,
    UpdateCitiesBuildingsLocation,
    updateCitiesBuildingsUpgrade,
    updateCitiesBuildingsUpgradeGems,
    DeleteCitiesBuildingsOne,
    PurchaseShield,
    ActivateShield,
    ReloadShields,
    GetUserCitiesProduction,
    updateUserCityProduction,
    updateUserCityProductionNoCheck,
    GetUserUnits,
    UpdateUserUnits,
    UpdateUserUnitsNoCallback,
    UpdateUserCityUnits,
    GetUserCitiesUnits,
    SetJson,
    GetUserCitiesOnlyOne,
    GetCitiesBuildingsOnlyOne,
    SetAbortAttack,
    GetTimeRemainingAttack,
    SetAttackLog,
    DeleteAttackLog,
    UpdateUserCityUserID,
    GetAttackLog,
    GetDataZoomMiddleCities,
    GetDataZoomMaxCities,
    GetDataZoomMaxBuldings,
    GetCountryTotal,
    GetLeaderboard,
    GetDataPercentile,
    GetUserQuest,
    SetUserQuestAmount,
    SetUserMainQuestAmount,
    SetUserQuestNewType,
    SetUserMainQuestNewType,
    ActualizeDailyPrizeRewardTimer,
    ClaimDailyPrizeReward,
    SetBattery,
    SetBatteryTime,
    GetBatteryTime,
    SendRPCtoPlayerBeingAttacked,
    SendRPCtoPlayerWhoDefended,
    SendRPCtoPlayerWhoLostCity,
    SchedulePush,
    CancelPush,
    SetUserFirebase,
};

inline constexpr int kServiceOperationCount = 67;

// The two settings every POST may carry; the component fills them in where the list names them.
inline constexpr std::string_view kVersionField = "version";
inline constexpr std::string_view kProductionServerField = "ProductionServer";

// One operation as data: where it goes, which fields it sends in which order, and how its outcome
// is handed on. The operation's own arguments fill the fields other than version and
// ProductionServer, in order.
struct OperationSpec {
    ServiceOperation id;
    std::string_view name;
    ServiceRoot root;
    std::string_view path;
    std::span<const std::string_view> fields;  // form fields, or query keys of a GET
    ReplyKind reply;
    RowRecord record;
    bool slot;  // takes the shared request slot: a newer slot fetch supersedes it
};

const OperationSpec& Operation(ServiceOperation id);

// Fields the caller supplies: the list without version and ProductionServer.
int ArgumentFieldCount(const OperationSpec& spec);

}  // namespace lumera
