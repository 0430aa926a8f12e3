/*
 * Builds the table of small quests and the table of main rewards, each on its first use. A row
 * stores its effect as an action that runs later against the QuestRewardServices handed to it, so
 * building the tables grants nothing. Quest texts take the town hall and unit names from the other
 * catalogs, so a renamed unit shows up here without an edit, but those catalogs must hold the keys
 * asked for.
 */
#include "rules/catalogs/quests_catalog.h"

#include "rules/catalogs/buildings_catalog.h"
#include "rules/catalogs/units_catalog.h"

namespace lumera {
namespace {

// at() throws std::out_of_range for an unknown type, so a mistyped unit key stops the building of
// the quest table instead of leaving a blank name. The reference points into the units table,
// which lives on after the call.
const std::string& UnitName(const char* type) {
    return UnitsCatalog::UnitsCatalogInfo().at(type).UnitName;
}

QuestsTable BuildQuests() {
    const std::string townHall =
        BuildingsCatalog::BuildingsCatalogInfo().at("1TownHall").BuildingName;
    QuestsTable table;
    // The needed amount comes before the points: "SpendGems30" needs 30 and is worth 10 main-quest
    // points.
    auto add = [&table](const std::string& key, int needed, int points, std::string description) {
        QuestDetails detail;
        // The key is captured by value because the stored action outlives this call; a captured
        // reference would dangle.
        detail.questSmallReward = [key](QuestRewardServices& services) {
            services.ClaimQuestSmallRewardExp(key);
        };
        detail.questSmallRewardAmount = points;
        detail.QuestNeededAmount = needed;
        detail.questDescription = std::move(description);
        detail.rewardImage = "RewardExp";
        // A key used twice would not add a second quest: the later row would replace the earlier
        // one in its place.
        table.insert_or_assign(key, std::move(detail));
    };

    // A row put in the middle moves every later quest by one position; a row added at the end
    // leaves the existing positions as they are.
    add("UpgradeAnyUnit", 1, 10, "Upgrade the level of any of your units.");
    add("SpendGems30", 30, 10, "Spend 30 Gems.");
    add("CollectDailyRewards10", 5, 10, "Collect 5 daily rewards.");
    add("SpinRoulette10", 10, 10, "Spin the prize roulette 10 times.");
    add("WatchVideoAds10", 10, 5, "Watch 10 video ads.");
    add("ConquerCity1", 1, 2, "Conquer 1 city.");
    add("ConquerCity5", 5, 5, "Conquer 5 cities.");
    add("ConquerCity10", 10, 10, "Conquer 10 cities.");
    add("SpendAttackUnits25", 25, 2, "Spend 25 units attacking.");
    add("SpendAttackUnits50", 50, 5, "Spend 50 units attacking.");
    add("SpendAttackUnits100", 100, 10, "Spend 100 units attacking.");
    // The amount in the text is written separately from the needed amount, so the two must be
    // changed together.
    add("SpendSoldier50", 50, 5, "Spend 50 " + UnitName("ASoldier") + " attacking.");
    add("SpendGeneral50", 50, 5, "Spend 50 " + UnitName("FFemaleSoldier") + " attacking.");
    add("SpendMegaRobot50", 50, 5, "Spend 50 " + UnitName("CTank") + " attacking.");
    add("SpendSpeedBiter50", 50, 5, "Spend 50 " + UnitName("BSwordman") + " attacking.");
    add("SpendHitman50", 50, 5, "Spend 50 " + UnitName("EPlane") + " attacking.");
    add("SpendTitanMech50", 50, 5, "Spend 50 " + UnitName("DMech") + " attacking.");
    add("DestroyBuildings30", 30, 2, "Destroy 30 buildings attacking.");
    add("DestroyBuildings60", 60, 5, "Destroy 60 buildings attacking.");
    add("DestroyBuidlings150", 150, 10, "Destroy 150 buildings attacking.");
    add("CollectGold10000", 10000, 2, "Collect 10000 gold.");
    add("CollectGold100000", 100000, 5, "Collect 100000 gold.");
    add("CollectGold500000", 500000, 10, "Collect 500000 gold.");
    add("CollectOil10000", 10000, 2, "Collect 10000 oil.");
    add("CollectOil100000", 100000, 5, "Collect 100000 oil.");
    add("CollectOil500000", 500000, 10, "Collect 500000 oil.");
    add("trainSoldier50", 50, 2, "Train 50 " + UnitName("ASoldier") + ".");
    add("trainGeneral50", 50, 2, "Train 50 " + UnitName("FFemaleSoldier") + ".");
    add("trainMegaRobot50", 50, 5, "Train 50 " + UnitName("CTank") + ".");
    add("trainSpeedBite50", 50, 5, "Train 50 " + UnitName("BSwordman") + ".");
    add("trainHitman50", 50, 10, "Train 50 " + UnitName("EPlane") + ".");
    add("trainTitanMech50", 50, 10, "Train 50 " + UnitName("DMech") + ".");
    add("PlaceCity", 1, 5, "Place a city in the world.");
    add("PlaceBuildings30", 30, 2, "Place 30 buildings.");
    add("PlaceBuildings60", 60, 5, "Place 60 buildings.");
    add("PlaceBuildings90", 90, 10, "Place 90 buildings.");
    // The town hall quests need an amount of 1, one upgrade that reaches the level. The level
    // itself stands only in the key and the text, not in a field of its own.
    add("UpgradCityLevel4", 1, 2, "Upgrade any " + townHall + " to level 4.");
    add("UpgradeCityLevel6", 1, 5, "Upgrade any " + townHall + " to level 6.");
    add("UpgradeCityLevel8", 1, 10, "Upgrade any " + townHall + " to level 8.");
    add("UpgradeCityLvel10", 1, 15, "Upgrade any " + townHall + " to level 10.");
    add("UpgradeCityLevel13", 1, 30, "Upgrade any " + townHall + " to level 13.");
    add("UpgradeBuildings30", 30, 2, "Upgrade 30 buildings.");
    add("UpgradeBuildings60", 60, 5, "Upgrade 60 buildings.");
    add("Upgradebuildings100", 100, 10, "Upgrade 100 buildings.");
    add("SellBuilding10", 10, 2, "Sell 10 buildings.");
    add("SellBuilding20", 20, 5, "Sell 20 buildings.");
    add("SellBuilding50", 50, 10, "Sell 50 buildings.");
    return table;
}

// The order sets the positions here too: the city is at 0 and the gems are at 1.
QuestRewardsTable BuildRewards() {
    QuestRewardsTable table;
    QuestsRewardsDetails city;
    city.rewardAmount = 1;
    city.rewardAction = [](QuestRewardServices& services) {
        // The grant comes first, then the next main reward is drawn, and the panel is reloaded
        // last so that the reload is asked for after both changes.
        services.GrantRewardCity();
        services.AssignNewMainQuestReward();
        services.ReloadQUestsPanel();
    };
    table.insert_or_assign("CityReward", std::move(city));

    QuestsRewardsDetails gems;
    // The amount shown and the amount granted below are two separate numbers, as the action
    // captures nothing; change both together.
    gems.rewardAmount = 50;
    gems.rewardAction = [](QuestRewardServices& services) {
        services.GrantRewardGems(50);
        services.AssignNewMainQuestReward();
        services.ReloadQUestsPanel();
    };
    table.insert_or_assign("GemsReward", std::move(gems));
    return table;
}

}  // namespace

// The language makes callers that arrive during the first call wait until the table is complete.
// If building throws, the next call tries again.
const QuestsTable& QuestsCatalog::QuestCatalogDetails() {
    static const QuestsTable table = BuildQuests();
    return table;
}

// The key must match exactly, including its spelling and capitals; otherwise the result is null.
const QuestDetails* QuestsCatalog::Find(const std::string& key) {
    return QuestCatalogDetails().get(key);
}

const QuestRewardsTable& QuestsRewardsCatalog::QuestsRewardsDeatils() {
    static const QuestRewardsTable table = BuildRewards();
    return table;
}

// The result is null for an unknown reward, so test it before running its action.
const QuestsRewardsDetails* QuestsRewardsCatalog::Find(const std::string& key) {
    return QuestsRewardsDeatils().get(key);
}

}  // namespace lumera
