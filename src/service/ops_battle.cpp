/*
 * Carries an attack through the database, from the lock on a city to the log entry.
 * GetUserCitiesOnlyOne writes the attacker's nickname and an end time into the city's row, and
 * UpdateUserCityUserID hands the city over only to the account whose nickname stands there.
 * SetAbortAttack clears that pair, and GetTimeRemainingAttack reports the time left on it. The log
 * does not depend on the lock: each player has an own copy of an entry, under a shared entry id
 * and numbered per account.
 */
#include "service/ops.h"

// Attacks: the target and its lock, the conquered city, and the attack log of both players.
namespace lumera::service {
namespace {

// How long after its lock ends a battle may still hand the city over: the reply of the last
// second of a battle is on its way when the lock runs out.
constexpr double kLockGraceSeconds = 120;

// Returns the target as a single row and tries to take its lock. A lock held by another player is
// not an error: the row then comes back with "IsAttack" true and the holder's nickname. On success
// it carries the granted "TimeAttack".
std::string GetUserCitiesOnlyOne(Ctx& ctx) {
    auto cityId = ctx.form.Id("uniqueCityID");
    int seconds = ctx.form.Integer("TimeAttack");
    auto attacker = ctx.form.Id("NickNameAttack");
    // The length must lie between 1 second and 86400 seconds, which is one day.
    if (seconds <= 0 || seconds > 86400) {
        throw Refused("bad battle length");
    }
    auto city = FindCity(ctx, cityId);
    // The owner is settled before the row is read, so timers that have run out are dealt with
    // before the shield and the map position are judged.
    Settle(ctx, city.account);
    if (!city.placed) {
        throw Refused("the city is not on the map");
    }
    // The lock is the attacker's right to take the city: it goes to a player, not to a name
    // made up, and an owner cannot hold their own city out of reach with it.
    auto player = ctx.db.Prepare("SELECT id FROM accounts WHERE nickname = ?");
    player.BindAll(attacker);
    // A nickname without an account stops at the first test, so the id is read only when there is
    // a row.
    if (!player.Step() || player.Int(0) == city.account) {
        throw Refused("the attacker is no other player");
    }
    // The row is built before the lock is written and does not show the new lock, which is why its
    // attack fields are set by hand below.
    auto row = CityRow(ctx, city.rid);
    if (row["ShieldActive"].get<bool>()) {
        throw Refused("the city is shielded");
    }
    auto lock = ctx.db.Prepare("SELECT lock_nickname, lock_end FROM cities WHERE rid = ?");
    lock.BindAll(city.rid);
    lock.Step();
    std::string holder = lock.Text(0);
    // A lock counts while its end lies after ctx.now. With an end of 1060 and ctx.now 1000,
    // another attacker is turned away, while the holder may ask again and gets a new end of 1000
    // plus the requested seconds. At 1060 the lock is free.
    if (lock.Real(1) > ctx.now && holder != attacker) {
        row["IsAttack"] = true;
        row["NickNameAttack"] = holder;
    } else {
        ctx.db.Prepare("UPDATE cities SET lock_nickname = ?, lock_end = ? WHERE rid = ?")
            .BindAll(attacker, ctx.now + seconds, city.rid)
            .Run();
        row["TimeAttack"] = seconds;
    }
    return Rows(nlohmann::json::array({row}));
}

// Settling the owner first lets the building list reflect timers that have already run out.
// Neither a lock nor a placed city is required.
std::string GetCitiesBuildingsOnlyOne(Ctx& ctx) {
    auto cityId = ctx.form.Id("uniqueCityID");
    auto city = FindCity(ctx, cityId);
    Settle(ctx, city.account);
    return Rows(BuildingRows(ctx, BuildingSet::PlacedInCity, city.account, cityId));
}

// "UserID" names the owner of the attacked city, not the attacker. An empty nickname with end 0 is
// the unlocked state, so repeating the request changes nothing further.
std::string SetAbortAttack(Ctx& ctx) {
    auto owner = OwnerAccount(ctx, ctx.form.Id("UserID"));
    auto city = FindCity(ctx, ctx.form.Id("uniqueCityID"), owner);
    ctx.db.Prepare("UPDATE cities SET lock_nickname = '', lock_end = 0 WHERE rid = ?")
        .BindAll(city.rid)
        .Run();
    return "True";
}

// Replies with the bare number as text. The grace period is not part of it, so a handover can
// still be accepted after the lock's own end has passed.
std::string GetTimeRemainingAttack(Ctx& ctx) {
    auto owner = OwnerAccount(ctx, ctx.form.Id("UserID"));
    auto city = FindCity(ctx, ctx.form.Id("uniqueCityID"), owner);
    auto lock = ctx.db.Prepare("SELECT lock_end FROM cities WHERE rid = ?");
    lock.BindAll(city.rid);
    lock.Step();
    return std::to_string(SecondsLeft(ctx.now, lock.Real(0)));
}

// A won battle: the city passes to the attacker, who must hold its lock.
std::string UpdateUserCityUserID(Ctx& ctx) {
    auto cityId = ctx.form.Id("uniqueCityID");
    auto account = RequestAccount(ctx);
    auto townHallId = ctx.form.Id("TownHallNewId");
    auto wallId = ctx.form.Id("WallNewId");
    double latTH = ctx.form.Latitude("latTH");
    double lonTH = ctx.form.Longitude("lonTH");
    // The lookup is made without an account because the city still belongs to the loser.
    // city.account keeps that former owner for the steps below.
    auto city = FindCity(ctx, cityId);
    if (city.account == account || !city.placed) {
        throw Refused("not a city to conquer");
    }
    // What ran out for the loser during the battle is theirs before the city goes.
    Settle(ctx, city.account);
    // The two tables have no joining condition; each is pinned to one id, so the result is one row
    // pairing this city with the requesting player.
    auto state = ctx.db.Prepare(
        "SELECT c.lock_nickname, c.lock_end, c.lat, c.lon, a.nickname FROM cities c, accounts a "
        "WHERE c.rid = ? AND a.id = ?");
    state.BindAll(city.rid, account);
    state.Step();
    // The empty nickname is tested first, because a cleared lock is also an empty text and would
    // match a player without a nickname. With the grace of 120 seconds, a lock that ended at 1000
    // is honoured up to 1120.
    if (state.Text(4).empty() || state.Text(0) != state.Text(4) ||
        state.Real(1) + kLockGraceSeconds < ctx.now) {
        throw Refused("the battle for this city is not this player's");
    }
    double lat = state.Real(2), lon = state.Real(3);
    auto owned = ctx.db.Prepare("SELECT COUNT(*) FROM cities WHERE account_id = ?");
    owned.BindAll(account);
    owned.Step();
    // The count must be taken before the city changes hands. Afterwards it would include this city
    // and never be 0, so a player without cities would not get a capital.
    bool capital = owned.Int(0) == 0;
    // The former owner's reminders for the city and its buildings go with it.
    ctx.db
        .Prepare(
            "DELETE FROM notices WHERE account_id IS NULL AND (element_id = ?1 OR element_id IN "
            "(SELECT building_id FROM buildings WHERE city_id = ?1))")
        .BindAll(cityId)
        .Run();
    // The buildings go only after the notices, since the statement above finds the notices of
    // buildings through these rows.
    ctx.db.Prepare("DELETE FROM buildings WHERE city_id = ?").BindAll(cityId).Run();
    // Ownership, production, research and lock change in one statement, so the winner inherits no
    // running timer of the loser from these columns. Repeating the request is refused, because the
    // city then belongs to the requester.
    ctx.db
        .Prepare(
            "UPDATE cities SET account_id = ?, is_capital = ?, production = 'none', "
            "production_active = 0, production_end = 0, production_total = 0, "
            "production_amount = 0, research = 'none', research_active = 0, research_end = 0, "
            "research_total = 0, research_level = 0, lock_nickname = '', lock_end = 0 "
            "WHERE rid = ?")
        .BindAll(account, capital, city.rid)
        .Run();
    // The city keeps its id and its old position, while the town hall and wall ids and the town
    // hall position come from the winner's request.
    FoundCity(ctx, account, cityId, lat, lon, townHallId, wallId, latTH, lonTH);
    return "True";
}

// Stores one player's copy. The entry id has to be new only within that account. The entry is
// constant here, so every key read below must be present.
void InsertLogEntry(Ctx& ctx, std::int64_t account, const std::string& entryId,
                    const nlohmann::json& e) {
    auto exists = ctx.db.Prepare("SELECT 1 FROM attack_log WHERE account_id = ? AND entry_id = ?");
    exists.BindAll(account, entryId);
    if (exists.Step()) {
        throw Refused("attack-log entry already stored");
    }
    // Numbers run per account: an empty log gives 0 + 1 = 1, and entries 1, 2 and 5 give 6. Gaps
    // left by deletions do not disturb the order.
    auto seq =
        ctx.db.Prepare("SELECT COALESCE(MAX(seq), 0) + 1 FROM attack_log WHERE account_id = ?");
    seq.BindAll(account);
    seq.Step();
    // Values are bound by position, so the column list and the arguments must change together.
    // "cashBackElixir" is kept in cash_back_oil, and GetAttackLog maps it back.
    ctx.db
        .Prepare(
            "INSERT INTO attack_log(account_id, entry_id, seq, city_name, city_country, lat, lon, "
            "city_lost, is_new, city_level, cash_back_gold, cash_back_oil, attacker_id, "
            "attacker_nickname, defender_id, defender_nickname) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .BindAll(account, entryId, seq.Int(0), e["CityName"].get<std::string>(),
                 e["CityCountry"].get<std::string>(), e["lat"].get<double>(),
                 e["lon"].get<double>(), e["CityLost"].get<bool>(), e["isNew"].get<bool>(),
                 e["CityLevel"].get<int>(), e["cashBackGold"].get<int>(),
                 e["cashBackElixir"].get<int>(), e["AttackerUniqueID"].get<std::string>(),
                 e["AttackerNickname"].get<std::string>(), e["DefenderUniqueID"].get<std::string>(),
                 e["DefenderNickname"].get<std::string>())
        .Run();
}

// The attacker stores the entry; the defender gets the same entry under the same id.
std::string SetAttackLog(Ctx& ctx) {
    auto account = RequestAccount(ctx);
    auto entryId = ctx.form.Id("UniqueID");
    nlohmann::json entry{
        {"CityName", ctx.form.Text("CityName")},
        {"CityCountry", ctx.form.Text("CityCountry")},
        {"lat", ctx.form.Latitude("lat")},
        {"lon", ctx.form.Longitude("lon")},
        {"CityLost", ctx.form.Boolean("CityLost")},
        {"isNew", ctx.form.Boolean("isNew")},
        {"CityLevel", ctx.form.Integer("CityLevel")},
        {"cashBackGold", ctx.form.Integer("cashBackGold")},
        {"cashBackElixir", ctx.form.Integer("cashBackElixir")},
        {"AttackerUniqueID", ctx.form.Text("AttackerUniqueID")},
        {"AttackerNickname", ctx.form.Text("AttackerNickname")},
        {"DefenderUniqueID", ctx.form.Id("DefenderUniqueID")},
        {"DefenderNickname", ctx.form.Text("DefenderNickname")},
    };
    // The defender is resolved before the first insert, so a refusal there leaves nothing stored.
    auto defender = OwnerAccount(ctx, entry["DefenderUniqueID"].get<std::string>());
    InsertLogEntry(ctx, account, entryId, entry);
    // If both sides are the same account, one copy is enough; a second insert would be refused as
    // a duplicate. The defender's copy is marked new whatever the attacker sent for "isNew".
    if (defender != account) {
        entry["isNew"] = true;
        InsertLogEntry(ctx, defender, entryId, entry);
    }
    return "True";
}

// Removes only the requester's copy; the other player's entry with the same id remains.
std::string DeleteAttackLog(Ctx& ctx) {
    auto account = RequestAccount(ctx);
    auto entryId = ctx.form.Id("UniqueID");
    ctx.db.Prepare("DELETE FROM attack_log WHERE account_id = ? AND entry_id = ?")
        .BindAll(account, entryId)
        .Run();
    // The count belongs to the statement just run, so no other write may come between them.
    // Deleting the same entry twice is refused the second time.
    if (ctx.db.Changes() == 0) {
        throw Refused("unknown attack-log entry");
    }
    return "True";
}

std::string GetAttackLog(Ctx& ctx) {
    auto account = RequestAccount(ctx);
    auto rows = nlohmann::json::array();
    auto log = ctx.db.Prepare(
        "SELECT entry_id, city_name, city_country, lat, lon, city_lost, is_new, city_level, "
        "cash_back_gold, cash_back_oil, attacker_id, attacker_nickname, defender_id, "
        "defender_nickname FROM attack_log WHERE account_id = ? ORDER BY seq");
    log.BindAll(account);
    while (log.Step()) {
        // "location" is an array with the longitude first, the reverse of the column order:
        // latitude 48.5 and longitude 2.25 become [2.25, 48.5]. Reading the log leaves the "isNew"
        // marks as they are.
        rows.push_back({{"UniqueID", log.Text(0)},
                        {"CityName", log.Text(1)},
                        {"CityCountry", log.Text(2)},
                        {"location", {log.Real(4), log.Real(3)}},
                        {"CityLost", log.Int(5) != 0},
                        {"isNew", log.Int(6) != 0},
                        {"CityLevel", log.Int(7)},
                        {"cashBackGold", log.Int(8)},
                        {"cashBackElixir", log.Int(9)},
                        {"AttackerUniqueID", log.Text(10)},
                        {"AttackerNickname", log.Text(11)},
                        {"DefenderUniqueID", log.Text(12)},
                        {"DefenderNickname", log.Text(13)}});
    }
    return Rows(std::move(rows));
}

}  // namespace

// GetTimeRemainingAttack is registered as Text because it replies with a plain number and not with
// rows.
void AddBattleOperations(std::vector<Operation>& table) {
    table.insert(
        table.end(),
        {
            {"ws", "GetUserCitiesOnlyOne", ReplyKind::Rows, GetUserCitiesOnlyOne},
            {"ws", "GetCitiesBuildingsOnlyOne", ReplyKind::Rows, GetCitiesBuildingsOnlyOne},
            {"ws", "SetAbortAttack", ReplyKind::Text, SetAbortAttack},
            {"ws", "GetTimeRemainingAttack", ReplyKind::Text, GetTimeRemainingAttack},
            {"ws", "UpdateUserCityUserID", ReplyKind::Text, UpdateUserCityUserID},
            {"ws", "SetAttackLog", ReplyKind::Text, SetAttackLog},
            {"ws", "DeleteAttackLog", ReplyKind::Text, DeleteAttackLog},
            {"ws", "GetAttackLog", ReplyKind::Rows, GetAttackLog},
        });
}

}  // namespace lumera::service
