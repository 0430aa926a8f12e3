// City productions and the serial queue that sends their changes one at a time.

#include <cmath>

#include "rules/support_functions.h"
#include "state/game_info.h"

namespace lumera {

// Starts, finishes, speeds up, cancels and reloads city productions. Each change goes two ways: as
// a closure into PendingWebcalls, and through a deferred step into the city and its timer without
// waiting for the reply. One ExecuteWebCalls coroutine runs at a time, guarded by
// executingWebCalls; it sends a closure and waits until holdingWebCall is cleared, normally by
// ProductionChangeBD. Whatever is queued must therefore clear that flag on every path, or later
// changes stay unsent. Reloading goes past the queue and replaces the timers from the reply.
void GameInfo::AssignWebCall(Action webcall, Parametros Parameters) {
    PendingWebcalls.emplace_back(std::move(webcall), std::move(Parameters));
    if (!executingWebCalls) {
        StartRoutine(ExecuteWebCalls(), "ExecuteWebCalls");
    }
}

Routine GameInfo::ExecuteWebCalls() {
    executingWebCalls = true;
    // Tested again after each reply, so a change queued during the wait is picked up here and
    // needs no second coroutine.
    while (!PendingWebcalls.empty()) {
        // Raised before the send, because the closure may clear it at once; raised afterwards, it
        // would undo that and the wait below would not end.
        holdingWebCall = true;
        // The action is moved out and its entry erased before it runs, so a send that queues
        // another change cannot disturb the one being executed.
        Action send = std::move(PendingWebcalls.front().first);
        PendingWebcalls.erase(PendingWebcalls.begin());
        if (send) {
            send();
        } else {
            // An empty action sends nothing, so no reply would come to clear the flag.
            holdingWebCall = false;
        }
        auto held = [this] { return !holdingWebCall; };
        co_await Until(held);
    }
    executingWebCalls = false;
}

void GameInfo::ProductionChangeBD(const std::string& reply, BoolCallback callback) {
    // A failed change is reported; the queue goes on with the next one, which is already a newer
    // state of some city, rather than holding back every later change.
    holdingWebCall = false;
    // Success is not passed on here because the deferred step already calls back with true. On a
    // failure the same callback can thus receive both a true and a false.
    if (reply == "error" && callback) {
        callback(false);
    }
}

// Fixes the change at the time of queuing, with time and amount cut to whole numbers: 90.7 seconds
// is sent as 90. The closure holds the CityPtr, so the city outlives its wait in the queue.
void GameInfo::QueueProductionChange(CityPtr city, std::string production, bool active, float time,
                                     float amount, BoolCallback callback, bool readCityWhenSent) {
    Parametros change;
    change.type = "updateUserCityProduction";
    change.UserID = UserID;
    change.uniqueCityID = city->uniqueCityID;
    change.CurrentProduction = production;
    change.ProductionAcitve = active;
    change.CurrentProductionTime = static_cast<int>(time);
    change.ProductionAmount = static_cast<int>(amount);
    Action send = [this, city, change, callback, readCityWhenSent] {
        WebServerManager* w = web();
        if (w == nullptr) {
            // With no web manager the change is dropped, and the flag is cleared so that the queue
            // moves on.
            holdingWebCall = false;
            return;
        }
        std::string what = change.CurrentProduction;
        int howMuch = change.ProductionAmount;
        // Reads the production and amount from the city at sending time, so it picks up deferred
        // changes applied since queuing. The active flag and the time stay as queued.
        if (readCityWhenSent) {
            what = city->CurrentProduction;
            howMuch = static_cast<int>(city->ProductionAmount);
        }
        w->StartRoutine(
            w->www_updateUserCityProduction(
                UserID, change.uniqueCityID, what, change.ProductionAcitve,
                change.CurrentProductionTime, howMuch, city, callback,
                [this](const std::string& reply, CityPtr, std::string, std::int32_t, std::int32_t,
                       BoolCallback cb) { ProductionChangeBD(reply, cb); }),
            "www_updateUserCityProduction");
    };
    AssignWebCall(std::move(send), std::move(change));
}

void GameInfo::SetCityProduction(CityPtr thisCity, const std::string& productionType,
                                 float ProductionTime, float productionAmount,
                                 BoolCallback callback) {
    QueueProductionChange(thisCity, productionType, true, ProductionTime, productionAmount,
                          callback, false);
    // Rounded up so that the push does not come before the production ends: 90.2 seconds gives a
    // push after 91.
    SchedulePush(static_cast<int>(std::ceil(ProductionTime)), "Production", thisCity->uniqueCityID);
    AddDeferred([this, thisCity, productionType, ProductionTime, productionAmount, callback] {
        thisCity->ProductionAcitve = true;
        thisCity->CurrentProduction = productionType;
        thisCity->CurrentProductionTime = ProductionTime;
        thisCity->ProductionSpeed = ProductionTime;
        thisCity->ProductionAmount = productionAmount;
        // A production started over a finished one replaces its timer.
        CitiesProductions.insert_or_assign(thisCity->uniqueCityID,
                                           TimerEntry{ProductionTime, ProductionTime});
        if (GameManagerPort* m = manager()) {
            m->SetCityProductionShown(thisCity->uniqueCityID, true);
        }
        if (callback) {
            callback(true);
        }
    });
}

void GameInfo::FinishCityProduction(CityPtr thisCity, BoolCallback callback) {
    QueueProductionChange(thisCity, "none", false, 0, 0, callback, false);
    if (SupportFunctions* s = support()) {
        // Claimed at once from the city object, which still carries the production and its amount;
        // the queued change already says "none".
        s->ClaimProductionReward(*thisCity);
    }
    thisCity->ProductionAcitve = false;
    AddDeferred([this, thisCity, callback] {
        CitiesProductions.erase(thisCity->uniqueCityID);
        if (GameManagerPort* m = manager()) {
            m->SetCityProductionShown(thisCity->uniqueCityID, false);
        }
        if (callback) {
            callback(true);
        }
    });
}

// Ends the wait but not the production: it is sent as active with a time of 0, and the city stays
// active until FinishCityProduction claims the reward.
void GameInfo::FinishCityProductionWithGems(CityPtr thisCity, BoolCallback callback) {
    QueueProductionChange(thisCity, thisCity->CurrentProduction, true, 0,
                          thisCity->ProductionAmount, callback, true);
    CancelPush("Production", thisCity->uniqueCityID);
    AddDeferred([this, thisCity, callback] {
        auto it = CitiesProductions.find(thisCity->uniqueCityID);
        // Looked up instead of assigned, so a timer removed before this deferred step runs is not
        // created again.
        if (it != CitiesProductions.end()) {
            it->second.first = 0;
        }
        if (callback) {
            callback(true);
        }
    });
}

// Gives no reward and withdraws the scheduled push. Unlike finishing, it leaves the city marked
// active until the deferred step runs.
void GameInfo::CancelCityProduction(CityPtr thisCity, BoolCallback callback) {
    QueueProductionChange(thisCity, "none", false, 0, 0, callback, false);
    CancelPush("Production", thisCity->uniqueCityID);
    AddDeferred([this, thisCity, callback] {
        thisCity->ProductionAcitve = false;
        CitiesProductions.erase(thisCity->uniqueCityID);
        if (GameManagerPort* m = manager()) {
            m->SetCityProductionShown(thisCity->uniqueCityID, false);
        }
        if (callback) {
            callback(true);
        }
    });
}

void GameInfo::ReloadCityProductions(BoolCallback callback) {
    Ticket ticket = BeginBlockingCall();
    web()->GetUserCitiesProduction(
        UserID, callback, [this, ticket](const std::string& reply, BoolCallback cb) {
            EndTimerReload(reply, ticket, cb, [this] {
                // Built aside and moved in whole, so timers missing from the reply disappear. Only
                // the map is replaced; the city objects keep their own production fields.
                TimerMap fresh;
                for (const ServerBridge& row : web()->UserInfo_ref.UserInfo) {
                    if (row.ProductionAcitve && !row.uniqueCityID.empty()) {
                        fresh.insert_or_assign(
                            row.uniqueCityID,
                            TimerEntry{static_cast<float>(row.CurrentProductionTime),
                                       static_cast<float>(row.ProductionSpeed)});
                    }
                }
                CitiesProductions = std::move(fresh);
            });
        });
}

}  // namespace lumera
