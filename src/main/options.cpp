// options.cpp: parsing and checking command-line flags.
#include "main/options.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace cli {

namespace {
// Succeeds only if the whole text is one number that fits T. from_chars skips no leading spaces
// and takes no plus sign, so " 5" and "+5" fail, as do an empty text and an overflow; out then
// keeps its old value.
template <class T>
bool number(std::string_view text, T& out) {
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // "30x" converts to 30 but leaves ptr at the x, short of end, so it is refused.
    return ec == std::errc{} && ptr == end;
}
} // namespace

const char* usage() {
    return "usage: nabih [--headless] [--data-dir DIR] [--seed N] [--fps N] [--now YYYY-MM-DDTHH:MM:SS]\n"
           "             [--script FILE|-] [--mute] [--ads on|off] [--offline] [--help] [--version]\n"
           "       nabih [--data-dir DIR] --export FILE\n"
           "       nabih [--data-dir DIR] --import FILE\n";
}

// Flags are read left to right and the first mistake ends the parse, even after --help. A repeated
// flag overwrites its earlier value. Rules between flags wait until the loop is done, so their
// order doesn't matter.
std::optional<Options> parse(int argc, const char* const* argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Advances the loop's own i, so the value is not read again as a flag. Whatever follows is
        // taken, even a dash word: "--script --mute" names a script "--mute" and mutes nothing.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--headless") o.headless = true;
        else if (arg == "--mute") o.mute = true;
        else if (arg == "--offline") o.offline = true;
        else if (arg == "--help" || arg == "-h") o.help = true;
        else if (arg == "--version") o.version = true;
        else if (arg == "--data-dir") {
            if (!value(v)) return std::nullopt;
            o.dataDir = v;
        } else if (arg == "--script") {
            if (!value(v)) return std::nullopt;
            o.script = v;
        } else if (arg == "--export" || arg == "--import") {
            if (!value(v)) return std::nullopt;
            // An empty name must stop here, because the check after the loop takes an empty
            // exportTo or importFrom as not given.
            if (v.empty()) return error = std::string(arg) + " needs a file", std::nullopt;
            (arg == "--export" ? o.exportTo : o.importFrom) = v;
        } else if (arg == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!number(v, o.seed)) return error = "--seed needs a whole number from 0", std::nullopt;
            // Tells an explicit "--seed 0" from the default seed, which is also 0.
            o.seedGiven = true;
        } else if (arg == "--fps") {
            if (!value(v)) return std::nullopt;
            // fps is signed, so "-5" converts and is refused by the range test instead.
            if (!number(v, o.fps) || o.fps < 1 || o.fps > 240)
                return error = "--fps needs a whole number from 1 to 240", std::nullopt;
        } else if (arg == "--ads") {
            if (!value(v)) return std::nullopt;
            if (v != "on" && v != "off") return error = "--ads needs on or off", std::nullopt;
            o.ads = v == "on";
        } else if (arg == "--now") {
            if (!value(v)) return std::nullopt;
            o.now = engine::DateTime::parse(v);
            if (!o.now) return error = "--now needs a real date and time as YYYY-MM-DDTHH:MM:SS", std::nullopt;
        } else {
            error = "unknown flag " + std::string(arg);
            return std::nullopt;
        }
    }
    const bool transfer = !o.exportTo.empty() || !o.importFrom.empty();
    // With transfer true at least one name is set, so the two tests are equal only when both are.
    if (transfer && (!o.exportTo.empty() == !o.importFrom.empty() || !o.script.empty()))
        return error = "--export and --import run alone: one of them, without --script", std::nullopt;
    if (o.headless && o.script.empty() && !transfer && !o.help && !o.version) {
        error = "--headless needs --script FILE (or - for standard input)";
        return std::nullopt;
    }
    return o;
}

} // namespace cli
