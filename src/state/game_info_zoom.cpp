// Other players' cities around the camera, by zoom band, through the shared request slot.

#include "state/game_info.h"

namespace lumera {

void GameInfo::RequestCacheZoomData(int zoomlevel, float latitude, float longitude, float distance,
                                    BoolCallback callback) {
    currentZoomLevel = zoomlevel;
    switch (zoomlevel) {
        case 0:
            GetDataZoomMax(latitude, longitude, distance, std::move(callback));
            break;
        case 1:
            GetDataZoomMiddle(latitude, longitude, distance, std::move(callback));
            break;
        case 2:
            GetCountryTotal(std::move(callback));
            break;
        default:
            break;
    }
}

void GameInfo::GetDataZoomMax(float latitude, float longitude, float distance,
                              BoolCallback callback) {
    web()->GetDataZoomMaxCities(
        latitude, longitude, static_cast<std::int32_t>(distance), callback,
        [this](const std::string& reply, float lat, float lon, float maxDist, BoolCallback cb) {
            if (reply != "finish") {
                return;
            }
            for (const ServerBridge& row : web()->UserInfo_ref.UserInfo) {
                if (row.UserID == UserID || row.uniqueCityID.empty() ||
                    CacheFullZoomData.contains(row.uniqueCityID)) {
                    continue;
                }
                auto city = std::make_shared<CityData>();
                city->uniqueCityID = row.uniqueCityID;
                city->CityName = row.CityName;
                city->OwnerUniqueID = row.UserID;
                city->isCapital = row.isCapital;
                city->CityCoordinates = GeoPositionFromLocation(row.location);
                city->CurrentProduction = row.CurrentProduction;
                city->ElementActive = row.estatus;
                city->OwnerNickname = row.UserNickname;
                city->OwnerCityCountry = row.CurrentCountry;
                city->ShieldActive = row.ShieldActive;
                city->CurrentShieldTime = static_cast<float>(row.CurrentShieldTime);
                city->MaxShieldTime = static_cast<float>(row.MaxShieldTime);
                city->OwnerNetWorth = row.UserNetWorth;
                city->OwnerResourcesSum = row.ownersTotalResources;
                city->UnitUpgradeActive = row.UnitUpgradeActive;
                city->CurrentIdUnitUpgrade = row.CurrentIdUnitUpgrade;
                city->CurrentUnitUpgradeLevel = row.CurrentUnitUpgradeLevel;
                CacheFullZoomData.insert_or_assign(city->uniqueCityID, city);
            }
            GetCitiesBuildings(lat, lon, maxDist, cb);
        });
}

void GameInfo::GetCitiesBuildings(float latitude, float longitude, float distance,
                                  BoolCallback callback) {
    web()->GetDataZoomMaxBuldings(
        latitude, longitude, static_cast<std::int32_t>(distance), callback,
        [this](const std::string& reply, BoolCallback cb) {
            if (reply != "finish") {
                return;
            }
            for (const ServerBridge& row : web()->UserInfo_ref2.UserInfo) {
                auto it = CacheFullZoomData.find(row.uniqueCityID);
                if (row.UserID == UserID || it == CacheFullZoomData.end()) {
                    continue;
                }
                auto b = std::make_shared<BuildingData>();
                b->uniqueBuildingID = row.uniqueBuildingID;
                b->BuildingType = row.BuildingType;
                b->ParentCityUniqueID = row.uniqueCityID;
                b->buildingCoordinates = GeoPositionFromLocation(row.location);
                b->BuildingLevel = row.BuildingLevel;
                b->BuildingHP = static_cast<float>(row.BuildingHP);
                b->ElementActive = row.estatus;
                it->second->ContainedBuildings.push_back(b);
            }
            if (cb) {
                cb(true);
            }
        });
}

void GameInfo::GetDataZoomMiddle(float latitude, float longitude, float distance,
                                 BoolCallback callback) {
    web()->GetDataZoomMiddleCities(
        latitude, longitude, static_cast<std::int32_t>(distance), callback,
        [this](const std::string& reply, BoolCallback cb) {
            if (reply != "finish") {
                return;
            }
            for (const ServerBridge& row : web()->UserInfo_ref.UserInfo) {
                MiddleZoomLevelData marker;
                marker.UniqueCityId = row.uniqueCityID;
                marker.CityName = row.CityName;
                const GeoPosition at = GeoPositionFromLocation(row.location);
                marker.latitude = at.x;
                marker.longitude = at.y;
                marker.UserNickname = row.UserNickname;
                marker.OwnerCountry = row.CurrentCountry;
                marker.OwnerUniqueId = row.UserID;
                CacheMiddleZoomData.push_back(marker);
            }
            if (cb) {
                cb(true);
            }
        });
}

void GameInfo::GetCountryTotal(BoolCallback callback) {
    web()->GetCountryTotal(UserID, callback, [this](const std::string& reply, BoolCallback cb) {
        if (reply != "finish") {
            return;
        }
        for (const ServerBridge& row : web()->UserInfo_ref.UserInfo) {
            if (row._id.empty() || CacheTopZoomData.contains(row._id)) {
                continue;
            }
            CacheTopZoomData.insert_or_assign(row._id, TopZoomLevelData{row._id, row.count});
        }
        if (cb) {
            cb(true);
        }
    });
}

}  // namespace lumera
