#pragma once
// What the store's readers of the service's rows share: the fields every city and building row
// carries the same way, and the timers a reload finds ended.

#include <memory>
#include <string>
#include <vector>

#include "net/reply_records.h"
#include "rules/records.h"
#include "state/store_ports.h"

namespace lumera {

// A city with the fields that read the same in every city reply: the id, the name, the capital
// flag, the place, the production, the state and the research under way. The owner, the timers
// and whatever else the reply carries are the reader's to add.
inline CityPtr CityFromRow(const ServerBridge& row) {
    auto city = std::make_shared<CityData>();
    city->uniqueCityID = row.uniqueCityID;
    city->CityName = row.CityName;
    city->isCapital = row.isCapital;
    city->CityCoordinates = GeoPositionFromLocation(row.location);
    city->CurrentProduction = row.CurrentProduction;
    city->ElementActive = row.estatus;
    city->OwnerCityCountry = row.CurrentCountry;
    city->UnitUpgradeActive = row.UnitUpgradeActive;
    city->CurrentIdUnitUpgrade = row.CurrentIdUnitUpgrade;
    return city;
}

// Another player's city: the common fields, its owner and the level of its research.
inline CityPtr OtherPlayersCityFromRow(const ServerBridge& row) {
    CityPtr city = CityFromRow(row);
    city->OwnerUniqueID = row.UserID;
    city->OwnerNickname = row.UserNickname;
    city->CurrentUnitUpgradeLevel = row.CurrentUnitUpgradeLevel;
    return city;
}

// A building with the fields every building reply carries; whether it is upgrading is read only
// where the reply holds it.
inline BuildingPtr BuildingFromRow(const ServerBridge& row) {
    auto building = std::make_shared<BuildingData>();
    building->uniqueBuildingID = row.uniqueBuildingID;
    building->BuildingType = row.BuildingType;
    building->ParentCityUniqueID = row.uniqueCityID;
    building->buildingCoordinates = GeoPositionFromLocation(row.location);
    building->BuildingLevel = row.BuildingLevel;
    building->BuildingHP = static_cast<float>(row.BuildingHP);
    building->ElementActive = row.estatus;
    return building;
}

// The ids of the timers held that a reload no longer lists, in the order they are held: what
// they timed ended while the app was away.
inline std::vector<std::string> EndedTimers(const TimerMap& held, const TimerMap& fresh) {
    std::vector<std::string> ended;
    for (const auto& [id, timer] : held) {
        if (!fresh.contains(id)) {
            ended.push_back(id);
        }
    }
    return ended;
}

}  // namespace lumera
