// sqlite_store.cpp: one row per record, WAL journal, one transaction per write, a quarantine for bad rows.
#include "platform/sqlite_store.h"

#include <sqlite3.h>

#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS records(name TEXT PRIMARY KEY, value TEXT NOT NULL);"
                                "CREATE TABLE IF NOT EXISTS quarantine(id INTEGER PRIMARY KEY, name TEXT NOT NULL,"
                                " value TEXT, reason TEXT NOT NULL, at TEXT NOT NULL DEFAULT (datetime('now')));";

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    void bind(int i, const std::string& text) { sqlite3_bind_text(stmt, i, text.c_str(), -1, SQLITE_TRANSIENT); }
};

int userVersion(sqlite3* db) {
    Statement st(db, "PRAGMA user_version");
    if (!st.stmt || sqlite3_step(st.stmt) != SQLITE_ROW) return -1;
    return sqlite3_column_int(st.stmt, 0);
}

// Whether the file holds a database this version can use: readable, ours or empty, not newer.
bool usable(sqlite3* db) {
    const int version = userVersion(db);
    if (version < 0 || version > SqliteStore::kSchemaVersion) return false;
    Statement st(db, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name NOT IN ('records','quarantine')");
    if (!st.stmt || sqlite3_step(st.stmt) != SQLITE_ROW) return false;
    return version == SqliteStore::kSchemaVersion || sqlite3_column_int(st.stmt, 0) == 0;
}

sqlite3* openFile(const fs::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    return db;
}

// A name beside the database that no earlier file (nor its journal) holds: two bad starts in one second differ.
fs::path freeAsideName(const fs::path& dir, const std::string& stamp) {
    const std::string base = "nabih.db.unreadable-" + stamp;
    std::error_code ec;
    auto taken = [&](const fs::path& p) {
        return fs::exists(p, ec) || fs::exists(fs::path(p) += "-wal", ec) || fs::exists(fs::path(p) += "-shm", ec);
    };
    fs::path aside = dir / base;
    for (int n = 2; taken(aside); ++n) aside = dir / (base + "-" + std::to_string(n));
    return aside;
}

// Inside a transaction the caller holds: every row put in, replacing a row of the same name.
bool insertRows(sqlite3* db, const std::vector<std::pair<std::string, std::string>>& rows) {
    Statement st(db, "INSERT INTO records(name, value) VALUES(?1, ?2) "
                     "ON CONFLICT(name) DO UPDATE SET value = excluded.value");
    bool ok = st.stmt != nullptr;
    for (const auto& [name, value] : rows) {
        if (!ok) break;
        sqlite3_reset(st.stmt);
        st.bind(1, name);
        st.bind(2, value);
        ok = sqlite3_step(st.stmt) == SQLITE_DONE;
    }
    return ok;
}

} // namespace

std::unique_ptr<SqliteStore> SqliteStore::open(const fs::path& dir, const std::string& stamp, std::string& notice) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    const fs::path file = dir / "nabih.db";
    sqlite3* db = openFile(file);
    if (db && !usable(db)) {
        sqlite3_close(db);
        db = nullptr;
        const fs::path aside = freeAsideName(dir, stamp);
        fs::rename(file, aside, ec);
        if (ec) {
            notice = "cannot move the unreadable " + file.string() + " aside (" + ec.message() + ")";
            return nullptr;
        }
        for (const char* suffix : {"-wal", "-shm"}) {
            fs::path side = file;
            side += suffix;
            if (fs::exists(side, ec)) fs::rename(side, fs::path(aside) += suffix, ec);
        }
        notice = file.string() + " could not be read; it was kept as " + aside.string() + " and a new one started";
        db = openFile(file);
    }
    if (!db) {
        if (notice.empty()) notice = "cannot open " + file.string();
        return nullptr;
    }
    auto store = std::unique_ptr<SqliteStore>(new SqliteStore(db));
    const std::string setup = std::string("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;") + kSchema +
                              "PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";";
    if (!store->exec(setup.c_str())) {
        notice = "cannot write " + file.string() + ": " + sqlite3_errmsg(db);
        return nullptr;
    }
    return store;
}

SqliteStore::~SqliteStore() { sqlite3_close(m_db); }

bool SqliteStore::exec(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::map<std::string, std::string> SqliteStore::readAll() {
    std::map<std::string, std::string> rows;
    Statement st(m_db, "SELECT name, value FROM records");
    while (st.stmt && sqlite3_step(st.stmt) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 0));
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 1));
        if (name) rows[name] = value ? value : "";
    }
    return rows;
}

bool SqliteStore::write(const std::vector<std::pair<std::string, std::string>>& rows) {
    if (!exec("BEGIN IMMEDIATE")) return false;
    if (insertRows(m_db, rows) && exec("COMMIT")) return true;
    exec("ROLLBACK");
    return false;
}

void SqliteStore::quarantine(const std::string& name, const std::string& reason) {
    if (!exec("BEGIN IMMEDIATE")) return;
    Statement move(m_db, "INSERT INTO quarantine(name, value, reason) SELECT name, value, ?2 FROM records WHERE name = ?1");
    Statement drop(m_db, "DELETE FROM records WHERE name = ?1");
    move.bind(1, name);
    move.bind(2, reason);
    drop.bind(1, name);
    const bool ok = move.stmt && drop.stmt && sqlite3_step(move.stmt) == SQLITE_DONE &&
                    sqlite3_step(drop.stmt) == SQLITE_DONE;
    exec(ok ? "COMMIT" : "ROLLBACK");
}

bool SqliteStore::replaceAll(const std::vector<std::pair<std::string, std::string>>& rows) {
    if (!exec("BEGIN IMMEDIATE")) return false;
    if (exec("DELETE FROM records") && insertRows(m_db, rows) && exec("COMMIT")) return true;
    exec("ROLLBACK");
    return false;
}

bool SqliteStore::keepCopy(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (fs::exists(file, ec)) return error = file.string() + " already exists", false;
    sqlite3* copy = nullptr;
    bool ok = sqlite3_open_v2(file.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    sqlite3_backup* backup = ok ? sqlite3_backup_init(copy, "main", m_db, "main") : nullptr;
    ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    if (backup) ok = sqlite3_backup_finish(backup) == SQLITE_OK && ok;
    if (!ok) error = "cannot write " + file.string() + " (" + (copy ? sqlite3_errmsg(copy) : "out of memory") + ")";
    sqlite3_close(copy);
    if (!ok) fs::remove(file, ec);
    return ok;
}

} // namespace platform
