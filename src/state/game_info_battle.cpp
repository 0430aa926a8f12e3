// What the battle flow asks of the store: the target city, the battle time, abandoning an attack,
// spending units, the conquered city, the loser's cash-back and the attack log.

#include <cmath>

#include "rules/catalogs/buildings_catalog.h"
#include "rules/support_functions.h"
#include "state/game_info.h"
#include "state/reply_handlers.h"
#include "state/reply_rows.h"

namespace lumera {
namespace {

// An unknown building type, or one without hit points for level 1, gives 0 instead of failing, so
// the caller gets no sign that the catalog lookup missed.
int FirstHitPoints(const std::string& type) {
    const BuildingsCatalogDetail* row = BuildingsCatalog::Find(type);
    const int* hp = row != nullptr ? row->HPLevels.get(1) : nullptr;
    return hp != nullptr ? *hp : 0;
}

}  // namespace

// Works in two chained requests: the first loads the city row into _cityData, the second fills in
// its buildings, and only then does the callback get true with the city. The ticket taken here has
// to be released once on each way out, including the early returns, so a new branch needs its own
// ReleaseBlockingCall.
void GameInfo::RequestCityDataForAttack(CityPtr cityData, const std::string& userNickname,
                                        int TimeAttack, CityCallback callback) {
    Ticket ticket = BeginBlockingCall();
    web()->GetUserCitiesOnlyOne(
        cityData->uniqueCityID, TimeAttack, userNickname, callback,
        [this, ticket](const std::string& reply, std::string, CityCallback cb) {
            // This is a reference to the web object's own list, not a copy. It is read to the end
            // before the second request goes out, and the buildings are later read from the
            // separate UserInfo_ref2.
            const std::vector<ServerBridge>& rows = web()->UserInfo_ref.UserInfo;
            // A reply without rows names no city: the target is not loaded, whatever was before.
            if (reply != "finish" || rows.empty()) {
                if (cb) {
                    cb(false, nullptr);
                }
                ReleaseBlockingCall(ticket);
                return;
            }
            // Each row replaces _cityData, so with several rows the last one wins. The check for
            // empty rows above guarantees that _cityData comes from this reply once the loop is
            // over.
            for (const ServerBridge& row : rows) {
                CityPtr city = OtherPlayersCityFromRow(row);
                city->ProductionAcitve = row.ProductionAcitve;
                city->CurrentProductionTime = static_cast<float>(row.CurrentProductionTime);
                city->ProductionSpeed = static_cast<float>(row.ProductionSpeed);
                city->ProductionAmount = static_cast<float>(row.ProductionAmount);
                city->CityCountry = row.CountryName;
                city->CurrentUnitUpgradeTime = row.CurrentUnitUpgradeTime;
                city->CurrentUnitUpgradeSpeed = row.CurrentUnitUpgradeSpeed;
                city->IsAttack = row.IsAttack;
                city->NickNameAttack = row.NickNameAttack;
                _cityData = city;
            }
            // A city already under attack ends the request here, before its buildings are asked
            // for. The callback is not run on this path; the player gets the warning instead, and
            // _cityData already points to the refused city.
            if (_cityData->IsAttack) {
                if (GameManagerPort* m = manager()) {
                    m->HideConfirmationScreen();
                    m->SpawnWarningMessage(3, "User is currently being attack by " +
                                                  _cityData->NickNameAttack +
                                                  ", please wait 5 min before attack.");
                }
                ReleaseBlockingCall(ticket);
                return;
            }
            // The second reply fills the city captured here, not whatever _cityData holds by then,
            // so a later request for another target cannot receive these buildings.
            CityPtr target = _cityData;
            web()->GetCitiesBuildingsOnlyOne(
                target->uniqueCityID, cb,
                [this, ticket, target](const std::string& second, std::string, CityCallback done) {
                    // A failed second request reports false and a null city, although _cityData
                    // still holds the city loaded by the first.
                    if (second == "finish") {
                        for (const ServerBridge& row : web()->UserInfo_ref2.UserInfo) {
                            BuildingPtr b = BuildingFromRow(row);
                            b->BuildingUpgrading = row.BuildingUpgrading;
                            target->ContainedBuildings.push_back(b);
                        }
                        if (done) {
                            done(true, target);
                        }
                    } else if (done) {
                        done(false, nullptr);
                    }
                    ReleaseBlockingCall(ticket);
                });
        });
}

void GameInfo::FetchAttackTimer(const std::string& ownerID, const std::string& cityID,
                                BoolCallback callback) {
    Ticket ticket = BeginBlockingCall();
    web()->GetTimeRemainingAttack(ownerID, cityID, callback,
                                  [this, ticket](const std::string& reply, BoolCallback cb) {
                                      // A reply that WholeNumber cannot read leaves the battle
                                      // time as it was and reports false. A readable one reports
                                      // true even when there is no manager to show it.
                                      const std::optional<long long> left = WholeNumber(reply);
                                      if (left) {
                                          if (GameManagerPort* m = manager()) {
                                              m->SetRemainingBattleTime(static_cast<int>(*left));
                                          }
                                      }
                                      if (cb) {
                                          cb(left.has_value());
                                      }
                                      ReleaseBlockingCall(ticket);
                                  });
}

void GameInfo::AbortAttack(CityPtr thisCity, BoolCallback callback) {
    web()->SetAbortAttack(thisCity->OwnerUniqueID, thisCity->uniqueCityID, callback,
                          FailureOnly<>());
    // True is reported as soon as the request has been handed over. It means the abort was asked
    // for, not that the service confirmed it.
    if (callback) {
        callback(true);
    }
}

// The caller must have made sure that a unit of this type is left, because neither the request nor
// the local count is checked against zero here. A type missing from UserUnits changes no local
// count, but the request and the worth deduction still go ahead.
void GameInfo::ReduceAUnitForAttack(const std::string& type) {
    web()->UpdateUserUnitsNoCallback(UserID, type, 0, -1);
    if (auto it = UserUnits.find(type); it != UserUnits.end()) {
        it->second->UnitAmount -= 1;
    }
    if (GameManagerPort* m = manager()) {
        m->ReloadUnitPlacementButtons();
    }
    SupportFunctions* s = support();
    // Only the last amount is non-zero, so no resources are paid. The worth is rounded up before
    // the sign is turned: a unit worth 2.3 costs 3, whereas rounding up after negating would take
    // only 2.
    ModifyUserResources(0, 0, 0, -std::ceil(static_cast<double>(UnitWorth(type))),
                        s != nullptr ? s->emptyAction : BoolCallback{});
}

void GameInfo::TransferCityToNewPlayer(CityPtr thisCity, BoolCallback callback) {
    Ticket ticket = BeginBlockingCall();
    SupportFunctions* s = support();
    // Both ids are chosen before the request and travel with it, and the reply handler builds the
    // new hall and wall from the ids it is given. The local records and the service therefore name
    // the same buildings.
    const std::string townHallId = s != nullptr ? s->GenerateUniqueID() : UserID + "-townhall";
    const std::string wallId = s != nullptr ? s->GenerateUniqueID() : UserID + "-wall";
    // The hall starts at the city's own position and stays there without support functions.
    // Otherwise it is moved by the same distance on both axes in world space and converted back:
    // with 0.0125, a world point (10, 20) becomes (10.0125, 20.0125). The wall keeps the city's
    // position.
    GeoPosition hall = thisCity->CityCoordinates;
    if (s != nullptr) {
        GameManagerPort* m = manager();
        const double c = m != nullptr ? m->HalfTileCenter() : 0.0125;
        Vec3 at =
            s->GetWorldPointFromLatLong(thisCity->CityCoordinates.x, thisCity->CityCoordinates.y);
        at.x += c;
        at.y += c;
        const auto [lat, lon] = s->GetLatLongFromWorldPoint(at);
        hall = {lat, lon};
    }
    web()->UpdateUserCityUserID(
        thisCity->uniqueCityID, UserID, townHallId, wallId, hall.x, hall.y, thisCity, callback,
        [this, ticket](const std::string& reply, std::string hallId, std::string newWallId,
                       float latTH, float lonTH, CityPtr city, BoolCallback cb) {
            // Only "error" counts as a refusal. The city record is untouched until this point, so
            // a refused transfer leaves nothing to undo.
            if (reply == "error") {
                if (cb) {
                    cb(false);
                }
                ReleaseBlockingCall(ticket);
                return;
            }
            // The record is changed inside a deferred step, and cb runs at its end, once the city
            // is in UserCities. The ticket below is released after queuing the step, so its
            // release alone does not tell that the city has been taken over.
            AddDeferred([this, hallId, newWallId, latTH, lonTH, city, cb] {
                city->OwnerUniqueID = UserID;
                city->CityLevel = 1;
                city->ProductionAcitve = false;
                city->UnitUpgradeActive = false;
                city->OwnerNickname = UserNickname;
                city->IsAttack = false;
                // The loser's capital is not the winner's: a taken city is the capital only of a
                // player who had no other, as the service counts it.
                city->isCapital = UserCities.empty();
                auto hall = std::make_shared<BuildingData>();
                hall->uniqueBuildingID = hallId;
                hall->BuildingType = kTownHallType;
                hall->ParentCityUniqueID = city->uniqueCityID;
                hall->buildingCoordinates = {latTH, lonTH};
                hall->BuildingLevel = 1;
                hall->ElementActive = true;
                hall->BuildingHP = static_cast<float>(FirstHitPoints(kTownHallType));
                auto wall = std::make_shared<BuildingData>();
                wall->uniqueBuildingID = newWallId;
                wall->BuildingType = kWallType;
                wall->ParentCityUniqueID = city->uniqueCityID;
                wall->buildingCoordinates = city->CityCoordinates;
                wall->BuildingLevel = 1;
                wall->ElementActive = true;
                wall->BuildingHP = static_cast<float>(FirstHitPoints(kWallType));
                // The whole list is replaced, so the former owner's buildings are dropped from the
                // record and the winner starts with a level 1 hall and wall.
                city->ContainedBuildings = {hall, wall};
                city->OwnerCityCountry = CurrentCountry;
                // This insertion must stay after isCapital is set: once the city is in the map,
                // UserCities.empty() is false and a first city would no longer become the capital.
                UserCities.insert_or_assign(city->uniqueCityID, city);
                GameManagerPort* m = manager();
                if (m != nullptr) {
                    m->SpawnCity(city);
                }
                AddCityToShieldList(city, m != nullptr ? m->InitialShieldDuration() : 3600.0f);
                if (cb) {
                    cb(true);
                }
            });
            ReleaseBlockingCall(ticket);
        });
}

void GameInfo::GiveCashBackToUserWhoLostCity(const std::string& UserRemoteUniqueID, int GoldAmount,
                                             int ElixirAmount, int newWorthModifier) {
    // The caller passes the worth to be lost as a positive number and the sign is turned here, so
    // 500 is sent as -500. The reply handler is empty and no callback is given, so a failure goes
    // unnoticed by the caller.
    web()->SetDataUserForAttack(UserRemoteUniqueID, GoldAmount, ElixirAmount, 0, 0,
                                -static_cast<double>(newWorthModifier), {},
                                [](const std::string&, double, double, std::int32_t, std::int32_t,
                                   double, BoolCallback) {});
}

void GameInfo::SaveAttackLogToAttackerAndReceiver(AttackLogPtr thisinfo, BoolCallback callback) {
    web()->SetAttackLog(UserID, thisinfo->UniqueID, thisinfo->CityName, thisinfo->CityCountry,
                        thisinfo->CityCoordenates.x, thisinfo->CityCoordenates.y,
                        thisinfo->CityLost, thisinfo->isNew, thisinfo->CityLevel,
                        thisinfo->cashBackGold, thisinfo->cashBackElixir,
                        thisinfo->AttackerUniqueID, thisinfo->AttackerNickname,
                        thisinfo->DefenderUniqueID, thisinfo->DefenderNickname, thisinfo, callback,
                        [this](const std::string& reply, AttackLogPtr entry, BoolCallback cb) {
                            // An "error" reply keeps the entry out of the local log as well, so
                            // the log shows only battles whose saving was not refused.
                            if (reply == "error") {
                                if (cb) {
                                    cb(false);
                                }
                                return;
                            }
                            // With a manager the entry is passed to it for saving. Without one it
                            // goes straight into AttackResultsLog through a deferred step, and the
                            // callback below does not wait for that step.
                            if (GameManagerPort* m = manager()) {
                                m->SaveAttackLog(entry->UniqueID, entry);
                            } else {
                                AddDeferred([this, entry] {
                                    AttackResultsLog.insert_or_assign(entry->UniqueID, entry);
                                });
                            }
                            if (cb) {
                                cb(true);
                            }
                        });
}

void GameInfo::DeleteUserAttackLog(const std::string& UniqueID, BoolCallback callback) {
    web()->DeleteAttackLog(UserID, UniqueID, callback,
                           [this](const std::string& reply, std::string id, BoolCallback cb) {
                               if (reply == "error") {
                                   if (cb) {
                                       cb(false);
                                   }
                                   return;
                               }
                               // The entry is erased only after the service has answered without
                               // an error, and cb runs in the same step, so a caller that hears
                               // true finds the entry already gone. An id that is not in the log
                               // is harmless and still reports true.
                               AddDeferred([this, id, cb] {
                                   AttackResultsLog.erase(id);
                                   if (cb) {
                                       cb(true);
                                   }
                               });
                           });
}

}  // namespace lumera
