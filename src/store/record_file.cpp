// record_file.cpp: writing and checking the document of every record; whole and real numbers keep their kind.
#include "store/record_file.h"

#include <algorithm>
#include <cstring>

#include <nlohmann/json.hpp>

#include "store/local_store.h"
#include "store/records.h"

namespace store {

using nlohmann::json;

namespace {

// Counted on the raw text, outside strings, because parsing and printing JSON walk it recursively.
int nesting(std::string_view text) {
    // Depth rises at each opening bracket and falls at each closing one, and the peak is the
    // answer: {"a":[1]} gives 2. Badly paired brackets raise no error here; refusing them is left
    // to the parser.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped whatever it is, so an escaped quote does
            // not end the string and a bracket after it is still not counted.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Compares by content, and only the record's name: the field inside the record is not looked at.
bool keptByTheGame(const std::string& name) {
    return std::any_of(kAllRecords.begin(), kAllRecords.end(),
                       [&](const RecordField& which) { return name == which.record; });
}

} // namespace

json recordFile(const Rows& rows, std::vector<std::string>& unreadable) {
    json records = json::object();
    for (const auto& [name, row] : rows) {
        auto fields = LocalStore::decode(row);
        if (!fields) {
            unreadable.push_back(name);
            continue;
        }
        json record = json::object();
        for (const auto& [field, value] : *fields)
            record[field] = toJson(value);
        records[name] = std::move(record);
    }
    // Each inner pair starts with a string, so the JSON library builds an object here and not an
    // array of arrays.
    return {{"format", kRecordFileFormat}, {"version", kRecordFileVersion}, {"records", std::move(records)}};
}

std::optional<Rows> readRecordFile(std::string_view text, std::string& problem) {
    auto fail = [&](std::string why) {
        problem = std::move(why);
        return std::nullopt;
    };
    if (text.size() > kRecordFileMaxBytes)
        return fail("it is larger than " + std::to_string(kRecordFileMaxBytes / (1024 * 1024)) +
                    " MB, far more than any saved progress");
    if (nesting(text) > kRecordFileMaxNesting) return fail("it is nested deeper than any saved progress");
    // The last argument turns exceptions off: bad text comes back as a discarded value, tested on
    // the next line.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) return fail("it is not JSON (or it was cut short)");
    // The object test must come first, because value() throws on anything else. A missing format
    // yields null, which equals no string.
    if (!document.is_object() || document.value("format", json()) != kRecordFileFormat)
        return fail("it is not a file of saved progress from this game");
    const json& version = document.value("version", json());
    // Only a whole number passes: 1 does, while 1.0 and "1" do not.
    if (!version.is_number_integer()) return fail("it carries no format version");
    if (version.get<std::int64_t>() > kRecordFileVersion)
        return fail("it was written by a newer version of the game (format " + version.dump() + ")");
    // Newer versions have already left with their own message, so only numbers below the current
    // one, such as 0, reach this refusal.
    if (version.get<std::int64_t>() != kRecordFileVersion)
        return fail("its format version " + version.dump() + " is unknown");
    const json& records = document.value("records", json());
    if (!records.is_object()) return fail("it holds no records");
    Rows rows;
    for (const auto& [name, record] : records.items()) {
        // One unknown name refuses the whole document, and no partial rows are returned. Records
        // absent from the document are not an error; they simply get no row.
        if (!keptByTheGame(name)) return fail("\"" + name + "\" is not a record this game keeps");
        rows.emplace(name, record.dump());
    }
    return rows;
}

} // namespace store
