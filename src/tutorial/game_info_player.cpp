/*
 * Serves the tutorial's reads of the player straight from one shared GameInfo and passes its
 * writes back to it. List reads build fresh vectors and the timer reads copy the entry out, so no
 * caller holds an iterator into the store, yet the city and building pointers in those vectors
 * still lead to the store's own records. Most writes are forwarded with their callback; setting a
 * unit amount edits the store's map directly and reports to nobody.
 */
#include "tutorial/game_info_player.h"

#include "rules/support_functions.h"
#include "state/game_info.h"

namespace lumera {

int GameInfoTutorialPlayer::tutorialCompleted() const {
    return info_.tutorialCompleted;
}
int GameInfoTutorialPlayer::webcalls() const {
    return info_.webcalls;
}
double GameInfoTutorialPlayer::Cash() const {
    return info_.Cash;
}
double GameInfoTutorialPlayer::Oil() const {
    return info_.Oil;
}
int GameInfoTutorialPlayer::Gems() const {
    return info_.Gems;
}

std::vector<CityPtr> GameInfoTutorialPlayer::UserCities() const {
    std::vector<CityPtr> out;
    for (const auto& [id, city] : info_.UserCities) {
        out.push_back(city);
    }
    return out;
}

std::vector<BuildingPtr> GameInfoTutorialPlayer::PurchasedBuildings() const {
    std::vector<BuildingPtr> out;
    for (const auto& [type, list] : info_.PurchasedBuildings) {
        out.insert(out.end(), list.begin(), list.end());
    }
    return out;
}

// No entry and an entry at zero mean different things to the guided steps: a first value of 0 or
// less completes the production goal, while a missing entry can send the player back one step.
std::optional<TimerEntry> GameInfoTutorialPlayer::CityProduction(const std::string& cityId) const {
    auto it = info_.CitiesProductions.find(cityId);
    if (it == info_.CitiesProductions.end()) {
        return std::nullopt;
    }
    return it->second;
}

// Here the missing entry is the good sign: the upgrade goal waits as long as an entry exists,
// whatever time it holds, and checks the building's level once it is gone.
std::optional<TimerEntry> GameInfoTutorialPlayer::BuildingUpgrade(
    const std::string& buildingId) const {
    auto it = info_.UpgradingBuildings.find(buildingId);
    if (it == info_.UpgradingBuildings.end()) {
        return std::nullopt;
    }
    return it->second;
}

int GameInfoTutorialPlayer::UnitAmount(const std::string& unitType) const {
    auto it = info_.UserUnits.find(unitType);
    // A null record counts as no units, the same as a missing type.
    return it != info_.UserUnits.end() && it->second ? it->second->UnitAmount : 0;
}

void GameInfoTutorialPlayer::SetLocalUnitAmount(const std::string& unitType, int amount) {
    auto it = info_.UserUnits.find(unitType);
    // A null record is replaced as well as a missing one, hence insert_or_assign: a plain insert
    // would keep the null and the write below would crash. An existing record keeps its level.
    if (it == info_.UserUnits.end() || !it->second) {
        auto unit = std::make_shared<UnitData>();
        unit->UnitType = unitType;
        unit->UnitLevel = 1;
        info_.UserUnits.insert_or_assign(unitType, unit);
        it = info_.UserUnits.find(unitType);
    }
    // Sets the amount and does not add to it: 5 written over 3 leaves 5.
    it->second->UnitAmount = amount;
}

void GameInfoTutorialPlayer::SetTutorialProgress(int progress, BoolCallback callback) {
    info_.SetTutorialProgress(progress, std::move(callback));
}

void GameInfoTutorialPlayer::ModifyUserResources(double gold, double oil, int gems, double netWorth,
                                                 BoolCallback callback) {
    info_.ModifyUserResources(gold, oil, gems, netWorth, std::move(callback));
}

void GameInfoTutorialPlayer::CheckAndSaveUserNickName(const std::string& nickname,
                                                      BoolCallback callback) {
    info_.CheckAndSaveUserNickName(nickname, std::move(callback));
}

void GameInfoTutorialPlayer::SetCurrentCountry(const std::string& country, BoolCallback callback) {
    info_.SetCurrentCountry(country, std::move(callback));
}

BoolCallback GameInfoTutorialPlayer::WebcallResultCheck() const {
    // The store lives on the persistent object, which outlasts every reply it waits for.
    GameInfo* info = &info_;
    // Captures the store and not this adapter, so the callback still works after the adapter is
    // gone. Support is looked up when the reply arrives, and the result is dropped if there is
    // none or its handler is unset.
    return [info](bool ok) {
        SupportFunctions* support = info->support();
        if (support != nullptr && support->WebcallResultCheck) {
            support->WebcallResultCheck(ok);
        }
    };
}

}  // namespace lumera
