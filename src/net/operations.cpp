/*
 * Holds the fixed description of each service call: its root, the name used under that root, the
 * fields it sends in order, and how its reply is to be read. The field lists come first, and the
 * table rows refer to them, so one list can serve several operations. A compile-time check ties
 * the position of a row to the value of its enumerator, which lets the lookup be a plain index
 * instead of a search. Everything is constant data, so there is no set-up call and no order of
 * calls to respect, and nothing here sends a request.
 */
#include "net/operations.h"

#include <array>

namespace lumera {
namespace {

using F = std::string_view;
using enum ServiceOperation;
using enum ServiceRoot;

// Short names keep the lists below readable. They stand for the same constants that
// ArgumentFieldCount leaves out of its count, so a list should use them for these two fields
// rather than spell the text again.
constexpr F kV = kVersionField;
constexpr F kPS = kProductionServerField;

// Form fields in the order they are sent.
constexpr F kOnlySettings[] = {kV, kPS};
// Shared by many rows, from CityCountCheck to GetBatteryTime. A field added here would go out with
// all of them, so an operation that needs one more field needs a list of its own.
constexpr F kUserVersioned[] = {"UserID", kV, kPS};
constexpr F kUserInfo[] = {"UserID", "CurrentCountry", "deviceUniqueIdentifier", "TokenPush", kV,
                           kPS};
// Serves both AttemptLogIn and SendRegistration, so a change for one reaches the other. It carries
// the server field but no version field, which leaves three arguments.
constexpr F kLogIn[] = {"Email", "Password", "deviceUniqueIdentifier", kPS};
constexpr F kEmailOnly[] = {"Email", kPS};
constexpr F kComment[] = {"UserID", "comment", kPS};
constexpr F kNickName[] = {"UserID", "UserNickname", kV, kPS};
constexpr F kCountry[] = {"UserID", "CurrentCountry", kV, kPS};
constexpr F kTutorial[] = {"UserID", "tutorialCompleted", kV, kPS};
// The two common fields are not always last: UserNetWorth follows them here. Code that works on a
// list must therefore recognise them by name and not cut two entries off the end.
constexpr F kDataUser[] = {"UserID",         "Cash", "Oil", "Gems",
                           "userExperience", kV,     kPS,   "UserNetWorth"};
// The same six arguments as kDataUser in the same order, but without the version field. The two
// lists have to be changed together if an argument is added to both calls.
constexpr F kDataUserForAttack[] = {"UserID",         "Cash", "Oil",         "Gems",
                                    "userExperience", kPS,    "UserNetWorth"};
constexpr F kSetUserCities[] = {
    "UserID",       "uniqueCityID",   "CityName", "isCapital", "lat", "lon", "CurrentProduction",
    "UserNickname", "CurrentCountry", kV,         kPS};
constexpr F kLatLonVersioned[] = {"lat", "lon", kV, kPS};
// Carries two coordinate pairs, lat and lon, then latTH and lonTH, as separate keys. With the
// three unique ids and UserID that makes eight arguments.
constexpr F kPlaceCity[] = {"UserID",
                            "uniqueCityID",
                            "uniqueTownHallID",
                            "uniqueWallID",
                            "lat",
                            "lon",
                            "latTH",
                            "lonTH",
                            kV,
                            kPS};
// Here uniqueCityID comes before UserID, while lists such as kUserCity have them the other way
// round. The order belongs to each list, so it should not be carried over from a similar one.
constexpr F kCityName[] = {"uniqueCityID", "UserID", "CityName", kV, kPS};
constexpr F kSetBuilding[] = {"UserID", "uniqueCityID",  "uniqueBuildingID", "BuildingType", "lat",
                              "lon",    "BuildingLevel", "BuildingHP",       "estatus",      kV,
                              kPS};
// A subset of kSetBuilding: the building's type, level and HP are absent, so this request changes
// none of them by field, and a new value for those has to go through another operation.
constexpr F kBuildingLocation[] = {
    "UserID", "uniqueCityID", "uniqueBuildingID", "lat", "lon", "estatus", kV, kPS};
constexpr F kBuildingUpgrade[] = {
    "uniqueCityID", "uniqueBuildingID", "UpgradeRemainingTime", "BuildingUpgrading", kV, kPS};
constexpr F kBuildingUpgradeGems[] = {"uniqueCityID", "uniqueBuildingID", kV, kPS};
constexpr F kDeleteBuilding[] = {"UserID", "uniqueCityID", "uniqueBuildingID", kV, kPS};
constexpr F kPurchaseShield[] = {"UserID", "shieldType", "shieldAmount", kV, kPS};
constexpr F kActivateShield[] = {"UserID", "uniqueCityID", "shieldDuration", kV, kPS};
// Used by both updateUserCityProduction and updateUserCityProductionNoCheck. The two requests
// differ in the name they call, not in their fields.
constexpr F kCityProduction[] = {"UserID",
                                 "uniqueCityID",
                                 "CurrentProduction",
                                 "ProductionAcitve",
                                 "CurrentProductionTime",
                                 "ProductionAmount",
                                 kV,
                                 kPS};
constexpr F kUserUnits[] = {"UserID", "UnitType", "UnitLevel", "UnitAmount", kV, kPS};
// Matches kUserUnits except that the version field is left out. The rows differ too:
// UpdateUserUnits has a text reply, while UpdateUserUnitsNoCallback is marked unread.
constexpr F kUserUnitsForAttack[] = {"UserID", "UnitType", "UnitLevel", "UnitAmount", kPS};
constexpr F kCityUnits[] = {"UserID",
                            "uniqueCityID",
                            "CurrentIdUnitUpgrade",
                            "UnitUpgradeActive",
                            "CurrentUnitUpgradeTime",
                            "WithGems",
                            kV,
                            kPS};
// A single argument, so whatever a batch contains has to be packed into the one "json" value
// before the request is built.
constexpr F kJsonBatch[] = {"json", kPS};
constexpr F kAttackTarget[] = {"uniqueCityID", "TimeAttack", "NickNameAttack", kV, kPS};
constexpr F kCityOnly[] = {"uniqueCityID", kV, kPS};
constexpr F kUserCity[] = {"UserID", "uniqueCityID", kV, kPS};
// The longest list, with fifteen arguments before the two common fields. The attacker and the
// defender each have an id and a nickname, separate from the leading UserID, so all five values
// have to be supplied.
constexpr F kAttackLog[] = {"UserID",
                            "UniqueID",
                            "CityName",
                            "CityCountry",
                            "lat",
                            "lon",
                            "CityLost",
                            "isNew",
                            "CityLevel",
                            "cashBackGold",
                            "cashBackElixir",
                            "AttackerUniqueID",
                            "AttackerNickname",
                            "DefenderUniqueID",
                            "DefenderNickname",
                            kV,
                            kPS};
constexpr F kDeleteAttackLog[] = {"UserID", "UniqueID", kV, kPS};
constexpr F kConquerCity[] = {"uniqueCityID", "UserID", "TownHallNewId", "WallNewId", "latTH",
                              "lonTH",        kPS};
// Shared by the three zoom requests. GetDataZoomMiddleCities and GetDataZoomMaxCities even call
// the same name with these same fields, so the requests can differ only in the values given for
// the position and maxDist.
constexpr F kZoomArea[] = {"lat", "lon", "maxDist", kPS};
constexpr F kCountryTotal[] = {"UserID", kPS};
constexpr F kLeaderboard[] = {"UserID", "page", kV, kPS};
constexpr F kQuestAmount[] = {"UserID", "QuestType", "Amount", kV, kPS};
// Leaves out QuestType, which kQuestAmount has. kMainQuestNewType likewise has only the new type
// and no QuestType_ant, so the main quest lists cannot stand in for the others.
constexpr F kMainQuestAmount[] = {"UserID", "Amount", kV, kPS};
constexpr F kQuestNewType[] = {"UserID", "QuestType_ant", "QuestType_new", kV, kPS};
constexpr F kMainQuestNewType[] = {"UserID", "QuestType_new", kV, kPS};
constexpr F kDailyTimer[] = {"UserID", "timer", kV, kPS};

// Query keys of the notification calls, in order.
constexpr F kBeingAttacked[] = {"attackedCityID", "attackerID", "attackerNickname", "attackedID"};
// The notification lists hold neither common field, so ArgumentFieldCount returns their full
// length, which is five for this one.
constexpr F kDefended[] = {"attackedID", "defendedCityID", "attackerID", "attackerNickname",
                           "logID"};
// The keys cashbackGold and cashbackElixir are written with a small b, while kAttackLog has
// cashBackGold and cashBackElixir. They are different keys, so the spelling of one list must not
// be copied into the other.
constexpr F kLostCity[] = {"attackedID",   "lostCityID",     "attackerID", "attackerNickname",
                           "cashbackGold", "cashbackElixir", "logID"};
constexpr F kSchedulePush[] = {"mensaje", "seg", "type", "id_ciudad", "token"};
constexpr F kCancelPush[] = {"type", "id_ciudad"};
constexpr F kAddUser[] = {"UserID", "TokenPush"};

// One-letter names keep a table row to a line or two. In the table, rows marked R name a record
// layout, and rows marked T or U have None; the compile-time check does not cover this pairing, so
// it has to be kept by hand.
constexpr auto T = ReplyKind::Text;
constexpr auto R = ReplyKind::Rows;
constexpr auto U = ReplyKind::Unread;
constexpr auto None = RowRecord::None;
constexpr auto General = RowRecord::General;
constexpr auto Buildings = RowRecord::Buildings;
constexpr auto AttackLog = RowRecord::AttackLog;

// Yields two initialisers from one word, the enumerator and its spelling:
// LUMERA_OP(SwitchCityName) becomes SwitchCityName, "SwitchCityName". The id and the printed name
// thus cannot drift apart. The string after the root is separate and may differ, as
// "UpdateUserCityName" does in that row.
#define LUMERA_OP(op) op, #op

// A new operation needs its row at the same position as its enumerator. Leaving a row out in the
// middle moves the later ones up by one, so their ids no longer match their index and the build
// stops; a row beyond kServiceOperationCount does not compile either. The string after the root is
// not a unique key, since two zoom rows share "GetDataZoomCities".
constexpr std::array<OperationSpec, kServiceOperationCount> kOperations = {{
    // Start-up and account.
    {LUMERA_OP(GetGameVersion), Game, "GetGameVersion", kOnlySettings, T, None, false},
    {LUMERA_OP(getUserInfo), Game, "GetUserInfo", kUserInfo, R, General, false},
    {LUMERA_OP(AttemptLogIn), Account, "Login", kLogIn, T, None, false},
    {LUMERA_OP(SendRegistration), Account, "Register", kLogIn, U, None, false},
    {LUMERA_OP(RememberPassword), Account, "RecoveryPassword", kEmailOnly, U, None, false},
    {LUMERA_OP(SwitchPassword), Account, "ChangePassword", kEmailOnly, U, None, false},
    {LUMERA_OP(SendComment), Account, "SendEmailContacto", kComment, T, None, false},
    // Player profile.
    {LUMERA_OP(CheckAndSaveUserNickName), Game, "CheckAndSaveUserNickName", kNickName, T, None,
     false},
    {LUMERA_OP(SetDataCurrentCountry), Game, "SetDataCurrentCountry", kCountry, T, None, false},
    {LUMERA_OP(SetDataTutorial), Game, "SetDataTutorial", kTutorial, T, None, false},
    {LUMERA_OP(SetDataUser), Game, "SetDataUser", kDataUser, T, None, false},
    {LUMERA_OP(SetDataUserForAttack), Game, "SetDataUserForAttack", kDataUserForAttack, T, None,
     false},
    {LUMERA_OP(CityCountCheck), Game, "GetUserCitiesTotal", kUserVersioned, T, None, false},
    // Cities.
    {LUMERA_OP(GetUserCities), Game, "GetUserCities", kUserVersioned, R, General, false},
    {LUMERA_OP(SetUserCities), Game, "SetUserCities", kSetUserCities, T, None, false},
    {LUMERA_OP(CheckCityPosAvailability), Game, "CheckCityPosAvailability", kLatLonVersioned, T,
     None, false},
    {LUMERA_OP(UpdateUserCitiesEstatusAndCoordinates), Game,
     "UpdateUserCitiesEstatusAndCoordinates", kPlaceCity, T, None, false},
    {LUMERA_OP(SwitchCityName), Game, "UpdateUserCityName", kCityName, T, None, false},
    // Buildings.
    {LUMERA_OP(GetCitiesBuildings), Game, "GetCitiesBuildings", kUserVersioned, R, Buildings,
     false},
    {LUMERA_OP(getCitiesBuildingsOnlyUpgrading), Game, "getCitiesBuildingsOnlyUpgrading",
     kUserVersioned, R, Buildings, false},
    {LUMERA_OP(SetCitiesBuildings), Game, "SetCitiesBuildings", kSetBuilding, T, None, false},
    {LUMERA_OP(UpdateCitiesBuildingsLocation), Game, "UpdateCitiesBuildingsLocation",
     kBuildingLocation, T, None, false},
    {LUMERA_OP(updateCitiesBuildingsUpgrade), Game, "updateCitiesBuildingsUpgrade",
     kBuildingUpgrade, T, None, false},
    {LUMERA_OP(updateCitiesBuildingsUpgradeGems), Game, "updateCitiesBuildingsUpgradeGems",
     kBuildingUpgradeGems, T, None, false},
    {LUMERA_OP(DeleteCitiesBuildingsOne), Game, "DeleteCitiesBuildingsOne", kDeleteBuilding, T,
     None, false},
    // Shields.
    {LUMERA_OP(PurchaseShield), Game, "SetDataShiled", kPurchaseShield, T, None, false},
    {LUMERA_OP(ActivateShield), Game, "updateUserCityActivateShield", kActivateShield, T, None,
     false},
    {LUMERA_OP(ReloadShields), Game, "GetUserCitiesShield", kUserVersioned, R, General, false},
    // Production, units and research.
    {LUMERA_OP(GetUserCitiesProduction), Game, "GetUserCitiesProductionReload", kUserVersioned, R,
     General, false},
    {LUMERA_OP(updateUserCityProduction), Game, "updateUserCityProduction", kCityProduction, T,
     None, false},
    {LUMERA_OP(updateUserCityProductionNoCheck), Game, "updateUserCityProductionNoCheck",
     kCityProduction, T, None, false},
    {LUMERA_OP(GetUserUnits), Game, "GetUserUnits", kUserVersioned, R, General, true},
    {LUMERA_OP(UpdateUserUnits), Game, "UpdateUserUnits", kUserUnits, T, None, false},
    {LUMERA_OP(UpdateUserUnitsNoCallback), Game, "UpdateUserUnitsForAttack", kUserUnitsForAttack, U,
     None, false},
    {LUMERA_OP(UpdateUserCityUnits), Game, "UpdateUserCityUnits", kCityUnits, T, None, false},
    {LUMERA_OP(GetUserCitiesUnits), Game, "GetUserCitiesUnits", kUserVersioned, R, General, false},
    {LUMERA_OP(SetJson), Game, "SetJson", kJsonBatch, U, None, false},
    // Attacks and the attack log.
    {LUMERA_OP(GetUserCitiesOnlyOne), Game, "GetUserCitiesOnlyOne", kAttackTarget, R, General,
     false},
    {LUMERA_OP(GetCitiesBuildingsOnlyOne), Game, "GetCitiesBuildingsOnlyOne", kCityOnly, R,
     Buildings, false},
    {LUMERA_OP(SetAbortAttack), Game, "SetAbortAttack", kUserCity, T, None, false},
    {LUMERA_OP(GetTimeRemainingAttack), Game, "GetTimeRemainingAttack", kUserCity, T, None, false},
    {LUMERA_OP(SetAttackLog), Game, "SetAttackLog", kAttackLog, T, None, false},
    {LUMERA_OP(DeleteAttackLog), Game, "DeleteAttackLog", kDeleteAttackLog, T, None, false},
    {LUMERA_OP(UpdateUserCityUserID), Game, "UpdateUserCityUserID", kConquerCity, T, None, false},
    {LUMERA_OP(GetAttackLog), Game, "GetAttackLog", kUserVersioned, R, AttackLog, false},
    // World view and ranking.
    {LUMERA_OP(GetDataZoomMiddleCities), Game, "GetDataZoomCities", kZoomArea, R, General, true},
    {LUMERA_OP(GetDataZoomMaxCities), Game, "GetDataZoomCities", kZoomArea, R, General, true},
    {LUMERA_OP(GetDataZoomMaxBuldings), Game, "GetDataZoomBuldings", kZoomArea, R, Buildings, true},
    {LUMERA_OP(GetCountryTotal), Game, "GetCountryTotal", kCountryTotal, R, General, true},
    {LUMERA_OP(GetLeaderboard), Game, "GetLeaderboard", kLeaderboard, R, General, true},
    {LUMERA_OP(GetDataPercentile), Game, "GetDataPercentile", kUserVersioned, T, None, false},
    // Quests, daily prize and battery.
    {LUMERA_OP(GetUserQuest), Game, "GetUserQuest", kUserVersioned, R, General, true},
    {LUMERA_OP(SetUserQuestAmount), Game, "SetUserQuestAmount", kQuestAmount, T, None, false},
    {LUMERA_OP(SetUserMainQuestAmount), Game, "SetUserMainQuestAmount", kMainQuestAmount, T, None,
     false},
    {LUMERA_OP(SetUserQuestNewType), Game, "SetUserQuestNewType", kQuestNewType, T, None, false},
    {LUMERA_OP(SetUserMainQuestNewType), Game, "SetUserMainQuestNewType", kMainQuestNewType, T,
     None, false},
    {LUMERA_OP(ActualizeDailyPrizeRewardTimer), Game, "GetDailyTimer", kUserVersioned, T, None,
     false},
    {LUMERA_OP(ClaimDailyPrizeReward), Game, "SetDailyTimer", kDailyTimer, U, None, false},
    {LUMERA_OP(SetBattery), Game, "SetBattery", kUserVersioned, T, None, false},
    {LUMERA_OP(SetBatteryTime), Game, "SetBatteryTime", kUserVersioned, T, None, false},
    {LUMERA_OP(GetBatteryTime), Game, "GetBatteryTime", kUserVersioned, T, None, false},
    // Notification functions.
    {LUMERA_OP(SendRPCtoPlayerBeingAttacked), Notification, "SendRPCtoPlayerBeingAttacked",
     kBeingAttacked, U, None, false},
    {LUMERA_OP(SendRPCtoPlayerWhoDefended), Notification, "SendRPCtoPlayerWhoDefended", kDefended,
     U, None, false},
    {LUMERA_OP(SendRPCtoPlayerWhoLostCity), Notification, "SendRPCtoPlayerWhoLostCity", kLostCity,
     U, None, false},
    {LUMERA_OP(SchedulePush), Notification, "saveNotificationTwo", kSchedulePush, U, None, false},
    {LUMERA_OP(CancelPush), Notification, "deleteNotification", kCancelPush, U, None, false},
    {LUMERA_OP(SetUserFirebase), Notification, "addUser", kAddUser, U, None, false},
}};

#undef LUMERA_OP

// The table is indexed by the enumeration; a row out of place is a build error, not a wrong call.
constexpr bool TableInOrder() {
    // Requires enumerator values that run from 0 without gaps. If the rows with values 3 and 4
    // were swapped, the loop would find id 4 at i = 3 and return false.
    for (std::size_t i = 0; i < kOperations.size(); ++i) {
        if (static_cast<std::size_t>(kOperations[i].id) != i) {
            return false;
        }
    }
    return true;
}
// Operation relies on this and does not compare the id again at run time. Only the order is
// proved; a wrong root, field list or reply kind in a row still compiles.
static_assert(TableInOrder(), "the operation table follows the order of ServiceOperation");

}  // namespace

// The reference points into the constant table, so it stays valid for the whole run and callers
// may keep it. A value outside the enumeration, for example from a cast, makes at() throw
// std::out_of_range instead of reading past the table.
const OperationSpec& Operation(ServiceOperation id) {
    return kOperations.at(static_cast<std::size_t>(id));
}

// Counts the fields that are particular to the operation by skipping the two common ones wherever
// they stand. SetDataUser has eight fields, with the common ones in sixth and seventh place, and
// gives 6; GetGameVersion has only the common ones and gives 0.
int ArgumentFieldCount(const OperationSpec& spec) {
    int count = 0;
    for (auto field : spec.fields) {
        if (field != kVersionField && field != kProductionServerField) {
            ++count;
        }
    }
    return count;
}

}  // namespace lumera
