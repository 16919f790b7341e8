// date_time.h: local calendar date-times to the second, and the settable source of "now".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    /// Parses "YYYY-MM-DDTHH:MM:SS" and checks that the date exists.
    static std::optional<DateTime> parse(std::string_view text);
    [[nodiscard]] std::string iso() const;
    /// Seconds since 1970-01-01T00:00:00 of the same wall clock (no time zone involved).
    [[nodiscard]] std::int64_t serial() const;
    static DateTime fromSerial(std::int64_t seconds);
    [[nodiscard]] DateTime plusSeconds(std::int64_t seconds) const { return fromSerial(serial() + seconds); }
    /// The last moment with a four-digit year, the last that "YYYY-MM-DDTHH:MM:SS" can hold.
    static constexpr DateTime latest() { return {9999, 12, 31, 23, 59, 59}; }
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

/// The device's local wall clock, provided by the platform.
class WallClock {
public:
    virtual ~WallClock() = default;
    [[nodiscard]] virtual DateTime localNow() const = 0;
};

} // namespace engine
