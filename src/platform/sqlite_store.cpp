// sqlite_store.cpp: one row per record, WAL journal, one transaction per write, a quarantine for bad rows, and
// an opening that tells a busy, full, read-only, damaged or foreign file apart before it writes anything.
#include "platform/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Decides at start-up whether the database in the data folder can be written, and hands back
// either a store on disk or one in memory with a notice saying why. SqliteStore::open takes the
// folder lock, Opening::run inspects the file through a read-only connection, and the verdict
// picks between writing in place, creating, moving aside and rebuilding, or staying in memory. A
// connection is handed to the store only after its schema is set up; from then on the store owns
// both it and the lock. Later changes to the records each run in a BEGIN IMMEDIATE transaction
// that ends in COMMIT or ROLLBACK, with the cause of a failure left in m_error.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS records(name TEXT PRIMARY KEY, value TEXT NOT NULL);"
                                "CREATE TABLE IF NOT EXISTS quarantine(id INTEGER PRIMARY KEY, name TEXT NOT NULL,"
                                " value TEXT, reason TEXT NOT NULL, at TEXT NOT NULL DEFAULT (datetime('now')));";
// Files that can hold data the main file needs: the write-ahead log and the rollback journal.
// "-shm" is left out because it is only an index over the log.
constexpr const char* kSideFiles[] = {"-wal", "-journal"};

// Owns one prepared statement. When preparing fails stmt stays null, so callers test it before
// stepping. It must end before its connection does: sqlite3_close refuses while a statement is
// still open.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    // Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the text, so the string need not
    // outlive the call.
    void bind(int i, const std::string& text) { sqlite3_bind_text(stmt, i, text.c_str(), -1, SQLITE_TRANSIENT); }
};

class Connection {
public:
    Connection() = default;
    ~Connection() { sqlite3_close(m_db); }
    Connection(Connection&& other) noexcept : m_db(std::exchange(other.m_db, nullptr)) {}
    // The old handle goes to `other` and is closed when that dies, so assigning a temporary
    // `Connection{}` closes the file at once; create() relies on this before it deletes files.
    Connection& operator=(Connection&& other) noexcept {
        std::swap(m_db, other.m_db);
        return *this;
    }
    /// Opens the file (or a `file:` address); the result code says why when it fails.
    int open(const std::string& name, int flags, int busyMs) {
        // SQLite sets the handle even when most opens fail, so error() can still be asked and the
        // destructor still has something to close. It stays null only when memory runs out.
        const int rc = sqlite3_open_v2(name.c_str(), &m_db, flags, nullptr);
        if (rc == SQLITE_OK) sqlite3_busy_timeout(m_db, busyMs);
        return rc;
    }
    [[nodiscard]] sqlite3* get() const { return m_db; }
    explicit operator bool() const { return m_db != nullptr; }
    // Gives up ownership: the destructor then closes null, which does nothing.
    sqlite3* release() { return std::exchange(m_db, nullptr); }
    [[nodiscard]] std::string error() const { return m_db ? sqlite3_errmsg(m_db) : "out of memory"; }
    /// The first column of the first row as text, in `out`; the result code.
    int one(const char* sql, std::string& out) const {
        Statement st(m_db, sql);
        if (!st.stmt) return sqlite3_errcode(m_db);
        const int rc = sqlite3_step(st.stmt);
        if (rc == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(st.stmt, 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
            return SQLITE_OK;
        }
        // No row at all counts as success and leaves `out` as the caller set it; a NULL column, by
        // contrast, makes it empty.
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    int exec(const char* sql) const { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* m_db = nullptr;
};

// A read-only look that never takes a lock nor opens the side files, for a file in a folder that cannot hold
// them; only used while no side file holds changes the main file lacks.
std::string immutableAddress(const fs::path& file) {
    std::string out = "file:";
    // Bytes with a meaning in an address, such as '?', '#' or '%', would cut the path short or
    // change it, so everything outside the plain set is escaped: a space (0x20) becomes "%20".
    // Reading as unsigned char keeps bytes above 127 valid for isalnum and for the table index.
    for (const unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            out += static_cast<char>(c);
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out + "?immutable=1";
}

// Empty side files do not count. The test of `ec` matters because file_size reports a missing file
// as the largest possible number, which would pass the "> 0" test.
bool hasSideData(const fs::path& file) {
    std::error_code ec;
    for (const char* suffix : kSideFiles)
        if (fs::file_size(fs::path(file) += suffix, ec) > 0 && !ec) return true;
    return false;
}

// Opening::run acts on these in groups: Absent creates, Usable writes in place, NotOurs, Newer and
// Damaged move the file aside, Busy and Unreadable leave it untouched.
enum class Verdict { Absent, Usable, NotOurs, Newer, Damaged, Busy, Unreadable };

/// What reading the file found: the verdict, its cause in a few words, and every row that could be read.
struct Look {
    Verdict verdict = Verdict::Absent;
    std::string cause;
    std::map<std::string, std::string> rows;
    int version = 0;
    bool readOnly = false; ///< read without its side files: it may not be written
};

// Expects a failure code. The mask strips the extended part: SQLITE_BUSY_SNAPSHOT is 517, and 517
// & 0xff is 5, SQLITE_BUSY. Whatever is not named here, such as a file that cannot be opened,
// becomes Unreadable, the one verdict for which inspect() tries its second way of reading.
Verdict verdictOf(int rc) {
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
        return Verdict::NotOurs;
    case SQLITE_CORRUPT:
        return Verdict::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Verdict::Busy;
    default:
        return Verdict::Unreadable;
    }
}

// Rows in order until the first that cannot be read; the result code of the scan.
int readRows(sqlite3* db, std::map<std::string, std::string>& rows) {
    Statement st(db, "SELECT name, value FROM records");
    if (!st.stmt) return sqlite3_errcode(db);
    int rc = SQLITE_OK;
    // Rows found before a failure stay in the map, which is what makes salvage from a damaged file
    // possible. The column pointers last only until the next step, so the text is copied at once.
    while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 0));
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 1));
        // SQLite allows NULL in a TEXT PRIMARY KEY, so a row without a name can exist; it is
        // skipped.
        if (name) rows[name] = value ? value : "";
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The integrity check names a table on one line and its first fault on the next.
std::string firstLine(const std::string& text) {
    // Keeps all the lines, joined by spaces so that the notice stays on one line, and cuts the
    // result after 200 bytes.
    std::string out = text;
    for (char& c : out)
        if (c == '\n') c = ' ';
    return out.size() > 200 ? out.substr(0, 200) + "..." : out;
}

// The order of the checks matters: the version comes first, so that a newer file is not judged by
// today's tables, then foreign tables, then the shape of `records`, and last its contents.
Look inspectWith(const Connection& db) {
    Look look;
    // Takes the error text straight away, since the next call on the connection would replace it.
    auto failed = [&](int rc) {
        look.verdict = verdictOf(rc);
        look.cause = db.error();
        return look;
    };
    std::string text;
    if (int rc = db.one("PRAGMA user_version", text)) return failed(rc);
    look.version = std::atoi(text.c_str());
    if (look.version > SqliteStore::kSchemaVersion) {
        look.verdict = Verdict::Newer;
        look.cause = "made by a newer version of the game";
        return look;
    }
    if (int rc = db.one("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                        "name NOT IN ('records', 'quarantine')",
                        text))
        return failed(rc);
    // Other tables count against a file only when its version is not ours: version 0 with one
    // table of its own is foreign, while version 1 with an extra table is still accepted.
    if (look.version != SqliteStore::kSchemaVersion && text != "0") {
        look.verdict = Verdict::NotOurs;
        look.cause = "a database of another program";
        return look;
    }
    // `pk` is the column's place in the primary key, 0 for none, so the expected table reads
    // "name:1,value:0".
    if (int rc = db.one("SELECT group_concat(name || ':' || pk) FROM pragma_table_info('records')", text))
        return failed(rc);
    const bool rightShape = text.empty() || text == "name:1,value:0";
    std::string check = "ok";
    // A failure that itself means damage does not end the look here, because the scan below may
    // still save rows.
    if (rightShape)
        if (int rc = db.one("PRAGMA quick_check", check); rc && verdictOf(rc) != Verdict::Damaged) return failed(rc);
    const int scan = readRows(db.get(), look.rows);
    if (!rightShape || check != "ok" || scan != SQLITE_OK) {
        // A scan stopped by a lock or a read fault proves no damage. Reporting it as such keeps a
        // sound file from being moved aside.
        if (scan != SQLITE_OK && verdictOf(scan) != Verdict::Damaged && rightShape && check == "ok")
            return failed(scan);
        look.verdict = Verdict::Damaged;
        look.cause = !rightShape ? "its table of records has another shape"
                                 : "damaged: " + (check != "ok" ? firstLine(check) : db.error());
        return look;
    }
    look.verdict = Verdict::Usable;
    return look;
}

Look inspect(const fs::path& file, int busyMs) {
    std::error_code ec;
    // Only a clear "no" means absent. When the question itself fails, for instance for lack of
    // permission, the open below is left to find the cause.
    if (!fs::exists(file, ec) && !ec) return {};
    Connection db;
    Look look;
    if (const int rc = db.open(file.string(), SQLITE_OPEN_READONLY, busyMs); rc != SQLITE_OK) {
        look.verdict = verdictOf(rc);
        look.cause = sqlite3_errstr(rc);
    } else {
        look = inspectWith(db);
    }
    // The immutable read ignores the log and the journal, so with changes waiting there it would
    // show old or half-written records; in that case the first answer stands.
    if (look.verdict != Verdict::Unreadable || hasSideData(file)) return look;
    // Side files that cannot be made (a read-only or full folder) stop an ordinary read; the main file alone
    // still holds everything.
    Connection alone;
    // Without SQLITE_OPEN_URI the address could be taken for a plain file name, query included.
    if (alone.open(immutableAddress(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, busyMs) != SQLITE_OK) return look;
    Look fallback = inspectWith(alone);
    if (fallback.verdict == Verdict::Unreadable) return look;
    fallback.readOnly = true;
    // A usable look has no cause of its own, so the reason the ordinary read failed is kept for
    // the notice that the file cannot be written.
    if (fallback.cause.empty()) fallback.cause = look.cause;
    return fallback;
}

// A name beside the database that no earlier file (nor its side files) holds: two bad starts in one second differ.
fs::path freeAsideName(const fs::path& dir, const std::string& stamp) {
    const std::string base = "nabih.db.unreadable-" + stamp;
    std::error_code ec;
    // Side names count as taken too: SQLite would pair a leftover "-wal" with the file moved to
    // that name. The tries run base, base-2, base-3 and so on.
    auto taken = [&](const fs::path& p) {
        if (fs::exists(p, ec)) return true;
        for (const char* suffix : kSideFiles)
            if (fs::exists(fs::path(p) += suffix, ec)) return true;
        return false;
    };
    fs::path aside = dir / base;
    for (int n = 2; taken(aside); ++n)
        aside = dir / (base + "-" + std::to_string(n));
    return aside;
}

// Succeeds only when the copy is flushed to disk and has the size of the source, because the
// caller then deletes the source. `to` must not exist beforehand: copy_file will not overwrite it,
// and the failure path removes it.
bool copyDurably(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code ec;
    fs::copy_file(from, to, ec);
    const int fd = ec ? -1 : ::open(to.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!ec && synced && fs::file_size(from, ec) == fs::file_size(to, ec) && !ec) return true;
    error = ec ? ec.message() : std::strerror(errno);
    fs::remove(to, ec);
    return false;
}

// Moves the file aside, never losing a part of it: side files holding changes are copied first, and the main
// file moves in one rename only once those copies are safe. Returns the new name, or "" with `error`.
fs::path moveAside(const fs::path& file, const std::string& stamp, std::string& error) {
    const fs::path aside = freeAsideName(file.parent_path(), stamp);
    std::error_code ec;
    std::vector<std::pair<fs::path, fs::path>> copied;
    // Puts the side files back under their old names, so that the main file, still in place, finds
    // its changes again. The empty path it returns tells the caller of the failure.
    auto undo = [&] {
        for (const auto& [side, copy] : copied)
            fs::rename(copy, side, ec);
        return fs::path{};
    };
    for (const char* suffix : kSideFiles) {
        const fs::path side = fs::path(file) += suffix;
        if (!fs::exists(side, ec)) continue;
        if (fs::file_size(side, ec) == 0 && !ec) {
            fs::remove(side, ec);
            continue;
        }
        const fs::path copy = fs::path(aside) += suffix;
        if (!copyDurably(side, copy, error)) return undo();
        // Noted before the original goes, so that undo() can bring it back if a later step fails.
        copied.emplace_back(side, copy);
        fs::remove(side, ec);
    }
    fs::remove(fs::path(file) += "-shm", ec); // rebuilt from the others whenever it is needed
    // Both names are in one folder, so this is a single rename with no data copied.
    fs::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return undo();
    }
    return aside;
}

std::string writeFailure(const fs::path& file, const std::string& cause, int rc) {
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        return file.string() + " is locked by another program (" + cause + ")";
    return "cannot write " + file.string() + " (" + cause + ")";
}

} // namespace

// Does not wait: a second copy of the game learns at once that the folder is in use. The lock
// belongs to the open descriptor, so it ends with the process even after a crash, and a leftover
// nabih.lock blocks no one.
FolderLock FolderLock::take(const fs::path& dir) {
    const fs::path path = dir / "nabih.lock";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return {-1, State::Failed, std::strerror(errno)};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return {fd, State::Taken, {}};
    // Saved first, since close may change errno.
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return {-1, State::HeldElsewhere, {}};
    return {-1, State::Failed, std::strerror(error)};
}

// The source is left with -1, so only one of the two objects closes the descriptor and thereby
// drops the lock.
FolderLock::FolderLock(FolderLock&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_state(other.m_state), m_error(std::move(other.m_error)) {}

FolderLock::~FolderLock() {
    if (m_fd >= 0) ::close(m_fd);
}

namespace {

/// The steps of opening, each adding its line to the folder's notices.
class Opening {
public:
    Opening(const fs::path& dir, std::string stamp, int busyMs)
        : m_file(dir / "nabih.db"), m_stamp(std::move(stamp)), m_busyMs(busyMs) {}

    /// The folder's notices; `db` is the connection to write through, or null when the run keeps nothing.
    DataFolder run(const FolderLock& lock, sqlite3*& db);

private:
    DataFolder inMemory(std::map<std::string, std::string> rows, const std::string& why) {
        // The wording depends on whether there are rows, so the notice is built before they are
        // moved into the store. m_out is moved out on return, which makes an Opening good for one
        // run.
        m_out.notices.push_back(why + (rows.empty()
                                           ? "; the game starts afresh and this run's progress will not be kept"
                                           : "; the progress it holds is shown, but this run's will not be kept"));
        m_out.device = std::make_unique<engine::MemoryStore>(std::move(rows));
        return std::move(m_out);
    }
    int setUp(const Connection& db, int version) const;
    Connection writable(const Look& look, std::string& why);
    Connection create(const std::map<std::string, std::string>& rows, std::string& why);

    fs::path m_file;
    std::string m_stamp;
    int m_busyMs;
    DataFolder m_out;
};

int Opening::setUp(const Connection& db, int version) const {
    std::string mode;
    // SQLite answers with the mode now in force rather than an error when it cannot switch, hence
    // the comparison below. The switch has to come before BEGIN, as it cannot be made inside a
    // transaction.
    if (int rc = db.one("PRAGMA journal_mode=WAL", mode)) return rc;
    if (mode != "wal") return SQLITE_CANTOPEN;
    // IMMEDIATE takes the write lock now, so a file that cannot be written shows itself at opening
    // and not at the first save.
    if (int rc = db.exec("PRAGMA synchronous=NORMAL; BEGIN IMMEDIATE")) return rc;
    std::string setup = kSchema;
    // Set in the same transaction as the tables, so that a file never carries the version without
    // them.
    if (version != SqliteStore::kSchemaVersion)
        setup += "PRAGMA user_version=" + std::to_string(SqliteStore::kSchemaVersion) + ";";
    int rc = db.exec(setup.c_str());
    if (rc == SQLITE_OK) rc = db.exec("COMMIT");
    if (rc != SQLITE_OK) db.exec("ROLLBACK");
    return rc;
}

Connection Opening::writable(const Look& look, std::string& why) {
    Connection db;
    // Opened without SQLITE_OPEN_CREATE: a file that vanished since the look is an error, not a
    // reason to start an empty one.
    int rc = db.open(m_file.string(), SQLITE_OPEN_READWRITE, m_busyMs);
    // A file the system lets no one write is opened for reading only, without a word.
    if (rc == SQLITE_OK && sqlite3_db_readonly(db.get(), "main") == 1) rc = SQLITE_READONLY;
    if (rc == SQLITE_OK) rc = setUp(db, look.version);
    if (rc == SQLITE_OK) return db;
    why = writeFailure(m_file, db.error(), rc);
    return {};
}

Connection Opening::create(const std::map<std::string, std::string>& rows, std::string& why) {
    Connection db;
    int rc = db.open(m_file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, m_busyMs);
    // Version 0 is that of a new database, so setUp() writes the current one.
    if (rc == SQLITE_OK) rc = setUp(db, 0);
    if (rc == SQLITE_OK && !rows.empty()) {
        Statement insert(db.get(), "INSERT INTO records(name, value) VALUES(?1, ?2)");
        rc = insert.stmt ? db.exec("BEGIN IMMEDIATE") : sqlite3_errcode(db.get());
        for (auto it = rows.begin(); rc == SQLITE_OK && it != rows.end(); ++it) {
            // A statement that has been stepped refuses new values until it is reset; on the first
            // round this does nothing.
            sqlite3_reset(insert.stmt);
            insert.bind(1, it->first);
            insert.bind(2, it->second);
            rc = sqlite3_step(insert.stmt) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db.get());
        }
        rc = rc == SQLITE_OK ? db.exec("COMMIT") : rc;
    }
    if (rc == SQLITE_OK) return db;
    // Read before the connection is closed below, which has to happen before its files are
    // removed.
    why = "cannot create " + m_file.string() + " (" + db.error() + ")";
    // Nothing of the player's is in the new file; a half-made one would pass for an empty game next time.
    db = Connection{};
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        fs::remove(fs::path(m_file) += suffix, ec);
    return {};
}

DataFolder Opening::run(const FolderLock& lock, sqlite3*& db) {
    // Done even without the lock, because it only reads: a second copy of the game can still show
    // the saved progress.
    Look look = inspect(m_file, m_busyMs);
    if (lock.state() != FolderLock::State::Taken) {
        const std::string why = lock.state() == FolderLock::State::HeldElsewhere
                                    ? "another copy of the game is using " + m_file.parent_path().string()
                                    : "cannot write to " + m_file.parent_path().string() + " (" + lock.error() + ")";
        return inMemory(look.verdict == Verdict::Usable || look.verdict == Verdict::Damaged ? look.rows
                                                                                            : decltype(look.rows){},
                        why);
    }
    std::string why;
    Connection connection;
    switch (look.verdict) {
    case Verdict::Busy:
        return inMemory({}, m_file.string() + " is locked by another program (" + look.cause + ")");
    case Verdict::Unreadable:
        return inMemory({}, "cannot read " + m_file.string() + " (" + look.cause + ")");
    case Verdict::Usable:
        if (look.readOnly)
            return inMemory(std::move(look.rows), "cannot write " + m_file.string() + " (" + look.cause + ")");
        connection = writable(look, why);
        if (!connection) return inMemory(std::move(look.rows), why);
        break;
    case Verdict::Absent:
        connection = create({}, why);
        if (!connection) return inMemory({}, why);
        break;
    case Verdict::NotOurs:
    case Verdict::Newer:
    case Verdict::Damaged: {
        // Only a damaged file is known to hold our records; rows of a foreign or newer one are not
        // carried over.
        const bool salvage = look.verdict == Verdict::Damaged;
        std::string error;
        const fs::path aside = moveAside(m_file, m_stamp, error);
        const std::string what = m_file.string() + " could not be used (" + look.cause + ")";
        // No new database is created here, as the old file still holds the name.
        if (aside.empty())
            return inMemory(salvage ? std::move(look.rows) : decltype(look.rows){},
                            what + " and could not be moved aside (" + error + ")");
        // Kept in a constant so that the rows survive create(): if that fails, the same rows go to
        // the store in memory.
        const std::map<std::string, std::string> rows = salvage ? std::move(look.rows) : decltype(look.rows){};
        const std::string kept = what + "; it was kept as " + aside.string();
        connection = create(rows, why);
        if (!connection) return inMemory(rows, kept + ", but " + why);
        m_out.notices.push_back(
            kept + " and a new one started" +
            (salvage ? " with the " + std::to_string(rows.size()) + " records it still held" : std::string{}));
        break;
    }
    }
    // Released last, once every step that can fail is past; on the earlier returns `db` stays null
    // and the destructor closes the connection.
    db = connection.release();
    return std::move(m_out);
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

DataFolder SqliteStore::open(const fs::path& dir, const std::string& stamp, int busyMs) {
    std::error_code ec;
    // A failure here is not reported on its own: taking the lock in a missing folder fails too and
    // supplies the reason.
    fs::create_directories(dir, ec);
    // Taken before anything is read or moved, so that two copies starting at once never both write.
    FolderLock lock = FolderLock::take(dir);
    sqlite3* db = nullptr;
    DataFolder folder = Opening(dir, stamp, busyMs).run(lock, db);
    // The lock moves into the store and lasts as long as it does. When the run stays in memory,
    // the lock ends with this function and the folder is free for another copy.
    if (db) folder.device = std::unique_ptr<SqliteStore>(new SqliteStore(db, std::move(lock)));
    return folder;
}

SqliteStore::~SqliteStore() {
    sqlite3_close(m_db);
}

bool SqliteStore::exec(const char* sql) {
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    m_error = sqlite3_errmsg(m_db);
    return false;
}

std::map<std::string, std::string> SqliteStore::readAll() {
    std::map<std::string, std::string> rows;
    readRows(m_db, rows);
    return rows;
}

bool SqliteStore::write(const std::vector<std::pair<std::string, std::string>>& rows) {
    if (!exec("BEGIN IMMEDIATE")) return false;
    const bool ok = insertRows(m_db, rows);
    // insertRows() records no error itself, and a successful ROLLBACK would wipe SQLite's message,
    // so it is taken here.
    if (!ok) m_error = sqlite3_errmsg(m_db);
    if (ok && exec("COMMIT")) return true;
    // Called directly and not through exec(), so that m_error keeps the first cause. It is needed
    // after a failed COMMIT too, which can leave the transaction open.
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool SqliteStore::replaceAll(const std::vector<std::pair<std::string, std::string>>& rows) {
    if (!exec("BEGIN IMMEDIATE")) return false;
    // The deletion and the new rows share one transaction, so a failure in any of the three steps
    // brings the old records back.
    if (exec("DELETE FROM records") && insertRows(m_db, rows) && exec("COMMIT")) return true;
    m_error = sqlite3_errmsg(m_db);
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool SqliteStore::keepCopy(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // Leaving here also protects the existing file from the removal at the end, which is meant for
    // a half-written copy.
    if (fs::exists(file, ec)) return error = file.string() + " already exists", false;
    sqlite3* copy = nullptr;
    bool ok = sqlite3_open_v2(file.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    // The backup reads through the open connection, so it includes changes that are still in the
    // log, which copying the main file alone would miss.
    sqlite3_backup* backup = ok ? sqlite3_backup_init(copy, "main", m_db, "main") : nullptr;
    // -1 asks for all pages in one step.
    ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    // Every backup that was started has to be finished, even after a failed step, so the call
    // stands before `ok` in the condition.
    if (backup) ok = sqlite3_backup_finish(backup) == SQLITE_OK && ok;
    if (!ok) error = "cannot write " + file.string() + " (" + (copy ? sqlite3_errmsg(copy) : "out of memory") + ")";
    sqlite3_close(copy);
    if (!ok) fs::remove(file, ec);
    return ok;
}

// Copies the row, then deletes it, in one transaction, so that it ends up in one table and not in
// both or neither. A name with no row changes nothing and still returns true.
bool SqliteStore::quarantine(const std::string& name, const std::string& reason) {
    if (!exec("BEGIN IMMEDIATE")) return false;
    Statement move(m_db,
                   "INSERT INTO quarantine(name, value, reason) SELECT name, value, ?2 FROM records WHERE name = ?1");
    Statement drop(m_db, "DELETE FROM records WHERE name = ?1");
    move.bind(1, name);
    move.bind(2, reason);
    drop.bind(1, name);
    const bool ok =
        move.stmt && drop.stmt && sqlite3_step(move.stmt) == SQLITE_DONE && sqlite3_step(drop.stmt) == SQLITE_DONE;
    if (!ok) m_error = sqlite3_errmsg(m_db);
    if (ok && exec("COMMIT")) return true;
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

} // namespace platform
