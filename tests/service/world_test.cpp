// The map of other players: nearest cities across longitude 180, the cap of 500, and rivals.
#include <cmath>
#include <set>

#include "service_fixture.h"

namespace lumera::service::testing {
namespace {

// Checks the map queries and the leaderboard over HTTP, first with two players placed by hand near
// longitude 180, then with a world of 400 generated rivals. Km gives the second test its own
// measure of distance, so the order of the rows is not taken on the service's word. That test ends
// by deleting the database and building the world again to compare the two.
class World : public ServiceTest {};

// Haversine distance in km on a sphere of radius 6371, from degrees. It needs no special case at
// longitude 180: from 179.99 to -179.99 the half difference is 179.99 degrees, whose squared sine
// equals that of 0.01 degrees.
double Km(double lat1, double lon1, double lat2, double lon2) {
    const double r = M_PI / 180;
    double a =
        std::pow(std::sin((lat2 - lat1) * r / 2), 2) +
        std::cos(lat1 * r) * std::cos(lat2 * r) * std::pow(std::sin((lon2 - lon1) * r / 2), 2);
    return 2 * 6371 * std::asin(std::sqrt(a));
}

TEST_F(World, SearchAndSpacingWorkAcrossLongitude180) {
    StartService();
    NewPlayer("dev-east", "East", -17.0, 179.99);
    NewPlayer("dev-far", "Far", -17.0, 170.0);
    // 0.02 degrees away on the other side of the line: too close for a city.
    EXPECT_EQ(Post("CheckCityPosAvailability", {{"lat", "-17.0"}, {"lon", "-179.99"}}), "False");
    // 0.05 degrees from East, about 5.3 km at this latitude, against about 2.1 km for the refused
    // spot.
    EXPECT_EQ(Post("CheckCityPosAvailability", {{"lat", "-17.0"}, {"lon", "-179.96"}}), "True");
    auto near = Rows("GetDataZoomCities", {{"lat", "-17"}, {"lon", "-179.9"}, {"maxDist", "50"}});
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near[0]["UserID"], "dev-east");
    EXPECT_EQ(
        Rows("GetDataZoomBuldings", {{"lat", "-17"}, {"lon", "-179.9"}, {"maxDist", "50"}}).size(),
        2u);
    // maxDist is in km: Far stands about 1060 km west.
    EXPECT_EQ(
        Rows("GetDataZoomCities", {{"lat", "-17"}, {"lon", "-179.9"}, {"maxDist", "1000"}}).size(),
        1u);
    auto both = Rows("GetDataZoomCities", {{"lat", "-17"}, {"lon", "-179.9"}, {"maxDist", "1200"}});
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[1]["UserID"], "dev-far");
    // A distance of 0 finds nothing; it does not mean "no limit".
    EXPECT_TRUE(
        Rows("GetDataZoomCities", {{"lat", "-17"}, {"lon", "-179.9"}, {"maxDist", "0"}}).empty());
}

TEST_F(World, RivalsPeopleEveryContinentAndTheNearest500AreReturned) {
    StartService(400);
    auto board = Rows("GetLeaderboard", {{"UserID", "none"}, {"page", "0"}});
    ASSERT_EQ(board.size(), 50u);
    EXPECT_EQ(board[0]["rownum"], 0);
    EXPECT_GE(board[0]["DatosView"]["UserNetWorth"].get<double>(),
              board[49]["DatosView"]["UserNetWorth"].get<double>());
    // Pages hold 50 rows and count from 0: page 7 is rows 350 to 399, the last of the 400 rivals,
    // so page 8 is empty.
    EXPECT_EQ(Rows("GetLeaderboard", {{"UserID", "none"}, {"page", "7"}}).size(), 50u);
    EXPECT_TRUE(Rows("GetLeaderboard", {{"UserID", "none"}, {"page", "8"}}).empty());

    const double lat = 48.85, lon = 2.35;
    // 20000 km is almost half the Earth's circumference, so the cap, not the distance, limits the
    // reply.
    auto rows =
        Rows("GetDataZoomCities", {{"lat", "48.85"}, {"lon", "2.35"}, {"maxDist", "20000"}});
    ASSERT_EQ(rows.size(), 500u);
    double last = 0;
    std::set<std::string> ids;
    bool south = false, west = false, east = false, weak = false, strong = false;
    for (const auto& row : rows) {
        double rlat = row["location"][1], rlon = row["location"][0];
        double d = Km(lat, lon, rlat, rlon);
        // No row may be nearer than the one before it; the 1e-6 km absorbs rounding between the
        // two calculations.
        EXPECT_GE(d + 1e-6, last);
        last = d;
        ids.insert(row["uniqueCityID"].get<std::string>());
        EXPECT_EQ(row["ShieldActive"], false);
        EXPECT_FALSE(row["CountryName"].get<std::string>().empty());
        south |= rlat < -10;
        west |= rlon < -30;
        east |= rlon > 60;
    }
    EXPECT_EQ(ids.size(), 500u);
    EXPECT_TRUE(south && west && east);
    // Cities of every strength: some with only a town hall and wall of level 1.
    auto buildings =
        Rows("GetDataZoomBuldings", {{"lat", "48.85"}, {"lon", "2.35"}, {"maxDist", "20000"}});
    std::map<std::string, std::pair<int, int>> perCity;  // buildings, highest level
    for (const auto& b : buildings) {
        // operator[] starts an unseen city at {0, 0}, so its first building makes the count 1.
        auto& entry = perCity[b["uniqueCityID"]];
        entry.first++;
        entry.second = std::max(entry.second, b["BuildingLevel"].get<int>());
        EXPECT_GT(b["BuildingHP"].get<int>(), 0);
    }
    for (const auto& [id, entry] : perCity) {
        weak |= entry.first <= 3 && entry.second == 1;
        strong |= entry.second >= 7;
    }
    EXPECT_TRUE(weak);
    EXPECT_TRUE(strong);
    // The same seed makes the same world.
    auto first = Post("GetCountryTotal", {{"UserID", UserInfo("dev-x")["UserID"]}});
    StopService();
    // The files go after StopService has let go of them. SQLite's -wal and -shm files go too, so
    // that nothing of the old world is left to carry into the new one.
    std::filesystem::remove(dbPath_);
    std::filesystem::remove(dbPath_ + "-wal");
    std::filesystem::remove(dbPath_ + "-shm");
    StartService(400);
    EXPECT_EQ(Post("GetCountryTotal", {{"UserID", UserInfo("dev-x")["UserID"]}}), first);
}

}  // namespace
}  // namespace lumera::service::testing
