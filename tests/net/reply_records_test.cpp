#include "net/reply_records.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/log.h"

#include <string>
#include <vector>

namespace lumera {
namespace {

ClassInfo WithOneOldRow() {
    ClassInfo holder;
    ServerBridge old;
    old.uniqueCityID = "old-city";
    holder.UserInfo.push_back(old);
    holder.response = "kept";
    return holder;
}

TEST(ReplyRecords, RowKeysAreTheServicesSeventyKeysInOrder) {
    const std::vector<std::string_view> expected = {"_id",
                                                    "UserID",
                                                    "TokenPush",
                                                    "CurrentCountry",
                                                    "Cash",
                                                    "Oil",
                                                    "Gems",
                                                    "userExperience",
                                                    "tutorialCompleted",
                                                    "UserNickname",
                                                    "VerifiedEmail",
                                                    "Email",
                                                    "uniqueBuildingID",
                                                    "BuildingType",
                                                    "BuildingLevel",
                                                    "BuildingHP",
                                                    "location",
                                                    "estatus",
                                                    "BuildingUpgrading",
                                                    "UpgradeRemainingTime",
                                                    "uniqueCityID",
                                                    "CityName",
                                                    "OwnerUniqueID",
                                                    "isCapital",
                                                    "CurrentProduction",
                                                    "CityLevel",
                                                    "ProductionAcitve",
                                                    "CurrentProductionTime",
                                                    "ProductionSpeed",
                                                    "ProductionAmount",
                                                    "CountryName",
                                                    "UnitUpgradeActive",
                                                    "CurrentIdUnitUpgrade",
                                                    "CurrentUnitUpgradeTime",
                                                    "CurrentUnitUpgradeSpeed",
                                                    "UnitType",
                                                    "UnitLevel",
                                                    "UnitAmount",
                                                    "TimeAttack",
                                                    "IsAttack",
                                                    "NickNameAttack",
                                                    "UniqueID",
                                                    "CityCountry",
                                                    "CityLost",
                                                    "isNew",
                                                    "cashBackGold",
                                                    "cashBackElixir",
                                                    "AttackerUniqueID",
                                                    "AttackerNickname",
                                                    "DefenderUniqueID",
                                                    "DefenderNickname",
                                                    "ShieldActive",
                                                    "CurrentShieldTime",
                                                    "MaxShieldTime",
                                                    "OneDayShields",
                                                    "OneWeekShields",
                                                    "CurrentDailyTimer",
                                                    "count",
                                                    "UserNetWorth",
                                                    "finishedUpgrade",
                                                    "ownersTotalResources",
                                                    "CurrentUnitUpgradeLevel",
                                                    "currentQuestReward",
                                                    "QuestProgress",
                                                    "QuestType",
                                                    "questProgress",
                                                    "rownum",
                                                    "DatosView",
                                                    "BatteryLife",
                                                    "CurrentBattetyTime"};
    ASSERT_EQ(expected.size(), 70u);
    EXPECT_EQ(ServerBridgeKeys(), expected);
}

TEST(ReplyRecords, RowsAreReadByKeyName) {
    ClassInfo holder = WithOneOldRow();
    std::string body = R"({"UserInfo":[
        {"_id":"France","count":12,"location":[2.35,48.85],"Cash":1500.5,"Gems":-3,
         "VerifiedEmail":true,"CurrentUnitUpgradeTime":90.5,"ProductionSpeed":3600.0,
         "userid":"ignored","NotAField":{"deep":[1,2]},"CityName":null,
         "DatosView":{"UserNetWorth":25000.25,"UserID":"u9","UserNickname":"Ana","TotalCities":4}},
        {"questProgress":7,"QuestProgress":55,"QuestType":"q1","CurrentBattetyTime":1200}
    ]})";
    ASSERT_EQ(ReadRowReply(body, holder), "finish");
    ASSERT_EQ(holder.UserInfo.size(), 2u);
    const ServerBridge& first = holder.UserInfo[0];
    EXPECT_EQ(first._id, "France");
    EXPECT_EQ(first.count, 12);
    ASSERT_EQ(first.location.size(), 2u);
    EXPECT_DOUBLE_EQ(first.location[0], 2.35);  // longitude first
    EXPECT_DOUBLE_EQ(first.location[1], 48.85);
    EXPECT_DOUBLE_EQ(first.Cash, 1500.5);
    EXPECT_EQ(first.Gems, -3);
    EXPECT_TRUE(first.VerifiedEmail);
    EXPECT_FLOAT_EQ(first.CurrentUnitUpgradeTime, 90.5f);
    EXPECT_EQ(first.ProductionSpeed, 3600);
    EXPECT_EQ(first.UserID, "");  // a key differing in case fills nothing
    EXPECT_EQ(first.CityName, "");
    ASSERT_TRUE(first.DatosView.has_value());
    EXPECT_DOUBLE_EQ(first.DatosView->UserNetWorth, 25000.25);
    EXPECT_EQ(first.DatosView->UserNickname, "Ana");
    EXPECT_EQ(first.DatosView->TotalCities, 4);
    const ServerBridge& second = holder.UserInfo[1];
    EXPECT_EQ(second.questProgress, 7);
    EXPECT_EQ(second.QuestProgress, 55);
    EXPECT_EQ(second.QuestType, "q1");
    EXPECT_EQ(second.CurrentBattetyTime, 1200);
    EXPECT_TRUE(second.location.empty());
    EXPECT_FALSE(second.DatosView.has_value());
    EXPECT_EQ(holder.response, "kept");
}

TEST(ReplyRecords, RepliesWithoutRowsLeaveNoRowsOfAnEarlierReply) {
    for (const char* body : {"", "{}", R"({"UserInfo":[]})", R"({"UserInfo":null})",
                             R"({"Other":[{"uniqueCityID":"x"}]})"}) {
        ClassInfo holder = WithOneOldRow();
        EXPECT_EQ(ReadRowReply(body, holder), "finish") << body;
        EXPECT_TRUE(holder.UserInfo.empty()) << body;
        EXPECT_EQ(holder.response, "kept") << body;
    }
}

TEST(ReplyRecords, UnreadableRepliesAreErrorsAndChangeNothing) {
    const char* bodies[] = {
        "not json",
        R"({"UserInfo":[{"uniqueCityID":"a"})",  // cut short
        "[]",
        "\"text\"",
        "42",
        R"({"UserInfo":{"uniqueCityID":"a"}})",
        R"({"UserInfo":["row"]})",
        R"({"UserInfo":[{"BuildingLevel":"3"}]})",
        R"({"UserInfo":[{"BuildingLevel":3.5}]})",
        R"({"UserInfo":[{"estatus":1}]})",
        R"({"UserInfo":[{"UserID":7}]})",
        R"({"UserInfo":[{"location":[2.35,"48"]}]})",
        R"({"UserInfo":[{"location":2.35}]})",
        R"({"UserInfo":[{"DatosView":{"TotalCities":"4"}}]})",
        R"({"UserInfo":[{"uniqueCityID":"new"}],"response":5})",
    };
    for (const char* body : bodies) {
        ClassInfo holder = WithOneOldRow();
        EXPECT_EQ(ReadRowReply(body, holder), "error") << body;
        ASSERT_EQ(holder.UserInfo.size(), 1u) << body;
        EXPECT_EQ(holder.UserInfo[0].uniqueCityID, "old-city") << body;
    }
}

// A number its field cannot hold is read as the nearest one it can, and logged once per key,
// however many rows carry it; the rest of the reply is read as it stands.
TEST(ReplyRecords, NumbersPastTheirFieldsAreClampedAndLoggedOncePerKey) {
    std::vector<std::string> lines;
    log::SetSink([&lines](int, const std::string& line) { lines.push_back(line); });
    ClassInfo holder = WithOneOldRow();
    const std::string body = R"({"UserInfo":[
        {"Gems":4294967294,"userExperience":-4294967296,"BuildingLevel":1e300,
         "Cash":1e300,"Oil":null,"UserNetWorth":-1.5e17,"CurrentUnitUpgradeTime":3e38,
         "location":[1e20,48.5],"DatosView":{"TotalCities":18446744073709551615},
         "UserID":"u1","CityName":null,"estatus":null},
        {"Gems":4294967295,"rownum":5}
    ]})";
    ASSERT_EQ(ReadRowReply(body, holder), "finish");
    log::SetSink(nullptr);
    ASSERT_EQ(holder.UserInfo.size(), 2u);
    const ServerBridge& row = holder.UserInfo[0];
    EXPECT_EQ(row.Gems, 2147483647);
    EXPECT_EQ(row.userExperience, -2147483647 - 1);
    EXPECT_EQ(row.BuildingLevel, 2147483647);
    EXPECT_EQ(row.Cash, 9007199254740992.0);
    EXPECT_EQ(row.Oil, 0);
    EXPECT_EQ(row.UserNetWorth, -9007199254740992.0);
    EXPECT_EQ(row.CurrentUnitUpgradeTime, 16777216.0f);
    ASSERT_EQ(row.location.size(), 2u);
    EXPECT_EQ(row.location[0], 9007199254740992.0);
    EXPECT_EQ(row.location[1], 48.5);
    ASSERT_TRUE(row.DatosView.has_value());
    EXPECT_EQ(row.DatosView->TotalCities, 2147483647);
    EXPECT_EQ(row.UserID, "u1");
    EXPECT_EQ(holder.UserInfo[1].Gems, 2147483647);
    EXPECT_EQ(holder.UserInfo[1].rownum, 5);

    const std::vector<std::string> keys = {"'Gems'",
                                           "'userExperience'",
                                           "'BuildingLevel'",
                                           "'Cash'",
                                           "'Oil'",
                                           "'UserNetWorth'",
                                           "'CurrentUnitUpgradeTime'",
                                           "'location'",
                                           "'DatosView.TotalCities'"};
    EXPECT_EQ(lines.size(), keys.size());
    for (const std::string& key : keys) {
        const auto n = std::count_if(lines.begin(), lines.end(), [&key](const std::string& l) {
            return l.find("Reply key " + key) != std::string::npos;
        });
        EXPECT_EQ(n, 1) << key;
    }
    const auto gems = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("'Gems'") != std::string::npos;
    });
    ASSERT_NE(gems, lines.end());
    EXPECT_NE(gems->find("4294967294"), std::string::npos) << *gems;
    EXPECT_NE(gems->find("2147483647"), std::string::npos) << *gems;
    EXPECT_NE(gems->find("2 rows"), std::string::npos) << *gems;

    // Numbers in range log nothing, and a reply refused for a wrong type logs no clamp either.
    lines.clear();
    log::SetSink([&lines](int, const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(ReadRowReply(R"({"UserInfo":[{"Gems":2147483647,"Cash":-9007199254740992,
                                           "BuildingLevel":-2147483648,"CityLevel":3.0}]})",
                           holder),
              "finish");
    EXPECT_EQ(ReadRowReply(R"({"UserInfo":[{"Gems":4294967294,"UserID":7}]})", holder), "error");
    log::SetSink(nullptr);
    EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST(ReplyRecords, WholeFloatsFillIntegerFields) {
    ClassInfo holder;
    ASSERT_EQ(ReadRowReply(R"({"UserInfo":[{"BuildingLevel":3.0,"rownum":137}]})", holder),
              "finish");
    EXPECT_EQ(holder.UserInfo.at(0).BuildingLevel, 3);
    EXPECT_EQ(holder.UserInfo.at(0).rownum, 137);
}

TEST(ReplyRecords, HolderKeysAreOverwrittenOnlyWhenPresent) {
    ClassInfo holder = WithOneOldRow();
    ASSERT_EQ(ReadRowReply(R"({"infoReady":true})", holder), "finish");
    EXPECT_TRUE(holder.infoReady);
    EXPECT_EQ(holder.response, "kept");
    ASSERT_EQ(ReadRowReply(R"({"response":"new","UserInfo":[{}]})", holder), "finish");
    EXPECT_TRUE(holder.infoReady);
    EXPECT_EQ(holder.response, "new");
    EXPECT_EQ(holder.UserInfo.size(), 1u);
}

}  // namespace
}  // namespace lumera
