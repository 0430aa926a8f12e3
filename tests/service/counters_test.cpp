// A player's counters stay in the range the game reads, however far requests push them: a row
// pushed to a counter's limit twice still reads as whole 32-bit numbers and finite amounts.
#include <cmath>
#include <functional>
#include <limits>

#include "service_fixture.h"

namespace lumera::service::testing {
namespace {

constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();

class Counters : public ServiceTest {};

// A counter as a row reply shows it: a whole number within 32 bits, or a finite number.
void ExpectWhole(const nlohmann::json& value, const std::string& what) {
    ASSERT_TRUE(value.is_number_integer()) << what << " reads as " << value.dump();
    auto v = value.get<std::int64_t>();
    EXPECT_TRUE(v >= kIntMin && v <= kIntMax) << what << " reads as " << v;
}
void ExpectFinite(const nlohmann::json& value, const std::string& what) {
    ASSERT_TRUE(value.is_number()) << what << " reads as " << value.dump();
    EXPECT_TRUE(std::isfinite(value.get<double>())) << what << " reads as " << value.dump();
}

TEST_F(Counters, EveryCounterPushedTwiceToItsLimitStillReads) {
    StartService();
    const std::string top = std::to_string(kIntMax), bottom = std::to_string(kIntMin);
    const std::string huge = "1.7e308", hugeDown = "-1.7e308";
    struct Case {
        const char* name;
        const char* operation;
        Fields fields;  // UserID is added
        // The reply value that shows the counter.
        std::function<nlohmann::json(const std::string&)> read;
        // Where a whole-number counter rests after two pushes; 0 for gold, oil and net worth,
        // which need only stay finite.
        std::int64_t edge;
    };
    auto user = [this](const char* key) {
        return [this, key](const std::string& id) { return UserInfo(id)[key]; };
    };
    auto unit = [this](const std::string& id) { return Unit(id, "ASoldier")["UnitAmount"]; };
    auto quest = [this](const std::string& id) {
        return Rows("GetUserQuest", {{"UserID", id}})[0]["questProgress"];
    };
    auto change = [](std::string cash, std::string oil, std::string gems, std::string xp,
                     std::string worth) {
        return Fields{{"Cash", cash},
                      {"Oil", oil},
                      {"Gems", gems},
                      {"userExperience", xp},
                      {"UserNetWorth", worth}};
    };
    const Case cases[] = {
        {"gems", "SetDataUser", change("0", "0", top, "0", "0"), user("Gems"), kIntMax},
        {"gems down", "SetDataUser", change("0", "0", bottom, "0", "0"), user("Gems"), kIntMin},
        {"experience", "SetDataUser", change("0", "0", "0", top, "0"), user("userExperience"),
         kIntMax},
        {"gold", "SetDataUser", change(huge, "0", "0", "0", "0"), user("Cash"), 0},
        {"gold down", "SetDataUser", change(hugeDown, "0", "0", "0", "0"), user("Cash"), 0},
        {"oil", "SetDataUser", change("0", huge, "0", "0", "0"), user("Oil"), 0},
        {"net worth", "SetDataUser", change("0", "0", "0", "0", huge), user("UserNetWorth"), 0},
        {"refund gold", "SetDataUserForAttack", change(huge, "0", "0", "0", "0"), user("Cash"), 0},
        {"refund oil", "SetDataUserForAttack", change("0", huge, "0", "0", "0"), user("Oil"), 0},
        {"refund net worth", "SetDataUserForAttack", change("0", "0", "0", "0", hugeDown),
         user("UserNetWorth"), 0},
        {"day shields",
         "SetDataShiled",
         {{"shieldType", "1DayShield"}, {"shieldAmount", top}},
         user("OneDayShields"),
         kIntMax},
        {"week shields",
         "SetDataShiled",
         {{"shieldType", "1WeekShield"}, {"shieldAmount", top}},
         user("OneWeekShields"),
         kIntMax},
        {"units",
         "UpdateUserUnits",
         {{"UnitType", "ASoldier"}, {"UnitLevel", "1"}, {"UnitAmount", top}},
         unit,
         kIntMax},
        {"units of a battle",
         "UpdateUserUnitsForAttack",
         {{"UnitType", "ASoldier"}, {"UnitLevel", "1"}, {"UnitAmount", top}},
         unit,
         kIntMax},
        {"main quest", "SetUserMainQuestAmount", {{"Amount", top}}, user("QuestProgress"), kIntMax},
        {"quest", "SetUserQuestAmount", {{"Amount", top}}, quest, kIntMax},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string id = "dev-limit-" + std::to_string(n++);
        UserInfo(id);
        Fields fields = c.fields;
        fields["UserID"] = id;
        if (std::string(c.operation) == "SetUserQuestAmount") {
            fields["QuestType"] = Rows("GetUserQuest", {{"UserID", id}})[0]["QuestType"];
        }
        for (int push = 0; push < 2; ++push) {
            EXPECT_EQ(Post(c.operation, fields), "True") << "push " << push;
        }
        auto value = c.read(id);
        if (c.edge != 0) {
            ExpectWhole(value, c.name);
            EXPECT_EQ(value, c.edge);
        } else {
            ExpectFinite(value, c.name);
        }
        // The whole row still reads: every counter a number, none null.
        auto row = UserInfo(id);
        for (const char* key : {"Gems", "userExperience", "OneDayShields", "OneWeekShields",
                                "QuestProgress", "BatteryLife", "tutorialCompleted"}) {
            ExpectWhole(row[key], key);
        }
        for (const char* key : {"Cash", "Oil", "UserNetWorth"}) {
            ExpectFinite(row[key], key);
        }
    }
    // The leaderboard shows the pushed net worth as a number too.
    for (const auto& entry : Rows("GetLeaderboard", {{"UserID", "none"}, {"page", "0"}})) {
        ExpectFinite(entry["DatosView"]["UserNetWorth"], "leaderboard net worth");
    }
}

}  // namespace
}  // namespace lumera::service::testing
