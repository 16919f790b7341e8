// nabih_process.h: a nabih process run by a test, with its exit code and its output kept in files.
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

namespace nabih_e2e {

namespace fs = std::filesystem;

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

/// One nabih process with its output in files of a folder of its own.
class Process {
public:
    /// `env` sets (or, with no value, removes) variables of the program's environment.
    using Env = std::vector<std::pair<std::string, std::optional<std::string>>>;
    /// With `openInput`, standard input is a pipe that stays open until `write` closes it; otherwise it is empty.
    /// `program` runs in `cwd` (the test's own working folder when empty).
    Process(const fs::path& dir, const std::vector<std::string>& args, const Env& env = {}, bool openInput = false,
            const fs::path& program = NABIH_BINARY, const fs::path& cwd = {})
        : m_out(dir / "stdout"), m_err(dir / "stderr") {
        std::vector<std::string> argv{program.string()};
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
            if (!cwd.empty() && ::chdir(cwd.c_str()) != 0) ::_exit(126);
            for (const auto& [name, value] : env)
                value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
            std::vector<char*> raw;
            for (auto& a : argv)
                raw.push_back(a.data());
            raw.push_back(nullptr);
            ::execv(raw[0], raw.data());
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
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    /// Writes to the open standard input.
    void write(const std::string& text) { EXPECT_EQ(::write(m_input, text.data(), text.size()), ssize_t(text.size())); }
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
};

} // namespace nabih_e2e
