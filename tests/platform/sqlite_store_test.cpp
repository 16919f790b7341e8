// sqlite_store_test.cpp: the database in the data folder: rows, WAL, one transaction per write, the quarantine,
// files that are not ours moved aside (never overwritten), and folders that cannot be written.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/sqlite_store.h"
#include "store/local_store.h"

namespace {

namespace fs = std::filesystem;
using platform::SqliteStore;

// Binary mode keeps the bytes as they are, for comparing whole files. A missing file reads as "",
// the same as an empty one.
std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// An existing file is replaced, and the temporary stream closes at the end of the statement, so
// the text is on disk before the store opens the folder.
void spit(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

/// A second connection to the same file, as another program would open it.
class Peek {
public:
    // sqlite3_open creates the file when there is none, which the tests use to build databases of
    // another shape before the store sees them.
    explicit Peek(const fs::path& file) { sqlite3_open(file.c_str(), &m_db); }
    ~Peek() { sqlite3_close(m_db); }
    // A copy would close the same connection twice.
    Peek(const Peek&) = delete;
    Peek& operator=(const Peek&) = delete;
    /// The first column of the first row, as text ("" when there is none).
    std::string one(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            if (const auto* text = sqlite3_column_text(st, 0)) out = reinterpret_cast<const char*>(text);
        // This runs on every path: after a failed prepare the statement is null, and finalizing
        // null does nothing. A statement left open would keep sqlite3_close from closing the
        // connection.
        sqlite3_finalize(st);
        return out;
    }
    // The text may hold several statements. They run in order until one fails, and those before it
    // stay done unless the text opens a transaction itself.
    bool exec(const std::string& sql) { return sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }

private:
    sqlite3* m_db = nullptr;
};

class SqliteStoreTest : public ::testing::Test {
protected:
    // The process id and the test's name give each test a folder of its own, even when tests run
    // in parallel. Removing it first clears what a broken-off run with the same id may have left.
    SqliteStoreTest() {
        dir = fs::temp_directory_path() /
              ("nabih-sqlite-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~SqliteStoreTest() override { fs::remove_all(dir); }

    /// The folder's device, or null when the run would keep nothing; `notice` holds the folder's lines.
    std::unique_ptr<engine::KeyValueStore> open(const std::string& stamp = "2026-03-01T09-00-00") {
        platform::DataFolder folder = SqliteStore::open(dir, stamp, 200);
        // The notice is started afresh on each open. Its lines are joined by line breaks without
        // one at the end, so a single line contains no break at all, which a test below relies on.
        notice.clear();
        for (const std::string& line : folder.notices) notice += line + "\n";
        if (!notice.empty()) notice.pop_back();
        // A device that keeps nothing is not handed out but parked in `last`. A test can then
        // check for null and still look at what the device holds.
        if (folder.device->persistent()) return std::move(folder.device);
        last = std::move(folder.device);
        return nullptr;
    }
    fs::path db() const { return dir / "nabih.db"; }
    /// Files in the folder whose names start with `prefix`.
    std::vector<fs::path> files(const std::string& prefix) const {
        std::vector<fs::path> out;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().starts_with(prefix)) out.push_back(entry.path());
        // Directory order is not defined. Sorting also puts a database ahead of its side files,
        // because "x" sorts before "x-wal", so index 0 is the main file.
        std::sort(out.begin(), out.end());
        return out;
    }

    fs::path dir;
    std::string notice;
    std::unique_ptr<engine::KeyValueStore> last; ///< the device of an open that keeps nothing
};

TEST_F(SqliteStoreTest, KeepsRowsAcrossRunsInAWalDatabase) {
    {
        // The store lives in an inner scope, so it is closed before the file is looked at and
        // opened again. What is read afterwards comes from disk.
        auto store = open();
        ASSERT_NE(store, nullptr) << notice;
        EXPECT_EQ(notice, "");
        EXPECT_TRUE(store->persistent());
        ASSERT_TRUE(store->write({{"MEMORY", R"({"Is_Arabic":"En"})"}, {"Rapor2", R"({"Training":2})"}}));
        // Writing a name again replaces its row, and rows not mentioned stay: MEMORY must survive
        // this write.
        ASSERT_TRUE(store->write({{"Rapor2", R"({"Training":3})"}}));
    }
    Peek peek(db());
    // WAL mode is recorded in the database file itself, so a new connection reports it without
    // having set it.
    EXPECT_EQ(peek.one("PRAGMA journal_mode"), "wal");
    auto store = open();
    ASSERT_NE(store, nullptr) << notice;
    EXPECT_EQ(store->readAll(), (std::map<std::string, std::string>{{"MEMORY", R"({"Is_Arabic":"En"})"},
                                                                     {"Rapor2", R"({"Training":3})"}}));
}

TEST_F(SqliteStoreTest, OneWriteIsOneTransaction) {
    auto store = open();
    ASSERT_NE(store, nullptr) << notice;
    ASSERT_TRUE(store->write({{"Rapor0", "{}"}}));
    // Another program makes the second row of a write fail: the first of that write must not land either.
    Peek peek(db());
    // A trigger is part of the database, so it also acts on the store's own connection. ABORT
    // takes back only the failing statement, not the ones before it in the transaction. That
    // MEMORY is gone afterwards is therefore the work of the store's rollback.
    ASSERT_TRUE(peek.exec("CREATE TRIGGER refuse BEFORE INSERT ON records WHEN new.name = 'Rapor3' "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_FALSE(store->write({{"MEMORY", R"({"Is_Arabic":"En"})"}, {"Rapor3", "{}"}}));
    EXPECT_EQ(store->readAll(), (std::map<std::string, std::string>{{"Rapor0", "{}"}}));
    // The store keeps working after the failed transaction.
    ASSERT_TRUE(peek.exec("DROP TRIGGER refuse"));
    EXPECT_TRUE(store->write({{"MEMORY", "{}"}, {"Rapor3", "{}"}}));
    // Rapor0 from the start plus the two rows of the repeated write make 3.
    EXPECT_EQ(store->readAll().size(), 3u);
}

TEST_F(SqliteStoreTest, AFailedWriteBackOfTheLocalStoreLandsWithTheNextOne) {
    auto device = open();
    ASSERT_NE(device, nullptr) << notice;
    // The local store works on the device, so it is declared after it and destroyed before it.
    store::LocalStore local(*device);
    Peek peek(db());
    // Without a WHEN clause this trigger refuses every insert into records, whatever the name.
    ASSERT_TRUE(peek.exec("CREATE TRIGGER refuse BEFORE INSERT ON records BEGIN SELECT RAISE(ABORT, 'full'); END"));
    store::LocalRecord& mad = local.openRecord("RaporMAD");
    mad.set("MAD", store::Value{store::List{50}});
    EXPECT_FALSE(local.writeBack(mad));
    ASSERT_TRUE(peek.exec("DROP TRIGGER refuse"));
    store::LocalRecord& memory = local.openRecord("MEMORY");
    memory.set("Is_Arabic", store::Value{"En"});
    // Only the MEMORY record is passed in, yet the RaporMAD record refused earlier must reach the
    // file too. The local store has to remember what it could not write.
    ASSERT_TRUE(local.writeBack(memory));
    EXPECT_EQ(peek.one("SELECT value FROM records WHERE name = 'RaporMAD'"), R"({"MAD":[50]})");
}

TEST_F(SqliteStoreTest, QuarantineKeepsTheRowWithItsReason) {
    auto store = open();
    ASSERT_NE(store, nullptr) << notice;
    ASSERT_TRUE(store->write({{"Rapor0", "{broken"}, {"Rapor2", "{}"}}));
    store->quarantine("Rapor0", "unreadable record");
    // The row has left the records, so the next load no longer meets it.
    EXPECT_EQ(store->readAll(), (std::map<std::string, std::string>{{"Rapor2", "{}"}}));
    Peek peek(db());
    // The joined text checks the value and the reason in one query. The value must be kept exactly
    // as it was, broken JSON included.
    EXPECT_EQ(peek.one("SELECT value || '|' || reason FROM quarantine WHERE name = 'Rapor0'"),
              "{broken|unreadable record");
    // A record quarantined and written again is a fresh row; the kept one stays.
    ASSERT_TRUE(store->write({{"Rapor0", "{}"}}));
    store->quarantine("Rapor0", "again");
    // Both rows have the same name, so the quarantine table must not treat the name as unique.
    EXPECT_EQ(peek.one("SELECT count(*) FROM quarantine"), "2");
}

TEST_F(SqliteStoreTest, AFileThatIsNotADatabaseIsMovedAsideAndAFreshOneStarts) {
    spit(db(), "these are not the rows you are looking for\n");
    auto store = open("2026-03-01T09-00-00");
    ASSERT_NE(store, nullptr) << notice;
    EXPECT_NE(notice, "");
    // One moved file gives one line: a line break here would mean a second notice.
    EXPECT_EQ(notice.find('\n'), std::string::npos);
    const auto aside = files("nabih.db.unreadable-");
    ASSERT_EQ(aside.size(), 1u);
    // The stamp passed to open() becomes part of the new file name.
    EXPECT_NE(aside[0].filename().string().find("2026-03-01T09-00-00"), std::string::npos);
    EXPECT_EQ(slurp(aside[0]), "these are not the rows you are looking for\n");
    EXPECT_TRUE(store->readAll().empty());
    EXPECT_TRUE(store->write({{"MEMORY", "{}"}}));
}

TEST_F(SqliteStoreTest, ADatabaseFromANewerVersionIsMovedAsideUntouched) {
    {
        // This connection closes at the end of the scope, before the store opens the file. The
        // version is one above the store's own, and the extra column is there to show later that
        // the file was not rewritten.
        Peek newer(db());
        ASSERT_TRUE(newer.exec("CREATE TABLE records(name TEXT PRIMARY KEY, value TEXT NOT NULL, extra TEXT);"
                               "INSERT INTO records VALUES('MEMORY', '{\"Is_Arabic\":\"En\"}', 'x');"
                               "PRAGMA user_version = " + std::to_string(SqliteStore::kSchemaVersion + 1)));
    }
    auto store = open();
    ASSERT_NE(store, nullptr) << notice;
    EXPECT_NE(notice, "");
    EXPECT_TRUE(store->readAll().empty());
    const auto aside = files("nabih.db.unreadable-");
    ASSERT_FALSE(aside.empty());
    // The main file sorts ahead of any side file moved with it, so index 0 is the database.
    Peek kept(aside[0]);
    EXPECT_EQ(kept.one("SELECT extra FROM records WHERE name = 'MEMORY'"), "x");
    EXPECT_EQ(kept.one("PRAGMA user_version"), std::to_string(SqliteStore::kSchemaVersion + 1));
}

TEST_F(SqliteStoreTest, ADatabaseOfAnotherProgramIsMovedAside) {
    {
        // This is a sound SQLite file with user_version at its default of 0, so neither a test for
        // a database nor one for too high a version would turn it away. What marks it as foreign
        // is its tables.
        Peek other(db());
        ASSERT_TRUE(other.exec("CREATE TABLE invoices(id INTEGER); INSERT INTO invoices VALUES(7);"));
    }
    auto store = open();
    ASSERT_NE(store, nullptr) << notice;
    const auto aside = files("nabih.db.unreadable-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Peek(aside[0]).one("SELECT id FROM invoices"), "7");
}

TEST_F(SqliteStoreTest, AFileMovedAsideNeverReplacesOneMovedAsideBefore) {
    // Two bad starts within the same second give the same stamp.
    spit(db(), "first bad file");
    // The store returned here is a temporary and is gone when the statement ends, so the folder is
    // free for the next open.
    ASSERT_NE(open("2026-03-01T09-00-00"), nullptr) << notice;
    fs::remove(db());
    // The side files of the fresh database go as well, so that they do not lie beside the second
    // bad file. Removing a file that is not there is no error.
    for (const char* side : {"nabih.db-wal", "nabih.db-shm"}) fs::remove(dir / side);
    spit(db(), "second bad file");
    ASSERT_NE(open("2026-03-01T09-00-00"), nullptr) << notice;
    std::vector<std::string> kept;
    for (const auto& file : files("nabih.db.unreadable-"))
        if (!file.string().ends_with("-wal") && !file.string().ends_with("-shm")) kept.push_back(slurp(file));
    // The names given to the two files are left open, so their contents are sorted before they are
    // compared.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first bad file", "second bad file"}));
}

TEST_F(SqliteStoreTest, AFolderThatCannotBeWrittenRunsInMemoryAndSaysWhyOnce) {
    // A path that leads through a plain file cannot be created by any user, so this works even
    // where the tests run with full rights and a read-only folder would not stop them.
    spit(dir / "plain-file", "x");
    platform::DataFolder folder = SqliteStore::open(dir / "plain-file" / "data", "stamp", 200);
    EXPECT_FALSE(folder.device->persistent());
    ASSERT_EQ(folder.notices.size(), 1u);
    // The text is the system's own message for such a path, so the notice must pass on the cause
    // and not just say that it failed.
    EXPECT_NE(folder.notices[0].find("Not a directory"), std::string::npos) << folder.notices[0];
}

TEST_F(SqliteStoreTest, ASecondOpeningOfTheFolderOnlyReadsIt) {
    // This store stays open through the checks below, and with it the hold on the folder.
    auto first = open();
    ASSERT_NE(first, nullptr) << notice;
    ASSERT_TRUE(first->write({{"MEMORY", R"({"Is_Arabic":"En"})"}}));
    // Null stands for a device that keeps nothing. The helper has put it into `last`, where the
    // next checks read it.
    EXPECT_EQ(open(), nullptr);
    EXPECT_NE(notice.find("another copy of the game is using"), std::string::npos) << notice;
    EXPECT_EQ(last->readAll(), first->readAll()) << "the second copy shows the progress";
    // The write is accepted, so the second copy can go on playing, but it stays in that copy's
    // memory.
    ASSERT_TRUE(last->write({{"MEMORY", R"({"Is_Arabic":"Ar"})"}}));
    EXPECT_EQ(first->readAll().at("MEMORY"), R"({"Is_Arabic":"En"})") << "the second copy wrote to the file";
    // Destroying the first store lets go of the folder, and the next open in the same process gets
    // a device that keeps its rows.
    first.reset();
    EXPECT_NE(open(), nullptr) << "the lock ends with the copy that held it: " << notice;
}

TEST_F(SqliteStoreTest, AQuarantineThatCannotBeWrittenLeavesTheRowAndSaysWhy) {
    auto store = open();
    ASSERT_NE(store, nullptr) << notice;
    ASSERT_TRUE(store->write({{"Rapor0", "{broken"}, {"Rapor2", "{}"}}));
    Peek peek(db());
    // The quarantine table is swapped for one with a single column x, so storing a name in it
    // fails while the records table still works.
    ASSERT_TRUE(peek.exec("DROP TABLE quarantine; CREATE TABLE quarantine(x)"));
    EXPECT_FALSE(store->quarantine("Rapor0", "unreadable record"));
    // SQLite's message names the missing column, so finding "name" shows that its own reason is
    // passed on.
    EXPECT_NE(store->lastError().find("name"), std::string::npos) << store->lastError();
    // The row may leave the records only if its copy has landed; otherwise the player's data would
    // be in neither table.
    EXPECT_EQ(store->readAll().at("Rapor0"), "{broken");
    EXPECT_TRUE(store->write({{"Rapor2", R"({"Training":2})"}})) << "the store still works";
}

TEST_F(SqliteStoreTest, SideFilesOfAFileMovedAsideGoWithIt) {
    spit(db(), "not a database");
    // A -wal file can hold changes that the main file does not have yet. Left behind, it would be
    // separated from its database and would lie beside the new one.
    spit(dir / "nabih.db-wal", "changes the main file lacks");
    ASSERT_NE(open("2026-03-01T09-00-00"), nullptr) << notice;
    const auto aside = files("nabih.db.unreadable-");
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_EQ(slurp(aside[0]), "not a database");
    // The suffix comes after the whole new name, because SQLite looks for a database's WAL under
    // exactly that name.
    EXPECT_EQ(aside[1].string(), aside[0].string() + "-wal");
    EXPECT_EQ(slurp(aside[1]), "changes the main file lacks");
    // The fresh database may have a WAL of its own or none, which reads as "". Either way it must
    // not be the old text.
    EXPECT_NE(slurp(dir / "nabih.db-wal"), "changes the main file lacks");
}

TEST_F(SqliteStoreTest, ADamagedDatabaseIsMovedAsideAndTheNewOneKeepsItsReadableRows) {
    {
        auto store = open();
        ASSERT_NE(store, nullptr) << notice;
        ASSERT_TRUE(store->write({{"MEMORY", R"({"Is_Arabic":"En"})"}, {"Rapor2", R"({"Training":2})"}}));
    }
    // The rows are the same, but the rebuilt table has lost the key on its name column, so its
    // shape no longer matches. The temporary connection closes at the end of the statement.
    ASSERT_TRUE(Peek(db()).exec("CREATE TABLE r2(name TEXT, value TEXT NOT NULL); INSERT INTO r2 SELECT * FROM "
                                "records; DROP TABLE records; ALTER TABLE r2 RENAME TO records"));
    // Closing the last connection moves the WAL into the main file and deletes it, so these bytes
    // are the whole database.
    const std::string before = slurp(db());
    auto store = open();
    ASSERT_NE(store, nullptr) << notice;
    EXPECT_NE(notice.find("another shape"), std::string::npos) << notice;
    EXPECT_NE(notice.find("with the 2 records it still held"), std::string::npos) << notice;
    // Both rows were copied over, so the player goes on with the progress that could still be
    // read.
    EXPECT_EQ(store->readAll().size(), 2u);
    const auto aside = files("nabih.db.unreadable-");
    ASSERT_EQ(aside.size(), 1u);
    // The comparison is made outside the macro's reach, so a failure does not print two whole
    // binary files.
    EXPECT_TRUE(slurp(aside[0]) == before);
}

TEST_F(SqliteStoreTest, ReplacingAllRowsIsOneTransaction) {
    auto opened = open();
    // replaceAll is called on the concrete class, so the pointer is cast. The cast gives null both
    // for a failed open and for another kind of device, and `opened` remains the owner.
    auto* store = dynamic_cast<platform::SqliteStore*>(opened.get());
    ASSERT_NE(store, nullptr) << notice;
    ASSERT_TRUE(store->write({{"MEMORY", R"({"Is_Arabic":"En"})"}, {"Rapor2", R"({"Training":2})"}}));
    // MEMORY is not in the new set, so it must go; Rapor2 gets a new value and MaxHexa is added.
    ASSERT_TRUE(store->replaceAll({{"Rapor2", R"({"Training":5})"}, {"MaxHexa", R"({"MHScor":90})"}}));
    EXPECT_EQ(store->readAll(),
              (std::map<std::string, std::string>{{"MaxHexa", R"({"MHScor":90})"}, {"Rapor2", R"({"Training":5})"}}));
    // The last row refused: the rows deleted before it come back, the ones inserted before it do not land.
    Peek peek(db());
    ASSERT_TRUE(peek.exec("CREATE TRIGGER refuse BEFORE INSERT ON records WHEN new.name = 'Rapor3' "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_FALSE(store->replaceAll({{"MEMORY", "{}"}, {"Rapor3", "{}"}}));
    EXPECT_EQ(store->readAll().size(), 2u);
    // MaxHexa is not part of the refused set, so it is there only if the deletion was taken back
    // along with the inserts.
    EXPECT_EQ(peek.one("SELECT value FROM records WHERE name = 'MaxHexa'"), R"({"MHScor":90})");
}

TEST_F(SqliteStoreTest, ACopyHoldsEveryRowAndNeverReplacesAFile) {
    auto opened = open();
    auto* store = dynamic_cast<platform::SqliteStore*>(opened.get());
    ASSERT_NE(store, nullptr) << notice;
    ASSERT_TRUE(store->write({{"MEMORY", R"({"Is_Arabic":"En"})"}, {"Rapor2", R"({"Training":2})"}}));
    std::string error;
    ASSERT_TRUE(store->keepCopy(dir / "copy.db", error)) << error;
    // This write comes after the copy. The copy must still show 2 for Training, which proves that
    // it is a file of its own and not tied to the live database.
    ASSERT_TRUE(store->write({{"Rapor2", R"({"Training":3})"}}));
    Peek copy(dir / "copy.db");
    EXPECT_EQ(copy.one("SELECT count(*) FROM records"), "2");
    EXPECT_EQ(copy.one("SELECT value FROM records WHERE name = 'Rapor2'"), R"({"Training":2})");

    // The target exists already, so the copy is refused, with a reason, and the file keeps its
    // text.
    spit(dir / "taken", "someone's file");
    EXPECT_FALSE(store->keepCopy(dir / "taken", error));
    EXPECT_NE(error, "");
    EXPECT_EQ(slurp(dir / "taken"), "someone's file");
    // A missing parent folder is a failure too, and the attempt must not leave a file there.
    EXPECT_FALSE(store->keepCopy(dir / "no-such-folder" / "copy.db", error));
    EXPECT_FALSE(fs::exists(dir / "no-such-folder" / "copy.db"));
}

} // namespace
