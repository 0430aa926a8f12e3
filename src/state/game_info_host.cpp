// What the store exchanges with the host activity: adverts, the reward battery, the daily prize,
// reminders, and battle notices sent to other players and received about the player's cities.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/log.h"
#include "rules/support_functions.h"
#include "state/game_info.h"
#include "state/reply_handlers.h"

namespace lumera {
namespace {

constexpr int kFullBattery = 10;
constexpr int kBatteryRefillSeconds = 3600;
constexpr int kDailyPrizeSeconds = 86400;
constexpr int kAdvertCheckSeconds = 600;
constexpr int kShortestReminder = 400;

// The result has at least one field, and empty fields are kept: "a**b" gives "a", "" and "b", and
// an empty text gives one empty field. The size checks in the notice handlers therefore prove that
// a field exists, not that it holds something.
std::vector<std::string> SplitStars(const std::string& text) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (;;) {
        const std::size_t star = text.find('*', from);
        // For the last field star is npos, which makes the length far too large; substr cuts it at
        // the end of the text, so no special case is needed.
        fields.push_back(text.substr(from, star - from));
        if (star == std::string::npos) {
            return fields;
        }
        from = star + 1;
    }
}

void IgnoreNotice(const std::string& name, const std::string& text, const std::string& why) {
    log::Warning("Ignored the notice " + name + " '" + text + "': " + why);
}

}  // namespace

// The return value tells only whether the method name is known. A notice that its handler ignores
// as malformed still returns true, so false must not be read as a failed delivery, nor true as a
// message that took effect.
bool GameInfo::OnHostMessage(const std::string& method, const std::string& text) {
    if (method == "FinishedLoggedIn") {
        FinishedLoggedIn(text);
    } else if (method == "AfterVideoAdReward") {
        AfterVideoAdReward(text);
    } else if (method == "AfterVideoAdCheck") {
        AfterVideoAdCheck(text);
    } else if (method == "ReceiveRPCtoPlayerBeingAttacked") {
        ReceiveRPCtoPlayerBeingAttacked(text);
    } else if (method == "ReceiveRPCtoPlayerWhoDefended") {
        ReceiveRPCtoPlayerWhoDefended(text);
    } else if (method == "ReceiveRPCtoPlayerWhoLostCity") {
        ReceiveRPCtoPlayerWhoLostCity(text);
    } else {
        return false;
    }
    return true;
}

void GameInfo::HandHost(HostActivity& host) {
    if (activity != nullptr) {
        log::Error("The host activity was handed to the store twice; the first stays");
        return;
    }
    // Only the address is kept, so the host must stay alive for as long as the store may call it.
    activity = &host;
}

void GameInfo::CallHost(const std::string& method) {
    // This test comes first, so with the bypass on a missing host is neither logged nor treated as
    // a lost connection.
    if (BypassAndroidStudio) {
        return;
    }
    if (activity == nullptr) {
        log::Error("No host activity to call " + method);
        if (method == "StartToken") {
            NoConnection();  // without the host nobody signs the player in
        }
        return;
    }
    activity->Call(method);
}

// --- Adverts ---

void GameInfo::PlayVideoAd(const std::string& type) {
    // The battery charge is taken when the advert is asked for, not when it has been watched, and
    // AfterVideoAdReward does not give it back. Other advert types leave the battery alone.
    if (type == "BatteryVideo") {
        SupportFunctions* s = support();
        UseBatteryForReward(s != nullptr ? s->WebcallResultCheck : BoolCallback{});
    }
    CallHost("PlayAd");
}

void GameInfo::AfterVideoAdReward(const std::string& type) {
    GameManagerPort* m = manager();
    // Only "1" opens the spin. Whatever the result, the button is then hidden and the next advert
    // is asked for; the button comes back when AfterVideoAdCheck receives "1".
    if (type == "1" && m != nullptr) {
        m->OpenVideoSpin();
    }
    if (m != nullptr) {
        m->SetVideoAdButtonShown(false);
        m->TurnOffPrizeReward();
    }
    CheckForAvailableVideoAds();
}

void GameInfo::CheckForAvailableVideoAds() {
    // Loading gives no result here. Availability is reported separately through AfterVideoAdCheck,
    // which switches the button and the reward on or off.
    CallHost("LoadAd");
    if (GameManagerPort* m = manager()) {
        m->SetRewardButtonTimer(kAdvertCheckSeconds);
    }
}

void GameInfo::AfterVideoAdCheck(const std::string& type) {
    GameManagerPort* m = manager();
    if (m == nullptr) {
        return;
    }
    const bool available = type == "1";
    m->SetVideoAdButtonShown(available);
    if (available) {
        m->TurnOnPRizeReward();
    } else {
        m->TurnOffPrizeReward();
    }
}

// --- Battery ---

void GameInfo::UseBatteryForReward(BoolCallback callback) {
    // The service stops at an empty battery; so does the count shown, however fast the taps.
    BatteryLife = std::max(0, BatteryLife - 1);
    // The count shown has already dropped before the service answers and is not put back here if
    // the request fails. ReloadBatteryInfo is what replaces it with the service's own number.
    web()->SetBattery(UserID, callback, TrueUnlessError<>());
}

void GameInfo::ResetBatteryTimerAndCount(BoolCallback callback) {
    // The full count and the new refill time are set locally at once, and the service is told
    // afterwards, so the player does not wait for the reply to use the battery.
    BatteryLife = kFullBattery;
    RemainingBatteryRefillTime = kBatteryRefillSeconds;
    if (GameManagerPort* m = manager()) {
        m->TurnOnPRizeReward();
    }
    web()->SetBatteryTime(UserID, callback, TrueUnlessError<>());
}

void GameInfo::ReloadBatteryInfo(BoolCallback callback) {
    web()->GetBatteryTime(UserID, callback, [this](const std::string& reply, BoolCallback cb) {
        // The reply has to be exactly two numbers parted by a star: "7*1200" sets 7 charges and
        // 1200 seconds until the refill. "7" alone or "7*1200*3" is refused.
        const std::vector<std::string> fields = SplitStars(reply);
        const auto lives = fields.size() == 2 ? WholeNumber(fields[0]) : std::nullopt;
        const auto refill = fields.size() == 2 ? WholeNumber(fields[1]) : std::nullopt;
        // Both numbers are checked before either is stored, so a half-readable reply changes
        // neither. Only a malformed reply is logged; a plain "error" just reports false.
        if (reply == "error" || !lives || !refill) {
            if (reply != "error") {
                log::Warning("The battery reply '" + reply + "' is not two numbers");
            }
            if (cb) {
                cb(false);
            }
            return;
        }
        BatteryLife = static_cast<int>(*lives);
        RemainingBatteryRefillTime = static_cast<int>(*refill);
        if (cb) {
            cb(true);
        }
    });
}

// --- Daily prize ---

void GameInfo::ClaimDailyPrizeReward() {
    // The local timer and the service start from the same 86400 seconds, one day.
    // ActualizeDailyPrizeRewardTimer later overwrites the local value with the service's.
    DailyPrizeTimer = kDailyPrizeSeconds;
    web()->ClaimDailyPrizeReward(UserID, kDailyPrizeSeconds);
}

void GameInfo::ActualizeDailyPrizeRewardTimer(BoolCallback callback) {
    web()->ActualizeDailyPrizeRewardTimer(
        UserID, callback, [this](const std::string& reply, BoolCallback cb) {
            const std::optional<long long> seconds = WholeNumber(reply);
            // A reply that is not a whole number leaves DailyPrizeTimer as it was, so a failed
            // request cannot make the prize look ready.
            if (!seconds) {
                if (cb) {
                    cb(false);
                }
                return;
            }
            DailyPrizeTimer = static_cast<int>(*seconds);
            if (cb) {
                cb(true);
            }
        });
}

// --- Reminders ---

void GameInfo::SchedulePush(int thisSeconds, const std::string& type,
                            const std::string& elementID) {
    // Short waits get no reminder: 399 seconds schedules nothing, 400 does. Callers such as
    // StartUpgradingBuilding may therefore pass any length without checking it first.
    if (thisSeconds >= kShortestReminder) {
        web()->SchedulePush(thisSeconds, type, elementID, TokenPush);
    }
}

void GameInfo::CancelPush(const std::string& type, const std::string& elementID) {
    web()->CancelPush(type, elementID);
}

// --- Notices sent ---

void GameInfo::SendRPCtoPlayerBeingAttacked(const CityData& attackedCity) {
    web()->SendRPCtoPlayerBeingAttacked(attackedCity.OwnerUniqueID, attackedCity.uniqueCityID,
                                        UserID, UserNickname);
}

void GameInfo::SendRPCtoPlayerWhoDefended(const CityData& defendedCity, const std::string& logID) {
    web()->SendRPCtoPlayerWhoDefended(defendedCity.OwnerUniqueID, defendedCity.uniqueCityID, UserID,
                                      UserNickname, logID);
}

void GameInfo::SendRPCtoPlayerWhoLostCity(const CityData& lostCity, int cashbackGold,
                                          int cashbackElixir, const std::string& logID) {
    web()->SendRPCtoPlayerWhoLostCity(lostCity.OwnerUniqueID, lostCity.uniqueCityID, UserID,
                                      UserNickname, cashbackGold, cashbackElixir, logID);
}

// --- Notices received ---

void GameInfo::ReceiveRPCtoPlayerBeingAttacked(const std::string& param) {
    const std::vector<std::string> f = SplitStars(param);
    const std::string name = "being attacked";
    // The highest field read is number 3, hence at least four; further fields are ignored. The
    // city id is in field 1 and the attacker's nickname in field 3. In the other two notices they
    // are in fields 2 and 4, so the layouts cannot be swapped.
    if (f.size() < 4) {
        IgnoreNotice(name, param, "too few fields");
        return;
    }
    auto it = UserCities.find(f[1]);
    if (it == UserCities.end()) {
        IgnoreNotice(name, param, "no city of the player has that id");
        return;
    }
    const CityData& city = *it->second;
    if (GameManagerPort* m = manager()) {
        m->SpawnTopAlertMessage(
            5, f[3] + " is attacking your city " + city.CityName + " in " + city.CityCountry + "!",
            city.CityCoordinates);
    }
}

void GameInfo::ReceiveRPCtoPlayerWhoDefended(const std::string& param) {
    const std::vector<std::string> f = SplitStars(param);
    const std::string name = "defended";
    // Fields 2 to 5 are read: the city id, the attacker's id, the attacker's nickname and the log
    // id.
    if (f.size() < 6) {
        IgnoreNotice(name, param, "too few fields");
        return;
    }
    auto it = UserCities.find(f[2]);
    if (it == UserCities.end()) {
        IgnoreNotice(name, param, "no city of the player has that id");
        return;
    }
    // The log id is the key in AttackResultsLog, so it must not be empty, and a notice delivered
    // again after its entry is stored causes neither a second entry nor a second alert.
    if (f[5].empty() || AttackResultsLog.contains(f[5])) {
        IgnoreNotice(name, param, "the log id is empty or already known");
        return;
    }
    const CityData& city = *it->second;
    auto entry = std::make_shared<AttackLogDetails>();
    entry->UniqueID = f[5];
    // The city's details are copied into the entry, so the log stays readable even if the city is
    // later lost or changes.
    entry->CityName = city.CityName;
    entry->CityCountry = city.CityCountry;
    entry->CityCoordenates = city.CityCoordinates;
    entry->CityLevel = city.CityLevel;
    entry->CityLost = false;
    entry->isNew = true;
    entry->AttackerUniqueID = f[3];
    entry->AttackerNickname = f[4];
    entry->DefenderUniqueID = city.OwnerUniqueID;
    entry->DefenderNickname = city.OwnerNickname;
    if (GameManagerPort* m = manager()) {
        m->SaveAttackLog(entry->UniqueID, entry);
        m->SpawnTopAlertMessage(5,
                                "You won the battle against " + f[4] + " on your city " +
                                    city.CityName + " in " + city.CityCountry + "!",
                                city.CityCoordinates);
    } else {
        AddDeferred([this, entry] { AttackResultsLog.insert_or_assign(entry->UniqueID, entry); });
    }
}

void GameInfo::ReceiveRPCtoPlayerWhoLostCity(const std::string& param) {
    // The whole notice is handled in a deferred step because it removes entries from several of
    // the store's maps. The text is captured by value, since the caller's string may be gone when
    // the step runs.
    AddDeferred([this, param] { ApplyLostCity(param); });
}

// All the checks come before the first change, so an ignored notice leaves the money, the log and
// the cities as they were. New checks belong above the point where the panels are closed.
void GameInfo::ApplyLostCity(const std::string& param) {
    const std::vector<std::string> f = SplitStars(param);
    const std::string name = "lost city";
    if (f.size() < 8) {
        IgnoreNotice(name, param, "too few fields");
        return;
    }
    const std::optional<long long> gold = WholeNumber(f[5]);
    const std::optional<long long> oil = WholeNumber(f[6]);
    constexpr long long kMostRefund = std::numeric_limits<int>::max();
    // The refunds are also stored as int in the log entry, so the limit keeps the casts below from
    // overflowing: 2147483647 passes and 2147483648 is refused. A negative refund would take money
    // away and is refused too.
    if (!gold || !oil || *gold < 0 || *oil < 0 || *gold > kMostRefund || *oil > kMostRefund) {
        IgnoreNotice(name, param, "the refunds are not whole numbers");
        return;
    }
    auto it = UserCities.find(f[2]);
    if (it == UserCities.end()) {
        IgnoreNotice(name, param, "no city of the player has that id");
        return;
    }
    if (f[7].empty() || AttackResultsLog.contains(f[7])) {
        IgnoreNotice(name, param, "the log id is empty or already known");
        return;
    }
    // The pointer is copied, not referenced through the iterator, because the city is still needed
    // after it has been erased from UserCities at the end.
    CityPtr city = it->second;
    GameManagerPort* m = manager();
    // A player in the middle of an attack keeps the open panels; the rest of the loss is applied
    // all the same.
    if (m != nullptr && !m->IsUserAttacking()) {
        m->CloseALlPanels();
    }
    auto entry = std::make_shared<AttackLogDetails>();
    entry->UniqueID = f[7];
    entry->CityName = city->CityName;
    entry->CityCountry = city->CityCountry;
    entry->CityCoordenates = city->CityCoordinates;
    entry->CityLevel = city->CityLevel;
    entry->CityLost = true;
    entry->isNew = true;
    entry->cashBackGold = static_cast<int>(*gold);
    entry->cashBackElixir = static_cast<int>(*oil);
    entry->AttackerUniqueID = f[3];
    entry->AttackerNickname = f[4];
    entry->DefenderUniqueID = city->OwnerUniqueID;
    entry->DefenderNickname = city->OwnerNickname;
    if (m != nullptr) {
        m->SaveAttackLog(entry->UniqueID, entry);
    } else {
        // This runs inside a deferred step already, so the entry goes into the log directly,
        // without the further AddDeferred that ReceiveRPCtoPlayerWhoDefended uses.
        AttackResultsLog.insert_or_assign(entry->UniqueID, entry);
    }
    // The refund is added to the local totals only; nothing in this method sends it to the
    // service.
    Cash += static_cast<double>(*gold);
    Oil += static_cast<double>(*oil);
    if (m != nullptr) {
        m->ResetUIResourcesValues();
        m->SpawnTopAlertMessage(5,
                                "You lost the city " + city->CityName + " againt " + f[4] + " in " +
                                    city->CityCountry + "!",
                                city->CityCoordinates);
    }
    // The net worth falls by twice the refunds: 300 gold and 200 oil take off 1000.
    const float refunds = static_cast<float>(*gold) + static_cast<float>(*oil);
    UserNetWorth -= std::floor(refunds * 2.0f);
    if (m != nullptr) {
        m->UpdateUserNetWorthLevel();
    }
    // Upgrade timers are kept under building ids, so they have to be collected from the city's own
    // list. If one stayed, the next reload of upgrades would take it for finished and look for a
    // building the player no longer has.
    for (const BuildingPtr& b : city->ContainedBuildings) {
        if (b) {
            UpgradingBuildings.erase(b->uniqueBuildingID);
        }
    }
    // These maps are keyed by city id and must be cleared together, so that no production, unit
    // upgrade or shield outlives the city. Erasing an id that has no entry does nothing.
    CitiesProductions.erase(city->uniqueCityID);
    CitiesUnitsUpgrades.erase(city->uniqueCityID);
    CitiesShield.erase(city->uniqueCityID);
    UserCities.erase(city->uniqueCityID);
    if (m != nullptr) {
        m->RemoveCityFromMap(city->uniqueCityID);
    }
}

}  // namespace lumera
