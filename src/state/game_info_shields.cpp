// Shields: the stock of each type, a city's shield, and the reload of running shields.

#include "rules/catalogs/shields_catalog.h"
#include "state/game_info.h"
#include "state/reply_handlers.h"
#include "state/reply_rows.h"

namespace lumera {

// A purchase is a stock change of +1; ActivateShield uses the same path with -1.
void GameInfo::PurchaseShield(const std::string& shieldType, BoolCallback callback) {
    AddReduceShield(shieldType, 1, std::move(callback));
}

// The counters change only in the reply handler, so an "error" reply leaves the stock as it was.
// The blocking call begun here is held until that reply has been dealt with.
void GameInfo::AddReduceShield(const std::string& shieldType, int amount, BoolCallback callback) {
    Ticket ticket = BeginBlockingCall();
    web()->PurchaseShield(UserID, shieldType, amount, callback,
                          [this, ticket](const std::string& reply, std::string type,
                                         std::int32_t change, BoolCallback cb) {
                              if (reply == "error") {
                                  if (cb) {
                                      cb(false);
                                  }
                              } else {
                                  // A type other than these two changes no counter, yet the
                                  // callback still gets true.
                                  if (type == "1DayShield") {
                                      OneDayShields += change;
                                  } else if (type == "1WeekShield") {
                                      OneWeekShields += change;
                                  }
                                  if (cb) {
                                      cb(true);
                                  }
                                  if (GameManagerPort* m = manager()) {
                                      m->ReloadShieldsAmountUI();
                                  }
                              }
                              // Both branches end here, so the ticket is released after a failure
                              // as well as after a success.
                              ReleaseBlockingCall(ticket);
                          });
}

// Tells the service, marks the city as shielded, then takes one shield of the type from the stock.
// The local shield does not wait for a reply. A type missing from the catalog has duration 0,
// which TimerPass treats as already ended.
void GameInfo::ActivateShield(CityPtr thisCity, const std::string& shieldType,
                              BoolCallback callback) {
    const ShieldsDetails* shield = ShieldsCatalog::Find(shieldType);
    const float d = shield != nullptr ? shield->ShieldDuration : 0.0f;
    web()->ActivateShield(UserID, thisCity->uniqueCityID, static_cast<int>(d), thisCity, shieldType,
                          callback, FailureOnly<CityPtr, std::string, std::int32_t>());
    AddCityToShieldList(thisCity, d);
    AddReduceShield(shieldType, -1, callback);
    if (callback) {
        callback(true);
    }
}

// Writes the same time to the city record and to the timer map. Time left and total start equal,
// so a shield of 86400 seconds is stored as {86400, 86400} and TimerPass lowers only the first
// number.
void GameInfo::AddCityToShieldList(CityPtr thisCity, float shieldDuration) {
    AddDeferred([this, thisCity, shieldDuration] {
        thisCity->ShieldActive = true;
        thisCity->CurrentShieldTime = shieldDuration;
        thisCity->MaxShieldTime = shieldDuration;
        // A new shield over a running one replaces it.
        CitiesShield.insert_or_assign(thisCity->uniqueCityID,
                                      TimerEntry{shieldDuration, shieldDuration});
    });
}

// TimerPass calls this while it walks CitiesShield and passes a key of that map. The id is
// therefore copied into the lambda, and the erase is left to the queued work rather than done
// under the running loop. A city that is not in UserCities only loses its timer and its text.
void GameInfo::RemoveShieldFromCity(const std::string& CityID) {
    AddDeferred([this, CityID] {
        if (GameManagerPort* m = manager()) {
            m->SetCityShieldText(CityID, "0s");
        }
        if (auto it = UserCities.find(CityID); it != UserCities.end()) {
            it->second->ShieldActive = false;
        }
        CitiesShield.erase(CityID);
    });
}

// Rebuilds the shield timers from the service's rows and takes the shield off cities whose timer
// has ended. EndTimerReload receives the reply, the ticket and the callback together with the
// rebuild step.
void GameInfo::ReloadShields(BoolCallback callback) {
    Ticket ticket = BeginBlockingCall();
    web()->ReloadShields(
        UserID, callback, [this, ticket](const std::string& reply, BoolCallback cb) {
            EndTimerReload(reply, ticket, cb, [this] {
                TimerMap fresh;
                for (const ServerBridge& row : web()->UserInfo_ref.UserInfo) {
                    // Rows without a city id are left out; they would all fall on the same empty
                    // key.
                    if (!row.uniqueCityID.empty()) {
                        fresh.insert_or_assign(row.uniqueCityID,
                                               TimerEntry{static_cast<float>(row.CurrentShieldTime),
                                                          static_cast<float>(row.MaxShieldTime)});
                    }
                }
                // Ended shields come off last entry first.
                const std::vector<std::string> ended = EndedTimers(CitiesShield, fresh);
                for (auto id = ended.rbegin(); id != ended.rend(); ++id) {
                    RemoveShieldFromCity(*id);
                }
                // The old map may be replaced only after EndedTimers has compared it with the
                // fresh one.
                CitiesShield = std::move(fresh);
            });
        });
}

}  // namespace lumera
