// After a long run of mixed operations, a whole-game reload loads back everything the store held:
// the player's values, cities, buildings, units, quests, the attack log and the four timer maps.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "state_bed.h"

namespace lumera::testing {
namespace {

std::string Where(GeoPosition p) {
    std::ostringstream out;
    out.precision(4);
    out << std::fixed << p.x << "," << p.y;
    return out.str();
}

// Every value of the store that the service keeps, one line each, in a stable order. Left out:
// values the loads do not read (a city's level, the ids in a log entry), a city record's own
// timer fields (the timer maps hold the running times) and the owner's net worth copied into
// each city when it was loaded.
std::vector<std::string> Kept(const GameInfo& g) {
    std::vector<std::string> lines;
    auto add = [&lines](std::string line) { lines.push_back(std::move(line)); };
    std::ostringstream player;
    player << "player " << g.UserID << " " << g.UserNickname << " " << g.CurrentCountry
           << " tutorial " << g.tutorialCompleted << " cash " << g.Cash << " oil " << g.Oil
           << " gems " << g.Gems << " xp " << g.userExperience << " worth " << g.UserNetWorth
           << " shields " << g.OneDayShields << "/" << g.OneWeekShields << " main quest "
           << g.QuestProgress << " " << g.currentQuestReward << " batteries " << g.BatteryLife
           << " e-mail " << g.LoggedIn << g.LoggedInEmail;
    add(player.str());
    for (const auto& [id, c] : g.UserCities) {
        std::ostringstream city;
        city << "city " << id << " " << c->CityName << " capital " << c->isCapital << " placed "
             << c->ElementActive << " at " << Where(c->CityCoordinates) << " production "
             << c->ProductionAcitve << (c->ProductionAcitve ? c->CurrentProduction : "")
             << " research " << c->UnitUpgradeActive
             << (c->UnitUpgradeActive ? c->CurrentIdUnitUpgrade : "") << " shield "
             << c->ShieldActive << " owner " << c->OwnerUniqueID << " " << c->OwnerNickname << " "
             << c->OwnerCityCountry;
        if (c->ProductionAcitve) {
            city << " amount " << c->ProductionAmount;
        }
        add(city.str());
        for (const BuildingPtr& b : c->ContainedBuildings) {
            add("building " + b->uniqueBuildingID + " " + b->BuildingType + " in " +
                b->ParentCityUniqueID + " at " + Where(b->buildingCoordinates) + " level " +
                std::to_string(b->BuildingLevel) + " upgrading " +
                std::to_string(b->BuildingUpgrading) + " placed " +
                std::to_string(b->ElementActive) + " hp " +
                std::to_string(static_cast<int>(b->BuildingHP)));
        }
    }
    for (const auto& [type, list] : g.PurchasedBuildings) {
        for (const BuildingPtr& b : list) {
            add("bought " + type + " " + b->uniqueBuildingID + " level " +
                std::to_string(b->BuildingLevel) + " placed " + std::to_string(b->ElementActive));
        }
    }
    for (const auto& [type, u] : g.UserUnits) {
        add("unit " + type + " level " + std::to_string(u->UnitLevel) + " amount " +
            std::to_string(u->UnitAmount));
    }
    for (const auto& [key, q] : g.ActiveQuests) {
        add("quest " + key + " " + std::to_string(q.questProgress));
    }
    for (const auto& [id, e] : g.AttackResultsLog) {
        add("log " + id + " " + e->CityName + " " + e->CityCountry + " at " +
            Where(e->CityCoordenates) + " lost " + std::to_string(e->CityLost) + " level " +
            std::to_string(e->CityLevel) + " refunds " + std::to_string(e->cashBackGold) + "/" +
            std::to_string(e->cashBackElixir) + " " + e->AttackerNickname + " vs " +
            e->DefenderNickname);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The countdowns: keys and totals exactly, remaining times within the second the timer routine
// and the service's clock may stand apart.
void ExpectSameTimers(const TimerMap& held, const TimerMap& loaded, const std::string& name) {
    SCOPED_TRACE(name);
    ASSERT_EQ(held.size(), loaded.size());
    for (const auto& [id, timer] : held) {
        SCOPED_TRACE(id);
        auto it = loaded.find(id);
        ASSERT_NE(it, loaded.end());
        EXPECT_NEAR(it->second.first, timer.first, 1.5);
        EXPECT_FLOAT_EQ(it->second.second, timer.second);
    }
}

TEST(Reload, AfterMixedOperationsAFreshStartLoadsEverythingTheStoreHeld) {
    StateBed bed;
    ASSERT_TRUE(bed.Launch());
    bed.EnterMainGame();
    GameInfo& info = bed.info();
    int failures = 0;
    BoolCallback ok = [&failures](bool result) { failures += result ? 0 : 1; };

    // Profile.
    info.CheckAndSaveUserNickName("Keeper", ok);
    info.SetCurrentCountry("Spain", ok);
    bed.Settle();
    info.SwitchOwnerCountry("Portugal", ok);
    info.SetTutorialProgress(26, ok);
    info.ModifyUserResources(250000, 120000, 900, 0, ok);
    info.IncreaseUserExperience(35);
    bed.Settle();

    // Two cities, buildings bought, placed, moved, sold, one upgrade finished with gems and one
    // running; the second city renamed.
    CityPtr first = bed.MakeCity("one", 46.5f, 2.5f);
    CityPtr second = bed.MakeCity("two", 40.4f, -3.7f);
    info.SwitchCityName(second, "Harbour", ok);
    auto mine = std::make_shared<BuildingData>(NewPurchasedBuilding("mine", "4GoldMine"));
    auto lab = std::make_shared<BuildingData>(NewPurchasedBuilding("lab", "8ScieneLab"));
    auto well = std::make_shared<BuildingData>(NewPurchasedBuilding("well", "5ElixirMine"));
    auto spare = std::make_shared<BuildingData>(NewPurchasedBuilding("spare", "4GoldMine"));
    for (const BuildingPtr& b : {mine, lab, well, spare}) {
        info.PurchaseBuilding(b, ok);
    }
    bed.Settle();
    info.PlaceBuilding("one", mine, {46.505f, 2.505f}, ok);
    info.PlaceBuilding("one", lab, {46.495f, 2.495f}, ok);
    info.PlaceBuilding("two", well, {40.405f, -3.695f}, ok);
    bed.Settle();
    info.UpdateBuildingCoordenates(mine, {46.507f, 2.503f}, ok);
    info.RemoveBuilding(well, second, ok);
    info.StartUpgradingBuilding(mine, ok);
    BuildingPtr secondHall = info.FindBuilding("two-hall");
    ASSERT_TRUE(secondHall);
    info.StartUpgradingBuilding(secondHall, ok);
    bed.Settle();
    info.FinishUpgradeWithGems(mine, ok);
    bed.RunSeconds(2);  // the next timer pass finishes it

    // Production, research, units and shields.
    info.SetCityProduction(first, "Gold", 600, 40, ok);
    info.SetCityProduction(second, "ASoldier", 90, 3, ok);
    info.SetUnitsUpgrade(first, "BSwordman", 1200, ok);
    info.AddReduceUnit("ASoldier", 12, ok);
    info.AddReduceUnit("CTank", 2, ok);
    info.PurchaseShield("1WeekShield", ok);
    info.PurchaseShield("1DayShield", ok);
    bed.Settle();
    info.ActivateShield(second, "1DayShield", ok);
    bed.Settle();
    // The second city's soldiers finished with gems and collected; a research there finished
    // with gems too, which the next timer pass completes.
    info.FinishCityProductionWithGems(second, ok);
    info.SetUnitsUpgrade(second, "CTank", 300, ok);
    bed.Settle();
    info.FinishUnitUpgradeWithGems(second, ok);
    bed.RunSeconds(2);
    info.FinishCityProduction(second, ok);
    bed.Settle();
    ASSERT_EQ(info.UserUnits.at("CTank")->UnitLevel, 2);
    ASSERT_EQ(info.UserUnits.at("ASoldier")->UnitAmount, 12 + 3);

    // Quests: progress on a held quest, one claimed and replaced, a new main reward.
    ASSERT_GE(info.ActiveQuests.size(), 2u);
    const std::string advanced = info.ActiveQuests.begin()->first;
    const std::string claimed = std::next(info.ActiveQuests.begin())->first;
    info.IncreaseSmallQuestPRogress(advanced, 3, ok);
    info.ClaimQuestSmallRewardExp(claimed, ok);
    bed.Settle();  // requests sent together may reach the service in either order
    info.AssignNewMainQuestReward(ok);
    bed.Settle();

    // The attack log: two entries written, one deleted.
    for (const std::string id : {"log-a", "log-b"}) {
        auto entry = std::make_shared<AttackLogDetails>();
        entry->UniqueID = id;
        entry->CityName = "Fort";
        entry->CityCountry = "France";
        entry->CityCoordenates = {45.25f, 4.75f};
        entry->CityLost = id == "log-b";
        entry->isNew = true;
        entry->CityLevel = 3;
        entry->cashBackGold = 70;
        entry->cashBackElixir = 20;
        entry->AttackerUniqueID = info.UserID;
        entry->AttackerNickname = "Keeper";
        entry->DefenderUniqueID = info.UserID;
        entry->DefenderNickname = "Keeper";
        info.SaveAttackLogToAttackerAndReceiver(entry, ok);
    }
    bed.Settle();
    info.DeleteUserAttackLog("log-a", ok);

    // A rival's city conquered: loaded as a target, taken, and its loser paid back.
    bool fetched = false;
    info.RequestCacheZoomData(0, 0, 0, 20040, [&fetched](bool done) { fetched = done; });
    bed.Settle();
    ASSERT_TRUE(fetched);
    CityPtr rival;  // a capital by preference: the winner already has one
    for (const auto& [id, city] : info.CacheFullZoomData) {
        if (city->ElementActive && !city->ShieldActive && !city->ContainedBuildings.empty() &&
            (!rival || (city->isCapital && !rival->isCapital))) {
            rival = city;
        }
    }
    ASSERT_TRUE(rival) << "no unshielded rival city";
    const std::string loser = rival->OwnerUniqueID;
    CityPtr target;
    info.RequestCityDataForAttack(rival, info.UserNickname, 300,
                                  [&target](bool done, CityPtr city) {
                                      if (done) {
                                          target = city;
                                      }
                                  });
    bed.Settle();
    ASSERT_TRUE(target);
    info.TransferCityToNewPlayer(target, ok);
    info.GiveCashBackToUserWhoLostCity(loser, 100, 50, 300);
    bed.Settle();
    ASSERT_TRUE(info.UserCities.contains(target->uniqueCityID));

    // Adverts and the daily prize.
    info.UseBatteryForReward(ok);
    info.ClaimDailyPrizeReward();
    bed.RunSeconds(3);
    bed.Settle();

    ASSERT_EQ(failures, 0);
    ASSERT_EQ(info.webcalls, 0);
    ASSERT_FALSE(bed.manager().connectionLost);
    ASSERT_EQ(info.UserNickname, "Keeper");
    ASSERT_EQ(mine->BuildingLevel, 2);
    ASSERT_TRUE(info.CitiesUnitsUpgrades.contains("one"));
    ASSERT_TRUE(info.AttackResultsLog.contains("log-b"));
    ASSERT_FALSE(info.AttackResultsLog.contains("log-a"));

    const std::vector<std::string> held = Kept(info);
    const TimerMap upgrades = info.UpgradingBuildings, productions = info.CitiesProductions,
                   research = info.CitiesUnitsUpgrades, shields = info.CitiesShield;
    const int dailyPrize = info.DailyPrizeTimer, refill = info.RemainingBatteryRefillTime;

    ASSERT_TRUE(bed.Reload());
    const GameInfo& loaded = bed.info();
    EXPECT_EQ(Kept(loaded), held);
    ExpectSameTimers(upgrades, loaded.UpgradingBuildings, "upgrades");
    ExpectSameTimers(productions, loaded.CitiesProductions, "productions");
    ExpectSameTimers(research, loaded.CitiesUnitsUpgrades, "research");
    ExpectSameTimers(shields, loaded.CitiesShield, "shields");
    EXPECT_NEAR(loaded.DailyPrizeTimer, dailyPrize, 1.5);
    EXPECT_NEAR(loaded.RemainingBatteryRefillTime, refill, 1.5);
}

}  // namespace
}  // namespace lumera::testing
