// script.h: the script interpreter that drives the app without hands, on virtual time.
#pragma once

#include <iosfwd>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/runtime.h"

namespace engine {

/// What a script needs from the program around the runtime.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    /// Every record as it is on the device now.
    virtual nlohmann::json records() = 0;
    /// Writes the current frame; returns an error text or "".
    virtual std::string screenshot(const std::string& path) = 0;
    /// Ends the app as its own quit does.
    virtual void quit() = 0;
    /// Called after every logic frame (a window shows it).
    virtual void frameDone() {}
    /// Whether the program was asked to stop (a signal); checked before every line.
    virtual bool stopAsked() { return false; }
};

/// One command per line; `#` starts a comment. The commands are listed in the README.
class Script {
public:
    static constexpr int kScriptError = 3;
    /// The longest `wait` (and `frames` at the run's rate): a day of virtual time.
    static constexpr long kMaxWaitMs = 24L * 60 * 60 * 1000;

    Script(Runtime& runtime, ScriptHost& host);

    /// Runs the whole script; 0 when it ends (by `quit`, by its end, or by the app ending), 3 on an error,
    /// with "line N: reason" written to `err`.
    int run(std::istream& in, std::ostream& out, std::ostream& err);
    /// Runs one line; returns an error text or "".
    std::string runLine(const std::string& line, std::ostream& out);
    [[nodiscard]] bool ended() const { return m_ended; }

    /// The `state` line as JSON.
    nlohmann::json state();
    /// The point where a press reaches the shown object `NAME` or `NAME#K`; an error text when there is none.
    std::string pointFor(const std::string& ref, Point& at);

private:
    std::string frames(long count);
    DisplayObject* findShown(const std::string& name, int index, int& found);

    Runtime& m_runtime;
    ScriptHost& m_host;
    bool m_ended = false;
};

} // namespace engine
