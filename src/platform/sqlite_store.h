// sqlite_store.h: records kept as rows of one SQLite database in the data folder.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/key_value_store.h"

struct sqlite3;

namespace platform {

/// An advisory lock on the data folder, held for the run by the one copy of the game that writes there.
class FolderLock {
public:
    enum class State { Taken, HeldElsewhere, Failed };
    static FolderLock take(const std::filesystem::path& dir);
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&&) = delete;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    [[nodiscard]] State state() const { return m_state; }
    /// Why the lock could not be taken.
    [[nodiscard]] const std::string& error() const { return m_error; }

private:
    FolderLock(int fd, State state, std::string error) : m_fd(fd), m_state(state), m_error(std::move(error)) {}
    int m_fd;
    State m_state;
    std::string m_error;
};

/// What the data folder gave for the run: the store to use (never null) and one line for each thing worth
/// saying about it.
struct DataFolder {
    std::unique_ptr<engine::KeyValueStore> device;
    std::vector<std::string> notices;
};

class SqliteStore : public engine::KeyValueStore {
public:
    static constexpr int kSchemaVersion = 1;
    /// How long a lock held by another program is waited for.
    static constexpr int kBusyMs = 2000;

    /// Opens (or creates) `dir/nabih.db`, never writing to a file it could not read:
    /// - a file that is not a database of ours, or one from a newer version, is moved aside under a timestamped
    ///   name and a fresh database starts;
    /// - one of ours that is damaged or of the wrong shape is moved aside once its side files are copied, and
    ///   the fresh database starts with every row that could still be read;
    /// - one that can be read but not written (read-only or full folder, another program's lock, a second copy
    ///   of the game) is read into memory: its progress shows and the run keeps none;
    /// - one that cannot be read at all (busy, no permission) is left alone and the run starts in memory.
    static DataFolder open(const std::filesystem::path& dir, const std::string& stamp, int busyMs = kBusyMs);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::map<std::string, std::string> readAll() override;
    bool write(const std::vector<std::pair<std::string, std::string>>& rows) override;
    bool quarantine(const std::string& name, const std::string& reason) override;
    [[nodiscard]] bool persistent() const override { return true; }
    [[nodiscard]] std::string lastError() const override { return m_error; }

    /// Makes the records exactly these rows, in one transaction: all of them or, on failure, none.
    bool replaceAll(const std::vector<std::pair<std::string, std::string>>& rows);
    /// Writes a whole copy of the database to `file`, which must not exist yet; on failure `error` says why.
    bool keepCopy(const std::filesystem::path& file, std::string& error);

private:
    SqliteStore(sqlite3* db, FolderLock lock) : m_db(db), m_lock(std::move(lock)) {}
    bool exec(const char* sql);
    sqlite3* m_db;
    FolderLock m_lock; // released after the database is closed
    std::string m_error;
};

} // namespace platform
