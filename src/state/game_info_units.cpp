// The unit stock and the research that raises a unit type's level.

#include <cmath>

#include "engine/log.h"
#include "rules/support_functions.h"
#include "state/game_info.h"
#include "state/reply_handlers.h"
#include "state/reply_rows.h"

namespace lumera {
// Changes the stock by a positive or negative amount and moves the player's resources by the
// units' worth. Local data changes at once and the callback gets true without waiting for the
// reply.
void GameInfo::AddReduceUnit(const std::string& unitType, int amount, BoolCallback callback) {
    web()->UpdateUserUnits(UserID, unitType, 0, amount, callback,
                           FailureOnly<std::string, std::int32_t>());
    SupportFunctions* s = support();
    // Rounding goes upwards for both signs. With a unit worth of 0.5, adding 3 units gives 1.5 and
    // so 2, while removing 3 gives -1.5 and so -1.
    const double worth = std::ceil(static_cast<double>(amount) * UnitWorth(unitType));
    ModifyUserResources(0, 0, 0, worth, s != nullptr ? s->WebcallResultCheck : BoolCallback{});
    // Only gains count towards quests; units lost or spent do not lower quest progress.
    if (amount > 0 && s != nullptr) {
        s->AddUnitSpecificOnProduceToQuest(unitType, amount);
    }
    if (auto it = UserUnits.find(unitType); it != UserUnits.end()) {
        // The stock stops at 0: 3 units changed by -5 leave 0, not -2.
        it->second->UnitAmount = std::max(0, it->second->UnitAmount + amount);
    } else {
        auto unit = std::make_shared<UnitData>();
        unit->UnitType = unitType;
        unit->UnitLevel = 1;
        unit->UnitAmount = std::max(0, amount);
        UserUnits.insert_or_assign(unitType, unit);
    }
    if (callback) {
        callback(true);
    }
}

// Starts a research in a city: the service is told, a push is scheduled, and the city record and
// timer map are filled in queued work. The callback gets true there, before TimerPass has counted
// anything down.
void GameInfo::SetUnitsUpgrade(CityPtr thisCity, const std::string& thisUpgradeType,
                               float UpgradeTime, BoolCallback callback) {
    web()->UpdateUserCityUnits(UserID, thisCity->uniqueCityID, thisUpgradeType, true,
                               static_cast<int>(UpgradeTime), false, thisCity, callback,
                               FailureOnly<CityPtr, std::string, std::int32_t>());
    // The push time is rounded up while the service gets whole seconds cut off: 90.5 becomes 91
    // here and 90 there. CancelPush later needs the same "UnitUpgrade" and city id to find this
    // message.
    SchedulePush(static_cast<int>(std::ceil(UpgradeTime)), "UnitUpgrade", thisCity->uniqueCityID);
    AddDeferred([this, thisCity, thisUpgradeType, UpgradeTime, callback] {
        thisCity->UnitUpgradeActive = true;
        thisCity->CurrentIdUnitUpgrade = thisUpgradeType;
        thisCity->CurrentUnitUpgradeTime = UpgradeTime;
        // Despite its name this field holds the total time; ReloadUnitsUpgrades reads it back as
        // the second number of the timer entry.
        thisCity->CurrentUnitUpgradeSpeed = UpgradeTime;
        CitiesUnitsUpgrades.insert_or_assign(thisCity->uniqueCityID,
                                             TimerEntry{UpgradeTime, UpgradeTime});
        if (GameManagerPort* m = manager()) {
            m->SetCityResearchShown(thisCity->uniqueCityID, true);
        }
        if (callback) {
            callback(true);
        }
    });
}

// Ends a research without raising the level. Erasing the timer is what keeps TimerPass from
// completing it later.
void GameInfo::CancelUnitsUpgrade(CityPtr thisCity, BoolCallback callback) {
    web()->UpdateUserCityUnits(UserID, thisCity->uniqueCityID, "none", false, 0, false, thisCity,
                               callback, FailureOnly<CityPtr, std::string, std::int32_t>());
    CancelPush("UnitUpgrade", thisCity->uniqueCityID);
    AddDeferred([this, thisCity, callback] {
        thisCity->UnitUpgradeActive = false;
        CitiesUnitsUpgrades.erase(thisCity->uniqueCityID);
        if (GameManagerPort* m = manager()) {
            m->SetCityResearchShown(thisCity->uniqueCityID, false);
        }
        if (callback) {
            callback(true);
        }
    });
}

// Does not raise the level itself. It sets the time left to 0, and the next TimerPass finds that
// and calls FinishUnitUpgrade, so the level is raised in one place only. The callback therefore
// runs before the level has changed.
void GameInfo::FinishUnitUpgradeWithGems(CityPtr thisCity, BoolCallback callback) {
    web()->UpdateUserCityUnits(UserID, thisCity->uniqueCityID, thisCity->CurrentIdUnitUpgrade,
                               false, 0, true, thisCity, callback,
                               FailureOnly<CityPtr, std::string, std::int32_t>());
    CancelPush("UnitUpgrade", thisCity->uniqueCityID);
    AddDeferred([this, thisCity, callback] {
        // If the timer has already gone, there is nothing left to shorten and the callback still
        // gets true.
        if (auto it = CitiesUnitsUpgrades.find(thisCity->uniqueCityID);
            it != CitiesUnitsUpgrades.end()) {
            it->second.first = 0;
        }
        if (callback) {
            callback(true);
        }
    });
}

// Completes a city's research: raises the level, adds the net worth, hides the display and tells
// the service. It leaves CitiesUnitsUpgrades alone, so the callers, TimerPass and
// ReloadUnitsUpgrades, must drop the entry or the level would rise again.
void GameInfo::FinishUnitUpgrade(const std::string& CityID) {
    auto cityIt = UserCities.find(CityID);
    if (cityIt == UserCities.end()) {
        log::Warning("FinishUnitUpgrade: no city " + CityID);
        // The callers drop the timer even after this early return, so the warning does not repeat
        // on each pass.
        return;
    }
    CityPtr city = cityIt->second;
    city->UnitUpgradeActive = false;
    // The type comes from the city record, not from the timer, so CurrentIdUnitUpgrade must still
    // name the research that has just ended.
    const std::string type = city->CurrentIdUnitUpgrade;
    if (auto it = UserUnits.find(type); it != UserUnits.end()) {
        it->second->UnitLevel += 1;
    } else {
        // A type the player holds none of yet starts at level 1; its research makes it 2.
        auto unit = std::make_shared<UnitData>();
        unit->UnitType = type;
        unit->UnitLevel = 2;
        UserUnits.insert_or_assign(type, unit);
    }
    SupportFunctions* s = support();
    if (s != nullptr) {
        s->UnitFinishUpgradeIncreaseNetWorth(type);
    }
    if (GameManagerPort* m = manager()) {
        m->SetCityResearchShown(CityID, false);
    }
    web()->UpdateUserCityUnits(UserID, CityID, type, false, 0, true, city,
                               s != nullptr ? s->WebcallResultCheck : BoolCallback{},
                               FailureOnly<CityPtr, std::string, std::int32_t>());
}

// Replaces the research timers with the service's list, after completing those that have ended in
// the meantime.
void GameInfo::ReloadUnitsUpgrades(BoolCallback callback) {
    Ticket ticket = BeginBlockingCall();
    web()->GetUserCitiesUnits(
        UserID, callback, [this, ticket](const std::string& reply, BoolCallback cb) {
            EndTimerReload(reply, ticket, cb, [this] {
                TimerMap fresh;
                for (const ServerBridge& row : web()->UserInfo_ref.UserInfo) {
                    // A row whose research is not active is left out of the fresh map, so it
                    // counts as no longer listed.
                    if (row.UnitUpgradeActive && !row.uniqueCityID.empty()) {
                        fresh.insert_or_assign(
                            row.uniqueCityID,
                            TimerEntry{row.CurrentUnitUpgradeTime, row.CurrentUnitUpgradeSpeed});
                    }
                }
                // A research the service no longer lists ended while the app was away: complete it
                // here, once, or the city's lab would stay blocked.
                for (const std::string& id : EndedTimers(CitiesUnitsUpgrades, fresh)) {
                    FinishUnitUpgrade(id);
                }
                // Comes after the loop because EndedTimers needs the old map.
                CitiesUnitsUpgrades = std::move(fresh);
            });
        });
}

}  // namespace lumera
