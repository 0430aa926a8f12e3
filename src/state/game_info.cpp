// The store itself: its life on the persistent object, the deferred-action queue, the blocking
// calls with their watchdogs, the resources and experience operations, the city-count check, and
// what the rules read of the player.

#include <cerrno>
#include <cstdlib>

#include "engine/engine.h"
#include "engine/log.h"
#include "rules/prices.h"
#include "rules/support_functions.h"
#include "state/game_info.h"

namespace lumera {

void GameInfo::Awake() {
    if (SupportFunctions* s = support()) {
        s->BindPlayer(this, this);
    }
}

void GameInfo::OnDestroy() {
    // Callbacks held by the queue may capture screens of the scene that is going away.
    DictionariesModifyingActions.clear();
    PendingWebcalls.clear();
}

// Looked up on each call and never stored, so callers must handle null: the store may have no
// object yet, or the object no such component.
SupportFunctions* GameInfo::support() const {
    return gameObject() != nullptr ? gameObject()->GetComponent<SupportFunctions>() : nullptr;
}

WebServerManager* GameInfo::web() const {
    return gameObject() != nullptr ? gameObject()->GetComponent<WebServerManager>() : nullptr;
}

void GameInfo::LateUpdate() {
    RunDeferredActions();
}

void GameInfo::RunDeferredActions() {
    // Actions queued while the queue runs join its end and run in this same pass.
    while (!DictionariesModifyingActions.empty()) {
        // Moved out and popped before it runs, so an action that adds to the queue or empties it
        // cannot destroy the closure being executed. An action that always queues itself again
        // would keep this loop from ending.
        Action action = std::move(DictionariesModifyingActions.front());
        DictionariesModifyingActions.pop_front();
        if (action) {
            action();
        }
    }
}

// --- Blocking calls ---

GameInfo::Ticket GameInfo::BeginBlockingCall() {
    // The count and the watch list rise together and only ReleaseBlockingCall lowers them, so each
    // ticket has to reach it however the reply turns out. Otherwise PendingCallCount stays raised.
    ++webcalls;
    auto watch = std::make_shared<Watch>();
    watches_.push_back(watch);
    // The routine shares this Watch, so a waiting screen it raises is recorded against this call
    // alone.
    watch->routine = StartRoutine(waitingForWebCall(watch), "waitingForWebCall");
    return watch;
}

// A null or already released ticket does nothing, so releasing twice cannot lower webcalls twice.
// The ticket must stop showing and leave the list before the screen is checked, or this call would
// hold up its own waiting screen.
void GameInfo::ReleaseBlockingCall(const Ticket& ticket) {
    if (!ticket || ticket->released) {
        return;
    }
    ticket->released = true;
    StopRoutine(ticket->routine);
    ticket->showing = false;
    std::erase(watches_, ticket);
    HideWaitingScreenUnlessShownForACall();
    --webcalls;
}

void GameInfo::EndTimerReload(const std::string& reply, const Ticket& ticket,
                              const BoolCallback& callback, const Action& take) {
    // The timers are taken in before the callback, so the caller already sees the new ones. Any
    // reply but "finish" leaves them untouched. The release comes last, which means webcalls still
    // counts this call while the callback runs.
    if (reply == "finish") {
        take();
        if (callback) {
            callback(true);
        }
    } else if (callback) {
        callback(false);
    }
    ReleaseBlockingCall(ticket);
}

void GameInfo::HideWaitingScreenUnlessShownForACall() {
    // The waiting screen stays while a blocking call that is still out has shown it.
    for (const Ticket& other : watches_) {
        if (other->showing) {
            return;
        }
    }
    if (WaitingForServerOn) {
        if (GameManagerPort* m = manager()) {
            m->WaitingForServerUI(false);
        }
        // Cleared even when no manager is bound, so the flag does not outlive the wait.
        WaitingForServerOn = false;
    }
}

// Counted from the start, the waiting screen comes at 3.5 seconds and the connection-lost screen
// at 15, because the second wait lasts 15 - 3.5 = 11.5 seconds. Stopping the routine during either
// wait cancels what is left. A null watch means the watchdog belongs to no call, so no Watch
// records its screen.
Routine GameInfo::waitingForWebCall(std::shared_ptr<Watch> watch) {
    co_await Seconds(kWaitingScreenSeconds);
    if (GameManagerPort* m = manager()) {
        m->WaitingForServerUI(true);
    }
    WaitingForServerOn = true;
    if (watch) {
        watch->showing = true;
    }
    co_await Seconds(kConnectionLostSeconds - kWaitingScreenSeconds);
    // From here this call no longer holds the waiting screen up, so the release of another call
    // may hide it.
    if (watch) {
        watch->showing = false;
    }
    if (GameManagerPort* m = manager()) {
        m->ConnectionLostUI();
    }
}

void GameInfo::waitForServer() {
    // Each call adds one more watchdog, and a single stopServerWait ends them all.
    freeWatchdogs_.push_back(StartRoutine(waitingForWebCall(nullptr), "waitingForWebCall"));
}

void GameInfo::stopServerWait() {
    // Only the watchdogs started here: those of blocking calls still out keep watching them.
    for (const RoutineHandle& watchdog : freeWatchdogs_) {
        StopRoutine(watchdog);
    }
    freeWatchdogs_.clear();
    HideWaitingScreenUnlessShownForACall();
}

// --- Resources, experience, city count ---

void GameInfo::ModifyUserResources(double CashAmount, double ElixirAmount, int GemsAmount,
                                   double UserNetWorthAmount, BoolCallback callback) {
    if (WebServerManager* w = web()) {
        // The amounts are changes, not new totals. The zero fills the experience place, which
        // IncreaseUserExperience uses instead. The callback travels with the request and comes
        // back to the reply handler as cb.
        w->SetDataUser(UserID, CashAmount, ElixirAmount, GemsAmount, 0, UserNetWorthAmount,
                       callback,
                       [this](const std::string& reply, double, double, std::int32_t, std::int32_t,
                              double, BoolCallback cb) {
                           if (reply == "error") {
                               if (cb) {
                                   cb(false);
                               }
                           } else if (reply == "LoginDetected") {
                               if (GameManagerPort* m = manager()) {
                                   m->AnotherLoginDetected();
                               }
                           }
                       });
    }
    if (SupportFunctions* s = support()) {
        // Spending arrives as a negative amount: -30 gems gives the quest 30 points here and
        // lowers Gems by 30 below. Gems gained count towards no quest.
        if (GemsAmount < 0) {
            s->CheckIfAddPointsToQuests({"SpendGems30"}, -GemsAmount);
        }
        if (CashAmount > 0) {
            // The cast drops the fraction, so 99.9 cash earns 99 points. Cash spent earns none.
            s->CheckIfAddPointsToQuests(
                {"CollectGold10000", "CollectGold100000", "CollectGold500000"},
                static_cast<int>(CashAmount));
        }
        if (ElixirAmount > 0) {
            s->CheckIfAddPointsToQuests({"CollectOil10000", "CollectOil100000", "CollectOil500000"},
                                        static_cast<int>(ElixirAmount));
        }
    }
    Gems += GemsAmount;
    Cash += CashAmount;
    Oil += ElixirAmount;
    UserNetWorth += UserNetWorthAmount;
    // Comes after the totals have changed, so a manager that reads them back gets the new values.
    if (GameManagerPort* m = manager()) {
        m->ResetUIResourcesValues();
    }
    // Reports the local change without waiting for the service, and does so even with no web
    // client. The same callback can hear false from the reply handler, so it must cope with being
    // called twice.
    if (callback) {
        callback(true);
    }
}

void GameInfo::IncreaseUserExperience(int amount) {
    if (WebServerManager* w = web()) {
        // No callback is passed and the reply handler is empty: the experience is added locally
        // whatever the service answers.
        w->SetDataUser(UserID, 0, 0, 0, amount, 0, {},
                       [](const std::string&, double, double, std::int32_t, std::int32_t, double,
                          BoolCallback) {});
    }
    userExperience += amount;
    if (GameManagerPort* m = manager()) {
        m->ResetUIExpValues();
    }
}

std::optional<long long> GameInfo::WholeNumber(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // The whole text must be used up: "12" gives 12, while "12a" stops at the letter and gives
    // nullopt. Text without digits and numbers too large for long long are refused as well. A sign
    // or leading spaces are accepted.
    if (errno != 0 || end == text.c_str() || *end != '\0') {
        return std::nullopt;
    }
    return value;
}

void GameInfo::CityCountCheck(BoolCallback callback) {
    WebServerManager* w = web();
    if (w == nullptr) {
        return;
    }
    // The callback hears true when the counts match and false on "error". A differing count, such
    // as a reply of "4" against 3 cities held, leads to a reload instead of a callback.
    w->CityCountCheck(UserID, callback, [this](const std::string& reply, BoolCallback cb) {
        if (reply == "error") {
            if (cb) {
                cb(false);
            }
            return;
        }
        const std::optional<long long> count = WholeNumber(reply);
        if (!count) {
            return;  // neither an error nor a count: nothing changes
        }
        // The size is made signed so that a negative reply compares as negative, not as a huge
        // unsigned number.
        if (*count == static_cast<long long>(UserCities.size())) {
            if (cb) {
                cb(true);
            }
            return;
        }
        log::Warning("The service holds " + reply + " cities of the player, the game " +
                     std::to_string(UserCities.size()) + ": reloading");
        ReloadGame();
    });
}

// --- What the rules read ---

const CityData* GameInfo::FindCity(const std::string& cityId) const {
    // The result is a borrowed pointer with no share in the record, so it should not be kept
    // across a change to UserCities.
    auto it = UserCities.find(cityId);
    return it == UserCities.end() ? nullptr : it->second.get();
}

const UnitData* GameInfo::FindUnit(const std::string& unitType) const {
    auto it = UserUnits.find(unitType);
    return it == UserUnits.end() ? nullptr : it->second.get();
}

std::vector<std::string> GameInfo::ResearchingCityIds() const {
    std::vector<std::string> ids;
    for (const auto& [id, timer] : CitiesUnitsUpgrades) {
        ids.push_back(id);
    }
    return ids;
}

int GameInfo::RunningTimerCount() const {
    // Counts timers, not cities: a city that is both producing and shielded adds two.
    return static_cast<int>(UpgradingBuildings.size() + CitiesProductions.size() +
                            CitiesUnitsUpgrades.size() + CitiesShield.size());
}

std::vector<std::pair<std::string, int>> GameInfo::HeldQuests() const {
    std::vector<std::pair<std::string, int>> held;
    for (const auto& [key, quest] : ActiveQuests) {
        held.emplace_back(key, quest.questProgress);
    }
    return held;
}

std::vector<Parametros> GameInfo::TakePendingProductionChanges() {
    std::vector<Parametros> changes;
    // Only the parameters are kept. The queued actions are dropped without running, so the caller
    // has to send the returned changes itself, and a second call finds nothing.
    for (auto& [action, parameters] : PendingWebcalls) {
        changes.push_back(parameters);
    }
    PendingWebcalls.clear();
    return changes;
}

// --- What the tutorial reads ---

std::vector<CityPtr> GameInfo::CityList() const {
    std::vector<CityPtr> out;
    for (const auto& [id, city] : UserCities) {
        // The list is a copy but its records are shared, so an edit through it reaches the store.
        out.push_back(city);
    }
    return out;
}

std::vector<BuildingPtr> GameInfo::UnplacedBuildings() const {
    std::vector<BuildingPtr> out;
    for (const auto& [type, list] : PurchasedBuildings) {
        out.insert(out.end(), list.begin(), list.end());
    }
    return out;
}

std::optional<TimerEntry> GameInfo::CityProduction(const std::string& cityId) const {
    auto it = CitiesProductions.find(cityId);
    if (it == CitiesProductions.end()) {
        return std::nullopt;
    }
    // A copy of the entry, which stays valid if the timer is later erased; changing it does not
    // change the running timer.
    return it->second;
}

std::optional<TimerEntry> GameInfo::BuildingUpgrade(const std::string& buildingId) const {
    auto it = UpgradingBuildings.find(buildingId);
    if (it == UpgradingBuildings.end()) {
        return std::nullopt;
    }
    return it->second;
}

int GameInfo::UnitAmount(const std::string& unitType) const {
    auto it = UserUnits.find(unitType);
    // An unknown type and an empty record both read as 0 units.
    return it != UserUnits.end() && it->second ? it->second->UnitAmount : 0;
}

void GameInfo::SetLocalUnitAmount(const std::string& unitType, int amount) {
    auto it = UserUnits.find(unitType);
    // An empty record is replaced like a missing one, and the new unit starts at level 1, the
    // level UnitWorth assumes for a type not held.
    if (it == UserUnits.end() || !it->second) {
        auto unit = std::make_shared<UnitData>();
        unit->UnitType = unitType;
        unit->UnitLevel = 1;
        UserUnits.insert_or_assign(unitType, unit);
        it = UserUnits.find(unitType);
    }
    // Sets the amount outright instead of adding to it, and sends nothing to the service.
    it->second->UnitAmount = amount;
}

BoolCallback GameInfo::WebcallResultCheck() const {
    // The store lives on the persistent object, which outlasts every reply it waits for.
    const GameInfo* info = this;
    return [info](bool ok) {
        // The component and its handler are looked up when the result arrives, so a handler set
        // after this callback was made is still the one that hears it.
        SupportFunctions* support = info->support();
        if (support != nullptr && support->WebcallResultCheck) {
            support->WebcallResultCheck(ok);
        }
    };
}

void GameInfo::SetJson(const std::string& json) {
    if (WebServerManager* w = web()) {
        w->SetJson(json);
    }
}

BuildingPtr GameInfo::FindBuilding(const std::string& buildingId) const {
    // Placed buildings are searched before bought ones, so if an ID were in both, the placed
    // record would be returned.
    for (const auto& [cityId, city] : UserCities) {
        for (const BuildingPtr& b : city->ContainedBuildings) {
            if (b && b->uniqueBuildingID == buildingId) {
                return b;
            }
        }
    }
    for (const auto& [type, list] : PurchasedBuildings) {
        for (const BuildingPtr& b : list) {
            if (b && b->uniqueBuildingID == buildingId) {
                return b;
            }
        }
    }
    return nullptr;
}

int GameInfo::UnitWorth(const std::string& unitType) const {
    // FindUnit gives null for an empty record too, so that case is also priced at level 1.
    const UnitData* unit = FindUnit(unitType);
    return rules::GetIndividualUnitNetWorthCost(unitType, unit != nullptr ? unit->UnitLevel : 1);
}

}  // namespace lumera
