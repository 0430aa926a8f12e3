/*
 * Tests SupportFunctions, the service that ties player state, map and catalogs together: sending
 * queued changes, reloading on resume, checks before spending or upgrading, quests, map conversion
 * and sound. The usual path is to set fields on the fake player or manager, call one service
 * method, and compare the whole list of recorded calls, which checks order and the absence of
 * extra calls at once. The fakes never run callbacks, so the lists show what the service starts by
 * itself. Tests that redirect the log put the default back before their local list goes away. Each
 * test has its own SupportWorld, so no player or manager state carries over.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "rules/addressables.h"
#include "rules/catalogs/quests_catalog.h"
#include "rules/quest_rules.h"
#include "support_fixture.h"

namespace lumera {
namespace {

using testing::SupportWorld;

// Builds one queued production change. City and production vary between tests; the request type
// and user are fixed, the latter matching the fake player's id.
Parametros Change(const std::string& city, const std::string& production, bool active) {
    Parametros p;
    p.type = "updateUserCityProduction";
    p.UserID = "user-1";
    p.uniqueCityID = city;
    p.CurrentProduction = production;
    p.ProductionAcitve = active;
    return p;
}

TEST(PendingBatch, PauseSendsTheQueueOnceInOrder) {
    SupportWorld world;
    world.support->OnApplicationPause(true);
    EXPECT_TRUE(world.batch.sent.empty());  // an empty queue sends nothing

    // The middle entry stops a production and the others start one; all three must travel in the
    // same batch, in the order they were queued.
    world.player.queue = {Change("a", "Gold", true), Change("b", "none", false),
                          Change("c", "ASoldier", true)};
    world.support->OnApplicationPause(true);
    ASSERT_EQ(world.batch.sent.size(), 1u);
    const std::string& json = world.batch.sent[0];
    EXPECT_LT(json.find(R"("uniqueCityID":"a")"), json.find(R"("uniqueCityID":"b")"));
    EXPECT_LT(json.find(R"("uniqueCityID":"b")"), json.find(R"("uniqueCityID":"c")"));
    EXPECT_TRUE(world.player.queue.empty());

    // The first pause emptied the queue, so neither a second pause nor the quit may send the
    // changes again.
    world.support->OnApplicationPause(true);
    world.support->OnApplicationQuit();
    EXPECT_EQ(world.batch.sent.size(), 1u);
}

TEST(PendingBatch, QuitWaitsForRequestsOnTheirWay) {
    SupportWorld world;
    // Set before posting, as the fake copies the number into the request when it is made.
    world.httpFake->pollsToComplete = 5;
    world.engine->http().PostForm("https://service/updateUserCityProduction", {});
    world.player.queue = {Change("a", "Gold", true)};
    // The test steps no frames, so the quit itself has to keep polling until the request is
    // through its five polls. The queued change must still be sent as well.
    world.support->OnApplicationQuit();
    EXPECT_EQ(world.batch.sent.size(), 1u);
    EXPECT_EQ(world.engine->http().pending(), 0);
}

// A request that never completes must not hold up the exit for good. The wait is measured with a
// steady clock, which changes to the system time do not move. The bounds leave 0.1 seconds below
// the two-second limit and a full second above it for a slow machine.
TEST(PendingBatch, QuitGivesUpAfterTwoSeconds) {
    SupportWorld world;
    world.httpFake->pollsToComplete = -1;
    world.engine->http().PostForm("https://service/SetJson", {});
    const auto start = std::chrono::steady_clock::now();
    world.support->OnApplicationQuit();
    const double waited =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(waited, 1.9);
    EXPECT_LT(waited, 3.0);
}

TEST(Resume, ReloadsWhatMayHaveChanged) {
    SupportWorld world;
    world.support->OnApplicationPause(false);
    // None of the fakes answers, yet all eight calls are there: the reloads are started one after
    // another without waiting for a result.
    EXPECT_EQ(world.player.calls,
              (std::vector<std::string>{"ReloadUpgradingBuildings", "ReloadCityProductions",
                                        "ReloadUnitsUpgrades", "ReloadShields",
                                        "ActualizeDailyPrizeRewardTimer", "CityCountCheck",
                                        "ReloadBatteryInfo", "CheckForAvailableVideoAds"}));
    world.player.calls.clear();
    // During an attack the same eight reloads run, and the attack timer of the attacked user and
    // city is fetched as the ninth and last call.
    world.manager->attacking = true;
    world.support->OnApplicationPause(false);
    ASSERT_EQ(world.player.calls.size(), 9u);
    EXPECT_EQ(world.player.calls.back(), "FetchAttackTimer rival rival-city");
}

TEST(Resume, BeforeTheMainGameReloadsNothing) {
    SupportWorld world;
    world.scene().Destroy(world.manager->gameObject());
    // One frame lets the destruction take effect; after it the service must give a null map and
    // not the old manager.
    world.RunFrames(1);
    EXPECT_EQ(world.support->map(), nullptr);
    world.support->OnApplicationPause(false);
    EXPECT_TRUE(world.player.calls.empty());
}

// Both callbacks take the result of a web call. WebcallResultCheck reports a lost connection when
// that is false, while emptyAction ignores a failure.
TEST(SharedCallbacks, ConnectionLostOnlyOnFailure) {
    SupportWorld world;
    world.support->WebcallResultCheck(true);
    EXPECT_EQ(world.manager->connectionLost, 0);
    world.support->WebcallResultCheck(false);
    EXPECT_EQ(world.manager->connectionLost, 1);
    world.support->emptyAction(false);
    EXPECT_EQ(world.manager->connectionLost, 1);
}

TEST(ResourceCheck, WarnsOfTheFirstShortfall) {
    SupportWorld world;
    world.player.cash = 100;
    // Gold is short by 50, and the second resource is asked for too, but only one warning may
    // appear. Having exactly the price, 100 of 100, is enough.
    EXPECT_FALSE(world.support->validateResourcesCost(150, 10, 0));
    EXPECT_TRUE(world.support->validateResourcesCost(100, 0, 0));
    EXPECT_EQ(world.manager->warnings, std::vector<std::string>{"3 Not enough Gold!"});
}

TEST(ShieldCheck, ByStockAndCatalog) {
    SupportWorld world;
    std::vector<std::string> errors;
    log::SetSink([&](int, const std::string& line) { errors.push_back(line); });
    world.player.dayShields = 1;
    EXPECT_TRUE(world.support->ValidateShieldForUse("1DayShield"));
    EXPECT_FALSE(world.support->ValidateShieldForUse("1WeekShield"));
    // A negative stock counts as none and gives the same warning as zero would.
    world.player.dayShields = -2;
    EXPECT_FALSE(world.support->ValidateShieldForUse("1DayShield"));
    // A shield that is missing from the catalog is refused with a log line and without a warning
    // to the player, hence only two warnings below.
    EXPECT_FALSE(world.support->ValidateShieldForUse("1MonthShield"));
    // The sink holds a reference to the local list, so it has to be removed before the test ends.
    log::SetSink({});
    EXPECT_EQ(world.manager->warnings, (std::vector<std::string>{"3 Not enough one week shields!",
                                                                 "3 Not enough one day shields!"}));
    EXPECT_NE(std::find(errors.begin(), errors.end(), "No such shield 1MonthShield on catalog!"),
              errors.end());
}

TEST(Production, ClaimPaysByKind) {
    SupportWorld world;
    CityData city;
    // With "none" as production nothing is paid, even though an amount of 100 is still set.
    city.CurrentProduction = "none";
    city.ProductionAmount = 100;
    world.support->ClaimProductionReward(city);
    EXPECT_TRUE(world.player.calls.empty());
    city.CurrentProduction = "Gold";
    // Fractions are rounded up: 49.2 pays 50, where rounding to the nearest would give 49. Gold
    // and elixir go to the balance, while any unit type, like the tank below, is added to the
    // stock.
    city.ProductionAmount = 49.2f;
    world.support->ClaimProductionReward(city);
    city.CurrentProduction = "Elixir";
    world.support->ClaimProductionReward(city);
    city.CurrentProduction = "CTank";
    city.ProductionAmount = 6;
    world.support->ClaimProductionReward(city);
    EXPECT_EQ(world.player.calls,
              (std::vector<std::string>{"ModifyUserResources 50 0 0 0",
                                        "ModifyUserResources 0 50 0 0", "AddReduceUnit CTank 6"}));
}

// The units are already at their new level when this is called. The 20 soldiers in stock raise the
// net worth by 1000, which is 50 each, against a value of 100 each at level 2. There are no tanks
// in stock, so finishing their research makes no call at all.
TEST(NetWorth, FinishedResearchRevaluesTheStock) {
    SupportWorld world;
    world.player.units.insert_or_assign("ASoldier", UnitData{"ASoldier", 2, 20, false});
    world.player.units.insert_or_assign("CTank", UnitData{"CTank", 2, 0, false});
    world.support->UnitFinishUpgradeIncreaseNetWorth("ASoldier");
    world.support->UnitFinishUpgradeIncreaseNetWorth("CTank");
    EXPECT_EQ(world.player.calls, std::vector<std::string>{"ModifyUserResources 0 0 0 1000"});
    EXPECT_EQ(world.support->GetIndividualUnitNetWorthCost("ASoldier"), 100);
}

TEST(Gates, ReadTheMapAndThePlayer) {
    SupportWorld world;
    BuildingData mine;
    mine.BuildingType = "4GoldMine";
    mine.BuildingLevel = 3;
    // The town hall is looked up by this city id, so without it the level set below would not be
    // found. For a mine at level 3, a town hall of 4 is still too low and 5 is enough.
    mine.ParentCityUniqueID = "city";
    world.manager->townHalls.insert_or_assign("city", 4);
    EXPECT_FALSE(world.support->CheckIfLevelForBuildingUpgrade(mine));
    world.manager->townHalls.insert_or_assign("city", 5);
    EXPECT_TRUE(world.support->CheckIfLevelForBuildingUpgrade(mine));

    auto city = std::make_shared<CityData>();
    city->uniqueCityID = "a";
    city->CurrentIdUnitUpgrade = "CTank";
    world.player.cities.insert_or_assign("a", city);
    // Both parts are needed: the list names the city, and the city's CurrentIdUnitUpgrade names
    // the unit.
    world.player.researching = {"a"};
    EXPECT_TRUE(world.support->CheckingIfUnitUpgradeActiveOnACity("CTank"));
    EXPECT_FALSE(world.support->CheckingIfUnitUpgradeActiveOnACity("DMech"));

    world.player.units.insert_or_assign("ASoldier", UnitData{"ASoldier", 2, 0, false});
    // The research time is worked out from the science labs among the city's buildings. The
    // manager has no lab levels for this city yet, and the time still comes to 3060 seconds, or 51
    // minutes.
    for (int i = 0; i < 3; ++i) {
        auto lab = std::make_shared<BuildingData>();
        lab->BuildingType = "8ScieneLab";
        city->ContainedBuildings.push_back(lab);
    }
    EXPECT_EQ(world.support->RetrieveCityUnitUpgradeTime(*city, "ASoldier"), 3060.0f);
    // The level check, in contrast, goes by the manager's lab levels. For a unit at level 2 a lab
    // of level 1 will not do, but one lab of level 2 beside it is enough.
    world.manager->labs.insert_or_assign("a", std::vector<int>{1});
    EXPECT_FALSE(world.support->CheckIfLevelForUnitUpgrade(*city, "ASoldier"));
    world.manager->labs.insert_or_assign("a", std::vector<int>{1, 2});
    EXPECT_TRUE(world.support->CheckIfLevelForUnitUpgrade(*city, "ASoldier"));

    EXPECT_FALSE(world.support->CheckIfAvailableToSpawnUnits());
    world.manager->attacking = true;
    EXPECT_TRUE(world.support->CheckIfAvailableToSpawnUnits());
    EXPECT_TRUE(world.support->CheckIFavailableForSpawn("3TowerMU").first);
    // Now the camera lies beyond the spawn zoom of -4, so the building that could be placed from
    // -2 is refused.
    world.manager->cameraZ = -6;
    EXPECT_FALSE(world.support->CheckIFavailableForSpawn("3TowerMU").first);
    // The limits are -1, -5 and -10. The point -7 has passed the second but not the third, which
    // gives index 1.
    EXPECT_EQ(world.support->GetZoomLevelFromCamPoint(-7), 1);
    EXPECT_EQ(world.support->ElementsCountForTimerRoutine(), 1);
    // Two running timers raise the count from 1 to 3, so they are added to what was counted before
    // and do not replace it.
    world.player.timers = 2;
    EXPECT_EQ(world.support->ElementsCountForTimerRoutine(), 3);
    EXPECT_TRUE(world.support->CheckForFlagSprite("FR"));
    EXPECT_FALSE(world.support->CheckForFlagSprite(""));
}

// The smallest unit that a special attack can act on: it implements UnitModelHolder and counts how
// often it is stunned.
class StunnableUnit : public Component, public UnitModelHolder {
  public:
    int stunned = 0;
    void SetAnimator(Animator*) override {}
    bool IsUnitActive() const override { return true; }
    const std::string& CurrentUnitState() const override { return state; }
    void SwitchAnimationState(const std::string& s) override { state = s; }
    void StunUnit() override { ++stunned; }
    std::string state = "Run";
};

TEST(SpecialAttack, OnlyStunStunsAUnit) {
    SupportWorld world;
    GameObject* unit = world.scene().CreateObject("Unit");
    auto* specs = unit->AddComponent<StunnableUnit>();
    auto stun = world.support->RetrieveSpecialAttack("Stun");
    ASSERT_TRUE(stun);
    stun(unit);
    // An object without a unit component must be passed over without an error, so the count stays
    // at 1.
    stun(world.scene().CreateObject("Rock"));
    EXPECT_EQ(specs->stunned, 1);
    // Names are matched with their case, and an unknown one gives an empty function. A caller has
    // to test the result before calling it.
    EXPECT_FALSE(world.support->RetrieveSpecialAttack("stun"));
}

TEST(Quests, PointsGoOnlyToHeldQuestsInListOrder) {
    SupportWorld world;
    world.support->CheckIfAddPointsToQuests(rules::quest_keys::BuildingSold, 1);
    EXPECT_TRUE(world.player.calls.empty());
    // The larger quest is inserted first on purpose of the check below: the calls must follow the
    // order of the service's list, not the order in which the player got the quests.
    world.player.quests.insert_or_assign("SellBuilding50", 0);
    world.player.quests.insert_or_assign("SellBuilding10", 0);
    world.support->CheckIfAddPointsToQuests(rules::quest_keys::BuildingSold, 1);
    EXPECT_EQ(world.player.calls,
              (std::vector<std::string>{"IncreaseSmallQuestPRogress SellBuilding10 1",
                                        "IncreaseSmallQuestPRogress SellBuilding50 1"}));
}

TEST(Quests, AnyBuildingUpgradedFromALevelCounts) {
    SupportWorld world;
    world.player.quests.insert_or_assign("UpgradCityLevel4", 0);
    world.player.quests.insert_or_assign("UpgradeCityLevel13", 0);
    world.player.quests.insert_or_assign("trainSpeedBite50", 0);
    world.player.quests.insert_or_assign("SpendHitman50", 0);
    // The level passed is the one upgraded from: a mine leaving level 3 counts for the level 4
    // quest, and a town hall leaving 12 for the level 13 quest. The second call, from level 4,
    // matches no held quest and adds nothing.
    world.support->AddToQuestPointsTownHallUpgrade("4GoldMine", 3);
    world.support->AddToQuestPointsTownHallUpgrade("4GoldMine", 4);
    world.support->AddToQuestPointsTownHallUpgrade("1TownHall", 12);
    world.support->AddUnitSpecificOnProduceToQuest("BSwordman", 7);
    world.support->AddUnitSpecificOnAttackToQuest("EPlane");
    // "Gold" is a production but not a unit, so it must not give points to any quest.
    world.support->AddUnitSpecificOnAttackToQuest("Gold");
    EXPECT_EQ(world.player.calls,
              (std::vector<std::string>{"IncreaseSmallQuestPRogress UpgradCityLevel4 1",
                                        "IncreaseSmallQuestPRogress UpgradeCityLevel13 1",
                                        "IncreaseSmallQuestPRogress trainSpeedBite50 7",
                                        "IncreaseSmallQuestPRogress SpendHitman50 1"}));
}

TEST(Quests, NewQuestIsNeverHeldAndNoneWhenAllAre) {
    SupportWorld world;
    const auto& quests = QuestsCatalog::QuestCatalogDetails();
    for (const auto& [key, quest] : quests) {
        if (key != "PlaceCity") {
            world.player.quests.insert_or_assign(key, 0);
        }
    }
    // With all quests but one held, there is a single valid answer. Asking twenty times gives a
    // wrong choice many chances to show up.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(world.support->GetAnewQUest(), "PlaceCity");
    }
    world.player.quests.insert_or_assign("PlaceCity", 0);
    EXPECT_EQ(world.support->GetAnewQUest(), std::nullopt);
    const std::string reward = world.support->GetAmainQuestReward();
    // Either reward is valid, so the test accepts both and does not depend on which one is drawn.
    EXPECT_TRUE(reward == "CityReward" || reward == "GemsReward");
}

TEST(Quests, MarkerFollowsProgressAndSkipsUnknownQuests) {
    SupportWorld world;
    std::vector<std::string> lines;
    log::SetSink([&](int, const std::string& line) { lines.push_back(line); });
    // This key is not in the catalog, so it has no goal to compare with. Its 500 points must not
    // show the marker, and the quest after it must still be looked at.
    world.player.quests.insert_or_assign("OldQuest", 500);
    world.player.quests.insert_or_assign("SpendGems30", 29);
    world.support->DeterminIfQuestCompletedForImageMessage();
    EXPECT_EQ(world.manager->markerShown, 0);
    // The main quest's progress is enough to show the marker by itself, while SpendGems30 is still
    // one short at 29.
    world.player.questProgress = 100;
    world.support->DeterminIfQuestCompletedForImageMessage();
    EXPECT_EQ(world.manager->markerShown, 1);
    world.player.questProgress = 0;
    world.player.quests.insert_or_assign("SpendGems30", 30);
    world.support->DeterminIfQuestCompletedForImageMessage();
    EXPECT_EQ(world.manager->markerShown, 1);
    log::SetSink({});
    EXPECT_FALSE(lines.empty());
}

TEST(Quests, RewardsActThroughThePlayer) {
    SupportWorld world;
    // The fake player's country is FR, and with a single name in the list the random choice can
    // only be Lyon.
    world.manager->names.insert_or_assign("FR", std::vector<std::string>{"Lyon"});
    QuestsRewardsCatalog::Find("CityReward")->rewardAction(*world.support);
    ASSERT_EQ(world.player.purchased.size(), 1u);
    const CityData& city = *world.player.purchased[0];
    EXPECT_TRUE(city.isCapital);
    EXPECT_EQ(city.CityName, "Lyon");
    EXPECT_EQ(city.OwnerUniqueID, "user-1");
    // Searching backwards from position 0 matches only at the start, which makes this a test for
    // the prefix. "device" is the identifier that the fixture gives to the system.
    EXPECT_EQ(city.uniqueCityID.rfind("device-", 0), 0u);
    EXPECT_EQ(city.uniqueCityID.size(), std::string("device-").size() + 36);
    EXPECT_EQ(world.manager->questsReloads, 1);

    // Clears what the city reward recorded, so that the next list holds only the gems reward and
    // the claim of PlaceCity. The gems come first, then the new main reward is assigned.
    world.player.calls.clear();
    QuestsRewardsCatalog::Find("GemsReward")->rewardAction(*world.support);
    QuestsCatalog::Find("PlaceCity")->questSmallReward(*world.support);
    EXPECT_EQ(world.player.calls,
              (std::vector<std::string>{"ModifyUserResources 0 0 50 0", "AssignNewMainQuestReward",
                                        "ClaimQuestSmallRewardExp PlaceCity"}));
}

TEST(Quests, CancelPriceFollowsTheNetWorth) {
    SupportWorld world;
    world.player.netWorth = 1000000;
    EXPECT_EQ(world.support->cancelQuestGemCost(), 4);
}

TEST(RandomCityName, FallsBackToAnotherCountry) {
    SupportWorld world;
    // The player's own country is present but has no names, so the choice has to move on to
    // another country and not pick from an empty list.
    world.manager->names.insert_or_assign("FR", std::vector<std::string>{});
    world.manager->names.insert_or_assign("JP", std::vector<std::string>{"Osaka"});
    EXPECT_EQ(world.support->GetRandomCityName(), "Osaka");
}

TEST(WaitForServer, CallsBackOnceWhenNoCallIsPending) {
    SupportWorld world;
    int called = 0;
    world.support->WaitForServer([&] { ++called; });
    EXPECT_EQ(called, 0);  // never inside the call, even with nothing pending
    world.RunFrames(2);
    EXPECT_EQ(called, 1);

    world.player.webcalls = 2;
    // With two calls open the callback has to wait, and it must go on waiting when one of them
    // ends. It runs only after the count reaches 0, and once for each WaitForServer.
    world.support->WaitForServer([&] { ++called; });
    world.RunFrames(3);
    world.player.webcalls = 1;
    world.RunFrames(3);
    EXPECT_EQ(called, 1);
    world.player.webcalls = 0;
    world.RunFrames(3);
    EXPECT_EQ(called, 2);
}

TEST(MapConversions, AreInverse) {
    SupportWorld world;
    // The map is a plane centred on latitude and longitude 0, with 360 degrees across its width
    // and 180 over its height. At this scale Paris lies at about x = 13.06 and y = 271.39, and
    // converting back must give the same degrees within a small tolerance.
    world.manager->transform()->localScale = Vec3{2000, 1000, 1};
    const Vec3 paris = world.support->GetWorldPointFromLatLong(48.85f, 2.35f);
    EXPECT_NEAR(paris.x, 2.35 / 360 * 2000, 1e-3);
    EXPECT_NEAR(paris.y, 48.85 / 180 * 1000, 1e-3);
    const auto [lat, lon] = world.support->GetLatLongFromWorldPoint(paris);
    EXPECT_NEAR(lat, 48.85f, 1e-4);
    EXPECT_NEAR(lon, 2.35f, 1e-4);

    // Without the main scene the world kit's own layout serves: the same plane.
    world.scene().Destroy(world.manager->gameObject());
    // The frame completes the destruction, so the next conversions can no longer use the manager's
    // transform. Getting the same point again shows that the fallback plane has the same 2000 by
    // 1000 layout.
    world.RunFrames(1);
    const Vec3 same = world.support->GetWorldPointFromLatLong(48.85f, 2.35f);
    EXPECT_NEAR(same.x, paris.x, 1e-3);
    EXPECT_NEAR(same.y, paris.y, 1e-3);
    EXPECT_NEAR(world.support->GetLatLongFromWorldPoint(same).first, 48.85f, 1e-4);
}

}  // namespace
}  // namespace lumera

namespace lumera {
namespace {

// A clip with no sound data. The tests tell clips apart by their pointers.
class Clip : public AudioClip {
  public:
    double length() const override { return 1; }
};

TEST(Sounds, MusicIsNotRestartedAndMissingEffectsAreLogged) {
    SupportWorld world;
    GameObject* speakers = world.scene().CreateObject("Speakers");
    world.manager->effects = speakers->AddComponent<AudioSource>();
    world.manager->music = speakers->AddComponent<AudioSource>();
    world.manager->music->isMusic = true;
    auto main = std::make_shared<Clip>();
    auto attack = std::make_shared<Clip>();
    world.manager->audios.insert_or_assign("MainMusic", main);
    world.manager->audios.insert_or_assign("AttackMusic", attack);

    world.support->PlayMusic("MainMusic");
    EXPECT_EQ(world.manager->music->clip, main);
    EXPECT_EQ(world.support->currentTrack, "MainMusic");
    world.manager->music->clip = attack;  // so that a restart would show
    world.support->PlayMusic("MainMusic");
    EXPECT_EQ(world.manager->music->clip, attack);
    // A different name does switch the track, so the earlier request was ignored only because that
    // track was already current.
    world.support->PlayMusic("AttackMusic");
    EXPECT_EQ(world.support->currentTrack, "AttackMusic");

    std::vector<std::string> lines;
    log::SetSink([&](int, const std::string& line) { lines.push_back(line); });
    // The fake finds no clip under this name, which must lead to one log line and no failure. The
    // known clip after it must add no line, as the exact comparison checks.
    world.support->PlaySingleAudio("Nope");
    world.support->PlaySingleAudio("MainMusic");
    log::SetSink({});
    EXPECT_EQ(lines, std::vector<std::string>{"Audio Nope not found on Dictionary!"});
}

// Records what a loaded model tells its unit: the animator it hands over and the animation states
// it asks for.
class AnimatedUnit : public Component, public UnitModelHolder {
  public:
    Animator* animator = nullptr;
    bool active = true;
    std::string state = "Run";
    std::vector<std::string> switched;
    void SetAnimator(Animator* a) override { animator = a; }
    bool IsUnitActive() const override { return active; }
    const std::string& CurrentUnitState() const override { return state; }
    void SwitchAnimationState(const std::string& s) override { switched.push_back(s); }
    void StunUnit() override {}
};

TEST(UnitModel, HandsItsAnimatorToTheUnit) {
    SupportWorld world;
    GameObject* unit = world.scene().CreateObject("Unit");
    auto* specs = unit->AddComponent<AnimatedUnit>();
    GameObject* model = world.scene().CreateObject("model", &unit->transform());
    auto* animator = model->AddComponent<Animator>();
    // The animator is assigned before any frame runs, since the behaviour does its work during the
    // frames that follow.
    model->AddComponent<UnitAddressableBehaviour>()->unitAnimator = Ref<Animator>(animator);
    world.RunFrames(2);
    EXPECT_EQ(specs->animator, animator);
    // The unit was already in "Run" before its model arrived, so the new animator has to be
    // brought into that state, and only once.
    EXPECT_EQ(specs->switched, std::vector<std::string>{"Run"});
    // Once the animator is handed over the behaviour removes itself from the model, while the
    // model and its animator remain.
    EXPECT_EQ(model->GetComponent<UnitAddressableBehaviour>(), nullptr);
}

}  // namespace
}  // namespace lumera
