// The rules bound to the live state: prices, production, research, placement and quests.

#include "engine/engine.h"
#include "engine/log.h"
#include "rules/catalogs/buildings_catalog.h"
#include "rules/catalogs/shields_catalog.h"
#include "rules/prices.h"
#include "rules/production.h"
#include "rules/quest_rules.h"
#include "rules/research.h"
#include "rules/support_functions.h"

namespace lumera {
namespace {

// Level 0 stands for no player or for a type the player does not hold, so the callers can pass the
// result straight to the rules without a null check of their own.
int UnitLevelOf(const PlayerState* player, const std::string& unitType) {
    const UnitData* unit = player ? player->FindUnit(unitType) : nullptr;
    return unit ? unit->UnitLevel : 0;
}

}  // namespace

// Only checks: nothing is deducted here, so the caller still has to make the purchase. It refuses
// without a word when no player is bound, and otherwise true means the rule found no shortfall in
// any of the three resources.
bool SupportFunctions::validateResourcesCost(int CoinCost, int ElixirCost, int GemsCost) {
    if (player_ == nullptr) {
        return false;
    }
    const auto shortfall =
        rules::ResourceShortfall(player_->PlayerCash(), player_->PlayerOil(), player_->PlayerGems(),
                                 CoinCost, ElixirCost, GemsCost);
    if (!shortfall) {
        return true;
    }
    // The shortfall text can only be shown through the main scene. Without it the answer is still
    // false, just with no message.
    if (MapServices* manager = map()) {
        manager->SpawnWarningMessage(3, *shortfall);
    }
    return false;
}

int SupportFunctions::GetGemCostFromTime(float timeRemaining) const {
    return rules::GetGemCostFromTime(timeRemaining);
}

int SupportFunctions::RetreiveCityPurchaseCost() const {
    // Without a player the price is the one for zero cities.
    return rules::RetreiveCityPurchaseCost(player_ ? player_->CityCount() : 0);
}

double SupportFunctions::GetUserNetWorthLevel(double netWorth) const {
    return rules::GetUserNetWorthLevel(netWorth);
}

int SupportFunctions::GetGoldCityAttackCost(double attackerLevel, double defenderLevel) const {
    return rules::GetGoldCityAttackCost(attackerLevel, defenderLevel);
}

int SupportFunctions::GetIndividualUnitNetWorthCost(const std::string& unitType) const {
    return rules::GetIndividualUnitNetWorthCost(unitType, UnitLevelOf(player_, unitType));
}

// Level and amount are read from the player's unit at the moment of the call, so it matters
// whether the caller has already stored the new level. A type the player does not hold changes
// nothing.
void SupportFunctions::UnitFinishUpgradeIncreaseNetWorth(const std::string& unitType) {
    const UnitData* unit = player_ ? player_->FindUnit(unitType) : nullptr;
    if (unit == nullptr) {
        return;
    }
    const int gain = rules::UnitUpgradeNetWorthGain(unitType, unit->UnitLevel, unit->UnitAmount);
    // A gain of zero or less sends no change. The result goes to emptyAction rather than
    // WebcallResultCheck, the callback whose false opens the connection-lost screen. The four
    // numbers are gold, elixir, gems and net worth, in that order.
    if (gain >= 1) {
        player_->ModifyUserResources(0, 0, 0, gain, emptyAction);
    }
}

CostClass SupportFunctions::BuildingSellCashback(const BuildingData& building) const {
    MapServices* manager = map();
    // Whether an upgrade is running is asked of the player by the building's unique id, because
    // the refund rule takes it as an input of its own. Without a player the building counts as not
    // upgrading, and without the main scene the cash-back factor is 0.
    const bool upgrading = player_ && player_->IsBuildingUpgrading(building.uniqueBuildingID);
    return rules::BuildingSellCashback(building.BuildingType, building.BuildingLevel, upgrading,
                                       manager ? manager->BuildingSoldCashBackFactor() : 0.0f);
}

std::tuple<int, int, int> SupportFunctions::CalculateCityCashBack(const CityData& city) const {
    MapServices* manager = map();
    // The factor belongs to the main scene, so the rule gets 0 when that scene is not there.
    const rules::CityCashBack cashBack =
        rules::CalculateCityCashBack(city, manager ? manager->CityLostCashBackFactor() : 0.0f);
    return {cashBack.gold, cashBack.oil, cashBack.investedValue};
}

bool SupportFunctions::ValidateShieldForUse(const std::string& shieldType) {
    // The catalog check has to come first: below, every type other than "1DayShield" is counted
    // against the week stock, so an unknown name would otherwise pass whenever a week shield is
    // held.
    if (ShieldsCatalog::Find(shieldType) == nullptr) {
        log::Error("No such shield " + shieldType + " on catalog!");
        return false;
    }
    const bool day = shieldType == "1DayShield";
    // The stock is only read, and using up the shield is left to the caller. No player counts as a
    // stock of 0 and so leads to the warning.
    const int stock = player_ ? (day ? player_->DayShieldStock() : player_->WeekShieldStock()) : 0;
    if (stock > 0) {
        return true;
    }
    if (MapServices* manager = map()) {
        manager->SpawnWarningMessage(
            3, day ? "Not enough one day shields!" : "Not enough one week shields!");
    }
    return false;
}

std::pair<float, float> SupportFunctions::RetrieveProductionValues(
    const CityData& thisCity, const std::string& thisProduction) const {
    return rules::RetrieveProductionValues(thisCity, thisProduction);
}

bool SupportFunctions::CheckIfBuildingForProduction(const CityData& thisCity,
                                                    const std::string& ProductionType) const {
    return rules::CheckIfBuildingForProduction(thisCity, ProductionType);
}

// Pays out what the city has produced, as gold, elixir or units. The city is const here, so its
// production and amount stay as they were and a second call would pay again.
void SupportFunctions::ClaimProductionReward(const CityData& thisCity) {
    if (player_ == nullptr) {
        return;
    }
    const std::string& production = thisCity.CurrentProduction;
    const int amount = rules::ProductionPayout(thisCity.ProductionAmount);
    if (production == "Gold") {
        player_->ModifyUserResources(amount, 0, 0, 0, WebcallResultCheck);
    } else if (production == "Elixir") {
        player_->ModifyUserResources(0, amount, 0, 0, WebcallResultCheck);
    } else if (!rules::UnitProduceQuest(production).empty()) {
        // A production is taken for a unit when the rules name a produce quest for it. Any other
        // name falls through and pays nothing.
        player_->AddReduceUnit(production, amount, WebcallResultCheck);
    }
}

int SupportFunctions::GetBuildingCurrentMesh(const std::string& buildingType,
                                             int buildingLevel) const {
    return rules::GetBuildingCurrentMesh(buildingType, buildingLevel);
}

int SupportFunctions::GetUnitCurrentMesh(const std::string& unitType) const {
    return rules::GetUnitCurrentMesh(unitType, UnitLevelOf(player_, unitType));
}

bool SupportFunctions::CheckIfLevelForBuildingUpgrade(const BuildingData& thisBuilding) const {
    MapServices* manager = map();
    // The level asked for is that of the town hall in the building's own city, found through its
    // parent id. With no main scene it is 0.
    const int townHall = manager ? manager->TownHallLevel(thisBuilding.ParentCityUniqueID) : 0;
    return rules::CheckIfLevelForBuildingUpgrade(thisBuilding.BuildingType,
                                                 thisBuilding.BuildingLevel, townHall);
}

bool SupportFunctions::CheckIfLevelForUnitUpgrade(const CityData& thisCity,
                                                  const std::string& UpgradeType) const {
    MapServices* manager = map();
    // The rule gets the levels of this city's labs only, as the main scene reports them. Without
    // that scene the list is empty, as for a city with no lab.
    const std::vector<int> labs =
        manager ? manager->ScienceLabLevels(thisCity.uniqueCityID) : std::vector<int>{};
    return rules::CheckIfLevelForUnitUpgrade(UpgradeType, UnitLevelOf(player_, UpgradeType), labs);
}

bool SupportFunctions::CheckingIfUnitUpgradeActiveOnACity(const std::string& UpgradeType) const {
    if (player_ == nullptr) {
        return false;
    }
    // Looks only at cities the player lists as researching, and stops at the first one working on
    // this upgrade. An id whose city can't be found is passed over.
    for (const std::string& cityId : player_->ResearchingCityIds()) {
        const CityData* city = player_->FindCity(cityId);
        if (city != nullptr && city->CurrentIdUnitUpgrade == UpgradeType) {
            return true;
        }
    }
    return false;
}

float SupportFunctions::RetrieveCityUnitUpgradeTime(const CityData& thisCity,
                                                    const std::string& thisUpgrade) const {
    int labs = 0;
    // Here the number of labs counts, not their levels, and it comes from the city's own data, so
    // it works without the main scene. Empty entries and types missing from the catalog are
    // skipped.
    for (const BuildingPtr& building : thisCity.ContainedBuildings) {
        const auto* row = building ? BuildingsCatalog::Find(building->BuildingType) : nullptr;
        if (row && row->ScienceLab) {
            ++labs;
        }
    }
    return rules::RetrieveCityUnitUpgradeTime(thisUpgrade, UnitLevelOf(player_, thisUpgrade), labs);
}

bool SupportFunctions::CheckIfAvailableToSpawnUnits() const {
    MapServices* manager = map();
    return manager != nullptr && manager->IsUserAttacking();
}

// The building type plays no part: the camera height against the spawn zoom decides alone. The
// text goes with the flag, so a caller can show it when the answer is false.
std::pair<bool, std::string> SupportFunctions::CheckIFavailableForSpawn(
    const std::string& /*thisBuilding*/) const {
    MapServices* manager = map();
    if (manager == nullptr) {
        return {false, "Zoom in more to place the building!"};
    }
    return rules::CheckIFavailableForSpawn(manager->CameraZ(), manager->BuildingsSpawnZoom());
}

bool SupportFunctions::HasFinishedTutorial() const {
    return player_ != nullptr && rules::HasFinishedTutorial(player_->TutorialProgress());
}

// An attack other than the stun gives an empty function. Test it before calling, since calling an
// empty std::function throws.
std::function<void(GameObject*)> SupportFunctions::RetrieveSpecialAttack(
    const std::string& thisAttack) const {
    return rules::IsStunAttack(thisAttack) ? std::function<void(GameObject*)>(&StunAttack)
                                           : std::function<void(GameObject*)>{};
}

void SupportFunctions::CheckIfAddPointsToQuests(const std::vector<std::string>& questKeys,
                                                int amount) {
    if (player_ == nullptr) {
        return;
    }
    // Quests the player does not hold are passed over, so callers may hand in any key that could
    // apply. Each held key makes its own change, and a key listed twice would be counted twice.
    for (const std::string& key : questKeys) {
        if (player_->HoldsQuest(key)) {
            player_->IncreaseSmallQuestPRogress(key, amount, WebcallResultCheck);
        }
    }
}

std::optional<std::string> SupportFunctions::GetAnewQUest() {
    const int count = static_cast<int>(QuestsCatalog::QuestCatalogDetails().size());
    // The random number only picks where the search starts; the rule then uses the lambda to pass
    // over held quests. With no player the lambda answers false for each key, so no quest counts
    // as held.
    const int start = engine().random().Range(0, count);
    return rules::GetAnewQUest(
        [this](const std::string& key) { return player_ && player_->HoldsQuest(key); }, start);
}

std::string SupportFunctions::GetAmainQuestReward() {
    const int count = static_cast<int>(QuestsRewardsCatalog::QuestsRewardsDeatils().size());
    return rules::GetAmainQuestReward(engine().random().Range(0, count));
}

void SupportFunctions::AddUnitSpecificOnAttackToQuest(const std::string& unitType) {
    const std::string key = rules::UnitAttackQuest(unitType);
    // An empty key means that no quest follows attacks with this unit. Otherwise one call adds one
    // point, while the produce variant below adds the number of units made.
    if (!key.empty()) {
        CheckIfAddPointsToQuests({key}, 1);
    }
}

void SupportFunctions::AddUnitSpecificOnProduceToQuest(const std::string& unitType, int amount) {
    const std::string key = rules::UnitProduceQuest(unitType);
    if (!key.empty()) {
        CheckIfAddPointsToQuests({key}, amount);
    }
}

void SupportFunctions::AddToQuestPointsTownHallUpgrade(const std::string& /*buildingType*/,
                                                       int level) {
    // Any building upgraded from these levels counts, as the quests have always counted it.
    const std::string key = rules::TownHallUpgradeQuest(level);
    if (!key.empty()) {
        CheckIfAddPointsToQuests({key}, 1);
    }
}

void SupportFunctions::DeterminIfQuestCompletedForImageMessage() {
    MapServices* manager = map();
    if (player_ == nullptr || manager == nullptr) {
        return;
    }
    // The lambda is the rule's way to report a held quest that the catalog lacks: it is logged,
    // and the marker is still decided.
    const bool shown = rules::QuestMarkerShown(
        player_->MainQuestProgress(), player_->HeldQuests(),
        [](const std::string& key) { log::Warning("Quest " + key + " is not on the catalog"); });
    manager->SetQuestMarkerShown(shown);
}

int SupportFunctions::cancelQuestGemCost() const {
    return rules::cancelQuestGemCost(player_ ? player_->PlayerNetWorth() : 0);
}

void SupportFunctions::ClaimQuestSmallRewardExp(const std::string& questKey) {
    if (player_ != nullptr) {
        player_->ClaimQuestSmallRewardExp(questKey, WebcallResultCheck);
    }
}

void SupportFunctions::GrantRewardCity() {
    if (player_ == nullptr) {
        return;
    }
    // The count is taken before the purchase, so the new city is not included in it. With 2 cities
    // owned, NewUnplacedCity gets 2.
    const int owned = player_->CityCount();
    auto city = std::make_shared<CityData>(
        NewUnplacedCity(GenerateUniqueID(), GetRandomCityName(), player_->PlayerId(), owned));
    player_->PurchaseCity(std::move(city), WebcallResultCheck);
}

void SupportFunctions::GrantRewardGems(int gems) {
    if (player_ != nullptr) {
        player_->ModifyUserResources(0, 0, gems, 0, WebcallResultCheck);
    }
}

void SupportFunctions::AssignNewMainQuestReward() {
    if (player_ != nullptr) {
        player_->AssignNewMainQuestReward(WebcallResultCheck);
    }
}

void SupportFunctions::ReloadQUestsPanel() {
    // The panel belongs to the main scene, so without it there is nothing to reload.
    if (MapServices* manager = map()) {
        manager->ReloadQUestsPanel();
    }
}

}  // namespace lumera
