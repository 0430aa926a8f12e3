// Hostile and broken input: SQL metacharacters are data, junk is refused and changes nothing,
// and a database the service cannot trust is reported and left as it was.
#include <sqlite3.h>

#include <fstream>
#include <sstream>

#include "service/database.h"
#include "service_fixture.h"

namespace lumera::service::testing {
namespace {

// Each test has its own fixture, and so its own directory and database file; damage done to the
// file in one test cannot reach another.
class Robustness : public ServiceTest {
  protected:
    // Everything a player's own loads show, to compare before and after a refused request.
    std::string Snapshot(const std::string& id) {
        // The replies are joined as text, so a difference in a single character counts. Nothing
        // here moves the fixture's clock between two snapshots, so values that depend on the
        // service's time have no reason to differ.
        return UserInfo(id).dump() + Post("GetUserCities", {{"UserID", id}}) +
               Post("GetCitiesBuildings", {{"UserID", id}}) +
               Post("GetUserUnits", {{"UserID", id}}) + Post("GetUserQuest", {{"UserID", id}}) +
               Post("GetAttackLog", {{"UserID", id}});
    }
};

TEST_F(Robustness, SqlMetacharactersAreStoredAsText) {
    StartService();
    // Pasted into a statement between single quotes, this text would close the literal at its
    // first quote, run the DROP and comment out what follows. Bound as a value, it is only an odd
    // nickname.
    const std::string nasty = "x'); DROP TABLE accounts;--";
    // Holds both kinds of quote, the two LIKE wildcards, one backslash (written as two in the
    // source) and a semicolon.
    const std::string quoted = "O'Brien \"the\" %_\\ ;";
    // The id has quotes as well, and NewPlayer builds the city, town hall and wall ids from it, so
    // the key columns are tried along with the free text.
    auto p = NewPlayer("dev' OR '1'='1", nasty, 3, 3);
    EXPECT_EQ(UserInfo(p.id)["UserNickname"], nasty);
    EXPECT_EQ(Post("UpdateUserCityName",
                   {{"uniqueCityID", p.cityId}, {"UserID", p.id}, {"CityName", quoted}}),
              "True");
    // Rows returns a non-const array, so if it came back empty, index 0 would give null and the
    // comparison would fail without a crash.
    EXPECT_EQ(Rows("GetUserCities", {{"UserID", p.id}})[0]["CityName"], quoted);
    // A LIKE pattern or a quote in an id matches nothing but itself.
    EXPECT_EQ(Post("GetUserCitiesTotal", {{"UserID", "%"}}), "error");
    // The player owns just the one city that NewPlayer made.
    EXPECT_EQ(Post("GetUserCitiesTotal", {{"UserID", "dev' OR '1'='1"}}), "1");
    auto other = NewPlayer("dev-2", "Two", 4, 4);
    // The request is well formed but the first player already holds this nickname, so the answer
    // is "False" and not "error".
    EXPECT_EQ(Post("CheckAndSaveUserNickName", {{"UserID", other.id}, {"UserNickname", nasty}}),
              "False");
    EXPECT_EQ(UserInfo(other.id)["UserNickname"], "Two");
}

// Sets up two players, records what both can see, sends the bad requests one after another and
// compares once at the end. The last step sends a good batch, which shows that the refusals came
// from the flaws and not from the kind of request.
TEST_F(Robustness, JunkAndForeignChangesAreRefusedAndChangeNothing) {
    StartService();
    auto p = NewPlayer("dev-p", "Pat", 6, 6);
    auto q = NewPlayer("dev-q", "Quin", 7, 7);
    // Gives the second player a building with an id known to the cases below, at 0,0 and with
    // estatus "False". The cases about a bad boolean and about placing someone else's building
    // need one that exists, or they would be refused merely as unknown.
    Post("SetCitiesBuildings", {{"UserID", q.id},
                                {"uniqueCityID", "uniqueCityID"},
                                {"uniqueBuildingID", "q-mine"},
                                {"BuildingType", "4GoldMine"},
                                {"lat", "0"},
                                {"lon", "0"},
                                {"BuildingLevel", "1"},
                                {"BuildingHP", "0"},
                                {"estatus", "False"}});
    // Must come after all the setup, because everything that differs from here on is taken as the
    // effect of a refused request.
    auto before = Snapshot(p.id) + Snapshot(q.id);

    // A complete set of SetDataUser fields. The cases below spoil one field each, so a refusal
    // points at that field.
    Fields money{{"UserID", p.id}, {"Cash", "10"},          {"Oil", "0"},
                 {"Gems", "0"},    {"userExperience", "0"}, {"UserNetWorth", "0"}};
    // The name is used only in the failure message; path and fields go to Post as they are.
    struct Case {
        const char* name;
        const char* path;
        Fields fields;
    };
    // Takes the fields by value, so the shared set stays intact for the next case.
    auto with = [](Fields f, const std::string& key, const std::string& value) {
        f[key] = value;
        return f;
    };
    auto without = [](Fields f, const std::string& key) {
        f.erase(key);
        return f;
    };
    // Numbers sit just past a limit where there is one: 2147483648 is one more than a signed
    // 32-bit integer holds, 1e400 is beyond a double (about 1.8e308), and latitude 91 is past the
    // pole at 90. In the invalid UTF-8, 0xC3 announces a two-byte character but 0x28 cannot be its
    // second byte. Cases about someone else's property use ids that do exist, so that ownership
    // and not a failed lookup is what is tried.
    const std::vector<Case> cases = {
        {"missing field", "SetDataUser", without(money, "Gems")},
        {"number with junk", "SetDataUser", with(money, "Cash", "12abc")},
        {"number too large", "SetDataUser", with(money, "Cash", "1e400")},
        {"not a number", "SetDataUser", with(money, "Cash", "NaN")},
        {"empty number", "SetDataUser", with(money, "Oil", "")},
        {"integer overflow", "SetDataUser", with(money, "Gems", "2147483648")},
        {"decimal integer", "SetDataUser", with(money, "Gems", "1.5")},
        {"unknown device", "SetDataUser", with(money, "UserID", "nobody")},
        {"empty device", "SetDataUser", with(money, "UserID", "")},
        {"invalid UTF-8",
         "CheckAndSaveUserNickName",
         {{"UserID", p.id}, {"UserNickname", "\xc3\x28"}}},
        {"control character",
         "UpdateUserCityName",
         {{"uniqueCityID", p.cityId}, {"UserID", p.id}, {"CityName", "a\nb"}}},
        {"huge text",
         "UpdateUserCityName",
         {{"uniqueCityID", p.cityId}, {"UserID", p.id}, {"CityName", std::string(100000, 'x')}}},
        {"bad boolean",
         "UpdateCitiesBuildingsLocation",
         {{"UserID", q.id},
          {"uniqueCityID", q.cityId},
          {"uniqueBuildingID", "q-mine"},
          {"lat", "7"},
          {"lon", "7"},
          {"estatus", "1"}}},
        {"latitude out of range", "CheckCityPosAvailability", {{"lat", "91"}, {"lon", "0"}}},
        {"someone else's city renamed",
         "UpdateUserCityName",
         {{"uniqueCityID", q.cityId}, {"UserID", p.id}, {"CityName", "Mine now"}}},
        {"someone else's building placed",
         "UpdateCitiesBuildingsLocation",
         {{"UserID", p.id},
          {"uniqueCityID", p.cityId},
          {"uniqueBuildingID", "q-mine"},
          {"lat", "6"},
          {"lon", "6"},
          {"estatus", "True"}}},
        {"someone else's building sold",
         "DeleteCitiesBuildingsOne",
         {{"UserID", p.id}, {"uniqueCityID", q.cityId}, {"uniqueBuildingID", q.townHallId}}},
        {"building of another city upgraded",
         "updateCitiesBuildingsUpgrade",
         {{"uniqueCityID", p.cityId},
          {"uniqueBuildingID", q.townHallId},
          {"UpgradeRemainingTime", "10"},
          {"BuildingUpgrading", "True"}}},
        {"someone else's production",
         "updateUserCityProduction",
         {{"UserID", p.id},
          {"uniqueCityID", q.cityId},
          {"CurrentProduction", "Gold"},
          {"ProductionAcitve", "True"},
          {"CurrentProductionTime", "60"},
          {"ProductionAmount", "50"}}},
        {"unknown production",
         "updateUserCityProduction",
         {{"UserID", p.id},
          {"uniqueCityID", p.cityId},
          {"CurrentProduction", "Diamonds"},
          {"ProductionAcitve", "True"},
          {"CurrentProductionTime", "60"},
          {"ProductionAmount", "50"}}},
        {"unknown city",
         "updateUserCityActivateShield",
         {{"UserID", p.id}, {"uniqueCityID", "nowhere"}, {"shieldDuration", "86400"}}},
        {"someone else's shield",
         "updateUserCityActivateShield",
         {{"UserID", p.id}, {"uniqueCityID", q.cityId}, {"shieldDuration", "86400"}}},
        {"unknown unit",
         "UpdateUserUnits",
         {{"UserID", p.id}, {"UnitType", "Dragon"}, {"UnitLevel", "0"}, {"UnitAmount", "5"}}},
        {"unknown quest",
         "SetUserQuestAmount",
         {{"UserID", p.id}, {"QuestType", "'; --"}, {"Amount", "5"}}},
        {"placing a placed city",
         "UpdateUserCitiesEstatusAndCoordinates",
         {{"UserID", p.id},
          {"uniqueCityID", p.cityId},
          {"uniqueTownHallID", "h2"},
          {"uniqueWallID", "w2"},
          {"lat", "60"},
          {"lon", "60"},
          {"latTH", "60"},
          {"lonTH", "60"}}},
        {"duplicate city id",
         "SetUserCities",
         {{"UserID", p.id},
          {"uniqueCityID", q.cityId},
          {"CityName", "Copy"},
          {"isCapital", "False"},
          {"lat", "0"},
          {"lon", "0"},
          {"CurrentProduction", "none"},
          {"UserNickname", "Pat"},
          {"CurrentCountry", "none"}}},
        {"batch not JSON", "SetJson", {{"json", "[{\"type\":"}}},
        {"batch entry not an object", "SetJson", {{"json", "[7]"}}},
        {"batch entry without its activity",
         "SetJson",
         {{"json",
           R"([{"type":"updateUserCityProduction","UserID":"dev-p","uniqueCityID":"dev-p-city","CurrentProduction":"Gold","CurrentProductionTime":60,"ProductionAmount":50}])"}}},
        {"batch entry without its amount",
         "SetJson",
         {{"json",
           R"([{"type":"updateUserCityProduction","UserID":"dev-p","uniqueCityID":"dev-p-city","CurrentProduction":"Gold","ProductionAcitve":true,"CurrentProductionTime":60}])"}}},
        {"batch entry with a time of the wrong kind",
         "SetJson",
         {{"json",
           R"([{"type":"updateUserCityProduction","UserID":"dev-p","uniqueCityID":"dev-p-city","CurrentProduction":"Gold","ProductionAcitve":true,"CurrentProductionTime":"60","ProductionAmount":50}])"}}},
        {"batch entry with a time too large",
         "SetJson",
         {{"json",
           R"([{"type":"updateUserCityProduction","UserID":"dev-p","uniqueCityID":"dev-p-city","CurrentProduction":"Gold","ProductionAcitve":true,"CurrentProductionTime":2147483648,"ProductionAmount":50}])"}}},
        {"batch with a foreign city",
         "SetJson",
         {{"json",
           R"([{"type":"updateUserCityProduction","UserID":"dev-p","uniqueCityID":"dev-p-city","CurrentProduction":"Gold","ProductionAcitve":true,"CurrentProductionTime":60,"ProductionAmount":50},{"type":"updateUserCityProduction","UserID":"dev-p","uniqueCityID":"dev-q-city","CurrentProduction":"Gold","ProductionAcitve":true,"CurrentProductionTime":60,"ProductionAmount":50}])"}}},
    };
    // Post adds the server field, and the version where the call takes one, so no case fails for
    // lack of those. EXPECT lets the loop go on after a failure, and the name tells which case it
    // was.
    for (const auto& c : cases) {
        EXPECT_EQ(Post(c.path, c.fields), "error") << c.name;
    }
    // A field sent twice, and a path that does not exist.
    EXPECT_EQ(
        PostRaw(
            "/tarvo/ws.asmx/SetDataUser",
            "UserID=dev-p&Cash=5&Cash=500&Oil=0&Gems=0&userExperience=0&UserNetWorth=0&version=0.6&"
            "ProductionServer=Pro"),
        "error");
    // The path names no known operation; the answer must have the same body as a refused one.
    EXPECT_EQ(PostRaw("/tarvo/ws.asmx/DropEverything", "UserID=dev-p"), "error");
    // A form without the fields that the client always sends is not the client's.
    EXPECT_EQ(PostRaw("/tarvo/ws.asmx/SetDataUser",
                      "UserID=dev-p&Cash=5&Oil=0&Gems=0&userExperience=0&UserNetWorth=0&"
                      "ProductionServer=Pro"),
              "error");
    // This time the version is there and ProductionServer is not. Post would fill in either, which
    // is why these requests are written out by hand.
    EXPECT_EQ(
        PostRaw("/tarvo/ws.asmx/SetDataUser",
                "UserID=dev-p&Cash=5&Oil=0&Gems=0&userExperience=0&UserNetWorth=0&version=0.6"),
        "error");
    // A percent sign must be followed by two hexadecimal digits, and "zz" is not that.
    EXPECT_EQ(PostRaw("/tarvo/ws.asmx/SetDataUser", "UserID=dev-p&Cash=%zz"), "error");
    // One comparison covers all the requests above, including partial effects. In the batch with a
    // foreign city the first entry is valid by itself; had it been kept when the second was
    // refused, the first player's city would now show "Gold".
    EXPECT_EQ(Snapshot(p.id) + Snapshot(q.id), before);

    // The valid batch is applied whole.
    EXPECT_EQ(
        Post(
            "SetJson",
            {{"json",
              R"([{"type":"updateUserCityProduction","UserID":"dev-p","uniqueCityID":"dev-p-city","CurrentProduction":"Gold","ProductionAcitve":true,"CurrentProductionTime":60,"ProductionAmount":50}])"}}),
        "True");
    // The batch just sent equals the first entry of the refused one, so it was the foreign entry
    // that had that batch turned down.
    EXPECT_EQ(Rows("GetUserCities", {{"UserID", p.id}})[0]["CurrentProduction"], "Gold");
}

// Reads in binary mode so that the bytes compare exactly. A missing or empty file gives an empty
// string, not an error.
std::string ReadFile(const std::string& path) {
    std::stringstream content;
    content << std::ifstream(path, std::ios::binary).rdbuf();
    return content.str();
}

// The three stages reuse one file, each spoiling it further, so their order matters. In each, the
// Service constructor itself must throw, and the file must hold the same bytes afterwards.
TEST_F(Robustness, UntrustedDatabaseIsReportedAndLeftUntouched) {
    StartService();
    UserInfo("dev-keep");
    // The service has to let go of the database before the test opens and rewrites it directly.
    StopService();
    // Newer: a schema version this service does not know.
    {
        sqlite3* db = nullptr;
        sqlite3_open(dbPath_.c_str(), &db);
        // The checkpoint moves anything still in a write-ahead log into the main file, the only
        // one ReadFile compares. user_version is an integer in the database header that SQLite
        // leaves to the application.
        sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA user_version = 99;", nullptr,
                     nullptr, nullptr);
        sqlite3_close(db);
    }
    auto newer = ReadFile(dbPath_);
    ServiceSettings settings;
    settings.databasePath = dbPath_;
    settings.rivals = 0;
    // A try block instead of EXPECT_THROW, because the message is checked too: it has to say
    // "newer", so that this refusal can be told from one for damage.
    try {
        Service service(settings);
        ADD_FAILURE() << "a newer database was opened";
    } catch (const DatabaseError& error) {
        EXPECT_NE(std::string(error.what()).find("newer"), std::string::npos) << error.what();
    }
    EXPECT_EQ(ReadFile(dbPath_), newer);

    // Damaged: a page of the file overwritten.
    {
        sqlite3* db = nullptr;
        sqlite3_open(dbPath_.c_str(), &db);
        // Replaces the 99, so that the next refusal is about the damage and not the version.
        sqlite3_exec(db, "PRAGMA user_version = 1;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        std::string content = ReadFile(dbPath_);
        // With SQLite's default pages of 4096 bytes this overwrites bytes 4196 to 12287: the
        // second page after its first 100 bytes, and the whole third page. The first page, with
        // the file header, stays intact, so the file still looks like a database. The size check
        // keeps a shorter file in bounds.
        for (size_t i = 4096 + 100; i < 4096 * 3 && i < content.size(); ++i) {
            content[i] = static_cast<char>(0xA5);
        }
        // The temporary stream is flushed and closed at the end of this statement, before the file
        // is read again.
        std::ofstream(dbPath_, std::ios::binary | std::ios::trunc) << content;
    }
    auto damaged = ReadFile(dbPath_);
    EXPECT_THROW(Service{settings}, DatabaseError);
    EXPECT_EQ(ReadFile(dbPath_), damaged);

    // Not a database at all.
    std::ofstream(dbPath_, std::ios::binary | std::ios::trunc) << "player notes, not a database";
    // The text lacks the header that every SQLite file with content starts with.
    EXPECT_THROW(Service{settings}, DatabaseError);
    EXPECT_EQ(ReadFile(dbPath_), "player notes, not a database");
}

}  // namespace
}  // namespace lumera::service::testing
