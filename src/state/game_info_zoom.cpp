// Other players' cities around the camera, by zoom band, through the shared request slot.

#include "state/game_info.h"
#include "state/reply_rows.h"

namespace lumera {

// Chooses the request by zoom band: 0 loads full cities with buildings, 1 loads markers, 2 loads
// totals. Another value is still stored in currentZoomLevel, but sends no request and never runs
// the callback.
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

// Works in two steps: the cities are cached first, then GetCitiesBuildings fills them. The
// callback is only handed on to the second step, so when it runs the buildings are in place. A
// reply other than "finish" ends the chain without running it.
void GameInfo::GetDataZoomMax(float latitude, float longitude, float distance,
                              BoolCallback callback) {
    web()->GetDataZoomMaxCities(
        latitude, longitude, static_cast<std::int32_t>(distance), callback,
        [this](const std::string& reply, float lat, float lon, float maxDist, BoolCallback cb) {
            if (reply != "finish") {
                return;
            }
            for (const ServerBridge& row : web()->UserInfo_ref.UserInfo) {
                // Skips the player's own cities, rows without an id and cities already cached. A
                // cached city thus keeps the values from its first load, including its shield and
                // its owner's net worth.
                if (row.UserID == UserID || row.uniqueCityID.empty() ||
                    CacheFullZoomData.contains(row.uniqueCityID)) {
                    continue;
                }
                CityPtr city = OtherPlayersCityFromRow(row);
                city->ShieldActive = row.ShieldActive;
                city->CurrentShieldTime = static_cast<float>(row.CurrentShieldTime);
                city->MaxShieldTime = static_cast<float>(row.MaxShieldTime);
                city->OwnerNetWorth = row.UserNetWorth;
                city->OwnerResourcesSum = row.ownersTotalResources;
                CacheFullZoomData.insert_or_assign(city->uniqueCityID, city);
            }
            // Must follow the loop, since a building is attached only to a city found in the
            // cache. The position and distance handed to this reply are used again, so both steps
            // cover the same area.
            GetCitiesBuildings(lat, lon, maxDist, cb);
        });
}

// Second step of the closest zoom band. Its rows come from UserInfo_ref2, not from the
// UserInfo_ref the city rows were read from.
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
                // Drops the player's own buildings and those whose city is not in the cache; the
                // iterator is used only after this test.
                if (row.UserID == UserID || it == CacheFullZoomData.end()) {
                    continue;
                }
                it->second->ContainedBuildings.push_back(BuildingFromRow(row));
            }
            if (cb) {
                cb(true);
            }
        });
}

// Loads light markers without buildings or shields. Unlike the closest band it keeps the player's
// own cities, and OwnerUniqueId tells whose city a marker stands for.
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
                // In a GeoPosition x is the latitude and y the longitude; swapping them would put
                // the markers in the wrong place.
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

// Takes no position, because the totals are not limited to the area around the camera. A row
// supplies an _id, used as the key, and a count.
void GameInfo::GetCountryTotal(BoolCallback callback) {
    web()->GetCountryTotal(UserID, callback, [this](const std::string& reply, BoolCallback cb) {
        if (reply != "finish") {
            return;
        }
        for (const ServerBridge& row : web()->UserInfo_ref.UserInfo) {
            // A total already cached is kept, so a later reply with another count for the same _id
            // does not change it.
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
