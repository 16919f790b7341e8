// options.h: the command line of nabih.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/date_time.h"

namespace cli {

struct Options {
    bool headless = false;
    std::string dataDir;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    int fps = 30;
    std::optional<engine::DateTime> now;
    std::string script; ///< a file, or "-" for standard input
    bool mute = false;
    bool ads = true; ///< --ads off runs without an advertising service
    bool offline = false;   ///< --offline loads the promotion items from the game's own folder only
    std::string exportTo;   ///< --export FILE: write every record to FILE and end
    std::string importFrom; ///< --import FILE: check FILE, then make its records the device's, and end
    bool help = false;
    bool version = false;
};

/// Parses the arguments; on a mistake returns nullopt and sets `error` to one line.
std::optional<Options> parse(int argc, const char* const* argv, std::string& error);
const char* usage();

} // namespace cli
