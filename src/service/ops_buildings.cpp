/*
 * Keeps the buildings table in step with what players do to their buildings. FindBuilding loads a
 * row by id, and the handlers compare it with the request before they write. Both upgrade handlers
 * start from BuildingInCity, which settles the owner and loads the row again, so they decide on
 * the state after elapsed timers have been dealt with. An upgrade is a flag with an absolute end
 * time, and RaiseBuilding completes it.
 */
#include "service/figures.h"
#include "service/ops.h"

// The player's buildings: bought, placed, moved, upgraded and sold.
namespace lumera::service {
namespace {

// A snapshot of one row that does not follow later writes, so it has to be loaded again after
// Settle or RaiseBuilding.
struct BuildingRef {
    std::int64_t account;
    std::string cityId;
    std::string type;
    int level;
    bool placed;
    // Narrower than the column of the same name: true only while the end still lies ahead.
    bool upgrading;
    double upgradeEnd;
};

// The largest remainder of an upgrade, in seconds, that UpdateCitiesBuildingsUpgrade treats as
// already over.
constexpr double kClockSlackSeconds = 5;

BuildingRef FindBuilding(Ctx& ctx, const std::string& buildingId) {
    auto find = ctx.db.Prepare(
        "SELECT account_id, city_id, type, level, placed, upgrading, upgrade_end FROM buildings "
        "WHERE building_id = ?");
    find.BindAll(buildingId);
    if (!find.Step()) {
        throw Refused("unknown building");
    }
    // The values fill BuildingRef by position, so the select list, this list and the struct must
    // keep the same order. With an upgrade end of 1000, the building counts as upgrading at 999
    // but no longer at 1000.
    return {find.Int(0),      find.Text(1),
            find.Text(2),     static_cast<int>(find.Int(3)),
            find.Int(4) != 0, find.Int(5) != 0 && find.Real(6) > ctx.now,
            find.Real(6)};
}

std::string GetCitiesBuildings(Ctx& ctx) {
    auto account = RequestAccount(ctx);
    return Rows(BuildingRows(ctx, BuildingSet::OfAccount, account));
}

std::string GetCitiesBuildingsOnlyUpgrading(Ctx& ctx) {
    auto account = RequestAccount(ctx);
    return Rows(BuildingRows(ctx, BuildingSet::UpgradingOfAccount, account));
}

std::string SetCitiesBuildings(Ctx& ctx) {
    auto account = RequestAccount(ctx);
    auto cityId = ctx.form.Id("uniqueCityID");
    auto buildingId = ctx.form.Id("uniqueBuildingID");
    auto type = ctx.form.Id("BuildingType");
    double lat = ctx.form.Latitude("lat");
    double lon = ctx.form.Longitude("lon");
    int level = ctx.form.Integer("BuildingLevel");
    // The value is read and dropped; nothing here stores it.
    ctx.form.Integer("BuildingHP");
    bool placed = ctx.form.Boolean("estatus");
    if (!figures::IsShopBuildingType(type)) {
        throw Refused("not a building of the shop");
    }
    if (level != 1) {
        throw Refused("a bought building starts at level 1");
    }
    // The city is looked up only for a building that is placed at once. One bought without being
    // placed is stored with coordinates 0, 0.
    if (placed) {
        auto city = FindCity(ctx, cityId, account);
        if (!city.placed) {
            throw Refused("the city is not on the map");
        }
    }
    AddBuilding(ctx, account, buildingId, cityId, type, placed ? lat : 0, placed ? lon : 0, level,
                placed);
    return "True";
}

// Serves both the first placing of a bought building and the later moving of a placed one.
std::string UpdateCitiesBuildingsLocation(Ctx& ctx) {
    auto account = RequestAccount(ctx);
    auto cityId = ctx.form.Id("uniqueCityID");
    auto buildingId = ctx.form.Id("uniqueBuildingID");
    double lat = ctx.form.Latitude("lat");
    double lon = ctx.form.Longitude("lon");
    bool placed = ctx.form.Boolean("estatus");
    auto building = FindBuilding(ctx, buildingId);
    if (building.account != account) {
        throw Refused("building of another player");
    }
    auto city = FindCity(ctx, cityId, account);
    // The form must say the building is placed, so this handler cannot take a building off the map
    // again.
    if (!city.placed || !placed) {
        throw Refused("buildings are placed in cities on the map");
    }
    // A building not yet placed may go to another city of the player than the one it was bought
    // for; the update stores the new city id with the position.
    if (building.placed && building.cityId != cityId) {
        throw Refused("a placed building moves only within its city");
    }
    ctx.db
        .Prepare(
            "UPDATE buildings SET city_id = ?, lat = ?, lon = ?, placed = 1 WHERE building_id = ?")
        .BindAll(cityId, lat, lon, buildingId)
        .Run();
    return "True";
}

// The building named by the form, which must stand in the city the form names.
BuildingRef BuildingInCity(Ctx& ctx, std::string& buildingId) {
    auto cityId = ctx.form.Id("uniqueCityID");
    // The id is also handed back through the parameter, because the callers need it for their own
    // statements.
    buildingId = ctx.form.Id("uniqueBuildingID");
    auto building = FindBuilding(ctx, buildingId);
    if (!building.placed || building.cityId != cityId) {
        throw Refused("the building does not stand in that city");
    }
    // Settling may change the building, for example its level when an upgrade has run out, so the
    // row loaded above is out of date and is read again.
    Settle(ctx, building.account);
    return FindBuilding(ctx, buildingId);
}

std::string UpdateCitiesBuildingsUpgrade(Ctx& ctx) {
    std::string buildingId;
    auto building = BuildingInCity(ctx, buildingId);
    int seconds = ctx.form.Integer("UpgradeRemainingTime");
    bool upgrading = ctx.form.Boolean("BuildingUpgrading");
    // A false flag cancels: the timer is cleared and the level stays as it is.
    if (!upgrading) {
        ctx.db.Prepare("UPDATE buildings SET upgrading = 0, upgrade_end = 0 WHERE building_id = ?")
            .BindAll(buildingId)
            .Run();
        return "True";
    }
    // The client's countdown starts when it sends, the service's when the request arrives: an
    // upgrade that the client saw end may have a moment left here.
    if (building.upgrading && building.upgradeEnd - ctx.now <= kClockSlackSeconds) {
        RaiseBuilding(ctx, buildingId, building.type, building.level);
        // The level has just changed, and the limit check below must see the new one. Otherwise an
        // upgrade could start beyond the highest level.
        building = FindBuilding(ctx, buildingId);
    }
    if (seconds < 0 || building.level >= figures::BuildingMaxLevel(building.type) ||
        building.upgrading) {
        throw Refused("no upgrade can start");
    }
    // Zero seconds is accepted and gives an end equal to ctx.now, which FindBuilding no longer
    // reports as upgrading.
    ctx.db.Prepare("UPDATE buildings SET upgrading = 1, upgrade_end = ? WHERE building_id = ?")
        .BindAll(ctx.now + seconds, buildingId)
        .Run();
    return "True";
}

// Finishes a running upgrade at once. The reply is "True" even when none is running, and the level
// then stays unchanged.
std::string UpdateCitiesBuildingsUpgradeGems(Ctx& ctx) {
    std::string buildingId;
    auto building = BuildingInCity(ctx, buildingId);
    // An upgrade that ran out while the payment was on its way is already done.
    if (building.upgrading) {
        RaiseBuilding(ctx, buildingId, building.type, building.level);
    }
    return "True";
}

// Placed and unplaced buildings can both be removed, but the city named must be the one stored
// with the building.
std::string DeleteCitiesBuildingsOne(Ctx& ctx) {
    auto account = RequestAccount(ctx);
    auto cityId = ctx.form.Id("uniqueCityID");
    auto buildingId = ctx.form.Id("uniqueBuildingID");
    auto building = FindBuilding(ctx, buildingId);
    if (building.account != account || building.cityId != cityId) {
        throw Refused("not this player's building in that city");
    }
    ctx.db.Prepare("DELETE FROM buildings WHERE building_id = ?").BindAll(buildingId).Run();
    return "True";
}

}  // namespace

// Registers the handlers under the names clients send, some of which begin with a small letter
// unlike the function names.
void AddBuildingOperations(std::vector<Operation>& table) {
    table.insert(
        table.end(),
        {
            {"ws", "GetCitiesBuildings", ReplyKind::Rows, GetCitiesBuildings},
            {"ws", "getCitiesBuildingsOnlyUpgrading", ReplyKind::Rows,
             GetCitiesBuildingsOnlyUpgrading},
            {"ws", "SetCitiesBuildings", ReplyKind::Text, SetCitiesBuildings},
            {"ws", "UpdateCitiesBuildingsLocation", ReplyKind::Text, UpdateCitiesBuildingsLocation},
            {"ws", "updateCitiesBuildingsUpgrade", ReplyKind::Text, UpdateCitiesBuildingsUpgrade},
            {"ws", "updateCitiesBuildingsUpgradeGems", ReplyKind::Text,
             UpdateCitiesBuildingsUpgradeGems},
            {"ws", "DeleteCitiesBuildingsOne", ReplyKind::Text, DeleteCitiesBuildingsOne},
        });
}

}  // namespace lumera::service
