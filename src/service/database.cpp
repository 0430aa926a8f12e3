/*
 * Opens or creates the service's SQLite file and wraps the connection and its prepared statements.
 * An existing file is first examined through a separate read-only connection, and only then opened
 * for writing; a new one gets its tables, application id and schema version in one transaction.
 * Prepare keeps each compiled statement in a cache that the Database owns, and Statement is a
 * short-lived handle on one of them: bind, step, read columns, then reset on destruction. Refusals
 * to open a file are thrown as DatabaseError, while failures of later SQL are std::runtime_error.
 */
#include "service/database.h"

#include <filesystem>
#include <fstream>

#include "service/counters.h"

namespace lumera::service {
namespace {

// Marks a file as this service's database, so that another program's SQLite file is refused.
constexpr int kApplicationId = 0x4c554d52;  // "LUMR"

// Run only when Open creates a file. The nickname index is partial, so many accounts may have an
// empty nickname but no two the same real one. Cities carry an integer rid beside their text id
// because an rtree table such as city_places is keyed by integers.
const char* const kSchema = R"sql(
CREATE TABLE accounts (
    id INTEGER PRIMARY KEY,
    owner_id TEXT NOT NULL UNIQUE,          -- the latest device, the id that rows name
    email TEXT UNIQUE COLLATE NOCASE,
    password_hash TEXT,
    nickname TEXT NOT NULL DEFAULT '',
    country TEXT NOT NULL DEFAULT 'none',
    token TEXT NOT NULL DEFAULT '',
    cash REAL NOT NULL DEFAULT 0,
    oil REAL NOT NULL DEFAULT 0,
    gems INTEGER NOT NULL DEFAULT 0,
    experience INTEGER NOT NULL DEFAULT 0,
    net_worth REAL NOT NULL DEFAULT 0,
    tutorial INTEGER NOT NULL DEFAULT 0,
    day_shields INTEGER NOT NULL DEFAULT 0,
    week_shields INTEGER NOT NULL DEFAULT 0,
    daily_prize_end REAL NOT NULL DEFAULT 0,
    battery_life INTEGER NOT NULL DEFAULT 10,
    battery_refill_end REAL NOT NULL DEFAULT 0,
    main_reward TEXT NOT NULL DEFAULT '',
    main_progress INTEGER NOT NULL DEFAULT 0,
    last_comment_day INTEGER NOT NULL DEFAULT -1,
    rival INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX accounts_nickname ON accounts(nickname) WHERE nickname <> '';
CREATE INDEX accounts_ranking ON accounts(net_worth DESC, id);

CREATE TABLE devices (
    device_id TEXT PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    token TEXT NOT NULL DEFAULT '',
    last_seen REAL NOT NULL DEFAULT 0
);
CREATE INDEX devices_account ON devices(account_id);

CREATE TABLE cities (
    rid INTEGER PRIMARY KEY,
    city_id TEXT NOT NULL UNIQUE,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    name TEXT NOT NULL,
    is_capital INTEGER NOT NULL DEFAULT 0,
    lat REAL NOT NULL DEFAULT 0,
    lon REAL NOT NULL DEFAULT 0,
    placed INTEGER NOT NULL DEFAULT 0,
    country_name TEXT NOT NULL DEFAULT '',
    production TEXT NOT NULL DEFAULT 'none',
    production_active INTEGER NOT NULL DEFAULT 0,
    production_end REAL NOT NULL DEFAULT 0,
    production_total INTEGER NOT NULL DEFAULT 0,
    production_amount INTEGER NOT NULL DEFAULT 0,
    research TEXT NOT NULL DEFAULT 'none',
    research_active INTEGER NOT NULL DEFAULT 0,
    research_end REAL NOT NULL DEFAULT 0,
    research_total REAL NOT NULL DEFAULT 0,
    research_level INTEGER NOT NULL DEFAULT 0,
    shield_end REAL NOT NULL DEFAULT 0,
    shield_total INTEGER NOT NULL DEFAULT 0,
    lock_nickname TEXT NOT NULL DEFAULT '',
    lock_end REAL NOT NULL DEFAULT 0
);
CREATE INDEX cities_account ON cities(account_id);
CREATE INDEX cities_country ON cities(country_name) WHERE placed = 1;
CREATE VIRTUAL TABLE city_places USING rtree(rid, min_lat, max_lat, min_lon, max_lon);

CREATE TABLE buildings (
    building_id TEXT PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    city_id TEXT NOT NULL,                  -- the text sent while in stock, else the city's id
    type TEXT NOT NULL,
    lat REAL NOT NULL DEFAULT 0,
    lon REAL NOT NULL DEFAULT 0,
    level INTEGER NOT NULL DEFAULT 1,
    hp INTEGER NOT NULL DEFAULT 0,
    placed INTEGER NOT NULL DEFAULT 0,
    upgrading INTEGER NOT NULL DEFAULT 0,
    upgrade_end REAL NOT NULL DEFAULT 0
);
CREATE INDEX buildings_city ON buildings(city_id);
CREATE INDEX buildings_account ON buildings(account_id);

CREATE TABLE units (
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    type TEXT NOT NULL,
    level INTEGER NOT NULL DEFAULT 1,
    amount INTEGER NOT NULL DEFAULT 0,
    finished_upgrade INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (account_id, type)
);

CREATE TABLE quests (
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    type TEXT NOT NULL,
    progress INTEGER NOT NULL DEFAULT 0,
    position INTEGER NOT NULL,
    PRIMARY KEY (account_id, type)
);

CREATE TABLE attack_log (
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    entry_id TEXT NOT NULL,
    seq INTEGER NOT NULL,
    city_name TEXT NOT NULL,
    city_country TEXT NOT NULL,
    lat REAL NOT NULL,
    lon REAL NOT NULL,
    city_lost INTEGER NOT NULL,
    is_new INTEGER NOT NULL,
    city_level INTEGER NOT NULL,
    cash_back_gold INTEGER NOT NULL,
    cash_back_oil INTEGER NOT NULL,
    attacker_id TEXT NOT NULL,
    attacker_nickname TEXT NOT NULL,
    defender_id TEXT NOT NULL,
    defender_nickname TEXT NOT NULL,
    PRIMARY KEY (account_id, entry_id)
);

-- Battle notices and reminders waiting for the host of the device they are meant for.
CREATE TABLE notices (
    seq INTEGER PRIMARY KEY,
    account_id INTEGER,                      -- battle notices
    token TEXT,                              -- reminders
    method TEXT NOT NULL,
    text TEXT NOT NULL,
    kind TEXT NOT NULL DEFAULT '',
    element_id TEXT NOT NULL DEFAULT '',
    due REAL NOT NULL DEFAULT 0
);
CREATE INDEX notices_account ON notices(account_id);
CREATE INDEX notices_token ON notices(token);

-- Mail that a real service would send. Nothing is sent from here, and no password is kept.
CREATE TABLE outbox (
    seq INTEGER PRIMARY KEY,
    created REAL NOT NULL,
    recipient TEXT NOT NULL,
    subject TEXT NOT NULL,
    body TEXT NOT NULL
);
)sql";

// The header is 16 bytes including its closing zero, so the comparison gives the length
// explicitly; a view made from the literal alone would stop at 15. A missing, empty or shorter
// file gives false.
bool HasSqliteHeader(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char header[16] = {};
    in.read(header, sizeof header);
    return in.gcount() == 16 &&
           std::string_view(header, 16) == std::string_view("SQLite format 3\0", 16);
}

std::int64_t PragmaInt(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        throw DatabaseError(sqlite3_errmsg(db));
    }
    std::int64_t value = 0;
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        value = sqlite3_column_int64(stmt, 0);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        throw DatabaseError(sqlite3_errmsg(db));
    }
    return value;
}

// Reads an existing file without writing to it, and refuses it unless it is sound and ours.
void CheckExisting(const std::string& path) {
    // Checked before SQLite is involved, because opening a connection doesn't yet read the file
    // and would succeed on one of another format.
    if (!HasSqliteHeader(path)) {
        throw DatabaseError("'" + path + "' is not a Lumera database (no SQLite header)");
    }
    sqlite3* db = nullptr;
    // A failed open can still leave a handle, which holds the error text and must be closed;
    // closing a null handle does nothing.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        throw DatabaseError("cannot open '" + path + "': " + message);
    }
    try {
        if (PragmaInt(db, "PRAGMA application_id") != kApplicationId) {
            throw DatabaseError("'" + path + "' is not a Lumera database");
        }
        // An equal or lower schema version passes; only a higher one is refused, since its tables
        // may be laid out in ways this code doesn't know.
        auto version = PragmaInt(db, "PRAGMA user_version");
        if (version > Database::kSchemaVersion) {
            throw DatabaseError("'" + path + "' was written by a newer Lumera service (schema " +
                                std::to_string(version) + ", this one knows " +
                                std::to_string(Database::kSchemaVersion) + ")");
        }
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK) {
            throw DatabaseError("'" + path + "' is damaged: " + sqlite3_errmsg(db));
        }
        // A sound file gives the single row "ok". Otherwise the first row describes a problem, and
        // that row alone goes into the message. If the check itself fails, the connection's error
        // text takes its place and is refused the same way.
        std::string verdict;
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        } else {
            verdict = sqlite3_errmsg(db);
        }
        sqlite3_finalize(stmt);
        if (verdict != "ok") {
            throw DatabaseError("'" + path + "' is damaged: " + verdict);
        }
    } catch (const DatabaseError&) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

}  // namespace

// The compiled statement stays in the Database's cache, so it is reset, not finalized. The reset
// ends a read left halfway, which could otherwise keep its transaction open. Bindings survive a
// reset, so they are cleared too, or the next user of the same SQL could inherit old values.
Statement::~Statement() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

// Parameters count from 1, while the columns read below count from 0. Returning the statement lets
// binds be chained.
Statement& Statement::Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

Statement& Statement::Bind(int index, double value) {
    sqlite3_bind_double(stmt_, index, value);
    return *this;
}

Statement& Statement::Bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the caller's text need not live
    // until the statement runs.
    sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
}

// True means a row is ready for the column readers, false that the statement has finished.
// Anything else, such as a broken constraint or a lock that outlasts the busy timeout, throws.
bool Statement::Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(db_));
}

// Runs the statement to its end and discards any rows it returns.
void Statement::Run() {
    while (Step()) {
    }
}

// A NULL column reads as 0 here and in Real; IsNull tells it from a stored 0.
std::int64_t Statement::Int(int column) const {
    return sqlite3_column_int64(stmt_, column);
}
double Statement::Real(int column) const {
    return sqlite3_column_double(stmt_, column);
}
bool Statement::IsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

// The text is fetched before its byte count, because fetching may convert the value and the count
// must be that of the converted text. Using the count keeps zero bytes inside the text. NULL gives
// an empty string.
std::string Statement::Text(int column) const {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : "";
}

// `created` tells the caller whether the file is new; it is set only once an existing file has
// passed its check.
std::unique_ptr<Database> Database::Open(const std::string& path, bool& created) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    // An empty file counts as new. A write-ahead log beside a missing or empty database counts as
    // existing, so CheckExisting refuses it for want of a header and no new database is made next
    // to the old log.
    bool exists = (!ec && size > 0) || std::filesystem::exists(path + "-wal", ec);
    if (exists) {
        CheckExisting(path);
    }
    created = !exists;
    sqlite3* raw = nullptr;
    // The create flag is given only for a new file, so one that disappears after its check gives
    // an error instead of an empty database. FULLMUTEX has SQLite serialize calls on this
    // connection from several threads.
    int flags = SQLITE_OPEN_READWRITE | (exists ? 0 : SQLITE_OPEN_CREATE) | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &raw, flags, nullptr) != SQLITE_OK) {
        std::string message = raw ? sqlite3_errmsg(raw) : "cannot open";
        sqlite3_close(raw);
        throw DatabaseError("cannot open '" + path + "': " + message);
    }
    // From here the Database owns the connection, so an exception further down closes it.
    std::unique_ptr<Database> db(new Database(raw));
    // SQL functions belong to the connection and aren't stored in the file, so they are registered
    // at every open.
    counters::AddSqlFunctions(raw);
    // Waits up to 5 seconds for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(raw, 5000);
    // WAL with a sync at every commit: a reply goes out only after its change is on disk.
    db->Exec("PRAGMA journal_mode=WAL");
    db->Exec("PRAGMA synchronous=FULL");
    // SQLite keeps this setting per connection and ignores a change inside a transaction, so it
    // comes before BEGIN.
    db->Exec("PRAGMA foreign_keys=ON");
    if (created) {
        // The tables, application id and version are committed together, so a file that carries
        // the id also has its whole schema. If a step throws, closing the connection rolls the
        // transaction back.
        db->Exec("BEGIN IMMEDIATE");
        db->Exec(kSchema);
        db->Exec(("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str());
        db->Exec(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
        db->Exec("COMMIT");
    }
    return db;
}

Database::~Database() {
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // ones. No Statement may outlive the Database, as its destructor resets a statement freed
    // here.
    for (auto& [sql, stmt] : cache_) {
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db_);
}

// Compiles the SQL on first use and afterwards hands out the same compiled statement. Two live
// handles on one cached statement would share its position and bindings, so the first must be gone
// before the same SQL is prepared again. SQL that fails to compile is not cached.
Statement Database::Prepare(const char* sql) {
    auto it = cache_.find(sql);
    if (it == cache_.end()) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(db_) + " in " +
                                     sql);
        }
        it = cache_.emplace(sql, stmt).first;
    }
    return Statement(db_, it->second);
}

// Runs every statement in the text, which is how the whole schema goes through one call. It takes
// no parameters and ignores rows.
void Database::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is SQLite's own allocation, so it is copied and then freed before the throw.
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("database: " + message);
    }
}

std::int64_t Database::LastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}
// Counts the rows of the latest INSERT, UPDATE or DELETE on this connection, so read it before
// running another. An UPDATE whose WHERE matches nothing gives 0.
int Database::Changes() const {
    return sqlite3_changes(db_);
}

}  // namespace lumera::service
