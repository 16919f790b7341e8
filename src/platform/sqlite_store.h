// sqlite_store.h: records kept as rows of one SQLite database in the data folder.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/key_value_store.h"

struct sqlite3;

namespace platform {

class SqliteStore : public engine::KeyValueStore {
public:
    /// Opens (or creates) `dir/nabih.db`. A file that is not a database of ours, or one from a newer version, is
    /// moved aside under a timestamped name and a fresh database starts; `notice` then says so in one line.
    /// nullptr when the folder cannot be written (`notice` says why).
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& dir, const std::string& stamp,
                                             std::string& notice);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::map<std::string, std::string> readAll() override;
    bool write(const std::vector<std::pair<std::string, std::string>>& rows) override;
    void quarantine(const std::string& name, const std::string& reason) override;
    [[nodiscard]] bool persistent() const override { return true; }

    /// Makes the records exactly these rows, in one transaction: all of them or, on failure, none.
    bool replaceAll(const std::vector<std::pair<std::string, std::string>>& rows);
    /// Writes a whole copy of the database to `file`, which must not exist yet; on failure `error` says why.
    bool keepCopy(const std::filesystem::path& file, std::string& error);

    static constexpr int kSchemaVersion = 1;

private:
    explicit SqliteStore(sqlite3* db) : m_db(db) {}
    bool exec(const char* sql);
    sqlite3* m_db;
};

} // namespace platform
