/*
 * Holds the steps the request handlers share: finding the account behind a request, bringing it up
 * to date, creating players, founding cities and turning rows into JSON. Account lookups by device
 * or owner id go through Settle, so a handler that reads afterwards sees finished upgrades,
 * finished research and a refilled battery. The times in the tables are absolute and compared with
 * ctx.now; they become remaining seconds only when a reply is built. Broken rules are reported by
 * throwing Refused.
 */
#include <algorithm>
#include <cmath>
#include <tuple>

#include "rules/catalogs/buildings_catalog.h"
#include "service/figures.h"
#include "service/geo.h"
#include "service/ops.h"

namespace lumera::service {

std::int64_t SecondsLeft(double now, double end) {
    return end > now ? static_cast<std::int64_t>(std::ceil(end - now)) : 0;
}

// Wraps the rows in an object under "UserInfo". Anything that is not an array, such as a null
// value, becomes an empty list, so the reply keeps its shape.
std::string Rows(nlohmann::json rows) {
    if (!rows.is_array()) {
        rows = nlohmann::json::array();
    }
    return nlohmann::json{{"UserInfo", std::move(rows)}}.dump();
}

// Expects the level before the upgrade and stores the next one. The hit points are set to the full
// value of the new level, and clearing both upgrade columns keeps Settle from raising the building
// again.
void RaiseBuilding(Ctx& ctx, const std::string& buildingId, const std::string& type, int level) {
    ctx.db
        .Prepare(
            "UPDATE buildings SET level = ?, hp = ?, upgrading = 0, upgrade_end = 0 "
            "WHERE building_id = ?")
        .BindAll(level + 1, figures::BuildingHitPoints(type, level + 1), buildingId)
        .Run();
}

// Brings an account up to ctx.now in three steps: buildings, research, battery. Each step changes
// the rows it picked so that they no longer match its condition, so a second call at the same
// moment changes nothing.
void Settle(Ctx& ctx, std::int64_t account) {
    // Upgrades whose time ran out: nothing is sent for those, so the service finishes them.
    {
        auto done = ctx.db.Prepare(
            "SELECT building_id, type, level FROM buildings WHERE account_id = ? AND upgrading = 1 "
            "AND upgrade_end <= ?");
        done.BindAll(account, ctx.now);
        // The rows are copied out before any of them is updated. SQLite does not define whether a
        // row changed during an open SELECT on the same table turns up in it again.
        std::vector<std::tuple<std::string, std::string, int>> finished;
        while (done.Step()) {
            finished.emplace_back(done.Text(0), done.Text(1), static_cast<int>(done.Int(2)));
        }
        for (const auto& [id, type, level] : finished) {
            RaiseBuilding(ctx, id, type, level);
        }
    }
    // Research that ended while the client did not report it: raise the level and mark it.
    {
        auto ended = ctx.db.Prepare(
            "SELECT rid, research FROM cities WHERE account_id = ? AND research_active = 1 "
            "AND research_end <= ?");
        ended.BindAll(account, ctx.now);
        std::vector<std::pair<std::int64_t, std::string>> finished;
        while (ended.Step()) {
            finished.emplace_back(ended.Int(0), ended.Text(1));
        }
        for (const auto& [rid, type] : finished) {
            // The level is capped at the type's maximum: with a maximum of 5, level 4 becomes 5
            // and level 5 stays 5. The finished mark is set in both cases.
            ctx.db
                .Prepare(
                    "UPDATE units SET level = MIN(level + 1, ?), finished_upgrade = 1 "
                    "WHERE account_id = ? AND type = ?")
                .BindAll(figures::UnitMaxLevel(type), account, type)
                .Run();
            // Ending the research on the city is what stops the next Settle from raising the unit
            // once more.
            ctx.db
                .Prepare(
                    "UPDATE cities SET research_active = 0, research = 'none', research_end = 0, "
                    "research_total = 0 WHERE rid = ?")
                .BindAll(rid)
                .Run();
        }
    }
    // The battery refills every hour, also while the game is closed.
    auto battery = ctx.db.Prepare(
        "SELECT battery_refill_end FROM accounts WHERE id = ? AND battery_refill_end <= ?");
    battery.BindAll(account, ctx.now);
    if (battery.Step()) {
        double end = battery.Real(0);
        // Counts the hours to add so that the new end lies after now while the hourly rhythm is
        // kept. If the end passed 7300 seconds ago, floor(2.03) + 1 gives 3, and the end moves
        // 10800 seconds on, to 3500 seconds from now. An end exactly at now moves by one hour.
        double periods = std::floor((ctx.now - end) / 3600.0) + 1;
        ctx.db.Prepare("UPDATE accounts SET battery_life = 10, battery_refill_end = ? WHERE id = ?")
            .BindAll(end + periods * 3600.0, account)
            .Run();
    }
}

std::int64_t DeviceAccount(Ctx& ctx, const std::string& deviceId) {
    auto find = ctx.db.Prepare("SELECT account_id FROM devices WHERE device_id = ?");
    find.BindAll(deviceId);
    if (!find.Step()) {
        throw Refused("unknown device");
    }
    std::int64_t account = find.Int(0);
    // Settled before the id is returned, so callers do not read levels or battery values that are
    // out of date.
    Settle(ctx, account);
    return account;
}

// The field names the form entry that holds the device id.
std::int64_t RequestAccount(Ctx& ctx, const char* field) {
    return DeviceAccount(ctx, ctx.form.Id(field));
}

// Accepts either an account's owner id or the id of one of its devices. The numbered parameter ?1
// appears in both halves of the query, so a single bound value serves both.
std::int64_t OwnerAccount(Ctx& ctx, const std::string& ownerId) {
    auto find = ctx.db.Prepare(
        "SELECT id FROM accounts WHERE owner_id = ?1 "
        "UNION ALL SELECT account_id FROM devices WHERE device_id = ?1 LIMIT 1");
    find.BindAll(ownerId);
    if (!find.Step()) {
        throw Refused("unknown player");
    }
    std::int64_t account = find.Int(0);
    Settle(ctx, account);
    return account;
}

std::string OwnerIdOf(Ctx& ctx, std::int64_t account) {
    auto find = ctx.db.Prepare("SELECT owner_id FROM accounts WHERE id = ?");
    find.BindAll(account);
    // An unknown account gives an empty string here instead of a refusal.
    return find.Step() ? find.Text(0) : "";
}

// Shuffles the indexes of the quest keys and takes the first three, so the quests are random but
// distinct. With fewer than three keys, each key is used once. The position column keeps the index
// in QuestKeys, not the order of drawing.
void AssignStartingQuests(Ctx& ctx, std::int64_t account) {
    const auto& keys = figures::QuestKeys();
    std::vector<size_t> positions(keys.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        positions[i] = i;
    }
    std::shuffle(positions.begin(), positions.end(), ctx.random);
    for (size_t i = 0; i < 3 && i < positions.size(); ++i) {
        ctx.db
            .Prepare("INSERT INTO quests(account_id, type, progress, position) VALUES (?, ?, 0, ?)")
            .BindAll(account, keys[positions[i]], static_cast<std::int64_t>(positions[i]))
            .Run();
    }
}

std::int64_t CreatePlayer(Ctx& ctx, const std::string& deviceId, const std::string& country) {
    const auto& rewards = figures::MainRewardKeys();
    // Needs at least one reward key: size() - 1 is unsigned and would wrap around for an empty
    // list.
    std::uniform_int_distribution<size_t> pick(0, rewards.size() - 1);
    // The device id doubles as the first owner id, which is what HostNotices later compares. The
    // daily prize ends at now, so it is due at once, while the battery starts full with an hour
    // until its refill.
    ctx.db
        .Prepare(
            "INSERT INTO accounts(owner_id, country, gems, daily_prize_end, battery_life, "
            "battery_refill_end, main_reward) VALUES (?, ?, 50, ?, 10, ?, ?)")
        .BindAll(deviceId, country, ctx.now, ctx.now + 3600.0, rewards[pick(ctx.random)])
        .Run();
    // Read right after the account is inserted, because the inserts that follow would change the
    // last id.
    std::int64_t account = ctx.db.LastInsertId();
    ctx.db.Prepare("INSERT INTO devices(device_id, account_id, last_seen) VALUES (?, ?, ?)")
        .BindAll(deviceId, account, ctx.now)
        .Run();
    // Every unit type gets a row at level 1 with amount 0, as Settle raises levels with an UPDATE
    // and would find nothing to raise otherwise.
    for (const auto& type : figures::UnitTypes()) {
        ctx.db.Prepare("INSERT INTO units(account_id, type, level, amount) VALUES (?, ?, 1, 0)")
            .BindAll(account, type)
            .Run();
    }
    AssignStartingQuests(ctx, account);
    return account;
}

// Looks a city up by its public id and returns its rid, owner and placed flag. An account of 0
// skips the ownership check; any other value must match the owner.
CityRef FindCity(Ctx& ctx, const std::string& cityId, std::int64_t account) {
    auto find = ctx.db.Prepare("SELECT rid, account_id, placed FROM cities WHERE city_id = ?");
    find.BindAll(cityId);
    if (!find.Step()) {
        throw Refused("unknown city");
    }
    CityRef city{find.Int(0), find.Int(1), find.Int(2) != 0};
    if (account != 0 && city.account != account) {
        throw Refused("city of another player");
    }
    return city;
}

// True when no indexed city lies closer than kCitySpacingDegrees in both latitude and longitude.
// The comparison is strict, so a city exactly that far away leaves the position free, and
// ignoreRid leaves one city out of the test.
bool PositionFree(Ctx& ctx, double lat, double lon, std::int64_t ignoreRid) {
    for (const auto& box : geo::SquareAround(lat, lon, kCitySpacingDegrees)) {
        // A coarse search: it picks the index entries that overlap the box, and the loop below
        // then measures each of them.
        auto near = ctx.db.Prepare(
            "SELECT c.lat, c.lon FROM city_places p JOIN cities c ON c.rid = p.rid "
            "WHERE p.max_lat >= ? AND p.min_lat <= ? AND p.max_lon >= ? AND p.min_lon <= ? "
            "AND p.rid <> ?");
        near.BindAll(box.minLat, box.maxLat, box.minLon, box.maxLon, ignoreRid);
        while (near.Step()) {
            // The index keeps single-precision bounds: decide on the stored doubles.
            if (std::abs(near.Real(0) - lat) < kCitySpacingDegrees &&
                std::abs(geo::LongitudeDelta(lon, near.Real(1))) < kCitySpacingDegrees) {
                return false;
            }
        }
    }
    return true;
}

// Deletes before inserting, so a city that is indexed again replaces its entry. A city is a point,
// stored as a box whose minimum and maximum are equal.
void IndexCity(Ctx& ctx, std::int64_t rid, double lat, double lon) {
    ctx.db.Prepare("DELETE FROM city_places WHERE rid = ?").BindAll(rid).Run();
    ctx.db
        .Prepare(
            "INSERT INTO city_places(rid, min_lat, max_lat, min_lon, max_lon) VALUES (?, ?, ?, ?, "
            "?)")
        .BindAll(rid, lat, lat, lon, lon)
        .Run();
}

void AddBuilding(Ctx& ctx, std::int64_t account, const std::string& buildingId,
                 const std::string& cityId, const std::string& type, double lat, double lon,
                 int level, bool placed) {
    // Building ids are checked across all accounts, because later updates such as RaiseBuilding
    // find a building by this id alone.
    auto exists = ctx.db.Prepare("SELECT 1 FROM buildings WHERE building_id = ?");
    exists.BindAll(buildingId);
    if (exists.Step()) {
        throw Refused("building id already used");
    }
    ctx.db
        .Prepare(
            "INSERT INTO buildings(building_id, account_id, city_id, type, lat, lon, level, hp, "
            "placed) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .BindAll(buildingId, account, cityId, type, lat, lon, level,
                 figures::BuildingHitPoints(type, level), placed)
        .Run();
}

void FoundCity(Ctx& ctx, std::int64_t account, const std::string& cityId, double lat, double lon,
               const std::string& townHallId, const std::string& wallId, double latTH,
               double lonTH) {
    // Checked before anything is inserted. Otherwise the town hall would be written first and the
    // wall refused for using its id.
    if (townHallId == wallId) {
        throw Refused("town hall and wall need ids of their own");
    }
    // The town hall has coordinates of its own, while the wall takes those of the city. Both start
    // at level 1 and already placed.
    AddBuilding(ctx, account, townHallId, cityId, kTownHallType, latTH, lonTH, 1, true);
    AddBuilding(ctx, account, wallId, cityId, kWallType, lat, lon, 1, true);
    ctx.db.Prepare("UPDATE cities SET shield_end = ?, shield_total = ? WHERE city_id = ?")
        .BindAll(ctx.now + ctx.settings.initialShieldSeconds,
                 static_cast<std::int64_t>(ctx.settings.initialShieldSeconds), cityId)
        .Run();
}

// Builds the full reply row for one city and its owner. The column numbers below follow the order
// of the SELECT list, so a new column belongs at its end unless all the numbers are adjusted.
nlohmann::json CityRow(Ctx& ctx, std::int64_t rid) {
    auto row = ctx.db.Prepare(
        "SELECT c.city_id, c.name, c.is_capital, c.lat, c.lon, c.placed, c.country_name, "
        "c.production, c.production_active, c.production_end, c.production_total, "
        "c.production_amount, c.research, c.research_active, c.research_end, c.research_total, "
        "c.research_level, c.shield_end, c.shield_total, c.lock_nickname, c.lock_end, "
        "a.owner_id, a.nickname, a.country, a.net_worth, a.cash + a.oil "
        "FROM cities c JOIN accounts a ON a.id = c.account_id WHERE c.rid = ?");
    row.BindAll(rid);
    if (!row.Step()) {
        throw Refused("unknown city");
    }
    double now = ctx.now;
    // Production and research end differently. A production past its end is still reported as
    // active, with 0 seconds left, until its flag is cleared; research counts as active only while
    // its end lies ahead.
    bool producing = row.Int(8) != 0;
    bool researching = row.Int(13) != 0 && row.Real(14) > now;
    bool shielded = row.Real(17) > now;
    // The location is written with longitude first, the reverse of the column order. Values of an
    // inactive production, research or shield are sent as 0 or "none", whatever the row still
    // holds.
    return nlohmann::json{
        {"UserID", row.Text(21)},
        {"UserNickname", row.Text(22)},
        {"CurrentCountry", row.Text(23)},
        {"uniqueCityID", row.Text(0)},
        {"CityName", row.Text(1)},
        {"isCapital", row.Int(2) != 0},
        {"location", {row.Real(4), row.Real(3)}},
        {"estatus", row.Int(5) != 0},
        {"CountryName", row.Text(6)},
        {"CurrentProduction", row.Text(7)},
        {"ProductionAcitve", producing},
        {"CurrentProductionTime", producing ? SecondsLeft(now, row.Real(9)) : 0},
        {"ProductionSpeed", producing ? row.Int(10) : 0},
        {"ProductionAmount", producing ? row.Int(11) : 0},
        {"UnitUpgradeActive", researching},
        {"CurrentIdUnitUpgrade", researching ? row.Text(12) : "none"},
        {"CurrentUnitUpgradeTime",
         researching ? static_cast<double>(SecondsLeft(now, row.Real(14))) : 0.0},
        {"CurrentUnitUpgradeSpeed", researching ? row.Real(15) : 0.0},
        {"CurrentUnitUpgradeLevel", researching ? row.Int(16) : 0},
        {"ShieldActive", shielded},
        {"CurrentShieldTime", shielded ? SecondsLeft(now, row.Real(17)) : 0},
        {"MaxShieldTime", shielded ? row.Int(18) : 0},
        {"UserNetWorth", row.Real(24)},
        {"ownersTotalResources", row.Real(25)},
        {"IsAttack", false},
        {"NickNameAttack", ""},
        {"TimeAttack", SecondsLeft(now, row.Real(20))},
    };
}

// Reads the current row of a statement whose columns are in the order BuildingRows selects them,
// and does not step it.
nlohmann::json BuildingRow(Statement& row, double now) {
    bool upgrading = row.Int(7) != 0 && row.Real(8) > now;
    // Rows can still hold an upgrade that has run out, since the zoom requests show players whom
    // nothing has settled yet. A building stored at level 3 with a past end is then shown at level
    // 4, and the table stays unchanged.
    bool upgradeDone = row.Int(7) != 0 && !upgrading;
    // An upgrade that ran out is shown finished, at the next level and with its hit points.
    std::string type = row.Text(1);
    auto level = static_cast<int>(row.Int(5));
    return nlohmann::json{
        {"uniqueBuildingID", row.Text(0)},
        {"BuildingType", type},
        {"uniqueCityID", row.Text(2)},
        {"location", {row.Real(4), row.Real(3)}},
        {"BuildingLevel", upgradeDone ? level + 1 : level},
        {"BuildingHP",
         upgradeDone ? figures::BuildingHitPoints(type, level + 1) : static_cast<int>(row.Int(6))},
        {"estatus", row.Int(9) != 0},
        {"BuildingUpgrading", upgrading},
        {"UpgradeRemainingTime", upgrading ? SecondsLeft(now, row.Real(8)) : 0},
        {"UserID", row.Text(10)},
    };
}

nlohmann::json BuildingRows(Ctx& ctx, BuildingSet set, std::int64_t account,
                            const std::string& cityId) {
    auto rows = nlohmann::json::array();
    // The columns BuildingRow reads, in its order; each set adds its own condition.
    auto collect = [&](const std::string& where, const auto&... values) {
        // The condition comes from the fixed texts in the switch below, and the values are bound
        // in the order of its question marks.
        const std::string sql =
            "SELECT b.building_id, b.type, b.city_id, b.lat, b.lon, b.level, b.hp, b.upgrading, "
            "b.upgrade_end, b.placed, a.owner_id FROM buildings b JOIN accounts a ON "
            "a.id = b.account_id WHERE " +
            where + " ORDER BY b.rowid";
        auto stmt = ctx.db.Prepare(sql.c_str());
        stmt.BindAll(values...);
        while (stmt.Step()) {
            rows.push_back(BuildingRow(stmt, ctx.now));
        }
    };
    switch (set) {
        case BuildingSet::OfAccount:
            collect("b.account_id = ?", account);
            break;
        case BuildingSet::PlacedInCity:
            collect("b.city_id = ? AND b.placed = 1", cityId);
            break;
        case BuildingSet::UpgradingOfAccount:
            // Only upgrades still running are wanted, so the end must lie after now; Settle picks
            // up the others.
            collect("b.account_id = ? AND b.upgrading = 1 AND b.upgrade_end > ?", account, ctx.now);
            break;
    }
    return rows;
}

}  // namespace lumera::service
