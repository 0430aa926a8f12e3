#pragma once
// The plain records every layer passes around. Their field names are the service's names, letter
// for letter, because replies and the pending-production batch are read and written by name.
// A record starts empty (texts empty, numbers 0, flags false); whoever makes one fills it.

#include <memory>
#include <string>
#include <vector>

#include "rules/catalogs/cost_class.h"

namespace lumera {

// A place on the globe in degrees: x the latitude, y the longitude, as the records store it.
struct GeoPosition {
    float x = 0;  // latitude
    float y = 0;  // longitude

    friend bool operator==(const GeoPosition&, const GeoPosition&) = default;
};

// The service sends a place as the list `location` = [longitude, latitude]; this is the one place
// that reads that order. A list too short to hold both gives (0, 0).
GeoPosition GeoPositionFromLocation(const std::vector<double>& location);

struct BuildingData {
    std::string uniqueBuildingID;
    std::string BuildingType;  // a buildings-catalog key
    std::string ParentCityUniqueID;
    GeoPosition buildingCoordinates;
    int BuildingLevel = 0;
    bool BuildingUpgrading = false;
    float UpgradeRemainingTime = 0;
    bool ElementActive = false;  // placed in a city
    float BuildingHP = 0;
};
using BuildingPtr = std::shared_ptr<BuildingData>;

struct CityData {
    std::string uniqueCityID;
    std::string OwnerUniqueID;
    GeoPosition CityCoordinates;
    std::string CityName;
    bool isCapital = false;
    int CityLevel = 0;              // counted by the client; the city loads leave it alone
    std::string CurrentProduction;  // the running or the last production, "none" for a new city
    bool ProductionAcitve = false;
    float CurrentProductionTime = 0;
    float ProductionSpeed = 0;
    float ProductionAmount = 0;
    std::vector<BuildingPtr> ContainedBuildings;
    bool ElementActive = false;  // placed on the map
    bool UnitUpgradeActive = false;
    std::string CurrentIdUnitUpgrade;
    float CurrentUnitUpgradeTime = 0;
    float CurrentUnitUpgradeSpeed = 0;
    std::string CityCountry;
    std::string OwnerNickname;
    bool IsAttack = false;
    std::string NickNameAttack;
    std::string OwnerCityCountry;
    bool ShieldActive = false;
    float CurrentShieldTime = 0;
    float MaxShieldTime = 0;
    double OwnerNetWorth = 0;
    double OwnerResourcesSum = 0;
    int CurrentUnitUpgradeLevel = 0;
};
using CityPtr = std::shared_ptr<CityData>;

// The player's stock of one unit type; its level applies to every unit of the type.
struct UnitData {
    std::string UnitType;
    int UnitLevel = 0;
    int UnitAmount = 0;
    bool finishedUpgrade = false;
};
using UnitPtr = std::shared_ptr<UnitData>;

struct AttackLogDetails {
    std::string UniqueID;
    std::string CityName;
    std::string CityCountry;
    GeoPosition CityCoordenates;
    bool CityLost = false;
    bool isNew = false;
    int CityLevel = 0;
    int cashBackGold = 0;
    int cashBackElixir = 0;
    std::string AttackerUniqueID;
    std::string AttackerNickname;
    std::string DefenderUniqueID;
    std::string DefenderNickname;
};
using AttackLogPtr = std::shared_ptr<AttackLogDetails>;

struct ActiveQuestDetails {
    int questProgress = 0;
};

struct RankingItemSpecs {
    double rank = 0;  // from 1: the row's rownum + 1
    std::string Nickname;
    double netWorth = 0;
    int CitiesCount = 0;
};

// One queued change of a city's production; the members are the batch's JSON keys.
struct Parametros {
    std::string type;  // always "updateUserCityProduction"
    std::string UserID;
    std::string uniqueCityID;
    std::string CurrentProduction;
    bool ProductionAcitve = false;
    int CurrentProductionTime = 0;
    int ProductionAmount = 0;
};

// A city bought in the shop or won as a prize: unplaced at (0, 0), level 1, no buildings, idle.
// It is the capital exactly when the player owned no city before.
CityData NewUnplacedCity(std::string cityId, std::string cityName, std::string ownerId,
                         int citiesOwnedBefore);

// A building bought in the shop: unplaced at (0, 0), level 1, with the hit points of level 1.
BuildingData NewPurchasedBuilding(std::string buildingId, std::string buildingType);

}  // namespace lumera
