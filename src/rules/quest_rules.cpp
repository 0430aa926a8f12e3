/*
 * Maps game events to quest keys, picks quests and rewards from the catalogs, and prices a
 * cancellation. Keys are plain strings that must match exactly wherever they are compared, so the
 * spellings here are part of the data. Held quests come in through a callback, so nothing here
 * stores the player's state. Functions with no answer return an empty string or an empty optional,
 * which callers need to check.
 */
#include "rules/quest_rules.h"

#include <cmath>

#include "rules/catalogs/quests_catalog.h"
#include "rules/numbers.h"
#include "rules/prices.h"

namespace lumera::rules {

namespace quest_keys {
const std::vector<std::string> BuildingSold{"SellBuilding10", "SellBuilding20", "SellBuilding50"};
const std::vector<std::string> UnitResearchStarted{"UpgradeAnyUnit"};
// The two wheel lists share the roulette key and differ in the other one.
const std::vector<std::string> DailyPrizeWheel{"CollectDailyRewards10", "SpinRoulette10"};
const std::vector<std::string> VideoPrizeWheel{"WatchVideoAds10", "SpinRoulette10"};
const std::vector<std::string> BuildingDestroyed{"DestroyBuildings30", "DestroyBuildings60",
                                                 "DestroyBuidlings150"};
const std::vector<std::string> UnitDeployed{"SpendAttackUnits25", "SpendAttackUnits50",
                                            "SpendAttackUnits100"};
const std::vector<std::string> BattleWon{"ConquerCity1", "ConquerCity5", "ConquerCity10"};
const std::vector<std::string> GemsSpent{"SpendGems30"};
const std::vector<std::string> GoldReceived{"CollectGold10000", "CollectGold100000",
                                            "CollectGold500000"};
const std::vector<std::string> OilReceived{"CollectOil10000", "CollectOil100000",
                                           "CollectOil500000"};
const std::vector<std::string> CityPlaced{"PlaceCity"};
const std::vector<std::string> BuildingPlaced{"PlaceBuildings30", "PlaceBuildings60",
                                              "PlaceBuildings90"};
const std::vector<std::string> BuildingUpgradeStarted{"UpgradeBuildings30", "UpgradeBuildings60",
                                                      "Upgradebuildings100"};
}  // namespace quest_keys

std::string UnitAttackQuest(const std::string& unitType) {
    static const CatalogMap<std::string, std::string> quests{
        {"ASoldier", "SpendSoldier50"}, {"BSwordman", "SpendSpeedBiter50"},
        {"CTank", "SpendMegaRobot50"},  {"DMech", "SpendTitanMech50"},
        {"EPlane", "SpendHitman50"},    {"FFemaleSoldier", "SpendGeneral50"},
    };
    const std::string* key = quests.get(unitType);
    return key ? *key : std::string();
}

// The attack and training keys need separate tables because neither can be built from the other:
// BSwordman has "SpendSpeedBiter50" there and "trainSpeedBite50" here.
std::string UnitProduceQuest(const std::string& unitType) {
    static const CatalogMap<std::string, std::string> quests{
        {"ASoldier", "trainSoldier50"}, {"BSwordman", "trainSpeedBite50"},
        {"CTank", "trainMegaRobot50"},  {"DMech", "trainTitanMech50"},
        {"EPlane", "trainHitman50"},    {"FFemaleSoldier", "trainGeneral50"},
    };
    const std::string* key = quests.get(unitType);
    return key ? *key : std::string();
}

// Each key names the level after the one passed in, so 3 gives the key for level 4. Levels not
// listed give an empty string.
std::string TownHallUpgradeQuest(int level) {
    switch (level) {
        case 3:
            return "UpgradCityLevel4";
        case 5:
            return "UpgradeCityLevel6";
        case 7:
            return "UpgradeCityLevel8";
        case 9:
            return "UpgradeCityLvel10";
        case 12:
            return "UpgradeCityLevel13";
        default:
            return {};
    }
}

// Drops the fraction, so 99.9 received counts as 99.
int QuestAmount(double received) {
    return TruncToInt(received);
}

// Returns the first quest not held, walking the catalog in order from the start position and
// wrapping at the end. The walk visits each entry at most once, so it ends with no result when all
// are held.
std::optional<std::string> GetAnewQUest(const std::function<bool(const std::string&)>& isHeld,
                                        int start) {
    const auto& quests = QuestsCatalog::QuestCatalogDetails();
    const int count = static_cast<int>(quests.size());
    if (count == 0) {
        return std::nullopt;
    }
    // The remainder of a negative number is negative or zero in C++, so count is added before the
    // second remainder: with 5 quests, a start of -1 becomes 4.
    int position = ((start % count) + count) % count;
    for (int walked = 0; walked < count; ++walked) {
        const std::string& key = quests.at_index(static_cast<std::size_t>(position)).first;
        if (!isHeld(key)) {
            return key;
        }
        position = position + 1 > count - 1 ? 0 : position + 1;
    }
    return std::nullopt;
}

std::string GetAmainQuestReward(int position) {
    const auto& rewards = QuestsRewardsCatalog::QuestsRewardsDeatils();
    if (rewards.empty()) {
        return {};
    }
    const int count = static_cast<int>(rewards.size());
    // Positions past the end start over, so with 5 rewards position 7 gives the one at index 2.
    return rewards.at_index(static_cast<std::size_t>(((position % count) + count) % count)).first;
}

// An unknown quest gives an empty optional, which differs from false. Testing the optional itself
// tells whether the quest exists, not whether it is complete.
std::optional<bool> QuestIsComplete(const std::string& questKey, int questProgress) {
    const QuestDetails* details = QuestsCatalog::Find(questKey);
    if (details == nullptr) {
        return std::nullopt;
    }
    return questProgress >= details->QuestNeededAmount;
}

int cancelQuestGemCost(double netWorth) {
    const double level = GetUserNetWorthLevel(netWorth);
    if (level <= 5) {
        return 1;
    }
    if (level <= 10) {
        return 2;
    }
    // Above level 10 the price rises by one gem for every two levels: level 11 still costs 2,
    // level 12 costs 3 and level 15 costs 4.
    return FloorToInt(std::floor((level - 10) / 2) + 2);
}

}  // namespace lumera::rules
