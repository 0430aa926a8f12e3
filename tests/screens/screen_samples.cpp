/*
 * Fills a screen bed's fake player and manager with sample data and finds buildings in it again by
 * id. Both fillings share a home city and a rival's city; the sparse one then returns early, while
 * the full one goes on to overwrite and add to the same state. The home cities are stored with the
 * player and the rival's with the manager, so the lookup searches both.
 */
#include "screen_samples.h"

#include "rules/catalogs/quests_catalog.h"

namespace lumera::testing {

namespace {

const char* kLongCity = "Wwwwwwwwwww";  // eleven of the widest letter: the longest a name gets
const char* kNicknames[] = {"Комендант", "司令官ドラゴン", "Ωμέγα", "WWWWWWWWWWW", "Zoë"};

}  // namespace

void FillSamples(ScreenBed& bed, bool full) {
    FakePlayer& p = bed.player;
    FakeScreenManager& m = *bed.manager;
    CityPtr home = MakeCity("city-1", full ? kLongCity : "Toledo", "Spain");
    home->isCapital = true;
    BuildingPtr hall = MakeBuilding(home, "hall-1", "1TownHall", full ? 4 : 1);
    MakeBuilding(home, "wall-1", "2Wall", 1);
    MakeBuilding(home, "mine-1", "4GoldMine", full ? 3 : 1);
    MakeBuilding(home, "lab-1", "8ScieneLab", 2);
    MakeBuilding(home, "camp-1", "6UnitsCamp", 2);
    p.cities[home->uniqueCityID] = home;
    // Taken from the hall just made, so the manager and the building agree on the level: 4 when
    // full, otherwise 1.
    m.townHallLevels[home->uniqueCityID] = hall->BuildingLevel;
    m.labs[home->uniqueCityID] = {"lab-1"};

    CityPtr enemy = MakeCity("enemy-city", full ? kLongCity : "Lyon", "France");
    enemy->OwnerUniqueID = "rival";
    enemy->OwnerNickname = full ? kNicknames[1] : "Rival";
    enemy->OwnerNetWorth = full ? 987654321 : 12000;
    MakeBuilding(enemy, "enemy-hall", "1TownHall", 3);
    MakeBuilding(enemy, "enemy-tower", "3TowerMU", 2);
    m.nearby[enemy->uniqueCityID] = enemy;

    p.quests["SellBuilding10"] = {3};
    p.purchased["4GoldMine"] = {std::make_shared<BuildingData>()};
    if (!full) {
        p.cash = 3000;
        p.oil = 1000;
        p.gems = 50;
        return;
    }
    p.cash = 987654321;
    p.oil = 987654321;
    p.gems = 99999999;
    p.netWorth = 987654321;
    p.nickname = kNicknames[0];
    // Every timer of the home city runs.
    home->CurrentProduction = "CTank";
    home->ProductionAcitve = true;
    home->ProductionSpeed = 90000;
    home->ProductionAmount = 123456;
    // The second number repeats the city's ProductionSpeed, as the research pair below repeats
    // CurrentUnitUpgradeSpeed, so change them together.
    p.productions[home->uniqueCityID] = {86399, 90000};
    home->UnitUpgradeActive = true;
    home->CurrentIdUnitUpgrade = "FFemaleSoldier";
    home->CurrentUnitUpgradeSpeed = 700000;
    p.research[home->uniqueCityID] = {604799, 700000};
    home->ShieldActive = true;
    p.shields[home->uniqueCityID] = {518400, 604800};
    p.upgrading["mine-1"] = {300000, 400000};
    // Eleven more cities make twelve with city-1. Hall levels cycle through 1 to 4: city-2 gets 1
    // + 2 % 4 = 3, city-3 gets 4, city-4 gets 1.
    for (int i = 2; i <= 12; ++i) {
        CityPtr c = MakeCity("city-" + std::to_string(i), kLongCity, "Japan");
        MakeBuilding(c, "hall-" + std::to_string(i), "1TownHall", 1 + i % 4);
        p.cities[c->uniqueCityID] = c;
    }
    for (const char* type : {"3TowerMU", "5ElixirMine", "6UnitsCamp", "7MechShop", "8ScieneLab",
                             "9AirShop", "10TowerSU", "11TowerAOE", "12TowerAir", "13TowerStun"}) {
        // The twelve entries are copies of one pointer, so they share a single BuildingData and a
        // change to one shows in all.
        p.purchased[type] = std::vector<BuildingPtr>(12, std::make_shared<BuildingData>());
    }
    CityPtr unplaced = MakeCity("city-unplaced", "Nara", "Japan");
    unplaced->ElementActive = false;
    p.cities[unplaced->uniqueCityID] = unplaced;
    p.upgrading["hall-2"] = {7200, 9000};
    for (int i = 1; i <= 50; ++i) {
        RankingItemSpecs r;
        r.rank = 123456700 + i;
        r.Nickname = kNicknames[i % 5];
        r.netWorth = 987654321 - i;
        r.CitiesCount = 12;
        p.rankingRows.push_back(r);
    }
    // Index 20 is the row made with i = 21, whose rank 123456700 + 21 equals the player's position
    // set below.
    p.rankingRows[20].Nickname = p.nickname;
    p.totalPlayers = 999999999;
    p.position = 123456721;
    for (int i = 1; i <= 10; ++i) {
        auto log = std::make_shared<AttackLogDetails>();
        log->UniqueID = "log-" + std::to_string(i);
        log->CityName = kLongCity;
        log->CityCountry = "Japan";
        log->CityLost = i % 2 == 0;
        log->isNew = i > 7;
        log->cashBackGold = 123456789;
        log->cashBackElixir = 987654321;
        log->AttackerNickname = kNicknames[i % 5];
        // Shifting by 2 in a list of five never gives the attacker's own name: i = 4 pairs entry 4
        // with entry 1.
        log->DefenderNickname = kNicknames[(i + 2) % 5];
        p.logs[log->UniqueID] = log;
    }
    p.questProgress = 120;
    p.questReward = "CityReward";
    int q = 0;
    for (const auto& [key, d] : QuestsCatalog::QuestCatalogDetails()) {
        if (q++ < 8) {
            // q has already been raised here, so the first quest gets 1, the second 999, and so on
            // for eight quests.
            p.quests[key] = {q % 2 == 0 ? 999 : 1};
        }
    }
    for (const char* u : {"ASoldier", "BSwordman", "CTank", "DMech", "EPlane", "FFemaleSoldier"}) {
        auto unit = std::make_shared<UnitData>();
        unit->UnitType = u;
        unit->UnitLevel = 2;
        unit->UnitAmount = 999999999;
        p.units[u] = unit;
    }
}

// Searches the player's cities first, then the manager's nearby ones, and returns null when
// neither holds the id.
BuildingPtr FindSampleBuilding(ScreenBed& bed, const std::string& id) {
    for (const auto& [cid, c] : bed.player.cities) {
        for (const BuildingPtr& b : c->ContainedBuildings) {
            if (b->uniqueBuildingID == id) {
                return b;
            }
        }
    }
    for (const auto& [cid, c] : bed.manager->nearby) {
        for (const BuildingPtr& b : c->ContainedBuildings) {
            if (b->uniqueBuildingID == id) {
                return b;
            }
        }
    }
    return nullptr;
}

}  // namespace lumera::testing
