/*
 * Answers requests about shields, production, units and research by reading ctx.form, working on
 * the database through ctx.db, and returning either the text "True" or JSON rows. A request that
 * breaks a rule ends by throwing Refused. Single and batched production requests are both turned
 * into a ProductionChange and pass through ApplyProduction, so the same rules hold for both.
 * Running timers are stored as an absolute end on the ctx.now clock, next to their total length.
 * The city listings share CityRowsOf and differ only in the filter they hand it.
 */
#include "service/figures.h"
#include "service/ops.h"

// Shields, city production, unit stock and unit research.
namespace lumera::service {
namespace {

// The amount is a signed change, not a new total: positive adds to the stock, negative takes from
// it. With 2 shields in stock, -2 leaves 0, while -3 would give -1 and is refused before anything
// is written.
std::string SetDataShiled(Ctx& ctx) {
    auto account = RequestAccount(ctx);
    auto type = ctx.form.Id("shieldType");
    int amount = ctx.form.Integer("shieldAmount");
    // This check has to come first, because both statements below treat every type other than
    // "1DayShield" as the week shield.
    if (!figures::IsShieldType(type)) {
        throw Refused("unknown shield");
    }
    auto stock = type == "1DayShield"
                     ? ctx.db.Prepare("SELECT day_shields FROM accounts WHERE id = ?")
                     : ctx.db.Prepare("SELECT week_shields FROM accounts WHERE id = ?");
    stock.BindAll(account);
    stock.Step();
    if (stock.Int(0) + amount < 0) {
        throw Refused("no such shield in stock");
    }
    (type == "1DayShield"
         ? ctx.db.Prepare("UPDATE accounts SET day_shields = whole(day_shields + ?) WHERE id = ?")
         : ctx.db.Prepare(
               "UPDATE accounts SET week_shields = whole(week_shields + ?) WHERE id = ?"))
        .BindAll(amount, account)
        .Run();
    return "True";
}

// Starts the shield timer of one city. The stock counters are kept separately, by SetDataShiled.
std::string UpdateUserCityActivateShield(Ctx& ctx) {
    auto account = RequestAccount(ctx);
    auto city = FindCity(ctx, ctx.form.Id("uniqueCityID"), account);
    int seconds = ctx.form.Integer("shieldDuration");
    if (seconds <= 0 || seconds > figures::LongestShieldSeconds()) {
        throw Refused("no shield lasts that long");
    }
    // The new end replaces the old one, so time left on an earlier shield is not added. At ctx.now
    // 1000, a duration of 3600 gives shield_end 4600 and shield_total 3600.
    ctx.db.Prepare("UPDATE cities SET shield_end = ?, shield_total = ? WHERE rid = ?")
        .BindAll(ctx.now + seconds, seconds, city.rid)
        .Run();
    return "True";
}

// One row per city of the player that passes `keep`.
template <typename Keep>
std::string CityRowsOf(Ctx& ctx, std::int64_t account, Keep keep) {
    // The ids are collected before the first CityRow call, so whatever CityRow does with the
    // database happens after this cursor has reached its end.
    auto cities = ctx.db.Prepare("SELECT rid FROM cities WHERE account_id = ? ORDER BY rid");
    cities.BindAll(account);
    std::vector<std::int64_t> rids;
    while (cities.Step()) {
        rids.push_back(cities.Int(0));
    }
    auto rows = nlohmann::json::array();
    for (auto rid : rids) {
        auto row = CityRow(ctx, rid);
        // The filter looks at the finished row, so it can use the fields CityRow puts there. It
        // must run before the move, which leaves the row without its content.
        if (keep(row)) {
            rows.push_back(std::move(row));
        }
    }
    return Rows(std::move(rows));
}

// The filter indexes a constant JSON object, where a missing key is undefined behaviour and not an
// empty value. CityRow must therefore always supply "ShieldActive", and as a boolean, since
// get<bool> throws on other types.
std::string GetUserCitiesShield(Ctx& ctx) {
    return CityRowsOf(ctx, RequestAccount(ctx),
                      [](const nlohmann::json& row) { return row["ShieldActive"].get<bool>(); });
}

// The filter accepts each row, so cities without a running production are listed too.
std::string GetUserCitiesProductionReload(Ctx& ctx) {
    return CityRowsOf(ctx, RequestAccount(ctx), [](const nlohmann::json&) { return true; });
}

// Lists the cities with a unit research under way. As with the shield filter, CityRow must always
// set "UnitUpgradeActive" to a boolean.
std::string GetUserCitiesUnits(Ctx& ctx) {
    return CityRowsOf(ctx, RequestAccount(ctx), [](const nlohmann::json& row) {
        return row["UnitUpgradeActive"].get<bool>();
    });
}

// One requested change, as filled by UpdateUserCityProduction and SetJson. Both initialise it by
// position, so reordering members, above all the two strings or the two integers, would silently
// swap values there.
struct ProductionChange {
    std::string cityId, production;
    bool active;
    int seconds, amount;
};

// A production starts, is finished with gems (time 0), or ends ("none").
void ApplyProduction(Ctx& ctx, std::int64_t account, const ProductionChange& change) {
    auto city = FindCity(ctx, change.cityId, account);
    if (change.seconds < 0 || change.amount < 0) {
        throw Refused("negative production");
    }
    // "none" is handled ahead of the type check and does not ask whether the city is placed, so a
    // production can also be ended in a city that is off the map.
    if (change.production == "none") {
        if (change.active) {
            throw Refused("nothing to produce");
        }
        ctx.db
            .Prepare(
                "UPDATE cities SET production = 'none', production_active = 0, production_end = 0, "
                "production_total = 0, production_amount = 0 WHERE rid = ?")
            .BindAll(city.rid)
            .Run();
        return;
    }
    // With a named production the active flag must be true; stopping is expressed by "none", not
    // by a name with a false flag.
    if (!figures::IsProductionType(change.production) || !change.active || !city.placed) {
        throw Refused("not a production");
    }
    // production_total is left out of this update, so the row keeps the length stored earlier. The
    // production also stays active, with an end equal to ctx.now; it is the "none" branch that
    // clears it.
    if (change.seconds == 0) {
        // Finished with gems: the running production ends now.
        ctx.db
            .Prepare(
                "UPDATE cities SET production = ?, production_active = 1, production_end = ?, "
                "production_amount = ? WHERE rid = ?")
            .BindAll(change.production, ctx.now, change.amount, city.rid)
            .Run();
        return;
    }
    // At ctx.now 5000, a change of 600 seconds stores production_end 5600 and production_total
    // 600.
    ctx.db
        .Prepare(
            "UPDATE cities SET production = ?, production_active = 1, production_end = ?, "
            "production_total = ?, production_amount = ? WHERE rid = ?")
        .BindAll(change.production, ctx.now + change.seconds, change.seconds, change.amount,
                 city.rid)
        .Run();
}

// The form keys, "ProductionAcitve" included, are what the client sends and must keep their
// spelling. SetJson uses the same keys for its entries.
std::string UpdateUserCityProduction(Ctx& ctx) {
    auto account = RequestAccount(ctx);
    ProductionChange change{ctx.form.Id("uniqueCityID"), ctx.form.Id("CurrentProduction"),
                            ctx.form.Boolean("ProductionAcitve"),
                            ctx.form.Integer("CurrentProductionTime"),
                            ctx.form.Integer("ProductionAmount")};
    ApplyProduction(ctx, account, change);
    return "True";
}

// The production changes still queued when the game paused, all or none.
std::string SetJson(Ctx& ctx) {
    auto text = ctx.form.Text("json", 1 << 20);
    // With exceptions switched off, malformed text gives a discarded value. That is not an array,
    // so the next check refuses it along with valid JSON of another kind. An empty array passes
    // and changes nothing.
    auto batch = nlohmann::json::parse(text, nullptr, false);
    if (!batch.is_array()) {
        throw Refused("the batch is not a JSON array");
    }
    // Entries are checked and applied one after another, so a later entry works on the result of
    // an earlier one. This function opens no transaction: when an entry is refused, undoing the
    // updates before it falls to whoever catches the exception.
    for (const auto& entry : batch) {
        if (!entry.is_object()) {
            throw Refused("a batch entry is not an object");
        }
        // The member of the entry, which must be there: reading an absent key of a constant
        // object is not allowed.
        auto member = [&](const char* key) -> const nlohmann::json& {
            auto it = entry.find(key);
            if (it == entry.end()) {
                throw Refused(std::string("batch entry without ") + key);
            }
            return *it;
        };
        // Text must be non-empty, at most 256 bytes and accepted by IsCleanText. The size counts
        // bytes, so a letter outside ASCII uses up more than one.
        auto textOf = [&](const char* key) {
            const auto& value = member(key);
            if (!value.is_string()) {
                throw Refused(std::string("batch entry without text ") + key);
            }
            auto text = value.get<std::string>();
            if (text.empty() || text.size() > 256 || !IsCleanText(text)) {
                throw Refused(std::string("bad text in batch entry: ") + key);
            }
            return text;
        };
        auto intOf = [&](const char* key) {
            const auto& value = member(key);
            // A number written with a fraction, such as 600.0, is parsed as floating point and
            // refused here, even though its value is whole.
            if (!value.is_number_integer()) {
                throw Refused(std::string("batch entry without integer ") + key);
            }
            // The parser stores non-negative integers as unsigned, so these are compared as
            // unsigned. Read as signed, 18446744073709551615 would become -1 and pass the range
            // check; this way it is refused, as is 3000000000.
            if (value.is_number_unsigned() ? value.get<std::uint64_t>() > INT32_MAX
                                           : value.get<std::int64_t>() < INT32_MIN ||
                                                 value.get<std::int64_t>() > INT32_MAX) {
                throw Refused("number out of range in batch entry");
            }
            return static_cast<int>(value.get<std::int64_t>());
        };
        // Only JSON true and false are accepted; 0, 1 and "true" in quotes are refused.
        auto boolOf = [&](const char* key) {
            const auto& value = member(key);
            if (!value.is_boolean()) {
                throw Refused(std::string("batch entry without boolean ") + key);
            }
            return value.get<bool>();
        };
        if (textOf("type") != "updateUserCityProduction") {
            throw Refused("unknown batch operation");
        }
        // The account is resolved for each entry from its own "UserID", whereas the other handlers
        // here take it from RequestAccount.
        auto account = DeviceAccount(ctx, textOf("UserID"));
        ProductionChange change{textOf("uniqueCityID"), textOf("CurrentProduction"),
                                boolOf("ProductionAcitve"), intOf("CurrentProductionTime"),
                                intOf("ProductionAmount")};
        ApplyProduction(ctx, account, change);
    }
    return "True";
}

std::string GetUserUnits(Ctx& ctx) {
    auto account = RequestAccount(ctx);
    auto rows = nlohmann::json::array();
    // Ordering by rowid keeps the list stable: UpdateUserUnits changes an existing row in place,
    // so a unit keeps its position when its amount changes.
    auto units = ctx.db.Prepare(
        "SELECT type, level, amount, finished_upgrade FROM units WHERE account_id = ? ORDER BY "
        "rowid");
    units.BindAll(account);
    while (units.Step()) {
        rows.push_back({{"UnitType", units.Text(0)},
                        {"UnitLevel", units.Int(1)},
                        {"UnitAmount", units.Int(2)},
                        {"finishedUpgrade", units.Int(3) != 0}});
    }
    // The mark is read once.
    ctx.db.Prepare("UPDATE units SET finished_upgrade = 0 WHERE account_id = ?")
        .BindAll(account)
        .Run();
    return Rows(std::move(rows));
}

// Changes the stock of one unit type by a signed amount and creates the row if the account has
// none of that type yet.
std::string UpdateUserUnits(Ctx& ctx) {
    auto account = RequestAccount(ctx);
    auto type = ctx.form.Id("UnitType");
    // The value is dropped. A new row starts at level 1 and an existing row keeps its level, which
    // UpdateUserCityUnits raises.
    ctx.form.Integer("UnitLevel");
    int amount = ctx.form.Integer("UnitAmount");
    if (!figures::IsUnitType(type)) {
        throw Refused("unknown unit type");
    }
    // Taking too much empties the stock instead of being refused, unlike in SetDataShiled: 5 units
    // and an amount of -8 give MAX(-3, 0), so 0. A first request with a negative amount stores a
    // row with 0.
    ctx.db
        .Prepare(
            "INSERT INTO units(account_id, type, level, amount) VALUES (?1, ?2, 1, MAX(?3, 0)) "
            "ON CONFLICT(account_id, type) DO UPDATE SET amount = whole(MAX(amount + ?3, 0))")
        .BindAll(account, type, amount)
        .Run();
    return "True";
}

// One request covers three actions: type "none" cancels, an active flag starts a research, and
// "WithGems" without the active flag finishes it. A unit type with neither flag is refused.
std::string UpdateUserCityUnits(Ctx& ctx) {
    auto account = RequestAccount(ctx);
    auto city = FindCity(ctx, ctx.form.Id("uniqueCityID"), account);
    auto type = ctx.form.Id("CurrentIdUnitUpgrade");
    bool active = ctx.form.Boolean("UnitUpgradeActive");
    int seconds = ctx.form.Integer("CurrentUnitUpgradeTime");
    bool finished = ctx.form.Boolean("WithGems");
    auto running = ctx.db.Prepare("SELECT research_active, research FROM cities WHERE rid = ?");
    running.BindAll(city.rid);
    running.Step();
    bool researching = running.Int(0) != 0;
    std::string current = running.Text(1);
    // Shared by cancel and finish, so both leave the city in the same idle state. It does not
    // touch the unit's level.
    auto clear = [&] {
        ctx.db
            .Prepare(
                "UPDATE cities SET research = 'none', research_active = 0, research_end = 0, "
                "research_total = 0, research_level = 0 WHERE rid = ?")
            .BindAll(city.rid)
            .Run();
    };
    if (type == "none") {
        if (active || finished) {
            throw Refused("nothing to research");
        }
        clear();
        return "True";
    }
    if (!figures::IsUnitType(type) || seconds < 0) {
        throw Refused("not a research");
    }
    if (active) {
        // Starting the same unit again is allowed and sets the timer anew from ctx.now; only a
        // different unit is refused while a research runs.
        if (researching && current != type) {
            throw Refused("the city researches another unit");
        }
        auto level = ctx.db.Prepare("SELECT level FROM units WHERE account_id = ? AND type = ?");
        level.BindAll(account, type);
        // A unit type without a row counts as level 1, the level UpdateUserUnits gives a new row.
        int from = level.Step() ? static_cast<int>(level.Int(0)) : 1;
        if (from >= figures::UnitMaxLevel(type)) {
            throw Refused("highest level reached");
        }
        // research_level records the level the research starts from, not the one it leads to.
        ctx.db
            .Prepare(
                "UPDATE cities SET research = ?, research_active = 1, research_end = ?, "
                "research_total = ?, research_level = ? WHERE rid = ?")
            .BindAll(type, ctx.now + seconds, static_cast<double>(seconds), from, city.rid)
            .Run();
        return "True";
    }
    if (!finished) {
        throw Refused("a research either starts, ends or is cancelled");
    }
    // A finish may arrive twice, or after the service ended the research itself: the level
    // rises once, and a report of a research already ended takes back the service's mark.
    if (researching) {
        if (current != type) {
            throw Refused("the city researches another unit");
        }
        // MIN keeps the level within its limit: if the highest level is 5, a unit at 4 rises to 5
        // and one at 5 stays there.
        ctx.db
            .Prepare("UPDATE units SET level = MIN(level + 1, ?) WHERE account_id = ? AND type = ?")
            .BindAll(figures::UnitMaxLevel(type), account, type)
            .Run();
        // Clearing research_active is what makes a second finish take the other branch, so the
        // level is not raised twice.
        clear();
    } else {
        ctx.db.Prepare("UPDATE units SET finished_upgrade = 0 WHERE account_id = ? AND type = ?")
            .BindAll(account, type)
            .Run();
    }
    return "True";
}

}  // namespace

// The reply kind has to fit what the handler returns: Rows for JSON rows, Text for "True". Two
// pairs of names share a handler, the production update with its NoCheck name and the unit update
// with its ForAttack name, so a change to either handler affects both of its names.
void AddArmyOperations(std::vector<Operation>& table) {
    table.insert(
        table.end(),
        {
            {"ws", "SetDataShiled", ReplyKind::Text, SetDataShiled},
            {"ws", "updateUserCityActivateShield", ReplyKind::Text, UpdateUserCityActivateShield},
            {"ws", "GetUserCitiesShield", ReplyKind::Rows, GetUserCitiesShield},
            {"ws", "GetUserCitiesProductionReload", ReplyKind::Rows, GetUserCitiesProductionReload},
            {"ws", "updateUserCityProduction", ReplyKind::Text, UpdateUserCityProduction},
            {"ws", "updateUserCityProductionNoCheck", ReplyKind::Text, UpdateUserCityProduction},
            {"ws", "SetJson", ReplyKind::Text, SetJson},
            {"ws", "GetUserUnits", ReplyKind::Rows, GetUserUnits},
            {"ws", "UpdateUserUnits", ReplyKind::Text, UpdateUserUnits},
            {"ws", "UpdateUserUnitsForAttack", ReplyKind::Text, UpdateUserUnits},
            {"ws", "UpdateUserCityUnits", ReplyKind::Text, UpdateUserCityUnits},
            {"ws", "GetUserCitiesUnits", ReplyKind::Rows, GetUserCitiesUnits},
        });
}

}  // namespace lumera::service
