// local_store.h: the named records of the app, held in memory and written back to the device.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/key_value_store.h"
#include "store/value.h"

namespace store {

/// One named record: named fields, read and changed in memory; `LocalStore::writeBack` puts it on the device.
class LocalRecord {
public:
    explicit LocalRecord(std::string name) : m_name(std::move(name)) {}
    [[nodiscard]] const std::string& name() const { return m_name; }

    /// The field; an absent field reads as an empty value (and is not created).
    [[nodiscard]] const Value& get(const std::string& field) const;
    /// The field itself, created empty when absent. References stay valid for the record's life.
    Value& at(const std::string& field) { return m_fields[field]; }
    void set(const std::string& field, Value value) { m_fields[field] = std::move(value); }
    /// Missing: absent, or holding 0, false, an empty text or no value. A list, even empty, is present.
    [[nodiscard]] bool missing(const std::string& field) const;
    /// Sets the field to `value` only when it is missing; returns whether it did.
    bool setDefault(const std::string& field, Value value);
    [[nodiscard]] const std::map<std::string, Value>& fields() const { return m_fields; }
    std::map<std::string, Value>& fields() { return m_fields; }

private:
    std::string m_name;
    std::map<std::string, Value> m_fields;
};

class LocalStore {
public:
    /// Receives one line for each record that cannot be read or kept aside (the program prints it).
    using Notice = std::function<void(const std::string&)>;

    explicit LocalStore(engine::KeyValueStore& device, Notice notice = {});

    /// The record of that name, read from the device on first opening (empty when the device has none or
    /// cannot read it); later openings in the run return the same record, changes included.
    LocalRecord& openRecord(const std::string& name);
    /// Writes the record now, together with any earlier write-back that failed; false when the device refused.
    bool writeBack(LocalRecord& record);
    /// Writes the records in one transaction, so that either all of them reach the device or none does.
    bool writeBack(std::initializer_list<LocalRecord*> records);
    /// Writes every open record (the end of the app).
    bool writeAll();

    [[nodiscard]] bool isOpen(const std::string& name) const { return m_open.count(name) != 0; }
    /// For an open record whose contents cannot be used: its row is kept aside on the device and the record
    /// starts empty, so that defaults apply and nothing is lost. When the device cannot keep the row aside, the
    /// record runs from its defaults in memory and is never written over the stored row.
    void setAside(LocalRecord& record, const std::string& reason);
    /// Every open record, and every record on the device, as JSON by name.
    [[nodiscard]] nlohmann::json snapshot();
    /// Records that could not be read at start (kept aside on the device).
    [[nodiscard]] const std::set<std::string>& quarantined() const { return m_quarantined; }
    [[nodiscard]] std::size_t pendingWrites() const { return m_pending.size(); }
    /// Records kept in memory only, because their stored row could not be kept aside.
    [[nodiscard]] const std::set<std::string>& heldInMemory() const { return m_held; }

    /// nullopt when a field nests deeper than `kMaxNesting`.
    static std::optional<std::string> encode(const LocalRecord& record);
    /// nullopt when the text is not a record (not JSON, not an object, nested deeper than `kMaxNesting`, or a
    /// field no record can hold); `why` then says which.
    static std::optional<std::map<std::string, Value>> decode(const std::string& text, std::string* why = nullptr);

private:
    bool flush(std::set<std::string> names);
    void say(const std::string& line) const {
        if (m_notice) m_notice(line);
    }

    engine::KeyValueStore& m_device;
    Notice m_notice;
    std::map<std::string, std::string> m_rows;
    std::map<std::string, std::unique_ptr<LocalRecord>> m_open;
    std::set<std::string> m_pending;
    std::set<std::string> m_quarantined;
    std::set<std::string> m_held;
    std::set<std::string> m_unencodable;
};

} // namespace store
