/*
 * Handles the requests that start a session, change the player's record and tie an e-mail address
 * to an account. A device id leads to its account through the devices table, while owner_id in
 * accounts names the one device that stands for it; Login moves both. An answer such as "0" or
 * "False" is a normal reply, so handlers give it before they write anything, whereas Refused rolls
 * the request back. Mail is only queued in the outbox table.
 */
#include <sodium.h>

#include <cmath>

#include "service/ops.h"

// Start-up, the player's own record and the e-mail account.
namespace lumera::service {
namespace {

std::string GetGameVersion(Ctx& ctx) {
    auto version = ctx.form.Text("version");
    // Read only for its check: a missing or malformed field refuses the request, and the value is
    // not used.
    ctx.form.Text("ProductionServer");
    return version == ctx.settings.gameVersion ? "1" : "0";
}

// The one handler here that creates a player for an unknown device. The others look the account up
// and refuse a device they do not know, so a new device has to come through here or sign in first.
std::string GetUserInfo(Ctx& ctx) {
    auto deviceId = ctx.form.Id("UserID");
    auto country = ctx.form.Text("CurrentCountry");
    ctx.form.Text("deviceUniqueIdentifier");
    // Push tokens get a larger limit than the default 256 bytes.
    auto token = ctx.form.Text("TokenPush", 4096);
    auto find = ctx.db.Prepare("SELECT account_id FROM devices WHERE device_id = ?");
    find.BindAll(deviceId);
    std::int64_t account =
        find.Step() ? find.Int(0) : CreatePlayer(ctx, deviceId, country.empty() ? "none" : country);
    // Runs before the row is read, so that the reply already shows the results of timers that ran
    // out.
    Settle(ctx, account);
    ctx.db.Prepare("UPDATE devices SET last_seen = ? WHERE device_id = ?")
        .BindAll(ctx.now, deviceId)
        .Run();
    // An empty token leaves the stored one in place.
    if (!token.empty()) {
        ctx.db.Prepare("UPDATE devices SET token = ? WHERE device_id = ?")
            .BindAll(token, deviceId)
            .Run();
    }
    // The token belongs to the asking device and the rest to its account. owner_id can therefore
    // name a different device than the one asking, after a sign-in elsewhere.
    auto row = ctx.db.Prepare(
        "SELECT a.owner_id, d.token, a.country, a.cash, a.oil, a.gems, a.experience, a.tutorial, "
        "a.nickname, a.email, a.day_shields, a.week_shields, a.daily_prize_end, a.net_worth, "
        "a.main_reward, a.main_progress, a.battery_life, a.battery_refill_end "
        "FROM accounts a JOIN devices d ON d.account_id = a.id WHERE d.device_id = ?");
    row.BindAll(deviceId);
    row.Step();
    // VerifiedEmail says only that an address is stored. End times go out as seconds left, so the
    // reader needs no clock in step with the service.
    nlohmann::json info{
        {"UserID", row.Text(0)},
        {"TokenPush", row.Text(1)},
        {"CurrentCountry", row.Text(2)},
        {"Cash", row.Real(3)},
        {"Oil", row.Real(4)},
        {"Gems", row.Int(5)},
        {"userExperience", row.Int(6)},
        {"tutorialCompleted", row.Int(7)},
        {"UserNickname", row.Text(8)},
        {"VerifiedEmail", !row.IsNull(9)},
        {"Email", row.Text(9)},
        {"OneDayShields", row.Int(10)},
        {"OneWeekShields", row.Int(11)},
        {"CurrentDailyTimer", SecondsLeft(ctx.now, row.Real(12))},
        {"UserNetWorth", row.Real(13)},
        {"currentQuestReward", row.Text(14)},
        {"QuestProgress", row.Int(15)},
        {"BatteryLife", row.Int(16)},
        {"CurrentBattetyTime", SecondsLeft(ctx.now, row.Real(17))},
    };
    return Rows(nlohmann::json::array({info}));
}

// An empty, starred or taken name gets "False"; one that breaks the form's text rules is refused
// instead.
std::string CheckAndSaveUserNickName(Ctx& ctx) {
    auto account = RequestAccount(ctx);
    auto nickname = ctx.form.Text("UserNickname");
    if (nickname.empty() || nickname.find('*') != std::string::npos) {
        return "False";
    }
    // The player's own row is left out, so saving the same name again succeeds.
    auto taken = ctx.db.Prepare("SELECT 1 FROM accounts WHERE nickname = ? AND id <> ?");
    taken.BindAll(nickname, account);
    if (taken.Step()) {
        return "False";
    }
    ctx.db.Prepare("UPDATE accounts SET nickname = ? WHERE id = ?")
        .BindAll(nickname, account)
        .Run();
    return "True";
}

std::string SetDataCurrentCountry(Ctx& ctx) {
    auto account = RequestAccount(ctx);
    auto country = ctx.form.Id("CurrentCountry");
    ctx.db.Prepare("UPDATE accounts SET country = ? WHERE id = ?").BindAll(country, account).Run();
    return "True";
}

// Takes any step from 0 up, including one lower than the step already stored.
std::string SetDataTutorial(Ctx& ctx) {
    auto account = RequestAccount(ctx);
    int step = ctx.form.Integer("tutorialCompleted");
    if (step < 0) {
        throw Refused("negative tutorial step");
    }
    ctx.db.Prepare("UPDATE accounts SET tutorial = ? WHERE id = ?").BindAll(step, account).Run();
    return "True";
}

// Signed differences to add to the stored counters, not new totals.
struct ResourceChange {
    double cash, oil;
    int gems, experience;
    double netWorth;
};

// Braces evaluate from left to right, so the fields are read, and the first bad one is reported,
// in this order.
ResourceChange ReadChange(Ctx& ctx) {
    return {ctx.form.Number("Cash"), ctx.form.Number("Oil"), ctx.form.Integer("Gems"),
            ctx.form.Integer("userExperience"), ctx.form.Number("UserNetWorth")};
}

// The sum is made inside the UPDATE from the stored values, so nothing has to be read first: cash
// 500 with a change of -120 stores amount(380).
void Apply(Ctx& ctx, std::int64_t account, const ResourceChange& change) {
    ctx.db
        .Prepare(
            "UPDATE accounts SET cash = amount(cash + ?), oil = amount(oil + ?), "
            "gems = whole(gems + ?), experience = whole(experience + ?), "
            "net_worth = amount(net_worth + ?) WHERE id = ?")
        .BindAll(change.cash, change.oil, change.gems, change.experience, change.netWorth, account)
        .Run();
}

std::string SetDataUser(Ctx& ctx) {
    auto deviceId = ctx.form.Id("UserID");
    auto account = DeviceAccount(ctx, deviceId);
    auto change = ReadChange(ctx);
    // Only the device that owner_id names may change the counters. A device that has been replaced
    // by a later sign-in is told so, and its change is dropped.
    if (OwnerIdOf(ctx, account) != deviceId) {
        return "LoginDetected";
    }
    Apply(ctx, account, change);
    return "True";
}

// The attacker's client credits the player who lost a city with its refund. It may only give:
// gold and oil up, net worth down, gems and experience unchanged.
std::string SetDataUserForAttack(Ctx& ctx) {
    // UserID names another player here, in the form that rows show, so it goes through
    // OwnerAccount and not RequestAccount.
    auto account = OwnerAccount(ctx, ctx.form.Id("UserID"));
    auto change = ReadChange(ctx);
    if (change.cash < 0 || change.oil < 0 || change.gems != 0 || change.experience != 0 ||
        change.netWorth > 0) {
        throw Refused("a refund only gives gold and oil");
    }
    Apply(ctx, account, change);
    return "True";
}

std::string GetUserCitiesTotal(Ctx& ctx) {
    auto account = RequestAccount(ctx);
    auto count = ctx.db.Prepare("SELECT COUNT(*) FROM cities WHERE account_id = ?");
    count.BindAll(account);
    // COUNT(*) gives a row even when there are no cities, so the result of Step needs no check.
    count.Step();
    return std::to_string(count.Int(0));
}

// A rough test for typing mistakes: "a@b" passes, while "@b", "a@" and an address with a space or
// tab do not.
bool LooksLikeEmail(const std::string& email) {
    auto at = email.find('@');
    return at != std::string::npos && at != 0 && at + 1 != email.size() &&
           email.find_first_of(" \t") == std::string::npos;
}

// Refuses the whole request on a bad address. Login does its own check because it has to answer
// "0" instead.
std::string Email(Ctx& ctx) {
    auto email = ctx.form.Text("Email", 254);
    if (!LooksLikeEmail(email)) {
        throw Refused("not an e-mail address");
    }
    return email;
}

// Only stores the message. The row is part of the request's transaction, so a handler that throws
// afterwards takes its mail back too.
void Mail(Ctx& ctx, const std::string& to, const std::string& subject, const std::string& body) {
    ctx.db.Prepare("INSERT INTO outbox(created, recipient, subject, body) VALUES (?, ?, ?, ?)")
        .BindAll(ctx.now, to, subject, body)
        .Run();
}

// Adds an address and password to the account the device already plays, so progress is kept and no
// new account is made.
std::string Register(Ctx& ctx) {
    auto email = Email(ctx);
    auto password = ctx.form.Text("Password", 1024);
    auto account = RequestAccount(ctx, "deviceUniqueIdentifier");
    ctx.form.Text("ProductionServer");
    if (password.empty()) {
        throw Refused("empty password");
    }
    // One query covers both reasons to say no: the address belongs to some account, or this
    // account already has one.
    auto used =
        ctx.db.Prepare("SELECT 1 FROM accounts WHERE email = ? OR (id = ? AND email IS NOT NULL)");
    used.BindAll(email, account);
    if (used.Step()) {
        return "0";
    }
    // libsodium writes a zero-terminated text that holds the salt and the cost limits along with
    // the hash. Hashes made under earlier settings therefore still verify after the limits change.
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(), ctx.settings.passwordOpsLimit,
                          ctx.settings.passwordMemLimit) != 0) {
        // Not Refused, because the request was fine and the service failed.
        throw std::runtime_error("password hash failed (out of memory)");
    }
    ctx.db.Prepare("UPDATE accounts SET email = ?, password_hash = ? WHERE id = ?")
        .BindAll(email, std::string(hash), account)
        .Run();
    Mail(ctx, email, "Welcome to Lumera",
         "Your Lumera account is ready. Sign in with this address on any device to play it.");
    return "1";
}

// A malformed address, an unknown one and a wrong password all give the same "0". Those checks
// come before the first write, so a failed sign-in leaves the device with its old account.
std::string Login(Ctx& ctx) {
    // A mistyped address is a wrong sign-in, which the player is told of, not a failed request.
    auto email = ctx.form.Text("Email", 254);
    auto password = ctx.form.Text("Password", 1024);
    auto deviceId = ctx.form.Id("deviceUniqueIdentifier");
    ctx.form.Text("ProductionServer");
    if (!LooksLikeEmail(email)) {
        return "0";
    }
    auto find = ctx.db.Prepare("SELECT id, password_hash FROM accounts WHERE email = ?");
    find.BindAll(email);
    if (!find.Step()) {
        return "0";
    }
    std::int64_t account = find.Int(0);
    std::string hash = find.Text(1);
    if (crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) != 0) {
        return "0";
    }
    // The device joins the account and becomes the one that rows name.
    auto current = ctx.db.Prepare("SELECT account_id FROM devices WHERE device_id = ?");
    current.BindAll(deviceId);
    if (current.Step()) {
        std::int64_t previous = current.Int(0);
        // The device has to move before the account left behind looks for another name, or that
        // query could find this same device again.
        ctx.db.Prepare("UPDATE devices SET account_id = ?, last_seen = ? WHERE device_id = ?")
            .BindAll(account, ctx.now, deviceId)
            .Run();
        // Skipped when the device signs in to the account it already had, or when the old account
        // is named by some other device.
        if (previous != account && OwnerIdOf(ctx, previous) == deviceId) {
            // The account left behind is named by its other most recent device, or retired.
            auto other = ctx.db.Prepare(
                "SELECT device_id FROM devices WHERE account_id = ? ORDER BY last_seen DESC LIMIT "
                "1");
            other.BindAll(previous);
            // With no device left, account 42 becomes "retired-42". Keeping the old name would
            // leave two accounts named by the same device id.
            std::string name = other.Step() ? other.Text(0) : "retired-" + std::to_string(previous);
            ctx.db.Prepare("UPDATE accounts SET owner_id = ? WHERE id = ?")
                .BindAll(name, previous)
                .Run();
        }
    } else {
        // A device not seen before joins the account directly, without a starting player of its
        // own.
        ctx.db.Prepare("INSERT INTO devices(device_id, account_id, last_seen) VALUES (?, ?, ?)")
            .BindAll(deviceId, account, ctx.now)
            .Run();
    }
    // From here on, SetDataUser answers "LoginDetected" to the device that was named before.
    ctx.db.Prepare("UPDATE accounts SET owner_id = ? WHERE id = ?")
        .BindAll(deviceId, account)
        .Run();
    return "1";
}

// Queues a message and changes no password. "0" means that no account has the address.
std::string PasswordMail(Ctx& ctx, const char* subject, const char* body) {
    auto email = Email(ctx);
    ctx.form.Text("ProductionServer");
    auto find = ctx.db.Prepare("SELECT email FROM accounts WHERE email = ?");
    find.BindAll(email);
    if (!find.Step()) {
        return "0";
    }
    // Uses the address as stored, not as typed in the request.
    Mail(ctx, find.Text(0), subject, body);
    return "1";
}

std::string RecoveryPassword(Ctx& ctx) {
    return PasswordMail(ctx, "Your Lumera password",
                        "Someone asked to recover the password of this Lumera account. Passwords "
                        "are kept only as hashes; ask the game's makers to set a new one.");
}

std::string ChangePassword(Ctx& ctx) {
    return PasswordMail(ctx, "Change your Lumera password",
                        "Someone asked to change the password of this Lumera account.");
}

// Accepts one comment per account and day. An empty comment is refused before the day is marked,
// so it does not use up the turn.
std::string SendEmailContacto(Ctx& ctx) {
    auto account = RequestAccount(ctx);
    auto comment = ctx.form.Text("comment", 4000);
    ctx.form.Text("ProductionServer");
    if (comment.empty()) {
        throw Refused("empty comment");
    }
    // Counts fixed days of 86400 seconds: 172900 gives day 2, which lasts until 259200. The limit
    // follows these days, not a span of 24 hours since the last comment.
    auto day = static_cast<std::int64_t>(std::floor(ctx.now / 86400.0));
    auto last =
        ctx.db.Prepare("SELECT last_comment_day, owner_id, nickname FROM accounts WHERE id = ?");
    last.BindAll(account);
    last.Step();
    if (last.Int(0) == day) {
        return "0";
    }
    std::string from = last.Text(1) + " (" + last.Text(2) + ")";
    ctx.db.Prepare("UPDATE accounts SET last_comment_day = ? WHERE id = ?")
        .BindAll(day, account)
        .Run();
    Mail(ctx, "makers", "Comment from " + from, comment);
    return "1";
}

}  // namespace

// The handlers are private to this file, so an operation can be reached only through its entry
// here. The kind has to match what the handler returns: GetUserInfo builds rows, the others return
// a bare word or number.
void AddAccountOperations(std::vector<Operation>& table) {
    table.insert(table.end(),
                 {
                     {"ws", "GetGameVersion", ReplyKind::Text, GetGameVersion},
                     {"ws", "GetUserInfo", ReplyKind::Rows, GetUserInfo},
                     {"ws", "CheckAndSaveUserNickName", ReplyKind::Text, CheckAndSaveUserNickName},
                     {"ws", "SetDataCurrentCountry", ReplyKind::Text, SetDataCurrentCountry},
                     {"ws", "SetDataTutorial", ReplyKind::Text, SetDataTutorial},
                     {"ws", "SetDataUser", ReplyKind::Text, SetDataUser},
                     {"ws", "SetDataUserForAttack", ReplyKind::Text, SetDataUserForAttack},
                     {"ws", "GetUserCitiesTotal", ReplyKind::Text, GetUserCitiesTotal},
                     {"wslogin", "Login", ReplyKind::Text, Login},
                     {"wslogin", "Register", ReplyKind::Text, Register},
                     {"wslogin", "RecoveryPassword", ReplyKind::Text, RecoveryPassword},
                     {"wslogin", "ChangePassword", ReplyKind::Text, ChangePassword},
                     {"wslogin", "SendEmailContacto", ReplyKind::Text, SendEmailContacto},
                 });
}

}  // namespace lumera::service
