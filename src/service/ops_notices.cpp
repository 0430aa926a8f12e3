/*
 * Stores notices for players and hands them to the host of a device. The notices table holds two
 * kinds of row: battle notices carry an account_id, while reminders leave it NULL and are found by
 * push token, kind and element. The handlers called by clients only write or delete such rows;
 * HostNotices reads what is ready, deletes it and returns it as JSON.
 */
#include "service/ops.h"

// The notification functions, and the path where the desktop host collects what they deliver.
namespace lumera::service {
namespace {

// A battle notice for the attacked player, as the host hands it to the client: the notice's
// name, then its query values in order, joined by "*".
std::string Notice(Ctx& ctx, const char* name, const char* method,
                   std::initializer_list<const char*> keys) {
    // For BeingAttacked with city c1, attacker p2, nickname Ann and attacked player p1, the text
    // becomes "SendRPCtoPlayerBeingAttacked*c1*p2*Ann*p1". The order of the keys is therefore part
    // of the format.
    std::string text = name;
    for (const char* key : keys) {
        auto value = ctx.form.Text(key);
        // A star inside a value would look like a separator and shift all the values after it.
        if (value.find('*') != std::string::npos) {
            throw Refused("a notice value may not hold '*'");
        }
        text += "*" + value;
    }
    // The receiver is always taken from attackedID, wherever that key stands in the list. It may
    // be an owner id or a device id.
    auto account = OwnerAccount(ctx, ctx.form.Id("attackedID"));
    ctx.db.Prepare("INSERT INTO notices(account_id, method, text) VALUES (?, ?, ?)")
        .BindAll(account, method, text)
        .Run();
    return "True";
}

std::string BeingAttacked(Ctx& ctx) {
    return Notice(ctx, "SendRPCtoPlayerBeingAttacked", "ReceiveRPCtoPlayerBeingAttacked",
                  {"attackedCityID", "attackerID", "attackerNickname", "attackedID"});
}

std::string WhoDefended(Ctx& ctx) {
    return Notice(ctx, "SendRPCtoPlayerWhoDefended", "ReceiveRPCtoPlayerWhoDefended",
                  {"attackedID", "defendedCityID", "attackerID", "attackerNickname", "logID"});
}

std::string WhoLostCity(Ctx& ctx) {
    // Both amounts pass through the integer reader first; Notice then reads the same fields as
    // text for the message.
    ctx.form.Integer("cashbackGold");
    ctx.form.Integer("cashbackElixir");
    return Notice(ctx, "SendRPCtoPlayerWhoLostCity", "ReceiveRPCtoPlayerWhoLostCity",
                  {"attackedID", "lostCityID", "attackerID", "attackerNickname", "cashbackGold",
                   "cashbackElixir", "logID"});
}

std::string AddUser(Ctx& ctx) {
    auto deviceId = ctx.form.Id("UserID");
    auto token = ctx.form.Text("TokenPush", 4096);
    // Called for its refusal of unknown devices, so the update below does not silently miss; the
    // account it returns is not needed.
    DeviceAccount(ctx, deviceId);
    ctx.db.Prepare("UPDATE devices SET token = ? WHERE device_id = ?")
        .BindAll(token, deviceId)
        .Run();
    return "True";
}

std::string ReminderText(const std::string& type) {
    if (type == "Production") {
        return "A production in one of your cities is ready to collect.";
    }
    if (type == "UnitUpgrade") {
        return "A unit research in one of your cities has finished.";
    }
    // Stands for "BuildingUpgrade", the only other type that SaveNotification lets through.
    return "A building upgrade in one of your cities has finished.";
}

std::string SaveNotification(Ctx& ctx) {
    // The message sent by the client is read but not kept; the stored text comes from
    // ReminderText.
    ctx.form.Text("mensaje");
    int seconds = ctx.form.Integer("seg");
    auto type = ctx.form.Id("type");
    auto elementId = ctx.form.Id("id_ciudad");
    auto token = ctx.form.Id("token");
    if (seconds < 0 ||
        (type != "Production" && type != "UnitUpgrade" && type != "BuildingUpgrade")) {
        throw Refused("not a reminder");
    }
    // An element has at most one waiting reminder of each kind, so saving a new one replaces the
    // old. The NULL test keeps battle notices out of the deletion.
    ctx.db.Prepare("DELETE FROM notices WHERE account_id IS NULL AND kind = ? AND element_id = ?")
        .BindAll(type, elementId)
        .Run();
    // The delay is turned into an absolute time: 90 seconds sent at now makes the reminder due at
    // now + 90. A delay of 0 is due at once.
    ctx.db
        .Prepare(
            "INSERT INTO notices(token, method, text, kind, element_id, due) "
            "VALUES (?, 'Reminder', ?, ?, ?, ?)")
        .BindAll(token, ReminderText(type), type, elementId, ctx.now + seconds)
        .Run();
    return "True";
}

std::string DeleteNotification(Ctx& ctx) {
    auto type = ctx.form.Id("type");
    auto elementId = ctx.form.Id("id_ciudad");
    // Having nothing to delete is no error, so the request can be repeated.
    ctx.db.Prepare("DELETE FROM notices WHERE account_id IS NULL AND kind = ? AND element_id = ?")
        .BindAll(type, elementId)
        .Run();
    return "True";
}

// What the host of a device collects: battle notices while the device is the account's latest,
// and the reminders that are due for its push token. Each is handed out once.
std::string HostNotices(Ctx& ctx) {
    auto deviceId = ctx.form.Id("UserID");
    auto device = ctx.db.Prepare("SELECT account_id, token FROM devices WHERE device_id = ?");
    device.BindAll(deviceId);
    if (!device.Step()) {
        throw Refused("unknown device");
    }
    std::int64_t account = device.Int(0);
    // A token sent with the request takes precedence over the one stored for the device.
    std::string token = ctx.form.Has("token") ? ctx.form.Text("token", 4096) : device.Text(1);
    nlohmann::json reply{{"notices", nlohmann::json::array()},
                         {"reminders", nlohmann::json::array()}};
    // The latest device is the one whose id is the account's owner id. Any other device gets an
    // empty list, and the notices stay stored for the right one.
    if (OwnerIdOf(ctx, account) == deviceId) {
        auto notices =
            ctx.db.Prepare("SELECT method, text FROM notices WHERE account_id = ? ORDER BY seq");
        notices.BindAll(account);
        while (notices.Step()) {
            reply["notices"].push_back({{"method", notices.Text(0)}, {"text", notices.Text(1)}});
        }
        // Deleted only after the loop has copied them into the reply, with the same condition as
        // the SELECT.
        ctx.db.Prepare("DELETE FROM notices WHERE account_id = ?").BindAll(account).Run();
    }
    // Without a token no reminder can be matched to the device, so that list stays empty.
    if (!token.empty()) {
        auto due = ctx.db.Prepare(
            "SELECT kind, element_id, text FROM notices WHERE account_id IS NULL AND token = ? "
            "AND due <= ? ORDER BY due, seq");
        due.BindAll(token, ctx.now);
        while (due.Step()) {
            reply["reminders"].push_back(
                {{"type", due.Text(0)}, {"id", due.Text(1)}, {"text", due.Text(2)}});
        }
        // Uses the same ctx.now as the SELECT, so a reminder cannot fall due between the two and
        // be deleted unseen.
        ctx.db.Prepare("DELETE FROM notices WHERE account_id IS NULL AND token = ? AND due <= ?")
            .BindAll(token, ctx.now)
            .Run();
    }
    return reply.dump();
}

}  // namespace

void AddNoticeOperations(std::vector<Operation>& table) {
    table.insert(table.end(),
                 {
                     {"notify", "SendRPCtoPlayerBeingAttacked", ReplyKind::Text, BeingAttacked},
                     {"notify", "SendRPCtoPlayerWhoDefended", ReplyKind::Text, WhoDefended},
                     {"notify", "SendRPCtoPlayerWhoLostCity", ReplyKind::Text, WhoLostCity},
                     {"notify", "addUser", ReplyKind::Text, AddUser},
                     {"notify", "saveNotificationTwo", ReplyKind::Text, SaveNotification},
                     {"notify", "deleteNotification", ReplyKind::Text, DeleteNotification},
                     {"host", "notices", ReplyKind::Json, HostNotices},
                 });
}

}  // namespace lumera::service
