#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumera {

// The nested player figures of a leaderboard row (key "DatosView").
struct Datos_view {
    double UserNetWorth = 0;
    std::string UserID;
    std::string UserNickname;
    std::int32_t TotalCities = 0;
};

// The universal row of every JSON reply. The field names are the service's keys, letter for letter;
// a reply fills only the keys it carries and leaves the rest at their empty values.
struct ServerBridge {
    std::string _id;
    std::string UserID;
    std::string TokenPush;
    std::string CurrentCountry;
    double Cash = 0;
    double Oil = 0;
    std::int32_t Gems = 0;
    std::int32_t userExperience = 0;
    std::int32_t tutorialCompleted = 0;
    std::string UserNickname;
    bool VerifiedEmail = false;
    std::string Email;
    std::string uniqueBuildingID;
    std::string BuildingType;
    std::int32_t BuildingLevel = 0;
    std::int32_t BuildingHP = 0;
    std::vector<double> location;  // [longitude, latitude]
    bool estatus = false;
    bool BuildingUpgrading = false;
    std::int32_t UpgradeRemainingTime = 0;
    std::string uniqueCityID;
    std::string CityName;
    std::string OwnerUniqueID;
    bool isCapital = false;
    std::string CurrentProduction;
    std::int32_t CityLevel = 0;
    bool ProductionAcitve = false;
    std::int32_t CurrentProductionTime = 0;
    std::int32_t ProductionSpeed = 0;
    std::int32_t ProductionAmount = 0;
    std::string CountryName;
    bool UnitUpgradeActive = false;
    std::string CurrentIdUnitUpgrade;
    float CurrentUnitUpgradeTime = 0;
    float CurrentUnitUpgradeSpeed = 0;
    std::string UnitType;
    std::int32_t UnitLevel = 0;
    std::int32_t UnitAmount = 0;
    std::int32_t TimeAttack = 0;
    bool IsAttack = false;
    std::string NickNameAttack;
    std::string UniqueID;
    std::string CityCountry;
    bool CityLost = false;
    bool isNew = false;
    std::int32_t cashBackGold = 0;
    std::int32_t cashBackElixir = 0;
    std::string AttackerUniqueID;
    std::string AttackerNickname;
    std::string DefenderUniqueID;
    std::string DefenderNickname;
    bool ShieldActive = false;
    std::int32_t CurrentShieldTime = 0;
    std::int32_t MaxShieldTime = 0;
    std::int32_t OneDayShields = 0;
    std::int32_t OneWeekShields = 0;
    std::int32_t CurrentDailyTimer = 0;
    std::int32_t count = 0;
    double UserNetWorth = 0;
    bool finishedUpgrade = false;
    double ownersTotalResources = 0;
    std::int32_t CurrentUnitUpgradeLevel = 0;
    std::string currentQuestReward;
    std::int32_t QuestProgress = 0;
    std::string QuestType;
    std::int32_t questProgress = 0;
    std::int32_t rownum = 0;
    std::optional<Datos_view> DatosView;
    std::int32_t BatteryLife = 0;
    std::int32_t CurrentBattetyTime = 0;
};

// What the three reply records share: the rows of the last row reply read into the record.
struct ReplyHolder {
    std::vector<ServerBridge> UserInfo;
    bool infoReady = false;
    std::string response;  // used by ClassInfo only: the body of the last unread reply
};

// Rows of the general replies; `response` keeps the body of the last unread reply.
struct ClassInfo : ReplyHolder {};
// Rows of the building-list replies.
struct ClassInfo2 : ReplyHolder {};
// Rows of the attack-log reply.
struct ClassInfo3 : ReplyHolder {};

// The names of the row's keys in field order, as the service spells them.
const std::vector<std::string_view>& ServerBridgeKeys();

// Reads a row reply body into a holder and says what the result handler is handed: "finish" or
// "error". An empty body or one without "UserInfo" (or with "UserInfo": null) leaves no rows, so a
// handler never sees the rows of an earlier reply. A body that is not a JSON object, or that gives
// a known key a value of the wrong type (text for a number, 3.5 for a whole number), is "error"
// and leaves the holder as it was. Keys are matched exactly; unknown keys are ignored and a null
// value counts as a missing key. A number that its field cannot hold (beyond 32 bits for a whole
// number, beyond 2^53 for a double or 2^24 for a float, or null) is read as the nearest value it
// can hold (zero for null), and the reply logs one warning per such key.
std::string ReadRowReply(std::string_view body, ReplyHolder& holder);

}  // namespace lumera
