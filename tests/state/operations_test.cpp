// Operations whose replies or inputs can be unusable, battle notices both ways, and the gem
// purchases across a whole-game reload.

#include <gtest/gtest.h>

#include "rules/prices.h"
#include "state/purchase_google.h"
#include "state_bed.h"

namespace lumera::testing {
namespace {

// If Launch fails, the fatal assertion in SetUp keeps gtest from running the test body, so no test
// works on a half-loaded game.
class Operations : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(bed.Launch());
        bed.EnterMainGame();
    }
    StateBed bed;
    // Asks the bed again at each call, because a reload destroys the GameInfo and builds another;
    // a reference kept across one would dangle.
    GameInfo& info() { return bed.info(); }
};

TEST_F(Operations, ATargetReplyWithoutRowsFailsAndNeverGivesTheLastTarget) {
    // The count of 1 spends the fault on a single request. The next request on this path would
    // reach the service again.
    bed.http().Set(
        "GetUserCitiesOnlyOne",
        {Fault::Kind::Replace,
         R"({"UserInfo":[{"uniqueCityID":"rival-city","UserID":"rival","location":[3,45]}]})", 1});
    bed.http().Set(
        "GetCitiesBuildingsOnlyOne",
        {Fault::Kind::Replace,
         R"({"UserInfo":[{"uniqueBuildingID":"h","BuildingType":"1TownHall","uniqueCityID":"rival-city","BuildingLevel":2,"location":[3,45]}]})",
         1});
    auto target = std::make_shared<CityData>();
    target->uniqueCityID = "rival-city";
    std::vector<std::pair<bool, CityPtr>> answers;
    // Collects the answers in order, so that a second callback for one request would show up as a
    // wrong size.
    auto record = [&](bool ok, CityPtr city) { answers.emplace_back(ok, city); };
    info().RequestCityDataForAttack(target, "me", 300, record);
    bed.Settle();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].first);
    ASSERT_TRUE(answers[0].second);
    // The row's location [3,45] arrives with x = 45: the second number of the pair becomes x.
    EXPECT_FLOAT_EQ(answers[0].second->CityCoordinates.x, 45.0f);
    ASSERT_EQ(answers[0].second->ContainedBuildings.size(), 1u);
    EXPECT_EQ(answers[0].second->ContainedBuildings[0]->BuildingLevel, 2);

    // The same target is asked for again right after a success, so a city left over from the first
    // answer would show here as a non-null pointer.
    bed.http().Set("GetUserCitiesOnlyOne", {Fault::Kind::Replace, R"({"UserInfo":[]})"});
    info().RequestCityDataForAttack(target, "me", 300, record);
    bed.Settle();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[1].first);
    EXPECT_FALSE(answers[1].second);
    // Both the good and the failed request must give back their place in this counter. Settle
    // waits for it to reach zero, so a leak would cost every later Settle its full ten game
    // seconds.
    EXPECT_EQ(info().webcalls, 0);
}

TEST_F(Operations, RepliesThatShouldBeNumbersAndAreNotReportFalse) {
    struct Case {
        std::string path, body;
        bool expected;
    };
    // Each path gets a good body first and then a bad one. A number with trailing characters
    // ("3600s") is refused whole and not read as 3600, and a pair needs both of its halves around
    // the star.
    const std::vector<Case> cases{
        {"GetTimeRemainingAttack", "42", true}, {"GetTimeRemainingAttack", "soon", false},
        {"GetDailyTimer", "3600", true},        {"GetDailyTimer", "3600s", false},
        {"GetBatteryTime", "7*1200", true},     {"GetBatteryTime", "7", false},
        {"GetDataPercentile", "15*200", true},  {"GetDataPercentile", "15*", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " " + c.body);
        bed.http().Set(c.path, {Fault::Kind::Replace, c.body, 1});
        // Starts empty for each case, so a callback that never came is told apart from one that
        // reported false.
        std::optional<bool> result;
        auto done = [&](bool ok) { result = ok; };
        if (c.path == "GetTimeRemainingAttack") {
            info().FetchAttackTimer("rival", "rival-city", done);
        } else if (c.path == "GetDailyTimer") {
            info().ActualizeDailyPrizeRewardTimer(done);
        } else if (c.path == "GetBatteryTime") {
            info().ReloadBatteryInfo(done);
        } else {
            // This callback also carries the two halves of the pair: "15*200" gives 15 and 200,
            // while a refused body must give zeros and not the 15 it could still read.
            info().RequestRankingPercentile([&](bool ok, int a, int b) {
                result = ok;
                EXPECT_EQ(a, ok ? 15 : 0);
                EXPECT_EQ(b, ok ? 200 : 0);
            });
        }
        bed.Settle();
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, c.expected);
    }
    EXPECT_TRUE(bed.manager().Saw("battle 42"));
    // The good body "7*1200" set both battery values; the refused "7" that followed must leave
    // them alone.
    EXPECT_EQ(info().BatteryLife, 7);
    // Each later case settles for at least 0.1 game seconds, which the tolerance of 2 absorbs.
    EXPECT_NEAR(info().RemainingBatteryRefillTime, 1200, 2);  // the timer ticks on
    EXPECT_EQ(info().webcalls, 0);
}

TEST_F(Operations, AnEmptyBatteryStaysEmptyOnBothSides) {
    const int full = info().BatteryLife;
    ASSERT_GT(full, 0);
    int replies = 0;
    auto done = [&](bool) { ++replies; };
    // One tap more than the battery holds, as a quick second tap before the screen hides its
    // button would make.
    for (int i = 0; i <= full; ++i) {
        // There is no Settle between the taps, so the later ones are made before the replies to
        // the earlier ones have been handled.
        info().UseBatteryForReward(done);
    }
    bed.Settle();
    // The tap beyond the last battery is answered too, exactly once, so a caller waiting for its
    // callback is not left hanging.
    EXPECT_EQ(replies, full + 1);
    EXPECT_EQ(info().BatteryLife, 0);
    // Reads the count back from the service. The zero above is the game's own figure; this one
    // shows that the service did not go below zero either.
    info().ReloadBatteryInfo(done);
    bed.Settle();
    EXPECT_EQ(info().BatteryLife, 0);
}

TEST_F(Operations, TheCityCountStaysAsWrittenAndAMismatchReloads) {
    bed.http().Set("GetUserCitiesTotal", {Fault::Kind::Replace, "many", 1});
    int calls = 0;
    info().CityCountCheck([&](bool) { ++calls; });
    bed.Settle();
    EXPECT_EQ(calls, 0);  // neither an error nor a count: nothing happens
    // A false report would add 100, so the total of 1 below proves one callback and that it said
    // true.
    info().CityCountCheck([&](bool ok) { calls += ok ? 1 : 100; });
    bed.Settle();
    EXPECT_EQ(calls, 1);  // the real count: 0 cities, as held
    bed.http().Set("GetUserCitiesTotal", {Fault::Kind::Replace, "3", 1});
    // This reference does not keep the object alive: it turns empty once the old GameInfo is
    // destroyed, which is how the wait below notices the reload.
    Ref<GameInfo> before(&info());
    info().CityCountCheck([&](bool) { ++calls; });
    EXPECT_TRUE(bed.RunUntil([&] {
        // The old object must be gone first. Its own loadComplete may still be true, and without
        // this test the wait could end before any reload.
        return !before && PersistentManager::gameInfo() &&
               PersistentManager::gameInfo()->loadComplete();
    }));
    // The callback of the mismatching check is not called, neither before nor after the reload, so
    // the count stays at 1.
    EXPECT_EQ(calls, 1);
}

TEST_F(Operations, AnEmptyLeaderboardPageReportsThePageAskedFor) {
    bed.http().Set("GetLeaderboard", {Fault::Kind::Replace, R"({"UserInfo":[]})", 1});
    std::optional<int> page;
    // Starts at a value the callback cannot leave by accident, so the 0 below must come from the
    // empty page.
    std::size_t rows = 99;
    info().RequestWorldRanking(3, [&](bool ok, std::vector<RankingItemSpecs> r, int p) {
        EXPECT_TRUE(ok);
        rows = r.size();
        page = p;
    });
    bed.Settle();
    // With no first row to number the page by, the 3 from the request has to come back. An unset
    // page would also fail this comparison.
    EXPECT_EQ(page, 3);
    EXPECT_EQ(rows, 0u);
    // A real page numbers itself by its first row.
    info().RequestWorldRanking(0, [&](bool, std::vector<RankingItemSpecs> r, int p) {
        rows = r.size();
        page = p;
    });
    bed.Settle();
    EXPECT_EQ(page, 0);
    EXPECT_GT(rows, 0u);
}

TEST_F(Operations, AUnitTypeNotHeldCountsAsLevelOneAndNewTimersReplaceOldOnes) {
    // Removes the type altogether, so the call below has to create the entry and choose its level.
    info().UserUnits.erase("CTank");
    const double before = info().UserNetWorth;
    info().AddReduceUnit("CTank", 2, {});
    // Read without a Settle, so this is the local change made during the call: two units at the
    // price of level one.
    EXPECT_DOUBLE_EQ(info().UserNetWorth - before,
                     2.0 * rules::GetIndividualUnitNetWorthCost("CTank", 1));
    EXPECT_EQ(info().UserUnits.at("CTank")->UnitAmount, 2);
    EXPECT_EQ(info().UserUnits.at("CTank")->UnitLevel, 1);

    CityPtr city = bed.MakeCity("c", 46.5f, 2.5f);
    // Plants a countdown that has run out, 0 left of 60. A plain insert under the same key would
    // keep it, and the check for 600 of 600 would fail.
    info().CitiesProductions.insert_or_assign("c", TimerEntry{0, 60});
    info().SetCityProduction(city, "Gold", 600, 40, {});
    info().AddCityToShieldList(city, 500);
    bed.Settle();
    EXPECT_EQ(info().CitiesProductions.at("c"), (TimerEntry{600, 600}));
    EXPECT_EQ(info().CitiesShield.at("c"), (TimerEntry{500, 500}));
}

TEST_F(Operations, AnotherSignInShowsItsScreen) {
    // A replaced request gets no inner request, so the service never sees this SetDataUser; the
    // game has only the word in the reply to go by.
    bed.http().Set("SetDataUser", {Fault::Kind::Replace, "LoginDetected", 1});
    int calls = 0;
    info().ModifyUserResources(1, 0, 0, 0, [&](bool) { ++calls; });
    bed.Settle();
    EXPECT_TRUE(bed.manager().anotherLogin);
    EXPECT_EQ(calls, 1);  // the local change's true, and nothing for the reply
}

TEST_F(Operations, UnusableNoticesAreIgnoredAndALostCityLeavesEverything) {
    CityPtr city = bed.MakeCity("c", 46.5f, 2.5f);
    // Gives the city a running production and a running upgrade, so that its loss at the end has
    // countdowns to clear.
    info().SetCityProduction(city, "Gold", 600, 40, {});
    info().StartUpgradingBuilding(info().FindBuilding("c-hall"), {});
    bed.Settle();
    // The fields are split by stars. The rows are, in turn, too short, about a city not held, or,
    // with "fifty", carrying a word where a number belongs.
    const std::vector<std::pair<std::string, std::string>> ignored{
        {"ReceiveRPCtoPlayerBeingAttacked", "x*c*att"},
        {"ReceiveRPCtoPlayerBeingAttacked", "x*nowhere*att*Bandit"},
        {"ReceiveRPCtoPlayerWhoDefended", "x*me*c*att*Bandit"},
        {"ReceiveRPCtoPlayerWhoDefended", "x*me*nowhere*att*Bandit*log-1"},
        {"ReceiveRPCtoPlayerWhoLostCity", "x*me*c*att*Bandit*100*fifty*log-2"},
        {"ReceiveRPCtoPlayerWhoLostCity", "x*me*c*att*Bandit*100*50"},
        {"ReceiveRPCtoPlayerWhoLostCity", "x*me*nowhere*att*Bandit*100*50*log-2"},
    };
    const double cash = info().Cash;
    for (const auto& [method, text] : ignored) {
        // The result is true even for an unusable text: it says that the method name was taken,
        // not that the notice had an effect.
        EXPECT_TRUE(info().OnHostMessage(method, text));
    }
    // A loss is applied only at the end of a frame, so frames must pass before the checks below
    // can prove that nothing happened.
    bed.RunSeconds(0.1);
    EXPECT_FALSE(bed.manager().Saw("alert"));
    EXPECT_DOUBLE_EQ(info().Cash, cash);
    EXPECT_TRUE(info().UserCities.contains("c"));

    // The first ignored notice again, now with its fourth field, the attacker's name. The alert is
    // raised during the call, with no frame in between.
    info().OnHostMessage("ReceiveRPCtoPlayerBeingAttacked", "x*c*att*Bandit");
    EXPECT_TRUE(bed.manager().Saw("alert Bandit is attacking your city City c in "));
    info().OnHostMessage("ReceiveRPCtoPlayerWhoDefended", "x*me*c*att*Bandit*log-1");
    // The manager defers writing the log entry, so it is not in the map until a frame has run.
    bed.RunSeconds(0.1);
    EXPECT_TRUE(info().AttackResultsLog.contains("log-1"));
    // The same log id again names a notice already taken.
    info().OnHostMessage("ReceiveRPCtoPlayerWhoLostCity", "x*me*c*att*Bandit*100*50*log-1");
    bed.RunSeconds(0.1);
    EXPECT_TRUE(info().UserCities.contains("c"));

    const double worth = info().UserNetWorth;
    info().OnHostMessage("ReceiveRPCtoPlayerWhoLostCity", "x*me*c*att*Bandit*100*50*log-2");
    EXPECT_TRUE(info().UserCities.contains("c"));  // only at the end of the frame
    bed.RunSeconds(0.1);
    EXPECT_FALSE(info().UserCities.contains("c"));
    // The first of the two amounts in the notice, 100, is added to the cash.
    EXPECT_DOUBLE_EQ(info().Cash, cash + 100);
    EXPECT_DOUBLE_EQ(info().UserNetWorth, worth - 300);
    // A countdown left in one of these maps would go on naming a city the player no longer holds.
    EXPECT_FALSE(info().CitiesProductions.contains("c"));
    EXPECT_FALSE(info().CitiesShield.contains("c"));
    EXPECT_TRUE(info().UpgradingBuildings.empty());
    EXPECT_TRUE(bed.manager().Saw("unmap c"));
    EXPECT_TRUE(info().AttackResultsLog.at("log-2")->CityLost);
}

// A purchase service that reports at once.
class InstantStore : public PurchaseService, public StoreController, public StoreExtensionProvider {
  public:
    PurchaseListener* listener = nullptr;
    std::vector<StoreProduct> products;
    // Calls OnInitialized before it returns, so the listener is called back in the middle of its
    // own Initialize call.
    void Initialize(PurchaseListener* l, const std::vector<std::string>& ids) override {
        listener = l;
        for (const std::string& id : ids) {
            products.push_back({id, id, true});
        }
        listener->OnInitialized(this, this);
    }
    // Redirects later reports without repeating the initialisation; products already listed stay
    // as they are.
    void SetListener(PurchaseListener* l) override { listener = l; }
    const StoreProduct* WithID(const std::string& id) const override {
        for (const StoreProduct& p : products) {
            if (p.id == id) {
                // Points into the products vector, so it is good only until another product is
                // added. An unknown id gives null.
                return &p;
            }
        }
        return nullptr;
    }
    // Needs a listener, so Initialize or SetListener must come first. The report is made inside
    // this call, which lets a test check the gems on the next line.
    void InitiatePurchase(const StoreProduct& product) override {
        listener->ProcessPurchase(product);
    }
    void ConfirmPendingPurchase(const StoreProduct&) override {}
};

TEST(Purchases, AfterAReloadTheStoreReportsToTheNewComponent) {
    InstantStore store;
    // The service pointer is static and the store is a local. The inner block ends the bed, and
    // with it the components, while the store is still alive.
    PurchaseGoogle::service = &store;
    {
        StateBed bed;
        ASSERT_TRUE(bed.Launch());
        bed.EnterMainGame();
        ASSERT_TRUE(PurchaseGoogle::IsInitialized());
        ASSERT_TRUE(bed.Reload());
        bed.EnterMainGame();
        const int gems = bed.info().Gems;
        // Looked up after the reload, because the component of the first scene has been destroyed.
        auto* buyer = bed.engine().scene()->Find("MainGame")->GetComponent<PurchaseGoogle>();
        // If the store still held the old listener, the purchase below would be reported to a
        // destroyed object.
        EXPECT_EQ(store.listener, buyer);
        buyer->BuyGem2500();
        EXPECT_EQ(bed.info().Gems, gems + 2500);
        // An unknown product is answered as complete and credits nothing.
        store.listener->ProcessPurchase({"com.example.gold", "x", true});
        EXPECT_EQ(bed.info().Gems, gems + 2500);
        // Lets the credit reach the service before the reload, which reads the gems back from
        // there.
        bed.Settle();
        ASSERT_TRUE(bed.Reload());
        EXPECT_EQ(bed.info().Gems, gems + 2500);  // the service holds the credit
    }
    // These statics outlive the test; left set, they would point at the destroyed store when
    // another test runs.
    PurchaseGoogle::service = nullptr;
    PurchaseGoogle::m_StoreController = nullptr;
    PurchaseGoogle::m_StoreExtensionProvider = nullptr;
}

}  // namespace
}  // namespace lumera::testing
