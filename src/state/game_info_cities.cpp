// Cities and buildings: buying, placing, moving, selling, upgrading and the reload of upgrades.

#include "engine/log.h"
#include "rules/catalogs/buildings_catalog.h"
#include "rules/support_functions.h"
#include "state/game_info.h"
#include "state/reply_handlers.h"
#include "state/reply_rows.h"

namespace lumera {

// The time is looked up under the level the building has now, not the one it is going to. An
// unknown type or a level without an entry gives 0, which StartUpgradingBuilding would turn into a
// timer that starts at zero.
float GameInfo::UpgradeSeconds(const std::string& buildingType, int level) {
    const BuildingsCatalogDetail* type = BuildingsCatalog::Find(buildingType);
    const float* time = type != nullptr ? type->UpgradeTimes.get(level) : nullptr;
    return time != nullptr ? *time : 0.0f;
}

void GameInfo::PurchaseCity(CityPtr data, BoolCallback callback) {
    web()->SetUserCities(UserID, data->uniqueCityID, data->CityName, data->isCapital,
                         data->CityCoordinates.x, data->CityCoordinates.y, data->CurrentProduction,
                         UserNickname, CurrentCountry, data, callback, FailureOnly<CityPtr>());
    // The city is recorded without waiting for the service's answer. The map and the caller share
    // the same record, so later changes made through either are seen by both.
    AddDeferred([this, data, callback] {
        UserCities.insert_or_assign(data->uniqueCityID, data);
        if (GameManagerPort* m = manager()) {
            m->ActualizeCityCostText();
        }
        if (callback) {
            callback(true);
        }
    });
}

void GameInfo::PlaceCity(const std::string& CityID, GeoPosition coordinates, BuildingPtr TownHall,
                         BuildingPtr Wall, BoolCallback callback) {
    web()->UpdateUserCitiesEstatusAndCoordinates(
        UserID, CityID, TownHall->uniqueBuildingID, Wall->uniqueBuildingID, coordinates.x,
        coordinates.y, TownHall->buildingCoordinates.x, TownHall->buildingCoordinates.y,
        GeoPosition{coordinates.x, coordinates.y}, TownHall, Wall, callback,
        FailureOnly<std::string, GeoPosition, BuildingPtr, BuildingPtr>());
    // The city is looked up inside the deferred step, not before it. PurchaseCity also inserts
    // through AddDeferred, so a city bought a moment earlier is found as long as the steps run in
    // the order they were queued.
    AddDeferred([this, CityID, coordinates, TownHall, Wall, callback] {
        auto it = UserCities.find(CityID);
        // A city must be in UserCities before it can be placed. By the time this is noticed the
        // request has already gone out, so false here speaks only of the local record.
        if (it == UserCities.end()) {
            log::Warning("PlaceCity: no city " + CityID);
            if (callback) {
                callback(false);
            }
            return;
        }
        CityPtr city = it->second;
        city->ElementActive = true;
        city->CityCoordinates = coordinates;
        city->ContainedBuildings.push_back(TownHall);
        city->ContainedBuildings.push_back(Wall);
        city->OwnerNickname = UserNickname;
        city->OwnerCityCountry = CurrentCountry;
        GameManagerPort* m = manager();
        // The spawn comes after the position, buildings and owner are filled in, because the
        // manager is handed this record and should find it complete.
        if (m != nullptr) {
            m->SpawnAndAssignCitySpecs(city);
        }
        AddCityToShieldList(city, m != nullptr ? m->InitialShieldDuration() : 3600.0f);
        if (callback) {
            callback(true);
        }
    });
    if (SupportFunctions* s = support()) {
        s->CheckIfAddPointsToQuests({"PlaceCity"}, 1);
    }
}

void GameInfo::PurchaseBuilding(BuildingPtr data, BoolCallback callback) {
    // A bought building belongs to no city yet, so the literal text "uniqueCityID" is sent where a
    // city id would go. PlaceBuilding later sends the real id together with the position.
    web()->SetCitiesBuildings(UserID, "uniqueCityID", data->uniqueBuildingID, data->BuildingType, 0,
                              0, 1, 0, false, data, callback, FailureOnly<BuildingPtr>());
    AddDeferred([this, data, callback] {
        // Indexing creates the list when this is the first unplaced building of its type.
        // PlaceBuilding removes a list once it is empty, so a type present in the map has
        // something left to place.
        PurchasedBuildings[data->BuildingType].push_back(data);
        if (callback) {
            callback(true);
        }
    });
}

void GameInfo::PlaceBuilding(const std::string& cityID, BuildingPtr thisData,
                             GeoPosition coordenates, BoolCallback callback) {
    web()->UpdateCitiesBuildingsLocation(UserID, cityID, thisData->uniqueBuildingID, coordenates.x,
                                         coordenates.y, true, thisData,
                                         GeoPosition{coordenates.x, coordenates.y}, callback,
                                         FailureOnly<std::string, BuildingPtr, GeoPosition>());
    AddDeferred([this, cityID, thisData, coordenates, callback] {
        // The building leaves the purchased list before it joins the city, so it is not held in
        // both. Removal compares pointers, so thisData must be the very record that
        // PurchaseBuilding stored; an equal copy would stay in the list. With two of a type, the
        // first placement leaves one and the second removes the type.
        auto listIt = PurchasedBuildings.find(thisData->BuildingType);
        if (listIt != PurchasedBuildings.end()) {
            std::erase(listIt->second, thisData);
            if (listIt->second.empty()) {
                PurchasedBuildings.erase(thisData->BuildingType);
            }
        }
        thisData->ElementActive = true;
        thisData->buildingCoordinates = coordenates;
        thisData->ParentCityUniqueID = cityID;
        if (auto it = UserCities.find(cityID); it != UserCities.end()) {
            it->second->ContainedBuildings.push_back(thisData);
        }
        if (callback) {
            callback(true);
        }
    });
    if (SupportFunctions* s = support()) {
        // One placement adds a point to all three quests at once, so their counts advance
        // together.
        s->CheckIfAddPointsToQuests({"PlaceBuildings30", "PlaceBuildings60", "PlaceBuildings90"},
                                    1);
    }
}

void GameInfo::UpdateBuildingCoordenates(BuildingPtr thisBuilding, GeoPosition thisLatLong,
                                         BoolCallback callback) {
    web()->UpdateCitiesBuildingsLocation(
        UserID, thisBuilding->ParentCityUniqueID, thisBuilding->uniqueBuildingID, thisLatLong.x,
        thisLatLong.y, true, thisBuilding, GeoPosition{thisLatLong.x, thisLatLong.y}, callback,
        FailureOnly<std::string, BuildingPtr, GeoPosition>());
    // Only a field of the record changes here and no map is altered, and the change is made at
    // once instead of through AddDeferred. The caller sees the new position as soon as this method
    // returns.
    thisBuilding->buildingCoordinates = thisLatLong;
    if (callback) {
        callback(true);
    }
}

void GameInfo::RemoveBuilding(BuildingPtr thisBuilding, CityPtr thisCity, BoolCallback callback) {
    web()->DeleteCitiesBuildingsOne(UserID, thisCity->uniqueCityID, thisBuilding->uniqueBuildingID,
                                    thisBuilding, thisCity, callback,
                                    FailureOnly<BuildingPtr, CityPtr>());
    // The building goes from the screen, the city's list and the timers in one step. The city is
    // looked up again by id, so if the player has lost it in the meantime only the list removal is
    // skipped.
    AddDeferred([this, thisBuilding, thisCity, callback] {
        if (GameManagerPort* m = manager()) {
            m->DestroyBuildingObject(thisBuilding->uniqueBuildingID);
        }
        if (auto it = UserCities.find(thisCity->uniqueCityID); it != UserCities.end()) {
            std::erase(it->second->ContainedBuildings, thisBuilding);
        }
        // A timer left behind would look finished to ReloadUpgradingBuildings, which would then
        // call FinishBuildingUpgrade for a building that no longer exists.
        UpgradingBuildings.erase(thisBuilding->uniqueBuildingID);
        if (callback) {
            callback(true);
        }
    });
}

void GameInfo::StartUpgradingBuilding(BuildingPtr thisBuilding, BoolCallback callback) {
    // The time is read before the level changes; the level itself goes up only in
    // FinishBuildingUpgrade. The service and the reminder get whole seconds with the fraction cut
    // off, while the local timer keeps it: 90.5 is sent as 90.
    const float t = UpgradeSeconds(thisBuilding->BuildingType, thisBuilding->BuildingLevel);
    web()->updateCitiesBuildingsUpgrade(thisBuilding->ParentCityUniqueID,
                                        thisBuilding->uniqueBuildingID, static_cast<int>(t), true,
                                        thisBuilding, callback, FailureOnly<BuildingPtr>());
    SchedulePush(static_cast<int>(t), "BuildingUpgrade", thisBuilding->uniqueBuildingID);
    AddDeferred([this, thisBuilding, t, callback] {
        thisBuilding->BuildingUpgrading = true;
        // The first number of a TimerEntry is the time remaining and the second the full length,
        // so both start equal. Starting again for the same id overwrites the old entry.
        UpgradingBuildings.insert_or_assign(thisBuilding->uniqueBuildingID, TimerEntry{t, t});
        if (GameManagerPort* m = manager()) {
            m->SetBuildingUpgradeShown(thisBuilding->uniqueBuildingID, true);
        }
        if (callback) {
            callback(true);
        }
    });
}

// Applies the result of an upgrade to the local record and sends nothing to the service. It does
// not remove the entry from UpgradingBuildings either, so the caller has to do that, or a second
// call for the same id would raise the level again.
void GameInfo::FinishBuildingUpgrade(const std::string& BuildingID) {
    // The record is the player's own; its map object, when spawned, only shows it.
    BuildingPtr building = FindBuilding(BuildingID);
    if (!building) {
        log::Warning("FinishBuildingUpgrade: no building " + BuildingID);
        return;
    }
    building->BuildingUpgrading = false;
    // The level goes up before the hit points are read, so a building going from 2 to 3 gets those
    // of level 3. If the catalog has none for the new level, the old hit points stay.
    building->BuildingLevel += 1;
    // The record keeps the hit points the service gives the new level, as a reload would load.
    if (const BuildingsCatalogDetail* type = BuildingsCatalog::Find(building->BuildingType)) {
        if (const int* hp = type->HPLevels.get(building->BuildingLevel)) {
            building->BuildingHP = static_cast<float>(*hp);
        }
    }
    if (GameManagerPort* m = manager()) {
        m->SetBuildingUpgradeShown(BuildingID, false);
        m->ShowBuildingLevel(BuildingID, building->BuildingLevel);
    }
    // A city's level follows its town hall, so both rise by one. The step looks the city up by a
    // copied id, and nothing happens if the city has left the player's map by then.
    if (building->BuildingType == kTownHallType) {
        const std::string cityId = building->ParentCityUniqueID;
        AddDeferred([this, cityId] {
            if (auto it = UserCities.find(cityId); it != UserCities.end()) {
                it->second->CityLevel += 1;
            }
        });
    }
}

void GameInfo::FinishUpgradeWithGems(BuildingPtr thisBuilding, BoolCallback callback) {
    web()->updateCitiesBuildingsUpgradeGems(thisBuilding->ParentCityUniqueID,
                                            thisBuilding->uniqueBuildingID, thisBuilding, callback,
                                            FailureOnly<BuildingPtr>());
    // The type and id must be the same as those given to SchedulePush in StartUpgradingBuilding,
    // since they are all that identifies the reminder to cancel.
    CancelPush("BuildingUpgrade", thisBuilding->uniqueBuildingID);
    AddDeferred([this, thisBuilding, callback] {
        if (auto it = UpgradingBuildings.find(thisBuilding->uniqueBuildingID);
            it != UpgradingBuildings.end()) {
            // Paying does not raise the level here. It only sets the remaining time to 0 and keeps
            // the entry, with its full length, in the map. A building without a running timer is
            // left alone and still reports true.
            it->second.first = 0;
        }
        if (callback) {
            callback(true);
        }
    });
}

void GameInfo::ReloadUpgradingBuildings(BoolCallback callback) {
    Ticket ticket = BeginBlockingCall();
    web()->getCitiesBuildingsOnlyUpgrading(
        UserID, callback, [this, ticket](const std::string& reply, BoolCallback cb) {
            // The ticket and the callback are handed on to EndTimerReload, so this handler must
            // neither release the one nor run the other itself.
            EndTimerReload(reply, ticket, cb, [this] {
                TimerMap fresh;
                for (const ServerBridge& row : web()->UserInfo_ref2.UserInfo) {
                    // The remaining time comes from the service and the full length from the
                    // catalog. If a building is listed twice, the later row counts.
                    fresh.insert_or_assign(
                        row.uniqueBuildingID,
                        TimerEntry{static_cast<float>(row.UpgradeRemainingTime),
                                   UpgradeSeconds(row.BuildingType, row.BuildingLevel)});
                }
                // An upgrade the service no longer lists ended while the app was away.
                for (const std::string& id : EndedTimers(UpgradingBuildings, fresh)) {
                    FinishBuildingUpgrade(id);
                }
                // The old map may be replaced only after the comparison above, since it is the
                // sole record of what was running. With a and b running before and only b in the
                // reply, a is finished and b goes on with the service's time.
                UpgradingBuildings = std::move(fresh);
            });
        });
}

void GameInfo::CheckCityPosAvailability(GeoPosition latlong, Ref<GameObject> thisBuilding,
                                        const std::string& CityId, PlacementCallback callback) {
    Ticket ticket = BeginBlockingCall();
    web()->CheckCityPosAvailability(
        latlong.x, latlong.y, GeoPosition{latlong.x, latlong.y}, thisBuilding, CityId, callback,
        [this, ticket](const std::string& reply, GeoPosition, Ref<GameObject> object,
                       std::string id, PlacementCallback cb) {
            if (cb) {
                // Only the exact text "True" means the place is free. Any other reply, an error
                // included, reports false, so a failed request looks the same to the caller as an
                // occupied place. The object and id are passed back so that the caller knows which
                // placement the answer belongs to.
                cb(object, id, reply == "True");
            }
            ReleaseBlockingCall(ticket);
        });
}

}  // namespace lumera
