// value.cpp: field values and their JSON encoding; whole and real numbers stay apart.
#include "store/value.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace store {

using nlohmann::json;

// A whole number beyond 2^53 may be rounded by the conversion. True and false count as no number
// and give 0.
double Value::number() const {
    if (const auto* i = std::get_if<std::int64_t>(&data)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&data)) return *d;
    return 0;
}

std::int64_t cutToWhole(double value) {
    // 2^63 is exact as a double; every double below it and above -2^63 converts without overflow.
    constexpr double kLimit = 9223372036854775808.0;
    // Not-a-number fails both range tests below and would reach the cast, whose result is then
    // undefined.
    if (std::isnan(value)) return 0;
    // The limit itself is included because the largest 64-bit whole number is 2^63 - 1.
    if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (value <= -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

std::int64_t Value::whole() const {
    if (const auto* i = std::get_if<std::int64_t>(&data)) return *i;
    if (const auto* d = std::get_if<double>(&data)) return cutToWhole(*d);
    return 0;
}

// Both ends are allowed. A real number is refused even when it has no fraction: 5.0 is not
// accepted for 1 to 10, while 5 is.
std::optional<std::int64_t> Value::wholeIn(std::int64_t low, std::int64_t high) const {
    const auto* i = std::get_if<std::int64_t>(&data);
    if (!i || *i < low || *i > high) return std::nullopt;
    return *i;
}

const std::string& Value::text() const {
    // Static, so the reference returned for a value that is not text stays valid after the call.
    static const std::string none;
    const auto* s = std::get_if<std::string>(&data);
    return s ? *s : none;
}

std::optional<engine::DateTime> Value::date() const {
    if (const auto* d = std::get_if<engine::DateTime>(&data)) return *d;
    return std::nullopt;
}

bool nestsWithin(const Value& value, int levels) {
    if (!value.isList()) return true;
    // Each list uses up one level, even an empty one. With levels at 1, [1, 2] passes, but [[1]]
    // fails because the inner list is tested with 0 left.
    if (levels <= 0) return false;
    for (const Value& item : value.list())
        if (!nestsWithin(item, levels - 1)) return false;
    return true;
}

json toJson(const Value& value) {
    return std::visit(
        [](const auto& v) -> json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) return nullptr;
            else if constexpr (std::is_same_v<T, engine::DateTime>) return json{{"$date", v.iso()}};
            else if constexpr (std::is_same_v<T, List>) {
                // Made an array from the start, so an empty list is written as [] and not as null.
                json out = json::array();
                for (const Value& item : v) out.push_back(toJson(item));
                return out;
            } else if constexpr (std::is_same_v<T, double>) {
                // JSON cannot express infinity or not-a-number, and the library would print null,
                // which reads back as an empty slot. Zero keeps the field a real number.
                return std::isfinite(v) ? json(v) : json(0.0);
            } else return json(v);
        },
        value.data);
}

std::optional<Value> fromJson(const json& j) {
    switch (j.type()) {
    case json::value_t::null: return Value{};
    case json::value_t::boolean: return Value{j.get<bool>()};
    case json::value_t::number_integer: return Value{j.get<std::int64_t>()};
    // The parser gives numbers without a minus sign this type, so an ordinary 5 arrives here and
    // only negative ones come as number_integer. Values above the signed range are refused rather
    // than wrapped.
    case json::value_t::number_unsigned: {
        const auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
        return Value{static_cast<std::int64_t>(u)};
    }
    case json::value_t::number_float: return Value{j.get<double>()};
    case json::value_t::string: return Value{j.get<std::string>()};
    case json::value_t::array: {
        List list;
        for (const json& item : j) {
            auto v = fromJson(item);
            // One unreadable item makes the whole list unreadable; dropping it would shift the
            // later items to other indexes.
            if (!v) return std::nullopt;
            list.push_back(std::move(*v));
        }
        return Value{std::move(list)};
    }
    case json::value_t::object: {
        // The only object accepted is the one toJson writes for a date: a single "$date" key
        // holding text.
        if (j.size() != 1 || !j.contains("$date") || !j.at("$date").is_string()) return std::nullopt;
        auto date = engine::DateTime::parse(j.at("$date").get<std::string>());
        if (!date) return std::nullopt;
        return Value{*date};
    }
    default: return std::nullopt;
    }
}

} // namespace store
