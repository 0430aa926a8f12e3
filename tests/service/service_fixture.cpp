/*
 * Runs a real Service inside the test process, on a database in a temporary directory of its own,
 * and talks to it over HTTP. Requests go through client_, which is null until StartService or the
 * test itself sets it. Rows builds on Post, and the player helpers build on those two. A failed
 * request is recorded with EXPECT and yields an empty value, so the test runs on. Stopping and
 * starting again within a test reopens the same database.
 */
#include "service_fixture.h"

#include <sodium.h>

#include <random>
#include <set>

namespace lumera::service::testing {

void ServiceTest::SetUp() {
    std::random_device seed;
    // Two random numbers in the name keep test processes that run at once apart.
    dir_ = std::filesystem::temp_directory_path() /
           ("lumera-service-test-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(dir_);
    dbPath_ = (dir_ / "world.db").string();
}

void ServiceTest::TearDown() {
    // The service must close its database before the directory is removed.
    StopService();
    std::filesystem::remove_all(dir_);
}

void ServiceTest::StartService(int rivals) {
    // Frees the database file first, so a second call acts as a restart.
    StopService();
    ServiceSettings settings;
    settings.databasePath = dbPath_;
    settings.rivals = rivals;
    auto clock = clock_;
    // Captures a copy of the pointer, not the fixture, and loads the value at each call, so a test
    // can move the time while the service runs.
    settings.clock = [clock] { return clock->load(); };
    // A country for every point: the tests place cities wherever they like.
    settings.countryOf = [](double lat, double lon) {
        // Longitude is tested first: (-5, -3) is Westland, (-5, 3) Southland and (3, 3) Northland.
        return lon < 0 ? std::string("Westland") : lat < 0 ? "Southland" : "Northland";
    };
    settings.cityNamesOf = [](const std::string&) { return std::vector<std::string>{"Testville"}; };
    // The lowest cost libsodium accepts, to keep password hashing quick in tests.
    settings.passwordOpsLimit = crypto_pwhash_OPSLIMIT_MIN;
    settings.passwordMemLimit = crypto_pwhash_MEMLIMIT_MIN;
    service_ = std::make_unique<Service>(settings);
    // Port 0 lets the system choose a free port, so the client must use the one returned.
    int port = service_->Start(0);
    client_ = std::make_unique<httplib::Client>("127.0.0.1", port);
}

void ServiceTest::StopService() {
    // The client goes before the server it talks to. Both resets do nothing when no service is
    // running.
    client_.reset();
    service_.reset();
}

std::string ServiceTest::Post(const std::string& path, Fields fields) {
    static const std::set<std::string> account = {"Login", "Register", "RecoveryPassword",
                                                  "ChangePassword", "SendEmailContacto"};
    // These calls are sent without a version; like the account calls above, they get one only if
    // the test passes it.
    static const std::set<std::string> noVersion = {"GetDataZoomCities",
                                                    "GetDataZoomBuldings",
                                                    "GetCountryTotal",
                                                    "SetDataUserForAttack",
                                                    "UpdateUserCityUserID",
                                                    "UpdateUserUnitsForAttack",
                                                    "SetJson"};
    bool login = account.count(path) != 0;
    if (!login && !noVersion.count(path) && !fields.count("version")) {
        fields["version"] = "0.6";
    }
    // emplace keeps a value the test has already set.
    fields.emplace("ProductionServer", "Pro");
    httplib::Params params(fields.begin(), fields.end());
    auto res = client_->Post(((login ? "/tarvo/wslogin.asmx/" : "/tarvo/ws.asmx/") + path).c_str(),
                             params);
    EXPECT_TRUE(res) << path;
    return res ? res->body : "";
}

// Sends the body exactly as written, for what Post cannot express: repeated fields, broken
// escapes, missing common fields.
std::string ServiceTest::PostRaw(const std::string& fullPath, const std::string& body) {
    auto res = client_->Post(fullPath.c_str(), body, "application/x-www-form-urlencoded");
    EXPECT_TRUE(res) << fullPath;
    return res ? res->body : "";
}

nlohmann::json ServiceTest::Rows(const std::string& path, Fields fields) {
    auto body = Post(path, std::move(fields));
    // With exceptions off, a body such as "error" parses to a discarded value, which is no object
    // and so ends as an empty array.
    auto reply = nlohmann::json::parse(body, nullptr, false);
    EXPECT_TRUE(reply.is_object() && reply.contains("UserInfo")) << path << ": " << body;
    return reply.is_object() && reply.contains("UserInfo") ? reply["UserInfo"]
                                                           : nlohmann::json::array();
}

std::string ServiceTest::Get(const std::string& pathAndQuery) {
    auto res = client_->Get(pathAndQuery.c_str());
    EXPECT_TRUE(res) << pathAndQuery;
    return res ? res->body : "";
}

nlohmann::json ServiceTest::UserInfo(const std::string& id) {
    auto rows = Rows("GetUserInfo", {{"UserID", id},
                                     {"CurrentCountry", "none"},
                                     {"deviceUniqueIdentifier", "NONE"},
                                     {"TokenPush", ""}});
    return rows.empty() ? nlohmann::json::object() : rows[0];
}

// Every row must have a UnitType, since the row is const here; an empty object means no such unit.
nlohmann::json ServiceTest::Unit(const std::string& id, const std::string& type) {
    for (const auto& row : Rows("GetUserUnits", {{"UserID", id}})) {
        if (row["UnitType"] == type) {
            return row;
        }
    }
    return nlohmann::json::object();
}

// The steps depend on each other: account, nickname, city at 0,0, then its placing. Ids follow
// from the player's, so "dev-p" owns "dev-p-city", a name that tests write out literally.
ServiceTest::Player ServiceTest::NewPlayer(const std::string& id, const std::string& nickname,
                                           double lat, double lon) {
    Player p{id, nickname, id + "-city", id + "-hall", id + "-wall", lat, lon};
    UserInfo(id);
    EXPECT_EQ(Post("CheckAndSaveUserNickName", {{"UserID", id}, {"UserNickname", nickname}}),
              "True");
    EXPECT_EQ(Post("SetUserCities", {{"UserID", id},
                                     {"uniqueCityID", p.cityId},
                                     {"CityName", "Home"},
                                     {"isCapital", "True"},
                                     {"lat", "0"},
                                     {"lon", "0"},
                                     {"CurrentProduction", "none"},
                                     {"UserNickname", nickname},
                                     {"CurrentCountry", "none"}}),
              "True");
    // The place must be free, so players in one test need different coordinates.
    EXPECT_EQ(Post("CheckCityPosAvailability",
                   {{"lat", std::to_string(lat)}, {"lon", std::to_string(lon)}}),
              "True");
    // The town hall stands 0.00225 degrees off in both directions, about 250 m northwards;
    // latitude 3 is sent as "3.002250".
    EXPECT_EQ(
        Post("UpdateUserCitiesEstatusAndCoordinates", {{"UserID", id},
                                                       {"uniqueCityID", p.cityId},
                                                       {"uniqueTownHallID", p.townHallId},
                                                       {"uniqueWallID", p.wallId},
                                                       {"lat", std::to_string(lat)},
                                                       {"lon", std::to_string(lon)},
                                                       {"latTH", std::to_string(lat + 0.00225)},
                                                       {"lonTH", std::to_string(lon + 0.00225)}}),
        "True");
    return p;
}

}  // namespace lumera::service::testing
