// local_store.cpp: opening records once per run, the missing-field rule, and write-backs that are retried.
#include "store/local_store.h"

#include <nlohmann/json.hpp>

namespace store {

using nlohmann::json;

const Value& LocalRecord::get(const std::string& field) const {
    // One shared empty value, so that a reference can be returned for an absent field without
    // adding it to the record.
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

// A stored 0 or false counts as missing, so a default of 5 replaces a field that was deliberately
// set to 0.
bool LocalRecord::setDefault(const std::string& field, Value value) {
    if (!missing(field)) return false;
    m_fields[field] = std::move(value);
    return true;
}

LocalStore::LocalStore(engine::KeyValueStore& device, Notice notice)
    : m_device(device), m_notice(std::move(notice)), m_rows(device.readAll()) {}

LocalRecord& LocalStore::openRecord(const std::string& name) {
    if (auto it = m_open.find(name); it != m_open.end()) return *it->second;
    // Records live behind pointers, so the reference returned here stays good while others are
    // opened. The record is entered in m_open before its row is decoded, so a bad row still leaves
    // an open, empty record.
    auto& record = *m_open.emplace(name, std::make_unique<LocalRecord>(name)).first->second;
    if (auto row = m_rows.find(name); row != m_rows.end()) {
        std::string why;
        auto fields = decode(row->second, &why);
        // Decoded or not, the row is used once; from here on the record in m_open stands for it.
        m_rows.erase(row);
        if (fields) record.fields() = std::move(*fields);
        else setAside(record, why);
    }
    return record;
}

// Depth is checked before the conversion, and a single field that nests too deep keeps the whole
// record from being encoded.
std::optional<std::string> LocalStore::encode(const LocalRecord& record) {
    json out = json::object();
    for (const auto& [field, value] : record.fields()) {
        if (!nestsWithin(value, kMaxNesting)) return std::nullopt;
        out[field] = toJson(value);
    }
    return out.dump();
}

std::optional<std::map<std::string, Value>> LocalStore::decode(const std::string& text, std::string* why) {
    auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return std::nullopt;
    };
    // The parser itself does not recurse; cutting deeper values off here keeps the conversion below from running
    // out of stack. Objects may add two levels: the record's own and a date's.
    bool tooDeep = false;
    int lists = 0;
    const json::parser_callback_t depthLimit = [&](int depth, json::parse_event_t event, json&) {
        if (event == json::parse_event_t::array_start) ++lists;
        if (event == json::parse_event_t::array_end) --lists;
        // Lists are counted apart from the overall depth, so the two levels allowed for objects
        // cannot be spent on lists. Once set, tooDeep makes the callback refuse everything that
        // follows.
        if (lists > kMaxNesting || depth > kMaxNesting + 2) tooDeep = true;
        return !tooDeep;
    };
    // With exceptions off, bad text gives a discarded value. Refusing values in the callback can
    // do the same, so tooDeep has to be tested first or the reason would read "not JSON".
    const json j = json::parse(text, depthLimit, false);
    if (tooDeep) return fail("lists nested too deep");
    if (j.is_discarded()) return fail("not JSON");
    if (!j.is_object()) return fail("not a JSON object");
    std::map<std::string, Value> fields;
    for (const auto& [field, value] : j.items()) {
        auto v = fromJson(value);
        if (!v) return fail("a field no record can hold");
        fields.emplace(field, std::move(*v));
    }
    return fields;
}

// Names left from a failed write join this one, and their records are encoded anew from memory. If
// writing A failed, writing B later sends both, A with its present contents. Held records and
// names that are not open are passed over.
bool LocalStore::flush(std::set<std::string> names) {
    names.insert(m_pending.begin(), m_pending.end());
    std::vector<std::pair<std::string, std::string>> rows;
    for (const std::string& name : names) {
        auto it = m_open.find(name);
        if (it == m_open.end() || m_held.count(name)) continue;
        if (auto text = encode(*it->second)) rows.emplace_back(name, std::move(*text));
        else if (m_unencodable.insert(name).second)
            say("record " + name + " nests its lists too deep to be written; it is kept in memory only");
    }
    if (rows.empty()) return true;
    if (!m_device.write(rows)) {
        m_pending = std::move(names); // offered again at the next write-back and at the end
        return false;
    }
    m_pending.clear();
    return true;
}

void LocalStore::setAside(LocalRecord& record, const std::string& reason) {
    record.fields().clear();
    // Otherwise an earlier failed write would carry the emptied record out with the next
    // write-back of another one.
    m_pending.erase(record.name());
    if (m_device.quarantine(record.name(), reason)) {
        m_quarantined.insert(record.name());
        say("record " + record.name() + " could not be read (" + reason + "); it was kept aside and starts afresh");
        return;
    }
    // The stored row stays the only copy: writing the defaults over it would lose it.
    m_held.insert(record.name());
    say("record " + record.name() + " could not be read (" + reason + ") nor kept aside (" + m_device.lastError() +
        "); it starts afresh in memory and the stored one is left as it is");
}

bool LocalStore::writeBack(LocalRecord& record) { return flush({record.name()}); }

// The set folds a record listed twice into one row. The pointers must not be null.
bool LocalStore::writeBack(std::initializer_list<LocalRecord*> records) {
    std::set<std::string> names;
    for (const LocalRecord* record : records) names.insert(record->name());
    return flush(std::move(names));
}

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
        // A row that does not decode is given as its raw text, so it still shows up under its
        // name.
        out[name] = fields ? rec : json(row);
    }
    return out;
}

} // namespace store
