/*
 * Answers what a player may see beyond the own account: cities and buildings near a point, cities
 * per country, and the ranking. The zoom requests share ZoomCities, which checks the form and lets
 * NearestCities search the place index. The ranking rests on one order, net worth first and then
 * the lower account id, which PlaceOf and GetLeaderboard must both follow for a player to appear
 * on the page computed for them. Accounts whose owner id starts with "retired-" are left out
 * unless they are rivals.
 */
#include <algorithm>

#include "service/geo.h"
#include "service/ops.h"
#include "service/world_query.h"

// What a player sees of the others: cities by distance, country totals and the ranking.
namespace lumera::service {

// Returns at most limit city rids within maxDistKm, nearest first. Cities at the same distance are
// ordered by rid, because the pairs compare by their second value then.
std::vector<std::int64_t> NearestCities(Database& db, double lat, double lon, double maxDistKm,
                                        size_t limit) {
    std::vector<std::pair<double, std::int64_t>> found;
    // Widen the search until it holds enough cities or reaches the distance asked for, so that
    // a crowded map costs about as much as a sparse one that returns as many rows.
    double radius = std::min(maxDistKm, 50.0);
    while (true) {
        // A wider round finds the nearer cities again, so keeping the earlier results would list
        // them twice.
        found.clear();
        for (const auto& box : geo::BoxesAround(lat, lon, radius)) {
            auto near = db.Prepare(
                "SELECT p.rid, c.lat, c.lon FROM city_places p JOIN cities c ON c.rid = p.rid "
                "WHERE p.max_lat >= ? AND p.min_lat <= ? AND p.max_lon >= ? AND p.min_lon <= ?");
            near.BindAll(box.minLat, box.maxLat, box.minLon, box.maxLon);
            while (near.Step()) {
                double d = geo::DistanceKm(lat, lon, near.Real(1), near.Real(2));
                // The corners of a box reach beyond the circle. A city found there must wait for a
                // wider round, since a nearer one just outside the box would still be missing.
                if (d <= radius) {
                    found.emplace_back(d, near.Int(0));
                }
            }
        }
        // Stopping early is enough here: all indexed cities within the radius have been found, so
        // any city left out is farther away than these.
        if (found.size() >= limit || radius >= maxDistKm) {
            break;
        }
        radius = std::min(maxDistKm, radius * 4);
    }
    size_t count = std::min(limit, found.size());
    // Only the first count entries are put in order; the rest are not used.
    std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(count),
                      found.end());
    std::vector<std::int64_t> rids;
    for (size_t i = 0; i < count; ++i) {
        rids.push_back(found[i].second);
    }
    return rids;
}

namespace {

constexpr size_t kZoomLimit = 500;

std::vector<std::int64_t> ZoomCities(Ctx& ctx) {
    double lat = ctx.form.Latitude("lat");
    double lon = ctx.form.Longitude("lon");
    int maxDist = ctx.form.Integer("maxDist");
    if (maxDist < 0) {
        throw Refused("negative distance");
    }
    // Half the earth's circumference already reaches every point.
    return NearestCities(ctx.db, lat, lon, std::min(maxDist, 20040), kZoomLimit);
}

std::string GetDataZoomCities(Ctx& ctx) {
    auto rows = nlohmann::json::array();
    for (auto rid : ZoomCities(ctx)) {
        // These cities belong to other players too, and their accounts are not settled here, so
        // CityRow compares the stored ends with now by itself.
        rows.push_back(CityRow(ctx, rid));
    }
    return Rows(std::move(rows));
}

std::string GetDataZoomBuldings(Ctx& ctx) {
    auto rows = nlohmann::json::array();
    for (auto rid : ZoomCities(ctx)) {
        auto city = ctx.db.Prepare("SELECT city_id, account_id FROM cities WHERE rid = ?");
        city.BindAll(rid);
        // The rid has just come from a join with cities, so the row is there.
        city.Step();
        // The PlacedInCity set selects by city id alone; the account passed along plays no part in
        // it.
        for (auto& row : BuildingRows(ctx, BuildingSet::PlacedInCity, city.Int(1), city.Text(0))) {
            rows.push_back(std::move(row));
        }
    }
    return Rows(std::move(rows));
}

std::string GetCountryTotal(Ctx& ctx) {
    // Called for its refusal of unknown devices and for settling the account; the totals do not
    // depend on the player.
    RequestAccount(ctx);
    auto rows = nlohmann::json::array();
    auto totals = ctx.db.Prepare(
        "SELECT country_name, COUNT(*) FROM cities WHERE placed = 1 AND country_name <> '' "
        "GROUP BY country_name ORDER BY country_name");
    while (totals.Step()) {
        rows.push_back({{"_id", totals.Text(0)}, {"count", totals.Int(1)}});
    }
    return Rows(std::move(rows));
}

// Ranked are the rivals and every account that a device still plays.
std::int64_t PlaceOf(Ctx& ctx, std::int64_t account) {
    // Counts the accounts ahead of this one, so the leader gets 0. On equal net worth the lower id
    // is ahead, which gives each account a place of its own.
    auto place = ctx.db.Prepare(
        "SELECT COUNT(*) FROM accounts a, accounts me WHERE me.id = ?1 AND "
        "(a.rival = 1 OR a.owner_id NOT LIKE 'retired-%') AND "
        "(a.net_worth > me.net_worth OR (a.net_worth = me.net_worth AND a.id < me.id))");
    place.BindAll(account);
    place.Step();
    return place.Int(0);
}

std::string GetLeaderboard(Ctx& ctx) {
    auto who = ctx.form.Id("UserID");
    int page = ctx.form.Integer("page");
    if (page < 0) {
        throw Refused("negative page");
    }
    if (who != "none") {
        // With a player given, the page sent is replaced by the one that holds them: place 120
        // divided by 50 gives page 2, which covers places 100 to 149. With "none" the page from
        // the form is used.
        page = static_cast<int>(PlaceOf(ctx, DeviceAccount(ctx, who)) / 50);
    }
    auto rows = nlohmann::json::array();
    // The filter and the order must match those in PlaceOf, or the computed page would not contain
    // the player.
    auto board = ctx.db.Prepare(
        "SELECT a.owner_id, a.nickname, a.net_worth, "
        "(SELECT COUNT(*) FROM cities c WHERE c.account_id = a.id) FROM accounts a "
        "WHERE a.rival = 1 OR a.owner_id NOT LIKE 'retired-%' "
        "ORDER BY a.net_worth DESC, a.id LIMIT 50 OFFSET ?");
    board.BindAll(static_cast<std::int64_t>(page) * 50);
    // Numbering goes on across pages and starts at 0, like the places from PlaceOf: the first row
    // of page 2 has number 100.
    std::int64_t rownum = static_cast<std::int64_t>(page) * 50;
    while (board.Step()) {
        rows.push_back({{"rownum", rownum++},
                        {"DatosView",
                         {{"UserNetWorth", board.Real(2)},
                          {"UserID", board.Text(0)},
                          {"UserNickname", board.Text(1)},
                          {"TotalCities", board.Int(3)}}}});
    }
    return Rows(std::move(rows));
}

std::string GetDataPercentile(Ctx& ctx) {
    auto account = RequestAccount(ctx);
    // The same filter as in PlaceOf, so the place is measured against the accounts it was counted
    // among.
    auto total = ctx.db.Prepare(
        "SELECT COUNT(*) FROM accounts WHERE rival = 1 OR owner_id NOT LIKE 'retired-%'");
    total.Step();
    // The place is sent counting from 1 here: 120 accounts ahead out of 3000 gives "121*3000".
    return std::to_string(PlaceOf(ctx, account) + 1) + "*" + std::to_string(total.Int(0));
}

}  // namespace

void AddWorldOperations(std::vector<Operation>& table) {
    table.insert(table.end(),
                 {
                     {"ws", "GetDataZoomCities", ReplyKind::Rows, GetDataZoomCities},
                     {"ws", "GetDataZoomBuldings", ReplyKind::Rows, GetDataZoomBuldings},
                     {"ws", "GetCountryTotal", ReplyKind::Rows, GetCountryTotal},
                     {"ws", "GetLeaderboard", ReplyKind::Rows, GetLeaderboard},
                     {"ws", "GetDataPercentile", ReplyKind::Text, GetDataPercentile},
                 });
}

}  // namespace lumera::service
