#pragma once
// What every test's stand-in for the player's state holds and answers the same way: the
// resources, the progress, the shield stock, the cities, and the operations called. `Port` is the
// face of the store the fake stands in for (the player's state itself, or a port built on it).

#include <string>
#include <vector>

#include "engine/ordered_map.h"
#include "rules/player_state.h"

namespace lumera::testing {

template <class Port>
class FakePlayerState : public Port {
  public:
    double cash = 0, oil = 0, netWorth = 0;
    int gems = 0, tutorial = 26, questProgress = 0, dayShields = 0, weekShields = 0, webcalls = 0;
    std::string id, country;
    InsertionMap<std::string, CityPtr> cities;
    std::vector<std::string> calls;  // every operation, in order

    double PlayerCash() const override { return cash; }
    double PlayerOil() const override { return oil; }
    int PlayerGems() const override { return gems; }
    double PlayerNetWorth() const override { return netWorth; }
    const std::string& PlayerId() const override { return id; }
    const std::string& PlayerCountry() const override { return country; }
    int TutorialProgress() const override { return tutorial; }
    int MainQuestProgress() const override { return questProgress; }
    int DayShieldStock() const override { return dayShields; }
    int WeekShieldStock() const override { return weekShields; }
    int PendingCallCount() const override { return webcalls; }
    int CityCount() const override { return static_cast<int>(cities.size()); }
    const CityData* FindCity(const std::string& cityId) const override {
        auto it = cities.find(cityId);
        return it == cities.end() ? nullptr : it->second.get();
    }
};

}  // namespace lumera::testing
