// record_file.h: every record the game keeps as one JSON document, to carry progress to another machine.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace store {

/// The device's rows: record name to the record's JSON text.
using Rows = std::map<std::string, std::string>;

inline constexpr const char* kRecordFileFormat = "nabih-records";
inline constexpr int kRecordFileVersion = 1;
/// Far above what years of play write (a few kilobytes): a bigger file is not ours.
inline constexpr std::size_t kRecordFileMaxBytes = 4 * 1024 * 1024;
/// Far above the nesting of any record; deeper text is refused before anything walks it.
inline constexpr int kRecordFileMaxNesting = 64;

/// The document of the device's rows. A row that cannot be read as a record is left out and named in
/// `unreadable`, so the document holds only what the game would read.
nlohmann::json recordFile(const Rows& rows, std::vector<std::string>& unreadable);

/// The rows of a document after checking its form: size, JSON, format, version, and that it names only records
/// the game keeps. Each record's contents are left to the store's own reading. nullopt with a one-line `problem`.
std::optional<Rows> readRecordFile(std::string_view text, std::string& problem);

} // namespace store
