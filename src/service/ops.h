#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "service/database.h"
#include "service/form.h"
#include "service/service.h"

// What the operation handlers share. Each handler runs inside the request's transaction; it
// throws Refused to answer "error" and leave the database as it was. A number that a request adds
// to a player's counter goes through whole() or amount() in the SQL (service/counters.h), so that
// the counter stays in the range the game reads.
namespace lumera::service {

struct Ctx {
    Database& db;
    const Form& form;
    double now;
    const ServiceSettings& settings;
    std::mt19937& random;
};

enum class ReplyKind { Text, Rows, Json };

struct Operation {
    const char* root;  // "ws", "wslogin", "notify" or "host"
    const char* path;
    ReplyKind kind;
    std::string (*handler)(Ctx&);
};

void AddAccountOperations(std::vector<Operation>& table);
void AddCityOperations(std::vector<Operation>& table);
void AddBuildingOperations(std::vector<Operation>& table);
void AddArmyOperations(std::vector<Operation>& table);
void AddBattleOperations(std::vector<Operation>& table);
void AddWorldOperations(std::vector<Operation>& table);
void AddQuestOperations(std::vector<Operation>& table);
void AddNoticeOperations(std::vector<Operation>& table);

// The account of a device that the request names in `UserID` (or another field); unknown
// devices are refused. Timers of the account that have run out are settled first.
std::int64_t DeviceAccount(Ctx& ctx, const std::string& deviceId);
std::int64_t RequestAccount(Ctx& ctx, const char* field = "UserID");
// The account that rows name by `ownerId` (its latest device), or that owns a device of that id.
std::int64_t OwnerAccount(Ctx& ctx, const std::string& ownerId);
std::string OwnerIdOf(Ctx& ctx, std::int64_t account);
// Finishes what ran out while nobody asked: building upgrades, unit research, battery refills.
void Settle(Ctx& ctx, std::int64_t account);
// A building's upgrade is done: the next level, with that level's hit points.
void RaiseBuilding(Ctx& ctx, const std::string& buildingId, const std::string& type, int level);

// A new player's starting state.
std::int64_t CreatePlayer(Ctx& ctx, const std::string& deviceId, const std::string& country);
// Three small quests, distinct, drawn from the catalog.
void AssignStartingQuests(Ctx& ctx, std::int64_t account);

struct CityRef {
    std::int64_t rid = 0;
    std::int64_t account = 0;
    bool placed = false;
};
// A city by id; refused when unknown, or when `account` is given and does not own it.
CityRef FindCity(Ctx& ctx, const std::string& cityId, std::int64_t account = 0);

// Whether a city may stand at the point: none within 0.045 degrees on both axes.
bool PositionFree(Ctx& ctx, double lat, double lon, std::int64_t ignoreRid = 0);
void IndexCity(Ctx& ctx, std::int64_t rid, double lat, double lon);
void AddBuilding(Ctx& ctx, std::int64_t account, const std::string& buildingId,
                 const std::string& cityId, const std::string& type, double lat, double lon,
                 int level, bool placed);
// Gives a city that was just placed or conquered its town hall, wall and first shield.
void FoundCity(Ctx& ctx, std::int64_t account, const std::string& cityId, double lat, double lon,
               const std::string& townHallId, const std::string& wallId, double latTH,
               double lonTH);

// Row builders: one row per city or building, with every key that any reader takes.
nlohmann::json CityRow(Ctx& ctx, std::int64_t rid);
enum class BuildingSet { OfAccount, PlacedInCity, UpgradingOfAccount };
nlohmann::json BuildingRows(Ctx& ctx, BuildingSet set, std::int64_t account,
                            const std::string& cityId = "");
nlohmann::json BuildingRow(Statement& row, double now);
std::string Rows(nlohmann::json rows);

// Seconds left until an end time, whole and never negative.
std::int64_t SecondsLeft(double now, double end);

constexpr double kCitySpacingDegrees = 0.045;

}  // namespace lumera::service
