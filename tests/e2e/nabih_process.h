// nabih_process.h: the built nabih program run in a folder of its own, its output kept in files, and the
// fixture the end-to-end tests share.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace e2e {

namespace fs = std::filesystem;
using nlohmann::json;

/// A folder of the running test's own in the temporary folder; a parameterised test's "/" does not nest it, so
/// removing the folder removes all the test made.
inline fs::path testFolder(const std::string& prefix) {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
        if (c == '/') c = '-';
    return fs::temp_directory_path() / (prefix + std::to_string(::getpid()) + "-" + name);
}

inline std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

/// How a run ended: its exit code (or -signal) and what it printed.
struct Outcome {
    int code = -1000;
    std::string out;
    std::string err;
};

/// How a program starts: through another one (found on the PATH, as in `unshare ... nabih ARGS`), which program
/// (an installed one), in which working folder (the test's own when empty).
struct Launch {
    std::vector<std::string> prefix = {};
    fs::path program = NABIH_BINARY;
    fs::path cwd = {};
};

/// One nabih process with its output in files of a folder of its own.
class Process {
public:
    /// `env` sets (or, with no value, removes) variables of the program's environment.
    using Env = std::vector<std::pair<std::string, std::optional<std::string>>>;
    /// With `openInput`, standard input is a pipe that stays open until `write` closes it; otherwise it is empty.
    Process(const fs::path& dir, const std::vector<std::string>& args, const Env& env = {}, bool openInput = false,
            const Launch& launch = {})
        : m_out(dir / "stdout"), m_err(dir / "stderr") {
        std::vector<std::string> argv = launch.prefix;
        argv.emplace_back(launch.program.string());
        argv.insert(argv.end(), args.begin(), args.end());
        int input[2] = {-1, -1};
        if (openInput && ::pipe(input) != 0) return;
        m_pid = ::fork();
        if (m_pid != 0 && openInput) {
            ::close(input[0]);
            m_input = input[1];
        }
        if (m_pid == 0) {
            const int in = openInput ? input[0] : ::open("/dev/null", O_RDONLY);
            const int out = ::open(m_out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = ::open(m_err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(in, 0);
            ::dup2(out, 1);
            ::dup2(err, 2);
            if (openInput) ::close(input[1]);
            if (!launch.cwd.empty() && ::chdir(launch.cwd.c_str()) != 0) ::_exit(126);
            for (const auto& [name, value] : env)
                value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
            std::vector<char*> raw;
            for (auto& a : argv)
                raw.push_back(a.data());
            raw.push_back(nullptr);
            ::execvp(raw[0], raw.data());
            ::_exit(127);
        }
    }
    /// Waits until standard output holds at least one whole line (or the process ends).
    bool waitForOutput() {
        for (int i = 0; i < 600; ++i) {
            if (slurp(m_out).find('\n') != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    ~Process() {
        if (m_input >= 0) ::close(m_input);
        if (!m_reaped && m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    /// Writes to the open standard input.
    void write(const std::string& text) { EXPECT_EQ(::write(m_input, text.data(), text.size()), ssize_t(text.size())); }
    /// Closes the open standard input: the script ends there.
    void closeInput() {
        if (m_input >= 0) ::close(m_input);
        m_input = -1;
    }
    void signal(int sig) { ::kill(m_pid, sig); }
    /// Waits for the end; a process still running after 20 s is killed (and reported as killed).
    Outcome wait() {
        int status = 0;
        bool ended = false;
        for (int i = 0; i < 1000 && !ended; ++i) {
            ended = ::waitpid(m_pid, &status, WNOHANG) == m_pid;
            if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!ended) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &status, 0);
        }
        m_reaped = true;
        Outcome o;
        o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        o.out = slurp(m_out);
        o.err = slurp(m_err);
        return o;
    }

private:
    fs::path m_out, m_err;
    pid_t m_pid = -1;
    int m_input = -1;
    bool m_reaped = false;
};

/// A folder of the test's own, removed afterwards, with the data folder `data` in it.
class NabihBinary : public ::testing::Test {
protected:
    NabihBinary() {
        dir = testFolder("nabih-e2e-");
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    ~NabihBinary() override { fs::remove_all(dir); }

    /// The arguments of a headless run of `script.txt` on `data` with a fixed seed and date.
    std::vector<std::string> scriptArgs(const std::string& script, const fs::path& data,
                                        const std::string& now = "2026-03-01T09:00:00") {
        std::ofstream(dir / "script.txt") << script;
        return {"--headless", "--script", (dir / "script.txt").string(), "--data-dir", data.string(), "--seed", "7",
                "--now",      now};
    }
    /// Writes the script and runs it headless on the test's data folder with a fixed seed and date.
    Process start(const std::string& script, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = scriptArgs(script, dir / "data");
        args.insert(args.end(), extra.begin(), extra.end());
        return Process(dir, args);
    }
    Outcome play(const std::string& script, std::vector<std::string> extra = {}) {
        return start(script, std::move(extra)).wait();
    }
    Outcome runWith(const std::vector<std::string>& args, const Process::Env& env = {}) {
        return Process(dir, args, env).wait();
    }
    /// The device's records after a run, read by another run.
    json recordsOnDevice(const fs::path& data) {
        const Outcome o = Process(dir, scriptArgs("records\n", data)).wait();
        EXPECT_EQ(o.code, 0) << o.err;
        const auto out = lines(o.out);
        return out.empty() ? json{} : json::parse(out.front(), nullptr, false);
    }
    json recordsOnDevice() { return recordsOnDevice(dir / "data"); }

    fs::path dir;
};

} // namespace e2e
