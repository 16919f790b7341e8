// level_set.cpp: the forty word-circle level definitions and their loader.
#include "wordcircle/level_set.h"

#include "wordcircle/level_check.h"
#include "wordcircle/word_list.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace wordcircle {

namespace {

using nlohmann::json;

// An empty array passes, and so does one holding only texts. A null value, which readFields passes
// in for a field that is absent, fails at the array test.
bool isStringArray(const json& value) {
    if (!value.is_array()) return false;
    for (const json& item : value)
        if (!item.is_string()) return false;
    return true;
}

// A number written with a fraction part, such as 3.0, is a floating-point value to the parser and
// is refused.
bool isIntegerArray(const json& value) {
    if (!value.is_array()) return false;
    for (const json& item : value)
        if (!item.is_number_integer()) return false;
    return true;
}

// Callers run isStringArray first, because get throws on an item that is not a text.
std::vector<std::string> strings(const json& value) {
    std::vector<std::string> out;
    for (const json& item : value)
        out.push_back(item.get<std::string>());
    return out;
}

// Returns an empty text on success. The size test comes before the indexing, since reading past
// the end of a const array is undefined. Rows in the message count from 0.
std::string readMap(const json& map, LevelDefinition& level) {
    if (!map.is_array() || map.size() != kGridSize) return "\"map\" must have 10 rows";
    for (int row = 0; row < kGridSize; ++row) {
        const json& squares = map[row];
        if (!isStringArray(squares) || squares.size() != kGridSize)
            return "row " + std::to_string(row) + " of \"map\" must hold 10 squares, each a text";
        for (int column = 0; column < kGridSize; ++column)
            level.grid[row][column] = squares[column];
    }
    return {};
}

std::string readFields(const json& object, LevelDefinition& level) {
    if (!object.is_object()) return "it is not an object";
    // An absent field becomes null here and fails the type test below, so it ends in a reason
    // instead of an exception.
    const json& number = object.value("level", json());
    // The level number must match the place in the file: the third object must say 3.
    if (!number.is_number_integer() || number.get<long long>() != level.STAG)
        return "\"level\" must be " + std::to_string(level.STAG);
    if (std::string reason = readMap(object.value("map", json()), level); !reason.empty()) return reason;
    for (const char* field : {"wheel", "words", "dirs"})
        if (!isStringArray(object.value(field, json())))
            return "\"" + std::string(field) + "\" must be a list of texts";
    const json& heads = object.value("heads", json());
    if (!isIntegerArray(heads)) return "\"heads\" must be a list of whole numbers";
    // Indexing a const object needs the key to exist, which the checks above have proved for all
    // three fields.
    level.wheel = strings(object["wheel"]);
    level.acceptedWords = strings(object["words"]);
    level.Dir = strings(object["dirs"]);
    // This field alone may be absent, which leaves the list empty; a null value is still an error.
    if (object.contains("bonus")) {
        if (!isStringArray(object["bonus"])) return "\"bonus\" must be a list of texts";
        level.bonus = strings(object["bonus"]);
    }
    for (const json& head : heads) {
        long long value = head.get<long long>();
        // Clamping comes before the narrowing to int. Otherwise 4294967301 could wrap to 5 and
        // pass for a real cell; clamped, it becomes 1000, still outside the 100 cells.
        level.Head.push_back(static_cast<int>(std::clamp(value, -1000LL, 1000LL)));
    }
    return {};
}

LevelSetLoad failure(const std::string& text) {
    return {{}, text};
}

} // namespace

// So "..." is a placeholder, while ".", "....." and ".a." are not.
bool isPlaceholder(std::string_view entry) {
    return entry.size() >= 2 && entry.size() <= 4 && entry.find_first_not_of('.') == std::string_view::npos;
}

LevelSetLoad parseLevelSet(std::string_view jsonText, const std::set<std::string>& listedWords) {
    // The last argument turns exceptions off, so broken text gives a discarded value.
    json document = json::parse(jsonText.begin(), jsonText.end(), nullptr, false);
    if (document.is_discarded()) return failure("the level file is not valid JSON");
    if (!document.is_array() || document.size() != kLevelCount)
        return failure("the level file must be a list of " + std::to_string(kLevelCount) + " levels");
    LevelSetLoad load;
    for (int index = 0; index < kLevelCount; ++index) {
        LevelDefinition level;
        level.STAG = index + 1;
        std::string reason = readFields(document[index], level);
        // Each check runs only if the earlier ones found nothing, so checkLevel sees a completely
        // filled level.
        if (reason.empty()) reason = checkLevel(level);
        if (reason.empty()) reason = checkBonusListed(level, listedWords);
        // One bad level drops those already read.
        if (!reason.empty()) return failure("level " + std::to_string(level.STAG) + ": " + reason);
        load.levels.push_back(std::move(level));
    }
    return load;
}

LevelSetLoad loadLevelSet(const std::filesystem::path& file) {
    return loadLevelSet(file, readWordList(file.parent_path() / "words.tsv"));
}

LevelSetLoad loadLevelSet(const std::filesystem::path& file, const WordList& words) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return failure("the level file " + file.string() + " cannot be read");
    if (!words.error.empty()) return failure(words.error);
    std::ostringstream text;
    // An empty file leaves the text empty, which the parser then reports as invalid JSON.
    text << in.rdbuf();
    return parseLevelSet(text.str(), words.texts());
}

} // namespace wordcircle
