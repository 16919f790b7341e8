// ads_flag_test.cpp: the built program with and without its advertising service (--ads on|off).
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// Runs the built program as a child process with different `--ads` flags and checks how it exits
// and what it prints. runNabih writes the script to a folder, runs the command through popen and
// hands back an Outcome. One test parses the first output line as the program's JSON state, the
// other looks at the exit code alone. The code stays -1 when the pipe cannot be opened or the
// child does not exit normally.
struct Outcome {
    int code = -1;
    std::string out;
};

// Runs the program headless on a script of its own, in a data folder of its own.
Outcome runNabih(const std::string& flags, const std::string& script) {
    // The process id keeps test processes that run side by side out of each other's folder. Calls
    // within one process reuse the same path, so each relies on the removal at the end of the one
    // before for an empty data folder.
    const fs::path dir = fs::temp_directory_path() / ("nabih-ads-flag-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "script") << script;
    const std::string command = std::string(NABIH_BINARY) + " --headless --mute --seed 1 --now 2026-03-01T09:00:00" +
                                " --data-dir " + (dir / "data").string() + " --script " + (dir / "script").string() +
                                " " + flags + " 2>/dev/null";
    Outcome run;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        // The output is drained to its end before pclose: a child blocked on a full pipe would
        // never finish, and pclose would wait for it.
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            run.out.append(buffer, n);
        const int status = ::pclose(pipe);
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::remove_all(dir);
    return run;
}

TEST(AdsFlag, ChoosesTheHouseServiceOrNone) {
    struct Case {
        const char* flags;
        nlohmann::json service;
        bool banner;
    };
    // The nullptr turns into JSON null, which is how the state reports that no service exists.
    const Case cases[] = {{"", "house", true}, {"--ads on", "house", true}, {"--ads off", nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        const Outcome run = runNabih(c.flags, "wait 2000\nstate\nquit\n");
        ASSERT_EQ(run.code, 0);
        // Only the first line is parsed. Without a newline, find returns npos and substr keeps the
        // whole output.
        const auto state = nlohmann::json::parse(run.out.substr(0, run.out.find('\n')));
        EXPECT_EQ(state["vars"]["ads"]["service"], c.service);
        EXPECT_EQ(state["vars"]["ads"]["banner"]["visible"], c.banner);
        if (c.banner) {
            EXPECT_EQ(state["vars"]["ads"]["requestConfiguration"]["tagForChildDirectedTreatment"], true);
            EXPECT_EQ(state["vars"]["ads"]["requestConfiguration"]["tagForUnderAgeOfConsent"], true);
        }
        EXPECT_EQ(state["screen"], "T_0") << "the game goes on either way";
    }
}

TEST(AdsFlag, RefusesAnythingButOnOrOff) {
    // The second case gives the flag with no value after it, which must be refused with the same
    // exit code 2 as an unknown value.
    for (const char* flags : {"--ads maybe", "--ads"}) {
        SCOPED_TRACE(flags);
        EXPECT_EQ(runNabih(flags, "quit\n").code, 2);
    }
}

} // namespace
