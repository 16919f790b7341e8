// key_value_store.h: the device's persistent store of named rows, provided by the platform.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    /// Every row, by name.
    virtual std::map<std::string, std::string> readAll() = 0;
    /// Writes the rows in one transaction; false when nothing was written.
    virtual bool write(const std::vector<std::pair<std::string, std::string>>& rows) = 0;
    /// Moves a row that cannot be read out of the way, keeping it for inspection, in one transaction; false when
    /// it could not be kept (the row is then left as it is).
    virtual bool quarantine(const std::string& name, const std::string& reason) = 0;
    /// Whether progress survives the run (false for a store in memory).
    [[nodiscard]] virtual bool persistent() const = 0;
    /// Why the last write or quarantine failed, in a few words.
    [[nodiscard]] virtual std::string lastError() const { return {}; }
};

/// Rows in memory only: the fallback when the data folder cannot be written, a copy of a file that may only be
/// read, and a test twin.
class MemoryStore : public KeyValueStore {
public:
    explicit MemoryStore(std::map<std::string, std::string> rows = {}) : m_rows(std::move(rows)) {}
    std::map<std::string, std::string> readAll() override { return m_rows; }
    bool write(const std::vector<std::pair<std::string, std::string>>& rows) override {
        if (m_failWrites) return false;
        for (const auto& [name, value] : rows)
            m_rows[name] = value;
        ++m_writes;
        return true;
    }
    bool quarantine(const std::string& name, const std::string& reason) override {
        if (m_failQuarantine) return false;
        m_quarantined[name] = {m_rows[name], reason};
        m_rows.erase(name);
        return true;
    }
    [[nodiscard]] bool persistent() const override { return false; }
    [[nodiscard]] std::string lastError() const override { return "refused"; }

    std::map<std::string, std::string>& rows() { return m_rows; }
    std::map<std::string, std::pair<std::string, std::string>>& quarantined() { return m_quarantined; }
    void setFailWrites(bool fail) { m_failWrites = fail; }
    void setFailQuarantine(bool fail) { m_failQuarantine = fail; }
    [[nodiscard]] int writes() const { return m_writes; }

private:
    std::map<std::string, std::string> m_rows;
    std::map<std::string, std::pair<std::string, std::string>> m_quarantined;
    bool m_failWrites = false;
    bool m_failQuarantine = false;
    int m_writes = 0;
};

} // namespace engine
