// Two players in a battle: the lock on the target, the transfer, the refund, the logs and the
// notices that the defender's host collects.
#include "service_fixture.h"

namespace lumera::service::testing {
namespace {

// Plays battles between players through the service's own requests and checks what each side reads
// back afterwards. Target asks for a city and, when the city is free, also takes the battle lock
// on it, so the tests call it for its effect as much as for its reply. A transfer succeeds only
// for the player holding that lock, and Advance carries the clock past shields, locks, research
// and reminders. Steps within a test depend on the ones before: the shield must end before the
// lock, and the lock must come before the transfer. The last test leaves battles aside and follows
// timed reminders.
class Battle : public ServiceTest {
  protected:
    // The request has a side effect: a free, unshielded city becomes locked for 300 seconds in the
    // name of `nickname`. A call that looks like a plain read therefore cannot be dropped or moved
    // without changing what later steps see.
    nlohmann::json Target(const std::string& cityId, const std::string& nickname) {
        auto rows =
            Rows("GetUserCitiesOnlyOne",
                 {{"uniqueCityID", cityId}, {"TimeAttack", "300"}, {"NickNameAttack", nickname}});
        // With no rows the result is an empty object, in which a looked-up key reads as null. A
        // refused request then shows up as a failed comparison instead of an access past the end
        // of an empty array.
        return rows.empty() ? nlohmann::json::object() : rows.back();
    }
};

TEST_F(Battle, ConquestFromLockToNotice) {
    StartService();
    auto attacker = NewPlayer("dev-att", "Atta", 10, 10);
    auto defender = NewPlayer("dev-def", "Dora", 20, 20);
    // Tess is the outsider: she sees the lock without gaining it, and her transfer is refused.
    auto third = NewPlayer("dev-3rd", "Tess", 30, 30);
    Post("SetCitiesBuildings", {{"UserID", defender.id},
                                {"uniqueCityID", defender.cityId},
                                {"uniqueBuildingID", "def-tower"},
                                {"BuildingType", "3TowerMU"},
                                {"lat", "20.004"},
                                {"lon", "20.004"},
                                {"BuildingLevel", "1"},
                                {"BuildingHP", "0"},
                                {"estatus", "True"}});

    // A fresh city is shielded: no attack.
    EXPECT_EQ(Post("GetUserCitiesOnlyOne", {{"uniqueCityID", defender.cityId},
                                            {"TimeAttack", "300"},
                                            {"NickNameAttack", "Atta"}}),
              "error");
    // The first shield lasts 3600 seconds, so one second more opens the city.
    Advance(3601);
    // The lock goes only to another player: not to a made-up name, and not to the owner, who
    // would hold the city out of reach with it.
    for (const char* name : {"Nobody", "Dora"}) {
        EXPECT_EQ(Post("GetUserCitiesOnlyOne", {{"uniqueCityID", defender.cityId},
                                                {"TimeAttack", "300"},
                                                {"NickNameAttack", name}}),
                  "error")
            << name;
    }

    auto target = Target(defender.cityId, "Atta");
    // IsAttack says whether somebody else holds the city. False means that Atta now has the lock,
    // and also that the two refused names left none behind.
    EXPECT_EQ(target["IsAttack"], false);
    EXPECT_EQ(target["UserID"], defender.id);
    EXPECT_EQ(target["UserNickname"], "Dora");
    // Town hall and wall come with the new city, and def-tower is the third.
    EXPECT_EQ(Rows("GetCitiesBuildingsOnlyOne", {{"uniqueCityID", defender.cityId}}).size(), 3u);
    // Another player sees the lock; the holder does not count as another.
    auto seen = Target(defender.cityId, "Tess");
    EXPECT_EQ(seen["IsAttack"], true);
    EXPECT_EQ(seen["NickNameAttack"], "Atta");
    // Tess's request in between did not take the lock over, or Atta would now read true.
    EXPECT_EQ(Target(defender.cityId, "Atta")["IsAttack"], false);
    Advance(100);
    // 300 seconds of lock less the 100 just passed.
    EXPECT_EQ(Post("GetTimeRemainingAttack",
                   {{"UserID", defender.id}, {"uniqueCityID", defender.cityId}}),
              "200");

    // The attacker's being-attacked notice reaches the defender's host, once.
    EXPECT_EQ(Get("/SendRPCtoPlayerBeingAttacked?attackedCityID=" + defender.cityId +
                  "&attackerID=dev-att&attackerNickname=Atta&attackedID=" + defender.id),
              "True");
    // Reading the notices also empties the queue, which is why the reply is kept in a variable and
    // the second read below finds nothing.
    auto polled = nlohmann::json::parse(Get("/host/notices?UserID=" + defender.id));
    ASSERT_EQ(polled["notices"].size(), 1u);
    EXPECT_EQ(polled["notices"][0]["method"], "ReceiveRPCtoPlayerBeingAttacked");
    // The text is a list separated by `*`, and its order differs from the lost-city notice: here
    // the attacked player comes last, there first.
    EXPECT_EQ(polled["notices"][0]["text"],
              "SendRPCtoPlayerBeingAttacked*" + defender.cityId + "*dev-att*Atta*dev-def");
    EXPECT_TRUE(
        nlohmann::json::parse(Get("/host/notices?UserID=" + defender.id))["notices"].empty());

    // Only the lock holder may take the city.
    Fields transfer{
        {"uniqueCityID", defender.cityId}, {"UserID", third.id},  {"TownHallNewId", "new-hall"},
        {"WallNewId", "new-wall"},         {"latTH", "20.00225"}, {"lonTH", "20.00225"}};
    EXPECT_EQ(Post("UpdateUserCityUserID", transfer), "error");
    // Only UserID changes between the refused and the accepted transfer, so the refusal above can
    // be due to nothing else in the request.
    transfer["UserID"] = attacker.id;
    // The refund may arrive before the transfer: the client sends it first.
    EXPECT_EQ(Post("SetDataUserForAttack", {{"UserID", defender.id},
                                            {"Cash", "25"},
                                            {"Oil", "0"},
                                            {"Gems", "0"},
                                            {"userExperience", "0"},
                                            {"UserNetWorth", "-50"}}),
              "True");
    // 200 seconds of the lock are left at this point; a longer wait above could make the transfer
    // fail.
    EXPECT_EQ(Post("UpdateUserCityUserID", transfer), "True");
    // Sending the same transfer again must not run it a second time.
    EXPECT_EQ(Post("UpdateUserCityUserID", transfer), "error");

    auto won = Rows("GetUserCities", {{"UserID", attacker.id}});
    ASSERT_EQ(won.size(), 2u);
    // The conquered city is listed after the attacker's own, hence index 1.
    EXPECT_EQ(won[1]["uniqueCityID"], defender.cityId);
    EXPECT_EQ(won[1]["ShieldActive"], true);
    // The old shield had run out, so these 3600 seconds are a new shield that came with the
    // conquest.
    EXPECT_EQ(won[1]["CurrentShieldTime"], 3600);
    EXPECT_EQ(won[1]["CountryName"], "Northland");
    auto hall = Rows("GetCitiesBuildingsOnlyOne", {{"uniqueCityID", defender.cityId}});
    // The loser's three buildings, def-tower included, are replaced by just the new hall and the
    // new wall.
    ASSERT_EQ(hall.size(), 2u);
    EXPECT_EQ(hall[0]["uniqueBuildingID"], "new-hall");
    EXPECT_EQ(hall[0]["UserID"], attacker.id);
    EXPECT_EQ(hall[1]["uniqueBuildingID"], "new-wall");
    // The location holds longitude first, then latitude. The wall stands at the city's own 20.0
    // and not at the hall's 20.00225, a gap far wider than the tolerance.
    EXPECT_NEAR(hall[1]["location"][1].get<double>(), 20.0, 1e-9);
    EXPECT_TRUE(Rows("GetUserCities", {{"UserID", defender.id}}).empty());
    EXPECT_EQ(Post("GetUserCitiesTotal", {{"UserID", defender.id}}), "0");
    auto refunded = UserInfo(defender.id);
    // The defender had no gold, so 0 + 25 gives 25. Net worth may go below zero, unlike the gold
    // taken in the refused request that follows.
    EXPECT_DOUBLE_EQ(refunded["Cash"].get<double>(), 25);
    EXPECT_DOUBLE_EQ(refunded["UserNetWorth"].get<double>(), -50);
    // A refund cannot take from the other player.
    EXPECT_EQ(Post("SetDataUserForAttack", {{"UserID", defender.id},
                                            {"Cash", "-1000"},
                                            {"Oil", "0"},
                                            {"Gems", "0"},
                                            {"userExperience", "0"},
                                            {"UserNetWorth", "0"}}),
              "error");

    // One log entry goes to both players, and each deletes their own.
    Fields log{{"UserID", attacker.id},
               {"UniqueID", "log-1"},
               {"CityName", "Home"},
               {"CityCountry", "Northland"},
               {"lat", "20"},
               {"lon", "20"},
               {"CityLost", "True"},
               {"isNew", "True"},
               {"CityLevel", "0"},
               {"cashBackGold", "25"},
               {"cashBackElixir", "0"},
               {"AttackerUniqueID", attacker.id},
               {"AttackerNickname", "Atta"},
               {"DefenderUniqueID", defender.id},
               {"DefenderNickname", "Dora"}};
    EXPECT_EQ(Post("SetAttackLog", log), "True");
    auto defenderLog = Rows("GetAttackLog", {{"UserID", defender.id}});
    ASSERT_EQ(defenderLog.size(), 1u);
    EXPECT_EQ(defenderLog[0]["UniqueID"], "log-1");
    EXPECT_EQ(defenderLog[0]["CityLost"], true);
    // Sent as the text "25", the amount comes back as a number.
    EXPECT_EQ(defenderLog[0]["cashBackGold"], 25);
    EXPECT_EQ(defenderLog[0]["AttackerNickname"], "Atta");
    EXPECT_EQ(defenderLog[0]["location"][0].get<double>(), 20.0);
    EXPECT_EQ(Post("DeleteAttackLog", {{"UserID", defender.id}, {"UniqueID", "log-1"}}), "True");
    // The defender's copy is already gone, so a second delete finds nothing to remove.
    EXPECT_EQ(Post("DeleteAttackLog", {{"UserID", defender.id}, {"UniqueID", "log-1"}}), "error");
    EXPECT_TRUE(Rows("GetAttackLog", {{"UserID", defender.id}}).empty());
    // The attacker's copy outlives the defender's delete.
    EXPECT_EQ(Rows("GetAttackLog", {{"UserID", attacker.id}}).size(), 1u);

    // The lost-city notice carries the fields in the order the defender's client reads them.
    Get("/SendRPCtoPlayerWhoLostCity?attackedID=" + defender.id + "&lostCityID=" + defender.cityId +
        "&attackerID=dev-att&attackerNickname=Atta&cashbackGold=25&cashbackElixir=0&logID=log-1");
    polled = nlohmann::json::parse(Get("/host/notices?UserID=" + defender.id));
    // Exactly one, because the earlier reads took the being-attacked notice away.
    ASSERT_EQ(polled["notices"].size(), 1u);
    EXPECT_EQ(polled["notices"][0]["method"], "ReceiveRPCtoPlayerWhoLostCity");
    EXPECT_EQ(polled["notices"][0]["text"],
              "SendRPCtoPlayerWhoLostCity*dev-def*" + defender.cityId + "*dev-att*Atta*25*0*log-1");
}

TEST_F(Battle, ResearchThatRanOutDuringTheBattleStaysWithTheLoser) {
    StartService();
    auto attacker = NewPlayer("dev-att", "Atta", 10, 10);
    auto defender = NewPlayer("dev-def", "Dora", 20, 20);
    // The shield is waited out before the research starts; the other way round, the 30 seconds
    // would be long over before the battle.
    Advance(3601);
    ASSERT_EQ(Post("UpdateUserCityUnits", {{"UserID", defender.id},
                                           {"uniqueCityID", defender.cityId},
                                           {"CurrentIdUnitUpgrade", "CTank"},
                                           {"UnitUpgradeActive", "True"},
                                           {"CurrentUnitUpgradeTime", "30"},
                                           {"WithGems", "False"}}),
              "True");
    // Besides checking the research, this call takes the lock that the transfer below needs.
    EXPECT_EQ(Target(defender.cityId, "Atta")["UnitUpgradeActive"], true);
    // The research ends 10 seconds before the transfer, while the 300-second lock still runs. No
    // request reads the defender's units in between, so the transfer itself has to meet research
    // that is over but not yet looked at.
    Advance(40);
    EXPECT_EQ(Post("UpdateUserCityUserID", {{"uniqueCityID", defender.cityId},
                                            {"UserID", attacker.id},
                                            {"TownHallNewId", "new-hall"},
                                            {"WallNewId", "new-wall"},
                                            {"latTH", "20.00225"},
                                            {"lonTH", "20.00225"}}),
              "True");
    auto tank = Unit(defender.id, "CTank");
    // The level belongs to whoever owned the city when the research ended: the defender goes from
    // 1 to 2, and the attacker stays at 1.
    EXPECT_EQ(tank["UnitLevel"], 2);
    EXPECT_EQ(tank["finishedUpgrade"], true);
    EXPECT_EQ(Unit(attacker.id, "CTank")["UnitLevel"], 1);
}

TEST_F(Battle, DefendedCityKeepsOwnerAndLockRunsOut) {
    StartService();
    auto attacker = NewPlayer("dev-att", "Atta", 10, 10);
    auto defender = NewPlayer("dev-def", "Dora", 20, 20);
    NewPlayer("dev-3rd", "Tess", 30, 30);
    Advance(3601);
    EXPECT_EQ(Target(defender.cityId, "Atta")["IsAttack"], false);
    Get("/SendRPCtoPlayerWhoDefended?attackedID=" + defender.id + "&defendedCityID=" +
        defender.cityId + "&attackerID=dev-att&attackerNickname=Atta&logID=log-2");
    auto polled = nlohmann::json::parse(Get("/host/notices?UserID=" + defender.id));
    ASSERT_EQ(polled["notices"].size(), 1u);
    EXPECT_EQ(polled["notices"][0]["text"],
              "SendRPCtoPlayerWhoDefended*dev-def*" + defender.cityId + "*dev-att*Atta*log-2");
    // Long after the battle the lock is gone: the transfer is refused and others may attack.
    Advance(1000);
    // The lock was taken for 300 seconds and 1000 have passed, so even the player who held it is
    // refused.
    EXPECT_EQ(Post("UpdateUserCityUserID", {{"uniqueCityID", defender.cityId},
                                            {"UserID", attacker.id},
                                            {"TownHallNewId", "h"},
                                            {"WallNewId", "w"},
                                            {"latTH", "20"},
                                            {"lonTH", "20"}}),
              "error");
    // False for Tess means that Atta's old lock no longer counts and the city is free for her to
    // take.
    EXPECT_EQ(Target(defender.cityId, "Tess")["IsAttack"], false);
    EXPECT_EQ(Rows("GetUserCities", {{"UserID", defender.id}}).size(), 1u);
}

TEST_F(Battle, RemindersReachTheHostOnceDue) {
    StartService();
    auto p = NewPlayer("dev-r", "Remy", 8, 8);
    EXPECT_EQ(Get("/addUser?UserID=dev-r&TokenPush=tok%26en"), "True");
    // The `%26` in the address is decoded to `&`; sent bare, it would have ended the token and
    // begun another parameter.
    EXPECT_EQ(UserInfo(p.id)["TokenPush"], "tok&en");
    Get("/saveNotificationTwo?mensaje=msj&seg=600&type=Production&id_ciudad=" + p.cityId +
        "&token=tok%26en");
    Get("/saveNotificationTwo?mensaje=msj&seg=900&type=BuildingUpgrade&id_ciudad=b1&token=tok%"
        "26en");
    Get("/saveNotificationTwo?mensaje=msj&seg=1200&type=UnitUpgrade&id_ciudad=" + p.cityId +
        "&token=tok%26en");
    // The reminder is picked out by type and id alone, without the token.
    EXPECT_EQ(Get("/deleteNotification?type=BuildingUpgrade&id_ciudad=b1"), "True");
    // A read before anything is due returns nothing and must not use up the waiting reminders, as
    // Production still arrives below.
    EXPECT_TRUE(nlohmann::json::parse(Get("/host/notices?UserID=dev-r"))["reminders"].empty());
    Advance(1000);
    auto due = nlohmann::json::parse(Get("/host/notices?UserID=dev-r"))["reminders"];
    // At 1000 seconds the 600-second reminder is due, the 900-second one would be but was deleted,
    // and the 1200-second one is still to come.
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0]["type"], "Production");
    EXPECT_EQ(due[0]["id"], p.cityId);
    EXPECT_FALSE(due[0]["text"].get<std::string>().empty());
    Advance(1000);
    due = nlohmann::json::parse(Get("/host/notices?UserID=dev-r"))["reminders"];
    // At 2000 seconds UnitUpgrade has come due, and Production is not handed out again.
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0]["type"], "UnitUpgrade");
    EXPECT_TRUE(nlohmann::json::parse(Get("/host/notices?UserID=dev-r"))["reminders"].empty());
}

}  // namespace
}  // namespace lumera::service::testing
