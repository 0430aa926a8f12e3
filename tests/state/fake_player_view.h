#pragma once
// The stand-in for the store's view that the main scene's and the screens' tests share: the
// state every fake holds, the player's collections, a deferred queue the test runs, and reloads
// that answer nothing (the tests fill the timers themselves).

#include <string>
#include <utility>
#include <vector>

#include "state/store_ports.h"

#include "../rules/fake_player_state.h"

namespace lumera::testing {

template <class Port>
class FakePlayerView : public FakePlayerState<Port> {
  public:
    std::string nickname, email;
    InsertionMap<std::string, std::vector<BuildingPtr>> purchased;
    InsertionMap<std::string, UnitPtr> units;
    InsertionMap<std::string, AttackLogPtr> logs;
    std::vector<Action> deferred;

    // Actions queued while the queue runs run in the same pass.
    void RunDeferred() {
        for (std::size_t i = 0; i < deferred.size(); ++i) {
            Action action = deferred[i];
            action();
        }
        deferred.clear();
    }

    // PlayerState.
    const UnitData* FindUnit(const std::string& type) const override {
        auto it = units.find(type);
        return it == units.end() ? nullptr : it->second.get();
    }
    void ReloadUpgradingBuildings(BoolCallback) override {}
    void ReloadCityProductions(BoolCallback) override {}
    void ReloadUnitsUpgrades(BoolCallback) override {}
    void ReloadShields(BoolCallback) override {}
    void ActualizeDailyPrizeRewardTimer(BoolCallback) override {}
    void CityCountCheck(BoolCallback) override {}
    void ReloadBatteryInfo(BoolCallback) override {}
    void CheckForAvailableVideoAds() override {
        this->calls.push_back("CheckForAvailableVideoAds");
    }
    void FetchAttackTimer(const std::string&, const std::string&, BoolCallback) override {}

    // PlayerView.
    InsertionMap<std::string, CityPtr>& PlayerCities() override { return this->cities; }
    InsertionMap<std::string, std::vector<BuildingPtr>>& BoughtBuildings() override {
        return purchased;
    }
    InsertionMap<std::string, UnitPtr>& PlayerUnits() override { return units; }
    InsertionMap<std::string, AttackLogPtr>& AttackLog() override { return logs; }
    const std::string& PlayerNickname() const override { return nickname; }
    const std::string& PlayerEmail() const override { return email; }
    void AddDeferred(Action action) override { deferred.push_back(std::move(action)); }
    void PlayVideoAd(const std::string& type) override {
        this->calls.push_back("PlayVideoAd " + type);
    }
};

}  // namespace lumera::testing
