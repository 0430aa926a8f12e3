/*
 * Keeps a player's quest points, daily prize timer and advert battery. Each handler starts with
 * RequestAccount, so the battery has already been refilled if its hour ran out. Quests are rows of
 * their own, whereas the main quest, the prize and the battery are columns of the account. Timers
 * are stored as absolute ends and returned as remaining seconds through SecondsLeft.
 */
#include <algorithm>

#include "service/figures.h"
#include "service/ops.h"

// Quests, the daily prize and the advert battery.
namespace lumera::service {
namespace {

std::string GetUserQuest(Ctx& ctx) {
    auto account = RequestAccount(ctx);
    auto rows = nlohmann::json::array();
    auto quests = ctx.db.Prepare(
        "SELECT q.type, q.progress, a.main_progress FROM quests q JOIN accounts a ON "
        "a.id = q.account_id WHERE q.account_id = ? ORDER BY q.rowid");
    quests.BindAll(account);
    while (quests.Step()) {
        // The two progress keys differ only in their first letter: questProgress belongs to the
        // quest, while QuestProgress is the account's main progress and repeats on each row.
        rows.push_back({{"QuestType", quests.Text(0)},
                        {"questProgress", quests.Int(1)},
                        {"QuestProgress", quests.Int(2)}});
    }
    return Rows(std::move(rows));
}

// Points can only be added, never taken away; 0 is accepted and changes nothing.
int Amount(Ctx& ctx) {
    int amount = ctx.form.Integer("Amount");
    if (amount < 0) {
        throw Refused("negative quest points");
    }
    return amount;
}

std::string SetUserQuestAmount(Ctx& ctx) {
    auto account = RequestAccount(ctx);
    auto type = ctx.form.Id("QuestType");
    int amount = Amount(ctx);
    // Tells a key that does not exist, which is refused, from a real quest the player no longer
    // holds, for which the update matches no row.
    if (!figures::IsQuestKey(type)) {
        throw Refused("unknown quest");
    }
    // Points for a quest that was just replaced are dropped, as the client drops them.
    ctx.db
        .Prepare(
            "UPDATE quests SET progress = whole(progress + ?) WHERE account_id = ? AND type = ?")
        .BindAll(amount, account, type)
        .Run();
    return "True";
}

std::string SetUserMainQuestAmount(Ctx& ctx) {
    auto account = RequestAccount(ctx);
    int amount = Amount(ctx);
    ctx.db.Prepare("UPDATE accounts SET main_progress = whole(main_progress + ?) WHERE id = ?")
        .BindAll(amount, account)
        .Run();
    return "True";
}

// Swaps one held quest for another in the same row, so the number of quests stays the same.
// Progress starts again at 0.
std::string SetUserQuestNewType(Ctx& ctx) {
    auto account = RequestAccount(ctx);
    auto old = ctx.form.Id("QuestType_ant");
    auto fresh = ctx.form.Id("QuestType_new");
    if (!figures::IsQuestKey(fresh)) {
        throw Refused("unknown quest");
    }
    // One query looks for both keys, and the loop sorts the rows found into the two flags. If old
    // and new are the same key, only holdsOld is set, so the quest stays and its progress is
    // reset.
    auto held = ctx.db.Prepare("SELECT type FROM quests WHERE account_id = ? AND type IN (?, ?)");
    held.BindAll(account, old, fresh);
    bool holdsOld = false, holdsNew = false;
    while (held.Step()) {
        (held.Text(0) == old ? holdsOld : holdsNew) = true;
    }
    // Taking on a quest already held would leave two rows of one type, and SetUserQuestAmount
    // would then add points to both.
    if (!holdsOld || holdsNew) {
        throw Refused("the quest to replace is not held, or the new one is");
    }
    const auto& keys = figures::QuestKeys();
    // The index in QuestKeys, stored in the same way as AssignStartingQuests does it.
    auto position = std::find(keys.begin(), keys.end(), fresh) - keys.begin();
    ctx.db
        .Prepare(
            "UPDATE quests SET type = ?, progress = 0, position = ? WHERE account_id = ? AND type "
            "= ?")
        .BindAll(fresh, static_cast<std::int64_t>(position), account, old)
        .Run();
    return "True";
}

std::string SetUserMainQuestNewType(Ctx& ctx) {
    auto account = RequestAccount(ctx);
    auto reward = ctx.form.Id("QuestType_new");
    if (!figures::IsMainRewardKey(reward)) {
        throw Refused("unknown main reward");
    }
    // Reward and progress change in one statement, so points gathered for the old reward do not
    // count towards the new one.
    ctx.db.Prepare("UPDATE accounts SET main_reward = ?, main_progress = 0 WHERE id = ?")
        .BindAll(reward, account)
        .Run();
    return "True";
}

std::string GetDailyTimer(Ctx& ctx) {
    auto account = RequestAccount(ctx);
    auto end = ctx.db.Prepare("SELECT daily_prize_end FROM accounts WHERE id = ?");
    end.BindAll(account);
    end.Step();
    // A reply of 0 means the wait for the daily prize is over.
    return std::to_string(SecondsLeft(ctx.now, end.Real(0)));
}

std::string SetDailyTimer(Ctx& ctx) {
    auto account = RequestAccount(ctx);
    int seconds = ctx.form.Integer("timer");
    // Both limits are allowed: 0 makes the prize due now, and 86400 seconds is a full day.
    if (seconds < 0 || seconds > 86400) {
        throw Refused("the daily prize comes once a day");
    }
    // The client sends a duration and the table keeps its end. A timer of 3600 is read back as
    // 3600 at the same moment and counts down from there.
    ctx.db.Prepare("UPDATE accounts SET daily_prize_end = ? WHERE id = ?")
        .BindAll(ctx.now + seconds, account)
        .Run();
    return "True";
}

std::string SetBattery(Ctx& ctx) {
    auto account = RequestAccount(ctx);
    // Takes one charge and stops at 0. The refill time is left alone, so using the battery does
    // not delay the next refill.
    ctx.db.Prepare("UPDATE accounts SET battery_life = MAX(battery_life - 1, 0) WHERE id = ?")
        .BindAll(account)
        .Run();
    return "True";
}

std::string SetBatteryTime(Ctx& ctx) {
    auto account = RequestAccount(ctx);
    // Fills the battery and starts a fresh hour from now, unlike Settle, which moves the end on in
    // whole hours from its old value.
    ctx.db.Prepare("UPDATE accounts SET battery_life = 10, battery_refill_end = ? WHERE id = ?")
        .BindAll(ctx.now + 3600.0, account)
        .Run();
    return "True";
}

std::string GetBatteryTime(Ctx& ctx) {
    auto account = RequestAccount(ctx);
    auto battery =
        ctx.db.Prepare("SELECT battery_life, battery_refill_end FROM accounts WHERE id = ?");
    battery.BindAll(account);
    battery.Step();
    // Charge and seconds to the refill, joined by a star: 7 charges and half an hour give
    // "7*1800".
    return std::to_string(battery.Int(0)) + "*" +
           std::to_string(SecondsLeft(ctx.now, battery.Real(1)));
}

}  // namespace

void AddQuestOperations(std::vector<Operation>& table) {
    table.insert(table.end(),
                 {
                     {"ws", "GetUserQuest", ReplyKind::Rows, GetUserQuest},
                     {"ws", "SetUserQuestAmount", ReplyKind::Text, SetUserQuestAmount},
                     {"ws", "SetUserMainQuestAmount", ReplyKind::Text, SetUserMainQuestAmount},
                     {"ws", "SetUserQuestNewType", ReplyKind::Text, SetUserQuestNewType},
                     {"ws", "SetUserMainQuestNewType", ReplyKind::Text, SetUserMainQuestNewType},
                     {"ws", "GetDailyTimer", ReplyKind::Text, GetDailyTimer},
                     {"ws", "SetDailyTimer", ReplyKind::Text, SetDailyTimer},
                     {"ws", "SetBattery", ReplyKind::Text, SetBattery},
                     {"ws", "SetBatteryTime", ReplyKind::Text, SetBatteryTime},
                     {"ws", "GetBatteryTime", ReplyKind::Text, GetBatteryTime},
                 });
}

}  // namespace lumera::service
