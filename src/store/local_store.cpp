// local_store.cpp: opening records once per run, the missing-field rule, and write-backs that are retried.
#include "store/local_store.h"

#include <nlohmann/json.hpp>

namespace store {

using nlohmann::json;

const Value& LocalRecord::get(const std::string& field) const {
    static const Value none;
    auto it = m_fields.find(field);
    return it == m_fields.end() ? none : it->second;
}

bool LocalRecord::missing(const std::string& field) const {
    const Value& v = get(field);
    if (v.isEmpty()) return true;
    if (v.isWhole()) return v.whole() == 0;
    if (v.isReal()) return v.number() == 0;
    if (v.isText()) return v.text().empty();
    if (const auto* b = std::get_if<bool>(&v.data)) return !*b;
    return false;
}

bool LocalRecord::setDefault(const std::string& field, Value value) {
    if (!missing(field)) return false;
    m_fields[field] = std::move(value);
    return true;
}

LocalStore::LocalStore(engine::KeyValueStore& device) : m_device(device), m_rows(device.readAll()) {}

LocalRecord& LocalStore::openRecord(const std::string& name) {
    if (auto it = m_open.find(name); it != m_open.end()) return *it->second;
    auto record = std::make_unique<LocalRecord>(name);
    if (auto row = m_rows.find(name); row != m_rows.end()) {
        if (auto fields = decode(row->second)) {
            record->fields() = std::move(*fields);
        } else {
            // Kept aside on the device, so that nothing is lost; the record starts from its defaults.
            m_device.quarantine(name, "unreadable record");
            m_quarantined.insert(name);
        }
        m_rows.erase(row);
    }
    return *m_open.emplace(name, std::move(record)).first->second;
}

std::string LocalStore::encode(const LocalRecord& record) {
    json out = json::object();
    for (const auto& [field, value] : record.fields()) out[field] = toJson(value);
    return out.dump();
}

std::optional<std::map<std::string, Value>> LocalStore::decode(const std::string& text) {
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    std::map<std::string, Value> fields;
    for (const auto& [field, value] : j.items()) {
        auto v = fromJson(value);
        if (!v) return std::nullopt;
        fields.emplace(field, std::move(*v));
    }
    return fields;
}

bool LocalStore::flush(std::set<std::string> names) {
    names.insert(m_pending.begin(), m_pending.end());
    std::vector<std::pair<std::string, std::string>> rows;
    for (const std::string& name : names)
        if (auto it = m_open.find(name); it != m_open.end()) rows.emplace_back(name, encode(*it->second));
    if (rows.empty()) return true;
    if (!m_device.write(rows)) {
        m_pending = std::move(names); // offered again at the next write-back and at the end
        return false;
    }
    m_pending.clear();
    return true;
}

void LocalStore::setAside(LocalRecord& record, const std::string& reason) {
    m_device.quarantine(record.name(), reason);
    m_quarantined.insert(record.name());
    record.fields().clear();
}

bool LocalStore::writeBack(LocalRecord& record) { return flush({record.name()}); }

bool LocalStore::writeAll() {
    std::set<std::string> names;
    for (const auto& [name, record] : m_open) names.insert(name);
    return flush(std::move(names));
}

json LocalStore::snapshot() {
    json out = json::object();
    for (const auto& [name, row] : m_device.readAll()) {
        auto fields = decode(row);
        json rec = json::object();
        if (fields)
            for (const auto& [field, value] : *fields) rec[field] = toJson(value);
        out[name] = fields ? rec : json(row);
    }
    return out;
}

} // namespace store
