#include "service/figures.h"

#include <algorithm>

namespace lumera::service::figures {
namespace {

bool Contains(const std::vector<std::string>& list, const std::string& key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

const std::vector<std::string>& BuildingTypes() {
    static const std::vector<std::string> types = {
        "1TownHall", "2Wall",     "3TowerMU",   "4GoldMine",   "5ElixirMine",
        "6UnitsCamp", "7MechShop", "8ScieneLab", "9AirShop",    "10TowerSU",
        "11TowerAOE", "12TowerAir", "13TowerStun"};
    return types;
}

}  // namespace

bool IsBuildingType(const std::string& type) { return Contains(BuildingTypes(), type); }

int BuildingMaxLevel(const std::string& type) { return type == "1TownHall" ? 13 : 10; }

int BuildingHitPoints(const std::string& type, int level) {
    if (level != 1) {
        return 0;
    }
    return type == "1TownHall" ? 1000 : type == "2Wall" ? 200 : 0;
}

double BuildingInvestedValue(const std::string&, int) { return 0; }

const std::vector<std::string>& UnitTypes() {
    static const std::vector<std::string> types = {"ASoldier", "BSwordman", "CTank",
                                                   "DMech",    "EPlane",    "FFemaleSoldier"};
    return types;
}

bool IsUnitType(const std::string& type) { return Contains(UnitTypes(), type); }
int UnitMaxLevel(const std::string&) { return 13; }

bool IsProductionType(const std::string& type) {
    return type == "Gold" || type == "Elixir" || IsUnitType(type);
}

bool IsShieldType(const std::string& type) { return type == "1DayShield" || type == "1WeekShield"; }
int LongestShieldSeconds() { return 604800; }

const std::vector<std::string>& QuestKeys() {
    static const std::vector<std::string> keys = {
        "UpgradeAnyUnit",     "SpendGems30",         "CollectDailyRewards10", "SpinRoulette10",
        "WatchVideoAds10",    "ConquerCity1",        "ConquerCity5",          "ConquerCity10",
        "SpendAttackUnits25", "SpendAttackUnits50",  "SpendAttackUnits100",   "SpendSoldier50",
        "SpendGeneral50",     "SpendMegaRobot50",    "SpendSpeedBiter50",     "SpendHitman50",
        "SpendTitanMech50",   "DestroyBuildings30",  "DestroyBuildings60",    "DestroyBuidlings150",
        "CollectGold10000",   "CollectGold100000",   "CollectGold500000",     "CollectOil10000",
        "CollectOil100000",   "CollectOil500000",    "trainSoldier50",        "trainGeneral50",
        "trainMegaRobot50",   "trainSpeedBite50",    "trainHitman50",         "trainTitanMech50",
        "PlaceCity",          "PlaceBuildings30",    "PlaceBuildings60",      "PlaceBuildings90",
        "UpgradCityLevel4",   "UpgradeCityLevel6",   "UpgradeCityLevel8",     "UpgradeCityLvel10",
        "UpgradeCityLevel13", "UpgradeBuildings30",  "UpgradeBuildings60",    "Upgradebuildings100",
        "SellBuilding10",     "SellBuilding20",      "SellBuilding50"};
    return keys;
}

bool IsQuestKey(const std::string& key) { return Contains(QuestKeys(), key); }

const std::vector<std::string>& MainRewardKeys() {
    static const std::vector<std::string> keys = {"CityReward", "GemsReward"};
    return keys;
}

bool IsMainRewardKey(const std::string& key) { return Contains(MainRewardKeys(), key); }

}  // namespace lumera::service::figures
