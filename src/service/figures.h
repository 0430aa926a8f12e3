#pragma once

#include <string>
#include <vector>

// The figures of the game's rule tables that the service needs, read from the shared catalogs.
namespace lumera::service::figures {

bool IsBuildingType(const std::string& type);
// A type the shop sells: not the town hall or the wall, which come with a city.
bool IsShopBuildingType(const std::string& type);
int BuildingMaxLevel(const std::string& type);
int BuildingHitPoints(const std::string& type, int level);
// Gold plus oil paid for a building that stands at this level: its price and the steps taken.
double BuildingInvestedValue(const std::string& type, int level);

const std::vector<std::string>& UnitTypes();
bool IsUnitType(const std::string& type);
int UnitMaxLevel(const std::string& type);

bool IsProductionType(const std::string& type);
bool IsShieldType(const std::string& type);
int LongestShieldSeconds();

// The small quests in the catalog's order, and the main rewards.
const std::vector<std::string>& QuestKeys();
bool IsQuestKey(const std::string& key);
const std::vector<std::string>& MainRewardKeys();
bool IsMainRewardKey(const std::string& key);

}  // namespace lumera::service::figures
