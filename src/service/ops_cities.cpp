/*
 * Handles the requests that list, buy, place and rename a player's cities. Buying and placing are
 * separate steps: SetUserCities stores a city without a position, and
 * UpdateUserCitiesEstatusAndCoordinates later gives it coordinates, an entry in the place index,
 * two buildings and a shield. Handlers that concern one player begin with RequestAccount, which
 * also settles overdue work, and those that change an existing city use FindCity to tie it to that
 * account. AddCityOperations puts the handlers into the shared operation table.
 */
#include "service/ops.h"

// The player's cities: bought, placed, renamed and loaded.
namespace lumera::service {
namespace {

std::string GetUserCities(Ctx& ctx) {
    auto account = RequestAccount(ctx);
    auto rows = nlohmann::json::array();
    auto cities = ctx.db.Prepare("SELECT rid FROM cities WHERE account_id = ? ORDER BY rid");
    cities.BindAll(account);
    // The ids are collected first, so this cursor has run to its end before CityRow prepares a
    // statement of its own for each city.
    std::vector<std::int64_t> rids;
    while (cities.Step()) {
        rids.push_back(cities.Int(0));
    }
    for (auto rid : rids) {
        rows.push_back(CityRow(ctx, rid));
    }
    return Rows(std::move(rows));
}

std::string SetUserCities(Ctx& ctx) {
    auto account = RequestAccount(ctx);
    auto cityId = ctx.form.Id("uniqueCityID");
    auto name = ctx.form.Id("CityName");
    bool capital = ctx.form.Boolean("isCapital");
    // The position is read from the form but not stored; placing the city sends it again.
    ctx.form.Latitude("lat");
    ctx.form.Longitude("lon");
    auto production = ctx.form.Text("CurrentProduction");
    ctx.form.Text("UserNickname");
    ctx.form.Text("CurrentCountry");
    if (production != "none") {
        throw Refused("a bought city produces nothing");
    }
    // City ids come from the client, so the lookup covers the cities of every account, not just
    // the buyer's.
    auto exists = ctx.db.Prepare("SELECT 1 FROM cities WHERE city_id = ?");
    exists.BindAll(cityId);
    if (exists.Step()) {
        throw Refused("city id already used");
    }
    // A bought city waits at 0, 0 until it is placed.
    ctx.db.Prepare("INSERT INTO cities(city_id, account_id, name, is_capital) VALUES (?, ?, ?, ?)")
        .BindAll(cityId, account, name, capital)
        .Run();
    return "True";
}

std::string CheckCityPosAvailability(Ctx& ctx) {
    double lat = ctx.form.Latitude("lat");
    double lon = ctx.form.Longitude("lon");
    return PositionFree(ctx, lat, lon) ? "True" : "False";
}

std::string UpdateUserCitiesEstatusAndCoordinates(Ctx& ctx) {
    auto account = RequestAccount(ctx);
    auto cityId = ctx.form.Id("uniqueCityID");
    auto townHallId = ctx.form.Id("uniqueTownHallID");
    auto wallId = ctx.form.Id("uniqueWallID");
    double lat = ctx.form.Latitude("lat");
    double lon = ctx.form.Longitude("lon");
    double latTH = ctx.form.Latitude("latTH");
    double lonTH = ctx.form.Longitude("lonTH");
    auto city = FindCity(ctx, cityId, account);
    if (city.placed) {
        throw Refused("city already placed");
    }
    // Tested before the update and before IndexCity runs: a purchase adds no entry to city_places,
    // so the city does not block its own position.
    if (!PositionFree(ctx, lat, lon)) {
        throw Refused("another city stands there");
    }
    ctx.db.Prepare("UPDATE cities SET placed = 1, lat = ?, lon = ?, country_name = ? WHERE rid = ?")
        .BindAll(lat, lon, ctx.settings.countryOf(lat, lon), city.rid)
        .Run();
    // Without this entry PositionFree and NearestCities would not find the city, as both search
    // city_places first.
    IndexCity(ctx, city.rid, lat, lon);
    FoundCity(ctx, account, cityId, lat, lon, townHallId, wallId, latTH, lonTH);
    return "True";
}

std::string UpdateUserCityName(Ctx& ctx) {
    auto cityId = ctx.form.Id("uniqueCityID");
    auto account = RequestAccount(ctx);
    auto name = ctx.form.Id("CityName");
    // FindCity refuses a city of another player, so the update below can go by rid alone.
    auto city = FindCity(ctx, cityId, account);
    ctx.db.Prepare("UPDATE cities SET name = ? WHERE rid = ?").BindAll(name, city.rid).Run();
    return "True";
}

}  // namespace

void AddCityOperations(std::vector<Operation>& table) {
    table.insert(table.end(),
                 {
                     {"ws", "GetUserCities", ReplyKind::Rows, GetUserCities},
                     {"ws", "SetUserCities", ReplyKind::Text, SetUserCities},
                     {"ws", "CheckCityPosAvailability", ReplyKind::Text, CheckCityPosAvailability},
                     {"ws", "UpdateUserCitiesEstatusAndCoordinates", ReplyKind::Text,
                      UpdateUserCitiesEstatusAndCoordinates},
                     {"ws", "UpdateUserCityName", ReplyKind::Text, UpdateUserCityName},
                 });
}

}  // namespace lumera::service
