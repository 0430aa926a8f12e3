// Every operation of the web client, sent over real HTTP to a loopback stand-in of the service.
// The expected requests are written out by hand, apart from the client's own operation table, so
// that a field out of order, a wrong path or a missing version shows here.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "client_bed.h"
#include "net/web_server_manager.h"

namespace lumera {
namespace {

using testing::ClientBed;
using testing::Show;
using Fields = std::vector<std::pair<std::string, std::string>>;

// The row's id differs from the "stale" that ResetRecords writes, so a record that reads
// "from-service" must have been filled from this reply. The same body answers all operations,
// whichever way they treat it.
constexpr const char* kReply = R"({"UserInfo":[{"uniqueCityID":"from-service"}]})";

// Where an operation's reply ends up. With Handler the raw text goes to the result handler and the
// records stay untouched. The three ClassInfo values mean the rows are parsed into UserInfo_ref,
// UserInfo_ref2 or UserInfo_ref3, and the handler gets "finish" in place of the text. With
// Response there is no handler, and the raw text is stored in UserInfo_ref.response.
enum class Lands { Handler, ClassInfo, ClassInfo2, ClassInfo3, Response };

// One operation: how to call it, the request it must send, and where its reply must go.
struct Case {
    const char* operation;
    // Calls that take a result handler bind `handed` to it through Show. The others leave the
    // parameter unnamed, and the string stays empty.
    std::function<void(ClientBed&, std::string& handed)> call;
    const char* method;
    std::string path;
    // Compared as a whole list, so a missing, extra, repeated or swapped field fails the case.
    Fields fields;  // form fields, or the query of a GET, in order and decoded
    Lands lands;
    // The values after the reply are the echoed arguments as ClientBed::Describe prints them,
    // joined by '|'. Objects are told apart by identity there, so a copied city would read
    // "another city".
    const char* handed;  // what the result handler got, with R for the reply text; "" for none
};

// The lambdas run after this function has returned, so they must not refer to its locals. The one
// that needs a local, for SetJson, captures it by copy.
std::vector<Case> Cases() {
    const Fields settings = {{"version", "0.6"}, {"ProductionServer", "Pro"}};
    // Appends the two settings after an operation's own fields: with({{"UserID", "u1"}}) gives
    // UserID, version, ProductionServer. Operations that send only one of the settings, or put a
    // field after them, have their list written out in full instead.
    auto with = [&settings](Fields own) {
        own.insert(own.end(), settings.begin(), settings.end());
        return own;
    };
    const std::string ws = "/tarvo/ws.asmx/";
    const std::string login = "/tarvo/wslogin.asmx/";
    // The bed gives the client the service's own address plus "/fn" for notifications, so these
    // requests reach the same service and are told apart by this prefix.
    const std::string fn = "/fn/";
    // The name given here is the one in the request path, which is not always the operation's
    // name: CityCountCheck goes to GetUserCitiesTotal, for example.
    auto P = [](const std::string& root, const char* name) { return root + name; };
    // The adjacent literals join into one JSON text with no line breaks. Its quotes, brackets and
    // commas have to survive the form encoding, since the decoded field is compared with this same
    // string.
    const std::string batch =
        R"([{"type":"updateUserCityProduction","UserID":"u1","uniqueCityID":"c1",)"
        R"("CurrentProduction":"Gold","ProductionAcitve":true,"CurrentProductionTime":3600,)"
        R"("ProductionAmount":200}])";

    // The rows run from top to bottom against one client. A new row also needs the expected count
    // in the test raised.
    return {
        // Start-up and account.
        {"GetGameVersion",
         [](ClientBed& b, std::string& h) { b.manager().GetGameVersion(Show(h)); }, "POST",
         P(ws, "GetGameVersion"), settings, Lands::Handler, "R"},
        {"getUserInfo",
         [](ClientBed& b, std::string& h) {
             // The token holds a space, which must come back as a space after decoding. The reply
             // is parsed into the first record, so the handler gets only "finish".
             b.manager().getUserInfo("u1", "none", "dev-1", "tok 1", Show(h));
         },
         "POST", P(ws, "GetUserInfo"),
         with({{"UserID", "u1"},
               {"CurrentCountry", "none"},
               {"deviceUniqueIdentifier", "dev-1"},
               {"TokenPush", "tok 1"}}),
         Lands::ClassInfo, "finish"},
        {"AttemptLogIn",
         [](ClientBed& b, std::string& h) {
             // Unencoded, this password would break into the two fields "Password=p" and "ss=1".
             // The handler gets the email and the password back as they were given, but not the
             // identifier.
             b.manager().AttemptLogIn("a@b.c", "p&ss=1", "u1", b.callback(), Show(h, b));
         },
         "POST",
         P(login, "Login"),
         {{"Email", "a@b.c"},
          {"Password", "p&ss=1"},
          {"deviceUniqueIdentifier", "u1"},
          {"ProductionServer", "Pro"}},
         Lands::Handler,
         "R|a@b.c|p&ss=1|cb"},
        {"SendRegistration",
         [](ClientBed& b, std::string&) { b.manager().SendRegistration("a@b.c", "secret", "u1"); },
         "POST",
         P(login, "Register"),
         {{"Email", "a@b.c"},
          {"Password", "secret"},
          {"deviceUniqueIdentifier", "u1"},
          {"ProductionServer", "Pro"}},
         Lands::Response,
         ""},
        {"RememberPassword",
         [](ClientBed& b, std::string&) { b.manager().RememberPassword("a@b.c"); },
         "POST",
         P(login, "RecoveryPassword"),
         {{"Email", "a@b.c"}, {"ProductionServer", "Pro"}},
         Lands::Response,
         ""},
        {"SwitchPassword",
         [](ClientBed& b, std::string&) { b.manager().SwitchPassword("a@b.c"); },
         "POST",
         P(login, "ChangePassword"),
         {{"Email", "a@b.c"}, {"ProductionServer", "Pro"}},
         Lands::Response,
         ""},
        {"SendComment",
         [](ClientBed& b, std::string& h) {
             // The user id is sent but not echoed; the handler gets the comment and the callback.
             b.manager().SendComment("u1", "Nice game!", b.callback(), Show(h, b));
         },
         "POST",
         P(login, "SendEmailContacto"),
         {{"UserID", "u1"}, {"comment", "Nice game!"}, {"ProductionServer", "Pro"}},
         Lands::Handler,
         "R|Nice game!|cb"},

        // Player profile.
        {"CheckAndSaveUserNickName",
         [](ClientBed& b, std::string& h) {
             // The ampersand must be encoded on the wire, while the echoed nickname is the plain
             // argument and not its encoded form.
             b.manager().CheckAndSaveUserNickName("u1", "Tom & Jerry", b.callback(), Show(h, b));
         },
         "POST", P(ws, "CheckAndSaveUserNickName"),
         with({{"UserID", "u1"}, {"UserNickname", "Tom & Jerry"}}), Lands::Handler,
         "R|Tom & Jerry|cb"},
        {"SetDataCurrentCountry",
         [](ClientBed& b, std::string& h) {
             // The accented letter takes two bytes in UTF-8, and both must survive encoding for
             // the decoded field to match.
             b.manager().SetDataCurrentCountry("u1", "Côte d'Ivoire", b.callback(), Show(h, b));
         },
         "POST", P(ws, "SetDataCurrentCountry"),
         with({{"UserID", "u1"}, {"CurrentCountry", "Côte d'Ivoire"}}), Lands::Handler,
         "R|Côte d'Ivoire|cb"},
        {"SetDataTutorial",
         [](ClientBed& b, std::string& h) {
             // The step goes out as the text "26" and is handed back as a value that prints the
             // same.
             b.manager().SetDataTutorial("u1", 26, b.callback(), Show(h, b));
         },
         "POST", P(ws, "SetDataTutorial"), with({{"UserID", "u1"}, {"tutorialCompleted", "26"}}),
         Lands::Handler, "R|26|cb"},
        {"SetDataUser",
         [](ClientBed& b, std::string& h) {
             // A zero change is still sent, as "0", rather than left out. The net worth shows that
             // the values travel as doubles: 12345678.9 keeps its nine digits here, where the
             // seven digits of a float would give "1.234568E+07". UserNetWorth comes after the
             // settings, so with() does not fit.
             b.manager().SetDataUser("u1", -1500.5, 0, -30, 0, 12345678.9, b.callback(),
                                     Show(h, b));
         },
         "POST",
         P(ws, "SetDataUser"),
         {{"UserID", "u1"},
          {"Cash", "-1500.5"},
          {"Oil", "0"},
          {"Gems", "-30"},
          {"userExperience", "0"},
          {"version", "0.6"},
          {"ProductionServer", "Pro"},
          {"UserNetWorth", "12345678.9"}},
         Lands::Handler,
         "R|-1500.5|0|-30|0|12345678.9|cb"},
        {"SetDataUserForAttack",
         [](ClientBed& b, std::string& h) {
             // Takes the same amounts as SetDataUser but sends no version. UserNetWorth still
             // comes last, after ProductionServer.
             b.manager().SetDataUserForAttack("u2", 750, 250.25, 0, 0, -2000.75, b.callback(),
                                              Show(h, b));
         },
         "POST",
         P(ws, "SetDataUserForAttack"),
         {{"UserID", "u2"},
          {"Cash", "750"},
          {"Oil", "250.25"},
          {"Gems", "0"},
          {"userExperience", "0"},
          {"ProductionServer", "Pro"},
          {"UserNetWorth", "-2000.75"}},
         Lands::Handler,
         "R|750|250.25|0|0|-2000.75|cb"},
        {"CityCountCheck",
         [](ClientBed& b, std::string& h) {
             // The count is not parsed by the client: the handler gets the raw reply and the
             // callback.
             b.manager().CityCountCheck("u1", b.callback(), Show(h, b));
         },
         "POST", P(ws, "GetUserCitiesTotal"), with({{"UserID", "u1"}}), Lands::Handler, "R|cb"},

        // Cities.
        {"GetUserCities",
         [](ClientBed& b, std::string& h) { b.manager().GetUserCities("u1", Show(h)); }, "POST",
         P(ws, "GetUserCities"), with({{"UserID", "u1"}}), Lands::ClassInfo, "finish"},
        {"SetUserCities",
         [](ClientBed& b, std::string& h) {
             // The city object is never sent. It only passes through to the handler, which must
             // get the very same object, while the fields come from the separate arguments.
             b.manager().SetUserCities("u1", "c1", "Nova Roma", true, 0, 0, "none", "Tom", "Spain",
                                       b.city, b.callback(), Show(h, b));
         },
         "POST", P(ws, "SetUserCities"),
         with({{"UserID", "u1"},
               {"uniqueCityID", "c1"},
               {"CityName", "Nova Roma"},
               {"isCapital", "True"},
               {"lat", "0"},
               {"lon", "0"},
               {"CurrentProduction", "none"},
               {"UserNickname", "Tom"},
               {"CurrentCountry", "Spain"}}),
         Lands::Handler, "R|city|cb"},
        {"CheckCityPosAvailability",
         [](ClientBed& b, std::string& h) {
             // Only the first two numbers are sent. The position, the scene object and the id go
             // straight to the handler. The "f" in the expected echo shows that the coordinates
             // are still floats, and seven digits are few enough for 48.85f to go out as "48.85".
             b.manager().CheckCityPosAvailability(48.85f, 2.35f, {48.85f, 2.35f}, b.cityObject,
                                                  "c1", b.placementCallback(), Show(h, b));
         },
         "POST", P(ws, "CheckCityPosAvailability"), with({{"lat", "48.85"}, {"lon", "2.35"}}),
         Lands::Handler, "R|(48.85f,2.35f)|city object|c1|cb"},
        {"UpdateUserCitiesEstatusAndCoordinates",
         [](ClientBed& b, std::string& h) {
             // The city and its town hall have different coordinates, so a mix-up of lat with
             // latTH or lon with lonTH shows. The town hall and the wall are separate objects for
             // the same reason, and the echoed position is the city's.
             b.manager().UpdateUserCitiesEstatusAndCoordinates(
                 "u1", "c1", "th1", "w1", 48.85f, 2.35f, 48.8625f, 2.3375f, {48.85f, 2.35f},
                 b.townHall, b.wall, b.callback(), Show(h, b));
         },
         "POST", P(ws, "UpdateUserCitiesEstatusAndCoordinates"),
         with({{"UserID", "u1"},
               {"uniqueCityID", "c1"},
               {"uniqueTownHallID", "th1"},
               {"uniqueWallID", "w1"},
               {"lat", "48.85"},
               {"lon", "2.35"},
               {"latTH", "48.8625"},
               {"lonTH", "2.3375"}}),
         Lands::Handler, "R|c1|(48.85f,2.35f)|town hall|wall|cb"},
        {"SwitchCityName",
         [](ClientBed& b, std::string& h) {
             // The city id comes before the user id here, both as argument and as field, unlike in
             // most of the city operations above.
             b.manager().SwitchCityName("c1", "u1", "New Name", b.city, b.callback(), Show(h, b));
         },
         "POST", P(ws, "UpdateUserCityName"),
         with({{"uniqueCityID", "c1"}, {"UserID", "u1"}, {"CityName", "New Name"}}), Lands::Handler,
         "R|city|New Name|cb"},

        // Buildings.
        {"GetCitiesBuildings",
         [](ClientBed& b, std::string& h) { b.manager().GetCitiesBuildings("u1", Show(h)); },
         "POST", P(ws, "GetCitiesBuildings"), with({{"UserID", "u1"}}), Lands::ClassInfo2,
         "finish"},
        {"getCitiesBuildingsOnlyUpgrading",
         [](ClientBed& b, std::string& h) {
             // Building rows go to the second record, so the first one must still read "stale"
             // afterwards.
             b.manager().getCitiesBuildingsOnlyUpgrading("u1", b.callback(), Show(h, b));
         },
         "POST", P(ws, "getCitiesBuildingsOnlyUpgrading"), with({{"UserID", "u1"}}),
         Lands::ClassInfo2, "finish|cb"},
        {"SetCitiesBuildings",
         [](ClientBed& b, std::string& h) {
             // The city id passed here is the text "uniqueCityID" itself, so that field has the
             // same name and value. Level 1 beside 0 hit points would reveal a swap of the two.
             b.manager().SetCitiesBuildings("u1", "uniqueCityID", "b1", "4GoldMine", 0, 0, 1, 0,
                                            false, b.building, b.callback(), Show(h, b));
         },
         "POST", P(ws, "SetCitiesBuildings"),
         with({{"UserID", "u1"},
               {"uniqueCityID", "uniqueCityID"},
               {"uniqueBuildingID", "b1"},
               {"BuildingType", "4GoldMine"},
               {"lat", "0"},
               {"lon", "0"},
               {"BuildingLevel", "1"},
               {"BuildingHP", "0"},
               {"estatus", "False"}}),
         Lands::Handler, "R|building|cb"},
        {"UpdateCitiesBuildingsLocation",
         [](ClientBed& b, std::string& h) {
             // The coordinates are passed twice, as numbers for the request and as a position for
             // the handler. With six significant digits they fit the seven-digit float form, so
             // nothing is rounded away.
             b.manager().UpdateCitiesBuildingsLocation("u1", "c1", "b1", 48.8512f, 2.3525f, true,
                                                       b.building, {48.8512f, 2.3525f},
                                                       b.callback(), Show(h, b));
         },
         "POST", P(ws, "UpdateCitiesBuildingsLocation"),
         with({{"UserID", "u1"},
               {"uniqueCityID", "c1"},
               {"uniqueBuildingID", "b1"},
               {"lat", "48.8512"},
               {"lon", "2.3525"},
               {"estatus", "True"}}),
         Lands::Handler, "R|c1|building|(48.8512f,2.3525f)|cb"},
        {"updateCitiesBuildingsUpgrade",
         [](ClientBed& b, std::string& h) {
             // No user id is sent: the city and building ids come first. The time and the flag go
             // to the service but are not handed back.
             b.manager().updateCitiesBuildingsUpgrade("c1", "b1", 3600, true, b.building,
                                                      b.callback(), Show(h, b));
         },
         "POST", P(ws, "updateCitiesBuildingsUpgrade"),
         with({{"uniqueCityID", "c1"},
               {"uniqueBuildingID", "b1"},
               {"UpgradeRemainingTime", "3600"},
               {"BuildingUpgrading", "True"}}),
         Lands::Handler, "R|building|cb"},
        {"updateCitiesBuildingsUpgradeGems",
         [](ClientBed& b, std::string& h) {
             // Sends just the two ids, with neither the time nor the flag of the operation above.
             b.manager().updateCitiesBuildingsUpgradeGems("c1", "b1", b.building, b.callback(),
                                                          Show(h, b));
         },
         "POST", P(ws, "updateCitiesBuildingsUpgradeGems"),
         with({{"uniqueCityID", "c1"}, {"uniqueBuildingID", "b1"}}), Lands::Handler,
         "R|building|cb"},
        {"DeleteCitiesBuildingsOne",
         [](ClientBed& b, std::string& h) {
             // Both the building and the city come back, in the order they were passed.
             b.manager().DeleteCitiesBuildingsOne("u1", "c1", "b1", b.building, b.city,
                                                  b.callback(), Show(h, b));
         },
         "POST", P(ws, "DeleteCitiesBuildingsOne"),
         with({{"UserID", "u1"}, {"uniqueCityID", "c1"}, {"uniqueBuildingID", "b1"}}),
         Lands::Handler, "R|building|city|cb"},

        // Shields.
        {"PurchaseShield",
         [](ClientBed& b, std::string& h) {
             // The path is compared letter for letter, so "SetDataShiled" has to stay spelled this
             // way on both sides. The amount is a change that may be negative, and its sign must
             // reach the service.
             b.manager().PurchaseShield("u1", "1DayShield", -1, b.callback(), Show(h, b));
         },
         "POST", P(ws, "SetDataShiled"),
         with({{"UserID", "u1"}, {"shieldType", "1DayShield"}, {"shieldAmount", "-1"}}),
         Lands::Handler, "R|1DayShield|-1|cb"},
        {"ActivateShield",
         [](ClientBed& b, std::string& h) {
             // The shield's type is not sent; only the handler gets it. In the echo it comes
             // before the duration, although it is passed after it.
             b.manager().ActivateShield("u1", "c1", 604800, b.city, "1WeekShield", b.callback(),
                                        Show(h, b));
         },
         "POST", P(ws, "updateUserCityActivateShield"),
         with({{"UserID", "u1"}, {"uniqueCityID", "c1"}, {"shieldDuration", "604800"}}),
         Lands::Handler, "R|city|1WeekShield|604800|cb"},
        {"ReloadShields",
         [](ClientBed& b, std::string& h) {
             // The rows go to the first record, as those of GetUserCities do, so either call
             // replaces what the other left there.
             b.manager().ReloadShields("u1", b.callback(), Show(h, b));
         },
         "POST", P(ws, "GetUserCitiesShield"), with({{"UserID", "u1"}}), Lands::ClassInfo,
         "finish|cb"},

        // Production, units and research.
        {"GetUserCitiesProduction",
         [](ClientBed& b, std::string& h) {
             // The path ends in "Reload", which the operation's name does not.
             b.manager().GetUserCitiesProduction("u1", b.callback(), Show(h, b));
         },
         "POST", P(ws, "GetUserCitiesProductionReload"), with({{"UserID", "u1"}}), Lands::ClassInfo,
         "finish|cb"},
        {"updateUserCityProduction",
         [](ClientBed& b, std::string& h) {
             // The time and the amount differ, 3600 and 200, so swapping them would fail both the
             // field list and the echo. The field name "ProductionAcitve" must match as spelled.
             // The flag is sent but not echoed.
             b.manager().updateUserCityProduction("u1", "c1", "Gold", true, 3600, 200, b.city,
                                                  b.callback(), Show(h, b));
         },
         "POST", P(ws, "updateUserCityProduction"),
         with({{"UserID", "u1"},
               {"uniqueCityID", "c1"},
               {"CurrentProduction", "Gold"},
               {"ProductionAcitve", "True"},
               {"CurrentProductionTime", "3600"},
               {"ProductionAmount", "200"}}),
         Lands::Handler, "R|city|Gold|3600|200|cb"},
        {"updateUserCityProductionNoCheck",
         [](ClientBed& b, std::string& h) {
             // Covers the idle values: "none", False and zeros all go out as fields of their own,
             // and the handler still gets the name and both zeros.
             b.manager().updateUserCityProductionNoCheck("u1", "c1", "none", false, 0, 0, b.city,
                                                         b.callback(), Show(h, b));
         },
         "POST", P(ws, "updateUserCityProductionNoCheck"),
         with({{"UserID", "u1"},
               {"uniqueCityID", "c1"},
               {"CurrentProduction", "none"},
               {"ProductionAcitve", "False"},
               {"CurrentProductionTime", "0"},
               {"ProductionAmount", "0"}}),
         Lands::Handler, "R|city|none|0|0|cb"},
        {"GetUserUnits",
         [](ClientBed& b, std::string& h) { b.manager().GetUserUnits("u1", Show(h)); }, "POST",
         P(ws, "GetUserUnits"), with({{"UserID", "u1"}}), Lands::ClassInfo, "finish"},
        {"UpdateUserUnits",
         [](ClientBed& b, std::string& h) {
             // The level is sent but not echoed, so the -3 in the echo is the amount.
             b.manager().UpdateUserUnits("u1", "ASoldier", 0, -3, b.callback(), Show(h, b));
         },
         "POST", P(ws, "UpdateUserUnits"),
         with({{"UserID", "u1"},
               {"UnitType", "ASoldier"},
               {"UnitLevel", "0"},
               {"UnitAmount", "-3"}}),
         Lands::Handler, "R|ASoldier|-3|cb"},
        {"UpdateUserUnitsNoCallback",
         [](ClientBed& b, std::string&) {
             // With no handler to wait for, the test sees the reply through UserInfo_ref.response.
             // The path says "ForAttack", and no version is sent.
             b.manager().UpdateUserUnitsNoCallback("u1", "CTank", 0, -1);
         },
         "POST",
         P(ws, "UpdateUserUnitsForAttack"),
         {{"UserID", "u1"},
          {"UnitType", "CTank"},
          {"UnitLevel", "0"},
          {"UnitAmount", "-1"},
          {"ProductionServer", "Pro"}},
         Lands::Response,
         ""},
        {"UpdateUserCityUnits",
         [](ClientBed& b, std::string& h) {
             // The two flags have opposite values, so sending one in the other's place would show.
             b.manager().UpdateUserCityUnits("u1", "c1", "BSwordman", true, 5400, false, b.city,
                                             b.callback(), Show(h, b));
         },
         "POST", P(ws, "UpdateUserCityUnits"),
         with({{"UserID", "u1"},
               {"uniqueCityID", "c1"},
               {"CurrentIdUnitUpgrade", "BSwordman"},
               {"UnitUpgradeActive", "True"},
               {"CurrentUnitUpgradeTime", "5400"},
               {"WithGems", "False"}}),
         Lands::Handler, "R|city|BSwordman|5400|cb"},
        {"GetUserCitiesUnits",
         [](ClientBed& b, std::string& h) {
             // Unit rows share the first record with the city rows.
             b.manager().GetUserCitiesUnits("u1", b.callback(), Show(h, b));
         },
         "POST", P(ws, "GetUserCitiesUnits"), with({{"UserID", "u1"}}), Lands::ClassInfo,
         "finish|cb"},
        {"SetJson",
         [batch](ClientBed& b, std::string&) { b.manager().SetJson(batch); },
         "POST",
         P(ws, "SetJson"),
         {{"json", batch}, {"ProductionServer", "Pro"}},
         Lands::Response,
         ""},

        // Attacks and the attack log.
        {"GetUserCitiesOnlyOne",
         [](ClientBed& b, std::string& h) {
             // The callback has another type than in the cases above, one that takes a city;
             // Describe prints any non-empty std::function as "cb". The city id is echoed, but the
             // time and the nickname are not.
             b.manager().GetUserCitiesOnlyOne("c9", 300, "Tom", b.cityCallback(), Show(h, b));
         },
         "POST", P(ws, "GetUserCitiesOnlyOne"),
         with({{"uniqueCityID", "c9"}, {"TimeAttack", "300"}, {"NickNameAttack", "Tom"}}),
         Lands::ClassInfo, "finish|c9|cb"},
        {"GetCitiesBuildingsOnlyOne",
         [](ClientBed& b, std::string& h) {
             // Goes with the operation above: the same city id, but the building rows go to the
             // second record, so the two replies do not overwrite each other.
             b.manager().GetCitiesBuildingsOnlyOne("c9", b.cityCallback(), Show(h, b));
         },
         "POST", P(ws, "GetCitiesBuildingsOnlyOne"), with({{"uniqueCityID", "c9"}}),
         Lands::ClassInfo2, "finish|c9|cb"},
        {"SetAbortAttack",
         [](ClientBed& b, std::string& h) {
             // Neither id is handed back, so the handler has only the reply and the callback to go
             // by.
             b.manager().SetAbortAttack("u9", "c9", b.callback(), Show(h, b));
         },
         "POST", P(ws, "SetAbortAttack"), with({{"UserID", "u9"}, {"uniqueCityID", "c9"}}),
         Lands::Handler, "R|cb"},
        {"GetTimeRemainingAttack",
         [](ClientBed& b, std::string& h) {
             // Sends the same two fields as SetAbortAttack, so only the path tells the two
             // requests apart.
             b.manager().GetTimeRemainingAttack("u9", "c9", b.callback(), Show(h, b));
         },
         "POST", P(ws, "GetTimeRemainingAttack"), with({{"UserID", "u9"}, {"uniqueCityID", "c9"}}),
         Lands::Handler, "R|cb"},
        {"SetAttackLog",
         [](ClientBed& b, std::string& h) {
             // The longest request in the table: fifteen fields of its own and then the two
             // settings. The flags have opposite values and the two players different ids and
             // names, so a swap within either pair shows. "u1" appears twice, as UserID and as
             // AttackerUniqueID. The entry object itself is not sent, only handed back.
             b.manager().SetAttackLog("u1", "log1", "Nova Roma", "Italy", 41.9f, 12.5f, false, true,
                                      0, 0, 0, "u1", "Tom", "u9", "Ana", b.entry, b.callback(),
                                      Show(h, b));
         },
         "POST", P(ws, "SetAttackLog"),
         with({{"UserID", "u1"},
               {"UniqueID", "log1"},
               {"CityName", "Nova Roma"},
               {"CityCountry", "Italy"},
               {"lat", "41.9"},
               {"lon", "12.5"},
               {"CityLost", "False"},
               {"isNew", "True"},
               {"CityLevel", "0"},
               {"cashBackGold", "0"},
               {"cashBackElixir", "0"},
               {"AttackerUniqueID", "u1"},
               {"AttackerNickname", "Tom"},
               {"DefenderUniqueID", "u9"},
               {"DefenderNickname", "Ana"}}),
         Lands::Handler, "R|entry|cb"},
        {"DeleteAttackLog",
         [](ClientBed& b, std::string& h) {
             // The log id goes out under the name UniqueID and is echoed, which tells the handler
             // which entry the reply is about.
             b.manager().DeleteAttackLog("u1", "log1", b.callback(), Show(h, b));
         },
         "POST", P(ws, "DeleteAttackLog"), with({{"UserID", "u1"}, {"UniqueID", "log1"}}),
         Lands::Handler, "R|log1|cb"},
        {"UpdateUserCityUserID",
         [](ClientBed& b, std::string& h) {
             // The city id comes first and the user id second. The coordinates go out as latTH and
             // lonTH and come back as two floats rather than as a position. No version is sent.
             b.manager().UpdateUserCityUserID("c9", "u1", "th9", "w9", 41.9012f, 12.4987f, b.city,
                                              b.callback(), Show(h, b));
         },
         "POST",
         P(ws, "UpdateUserCityUserID"),
         {{"uniqueCityID", "c9"},
          {"UserID", "u1"},
          {"TownHallNewId", "th9"},
          {"WallNewId", "w9"},
          {"latTH", "41.9012"},
          {"lonTH", "12.4987"},
          {"ProductionServer", "Pro"}},
         Lands::Handler,
         "R|th9|w9|41.9012f|12.4987f|city|cb"},
        {"GetAttackLog",
         [](ClientBed& b, std::string& h) { b.manager().GetAttackLog("u1", Show(h)); }, "POST",
         P(ws, "GetAttackLog"), with({{"UserID", "u1"}}), Lands::ClassInfo3, "finish"},

        // World view and ranking.
        {"GetDataZoomMiddleCities",
         [](ClientBed& b, std::string& h) {
             // Shares its path with GetDataZoomMaxCities below. The two differ in their echo: this
             // one hands back only the callback.
             b.manager().GetDataZoomMiddleCities(48.85f, 2.35f, 150, b.callback(), Show(h, b));
         },
         "POST",
         P(ws, "GetDataZoomCities"),
         {{"lat", "48.85"}, {"lon", "2.35"}, {"maxDist", "150"}, {"ProductionServer", "Pro"}},
         Lands::ClassInfo,
         "finish|cb"},
        {"GetDataZoomMaxCities",
         [](ClientBed& b, std::string& h) {
             // The distance is written as a whole number and sent as "12", but the handler gets it
             // as a float, hence "12f". The coordinates are handed back as well.
             b.manager().GetDataZoomMaxCities(48.85f, 2.35f, 12, b.callback(), Show(h, b));
         },
         "POST",
         P(ws, "GetDataZoomCities"),
         {{"lat", "48.85"}, {"lon", "2.35"}, {"maxDist", "12"}, {"ProductionServer", "Pro"}},
         Lands::ClassInfo,
         "finish|48.85f|2.35f|12f|cb"},
        {"GetDataZoomMaxBuldings",
         [](ClientBed& b, std::string& h) {
             // A southern latitude checks that the minus sign is kept. The rows are buildings, so
             // they go to the second record, and no coordinates are echoed.
             b.manager().GetDataZoomMaxBuldings(-33.8688f, 151.2093f, 12, b.callback(), Show(h, b));
         },
         "POST",
         P(ws, "GetDataZoomBuldings"),
         {{"lat", "-33.8688"}, {"lon", "151.2093"}, {"maxDist", "12"}, {"ProductionServer", "Pro"}},
         Lands::ClassInfo2,
         "finish|cb"},
        {"GetCountryTotal",
         [](ClientBed& b, std::string& h) {
             // Has a user id but no version, so the list is written out without with().
             b.manager().GetCountryTotal("u1", b.callback(), Show(h, b));
         },
         "POST",
         P(ws, "GetCountryTotal"),
         {{"UserID", "u1"}, {"ProductionServer", "Pro"}},
         Lands::ClassInfo,
         "finish|cb"},
        {"GetLeaderboard",
         [](ClientBed& b, std::string& h) {
             // The first argument goes out as UserID even when it is "none". The page is sent but
             // not echoed.
             b.manager().GetLeaderboard("none", 2, b.leaderboardCallback(), Show(h, b));
         },
         "POST", P(ws, "GetLeaderboard"), with({{"UserID", "none"}, {"page", "2"}}),
         Lands::ClassInfo, "finish|cb"},
        {"GetDataPercentile",
         [](ClientBed& b, std::string& h) {
             // The reply reaches the handler as raw text, and the callback to be served takes two
             // numbers besides the flag.
             b.manager().GetDataPercentile("u1", b.percentileCallback(), Show(h, b));
         },
         "POST", P(ws, "GetDataPercentile"), with({{"UserID", "u1"}}), Lands::Handler, "R|cb"},

        // Quests, daily prize and battery.
        {"GetUserQuest",
         [](ClientBed& b, std::string& h) { b.manager().GetUserQuest("u1", Show(h)); }, "POST",
         P(ws, "GetUserQuest"), with({{"UserID", "u1"}}), Lands::ClassInfo, "finish"},
        {"SetUserQuestAmount",
         [](ClientBed& b, std::string& h) {
             // The quest type and the amount are sent but not echoed.
             b.manager().SetUserQuestAmount("u1", "q3", 5, b.callback(), Show(h, b));
         },
         "POST", P(ws, "SetUserQuestAmount"),
         with({{"UserID", "u1"}, {"QuestType", "q3"}, {"Amount", "5"}}), Lands::Handler, "R|cb"},
        {"SetUserMainQuestAmount",
         [](ClientBed& b, std::string& h) {
             // Unlike SetUserQuestAmount, it sends no quest type.
             b.manager().SetUserMainQuestAmount("u1", 20, b.callback(), Show(h, b));
         },
         "POST", P(ws, "SetUserMainQuestAmount"), with({{"UserID", "u1"}, {"Amount", "20"}}),
         Lands::Handler, "R|cb"},
        {"SetUserQuestNewType",
         [](ClientBed& b, std::string& h) {
             // The two types differ, so the test shows that the first goes out as QuestType_ant
             // and the second as QuestType_new.
             b.manager().SetUserQuestNewType("u1", "q3", "q7", b.callback(), Show(h, b));
         },
         "POST", P(ws, "SetUserQuestNewType"),
         with({{"UserID", "u1"}, {"QuestType_ant", "q3"}, {"QuestType_new", "q7"}}), Lands::Handler,
         "R|cb"},
        {"SetUserMainQuestNewType",
         [](ClientBed& b, std::string& h) {
             // Sends only QuestType_new; there is no QuestType_ant here.
             b.manager().SetUserMainQuestNewType("u1", "GemsReward", b.callback(), Show(h, b));
         },
         "POST", P(ws, "SetUserMainQuestNewType"),
         with({{"UserID", "u1"}, {"QuestType_new", "GemsReward"}}), Lands::Handler, "R|cb"},
        {"ActualizeDailyPrizeRewardTimer",
         [](ClientBed& b, std::string& h) {
             // The path is GetDailyTimer, and ClaimDailyPrizeReward below uses the matching
             // SetDailyTimer.
             b.manager().ActualizeDailyPrizeRewardTimer("u1", b.callback(), Show(h, b));
         },
         "POST", P(ws, "GetDailyTimer"), with({{"UserID", "u1"}}), Lands::Handler, "R|cb"},
        {"ClaimDailyPrizeReward",
         [](ClientBed& b, std::string&) { b.manager().ClaimDailyPrizeReward("u1", 86400); }, "POST",
         P(ws, "SetDailyTimer"), with({{"UserID", "u1"}, {"timer", "86400"}}), Lands::Response, ""},
        {"SetBattery",
         [](ClientBed& b, std::string& h) {
             // This and the next two operations send the same fields and hand back the same
             // values, so the path alone tells them apart.
             b.manager().SetBattery("u1", b.callback(), Show(h, b));
         },
         "POST", P(ws, "SetBattery"), with({{"UserID", "u1"}}), Lands::Handler, "R|cb"},
        {"SetBatteryTime",
         [](ClientBed& b, std::string& h) {
             b.manager().SetBatteryTime("u1", b.callback(), Show(h, b));
         },
         "POST", P(ws, "SetBatteryTime"), with({{"UserID", "u1"}}), Lands::Handler, "R|cb"},
        {"GetBatteryTime",
         [](ClientBed& b, std::string& h) {
             b.manager().GetBatteryTime("u1", b.callback(), Show(h, b));
         },
         "POST", P(ws, "GetBatteryTime"), with({{"UserID", "u1"}}), Lands::Handler, "R|cb"},

        // Notification functions.
        {"SendRPCtoPlayerBeingAttacked",
         [](ClientBed& b, std::string&) {
             // The notification calls are GETs whose fields travel in the query, without the
             // version and server settings. The attacked player is the first argument but the last
             // field. An unencoded '&' in the nickname would split it into two fields.
             b.manager().SendRPCtoPlayerBeingAttacked("u9", "c9", "u1", "Tom & Jerry");
         },
         "GET",
         P(fn, "SendRPCtoPlayerBeingAttacked"),
         {{"attackedCityID", "c9"},
          {"attackerID", "u1"},
          {"attackerNickname", "Tom & Jerry"},
          {"attackedID", "u9"}},
         Lands::Response,
         ""},
        {"SendRPCtoPlayerWhoDefended",
         [](ClientBed& b, std::string&) {
             // Here the attacked player's id leads the query, and the fields follow the order of
             // the arguments.
             b.manager().SendRPCtoPlayerWhoDefended("u9", "c9", "u1", "Tom", "log1");
         },
         "GET",
         P(fn, "SendRPCtoPlayerWhoDefended"),
         {{"attackedID", "u9"},
          {"defendedCityID", "c9"},
          {"attackerID", "u1"},
          {"attackerNickname", "Tom"},
          {"logID", "log1"}},
         Lands::Response,
         ""},
        {"SendRPCtoPlayerWhoLostCity",
         [](ClientBed& b, std::string&) {
             // The gold and elixir amounts differ, 0 and 1500, so a swap shows, and the zero is
             // still sent.
             b.manager().SendRPCtoPlayerWhoLostCity("u9", "c9", "u1", "Tom", 0, 1500, "log1");
         },
         "GET",
         P(fn, "SendRPCtoPlayerWhoLostCity"),
         {{"attackedID", "u9"},
          {"lostCityID", "c9"},
          {"attackerID", "u1"},
          {"attackerNickname", "Tom"},
          {"cashbackGold", "0"},
          {"cashbackElixir", "1500"},
          {"logID", "log1"}},
         Lands::Response,
         ""},
        {"SchedulePush",
         [](ClientBed& b, std::string&) {
             // The client adds the "mensaje" field itself; no argument carries it. An unencoded
             // '#' in the token would start a URL fragment and cut the value down to "tok".
             b.manager().SchedulePush(400, "Production", "c1", "tok#1");
         },
         "GET",
         P(fn, "saveNotificationTwo"),
         {{"mensaje", "msj"},
          {"seg", "400"},
          {"type", "Production"},
          {"id_ciudad", "c1"},
          {"token", "tok#1"}},
         Lands::Response,
         ""},
        {"CancelPush",
         [](ClientBed& b, std::string&) { b.manager().CancelPush("BuildingUpgrade", "b1"); },
         "GET",
         P(fn, "deleteNotification"),
         {{"type", "BuildingUpgrade"}, {"id_ciudad", "b1"}},
         Lands::Response,
         ""},
        {"SetUserFirebase",
         [](ClientBed& b, std::string&) { b.manager().SetUserFirebase("u1", "tok 1"); },
         "GET",
         P(fn, "addUser"),
         {{"UserID", "u1"}, {"TokenPush", "tok 1"}},
         Lands::Response,
         ""},
    };
}

// What the first row of `record` must read when the reply goes to `lands`. For ClassInfo2, the
// second record gives "from-service" and the other two "stale". For Handler and Response, all
// three give "stale".
const char* ExpectedRow(Lands lands, Lands record) {
    return lands == record ? "from-service" : "stale";
}

// Takes each row through the same steps: mark the records, make the call, run frames until the
// reply has landed, then compare the request, the handler's values and all the records. One bed
// serves all rows, so the client carries its state from one operation to the next.
TEST(OperationTable, EveryOperationSendsItsPathAndFieldsInOrder) {
    ClientBed bed;
    bed.service().AnswerWith(kReply);
    const auto cases = Cases();
    // Guards against a row being dropped from the table, which would otherwise go unnoticed.
    ASSERT_EQ(cases.size(), 67u);
    for (const Case& c : cases) {
        // Adds the operation's name to any failure below, since the checks are the same for all
        // rows.
        SCOPED_TRACE(c.operation);
        // Without this, rows left by the previous case could pass for the result of this one.
        bed.ResetRecords();
        // The service keeps all requests it has received, so the new one is found by counting from
        // here.
        std::size_t before = bed.service().receivedCount();
        // The handler writes through a reference to this string, so the string has to outlive the
        // frames run below.
        std::string handed;
        c.call(bed, handed);
        // No frame has run since the call, so any text here would mean the handler was called
        // directly. Handlers may run only in a later frame.
        EXPECT_EQ(handed, "") << "a result handler ran inside the operation call";
        // A timeout ends the whole test, as the checks below need a request and a finished reply.
        ASSERT_TRUE(bed.RunUntil([&] {
            // Arrival alone is not enough: the service records a request before it answers it.
            bool arrived = bed.service().receivedCount() > before;
            if (c.lands == Lands::Response) {
                // These operations have no handler, so the replaced "stale" text is the one sign
                // that the reply was processed.
                return arrived && bed.manager().UserInfo_ref.response != "stale";
            }
            return arrived && !handed.empty();
        }));
        // Leaves time for a second request or a late handler call to show up in the checks that
        // follow.
        bed.RunFrames(2);  // nothing else may arrive
        auto received = bed.service().received();
        // Exactly one request per call. This also ensures that back() below is this case's
        // request.
        ASSERT_EQ(received.size(), before + 1);
        const auto& request = received.back();
        EXPECT_EQ(request.method, c.method);
        EXPECT_EQ(request.path, c.path);
        if (std::string(c.method) == "GET") {
            // With no '?' in the target, find gives npos, and adding 1 wraps it to 0. The whole
            // target is then decoded as one field, which fails the comparison.
            auto query = request.target.substr(request.target.find('?') + 1);
            EXPECT_EQ(testing::DecodePairs(query), c.fields);
            EXPECT_TRUE(request.body.empty());
        } else {
            // Decoding first means the comparison covers names, values and order but not the exact
            // escapes used.
            EXPECT_EQ(testing::DecodePairs(request.body), c.fields);
        }
        std::string expectedHanded = c.handed;
        // Only an R at the very start stands for the reply, so "R|building|cb" becomes the JSON
        // text followed by "|building|cb". Expectations that begin with "finish" stay as they are.
        if (auto r = expectedHanded.find('R'); r == 0) {
            expectedHanded.replace(0, 1, kReply);
        }
        EXPECT_EQ(handed, expectedHanded);
        const auto& m = bed.manager();
        // All three records are checked in each case, so a reply that goes to the wrong one, or to
        // two of them, fails.
        EXPECT_EQ(bed.FirstRow(m.UserInfo_ref), ExpectedRow(c.lands, Lands::ClassInfo));
        EXPECT_EQ(bed.FirstRow(m.UserInfo_ref2), ExpectedRow(c.lands, Lands::ClassInfo2));
        EXPECT_EQ(bed.FirstRow(m.UserInfo_ref3), ExpectedRow(c.lands, Lands::ClassInfo3));
        // The raw text is kept only for the operations without a handler. Even when rows are
        // parsed into this same record, its response must still read "stale".
        EXPECT_EQ(m.UserInfo_ref.response, c.lands == Lands::Response ? kReply : "stale");
    }
}

}  // namespace
}  // namespace lumera
