// value.h: the values a record's fields hold, and their JSON form on the device.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/date_time.h"

namespace store {

struct Value;
using List = std::vector<Value>;

/// Nothing (an empty slot), a whole number, a real number, a text, true or false, a date-time, or a list.
struct Value {
    std::variant<std::monostate, std::int64_t, double, std::string, bool, engine::DateTime, List> data;

    Value() = default;
    Value(std::int64_t v) : data(v) {}
    Value(int v) : data(static_cast<std::int64_t>(v)) {}
    Value(double v) : data(v) {}
    Value(std::string v) : data(std::move(v)) {}
    Value(const char* v) : data(std::string(v)) {}
    Value(bool v) : data(v) {}
    Value(engine::DateTime v) : data(v) {}
    Value(List v) : data(std::move(v)) {}

    [[nodiscard]] bool isEmpty() const { return std::holds_alternative<std::monostate>(data); }
    [[nodiscard]] bool isList() const { return std::holds_alternative<List>(data); }
    [[nodiscard]] bool isWhole() const { return std::holds_alternative<std::int64_t>(data); }
    [[nodiscard]] bool isReal() const { return std::holds_alternative<double>(data); }
    [[nodiscard]] bool isText() const { return std::holds_alternative<std::string>(data); }
    [[nodiscard]] bool isDate() const { return std::holds_alternative<engine::DateTime>(data); }
    /// A number of either kind as a double; 0 for anything else.
    [[nodiscard]] double number() const;
    /// A number cut to a whole number, held at the ends of the 64-bit range; 0 for anything else.
    [[nodiscard]] std::int64_t whole() const;
    /// A whole number from `low` to `high`; nullopt for anything else, so that a stored number out of range is
    /// treated like one that cannot be read.
    [[nodiscard]] std::optional<std::int64_t> wholeIn(std::int64_t low, std::int64_t high) const;
    [[nodiscard]] const std::string& text() const;
    [[nodiscard]] List& list() { return std::get<List>(data); }
    [[nodiscard]] const List& list() const { return std::get<List>(data); }
    [[nodiscard]] std::optional<engine::DateTime> date() const;

    friend bool operator==(const Value&, const Value&) = default;
};

/// How deeply lists may nest in a record, far beyond anything the game keeps; deeper text is unreadable.
inline constexpr int kMaxNesting = 64;

/// A real number cut toward zero to a whole number, held at the ends of the 64-bit range; 0 for not-a-number.
std::int64_t cutToWhole(double value);

/// Whether lists in the value nest at most `levels` deep (a list of numbers is one level).
[[nodiscard]] bool nestsWithin(const Value& value, int levels);

nlohmann::json toJson(const Value& value);
/// nullopt when the JSON holds something no field can hold (an object that is not a date, a bad date, lists
/// nested deeper than `kMaxNesting`).
std::optional<Value> fromJson(const nlohmann::json& json);

} // namespace store
