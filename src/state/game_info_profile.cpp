// The nickname, the player's country, a city's name and the tutorial step reached.

#include "state/game_info.h"
#include "state/reply_handlers.h"

namespace lumera {

// Sends profile changes to the service and mirrors them in the store. The nickname and the
// tutorial step hold a blocking ticket from before the request until after the callback.
// SwitchOwnerCountry and SwitchCityName instead apply an accepted reply in a deferred step, while
// SetCurrentCountry writes the store without waiting for an answer.
void GameInfo::CheckAndSaveUserNickName(const std::string& thisNickname, BoolCallback callback) {
    Ticket ticket = BeginBlockingCall();
    web()->CheckAndSaveUserNickName(
        UserID, thisNickname, callback,
        [this, ticket](const std::string& reply, std::string nickname, BoolCallback cb) {
            // Here taken means that the name was accepted for this player. The match is exact, so
            // "true" or "error" leaves the old nickname in place and reports false.
            const bool taken = reply == "True";
            if (taken) {
                UserNickname = nickname;
            }
            if (cb) {
                cb(taken);
            }
            ReleaseBlockingCall(ticket);
        });
}

// Stores the country and reports true right after sending, before any reply; SwitchOwnerCountry is
// the variant that waits.
void GameInfo::SetCurrentCountry(const std::string& thisCountry, BoolCallback callback) {
    web()->SetDataCurrentCountry(UserID, thisCountry, callback, FailureOnly<std::string>());
    CurrentCountry = thisCountry;
    if (callback) {
        callback(true);
    }
}

void GameInfo::SwitchOwnerCountry(const std::string& newCountry, BoolCallback callback) {
    web()->SetDataCurrentCountry(
        UserID, newCountry, callback,
        [this](const std::string& reply, std::string country, BoolCallback cb) {
            if (reply == "error") {
                if (cb) {
                    cb(false);
                }
                return;
            }
            AddDeferred([this, country, cb] {
                CurrentCountry = country;
                // Updates the owner's country on each city; the city's own CityCountry is left
                // alone.
                for (auto& [id, city] : UserCities) {
                    city->OwnerCityCountry = country;
                }
                if (GameManagerPort* m = manager()) {
                    m->ShowPlayerCountry(country);
                }
                if (cb) {
                    cb(true);
                }
            });
        });
}

void GameInfo::SwitchCityName(CityPtr thisCity, const std::string& newCityName,
                              BoolCallback callback) {
    web()->SwitchCityName(
        thisCity->uniqueCityID, UserID, newCityName, thisCity, callback,
        [this](const std::string& reply, CityPtr city, std::string name, BoolCallback cb) {
            if (reply == "error") {
                if (cb) {
                    cb(false);
                }
                return;
            }
            AddDeferred([this, city, name, cb] {
                // Looked up again by id because the city may have left UserCities since the
                // request. The stored object is renamed, and a missing one still reports true,
                // since the service accepted the name.
                if (auto it = UserCities.find(city->uniqueCityID); it != UserCities.end()) {
                    it->second->CityName = name;
                    if (GameManagerPort* m = manager()) {
                        m->RefreshCityLabel(*it->second);
                    }
                }
                if (cb) {
                    cb(true);
                }
            });
        });
}

void GameInfo::SetTutorialProgress(int progress, BoolCallback callback) {
    Ticket ticket = BeginBlockingCall();
    web()->SetDataTutorial(
        UserID, progress, callback,
        [this, ticket](const std::string& reply, std::int32_t step, BoolCallback cb) {
            if (reply == "error") {
                if (cb) {
                    cb(false);
                }
            } else {
                // Written only on success, so a failed call keeps the earlier step.
                tutorialCompleted = step;
                if (cb) {
                    cb(true);
                }
            }
            // Reached on both paths and after the callback, so the block is lifted on an error
            // too.
            ReleaseBlockingCall(ticket);
        });
}

}  // namespace lumera
