// install_test.cpp: the program installed into a temporary prefix: every file where the freedesktop standards
// look, the desktop entry and metainfo valid, and the installed tree runnable after it is moved.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "nabih_process.h"

namespace {

namespace fs = std::filesystem;
using e2e::lines;
using e2e::Outcome;
using e2e::Process;
using e2e::slurp;

constexpr const char* kAppId = "app.nabih.Nabih";
constexpr const char* kManifest = "install_manifest_Unspecified.txt";

/// The program of that name on PATH, or empty.
fs::path onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    for (std::size_t start = 0; start <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const fs::path candidate = fs::path(folders.substr(start, end - start)) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

/// The width and height a PNG file's header gives (0, 0 when it is not a PNG).
std::pair<int, int> pngSize(const fs::path& file) {
    const std::string bytes = slurp(file);
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    auto number = [&](std::size_t at) {
        int n = 0;
        for (std::size_t i = at; i < at + 4; ++i)
            n = n * 256 + static_cast<unsigned char>(bytes[i]);
        return n;
    };
    return {number(16), number(20)};
}

/// The value of `key=` in a desktop entry ("" when absent).
std::string entryValue(const std::string& entry, const std::string& key) {
    for (const std::string& line : lines(entry))
        if (line.starts_with(key + "=")) return line.substr(key.size() + 1);
    return "";
}

class Installed : public ::testing::Test {
protected:
    Installed() {
        root = e2e::testFolder("nabih-install-");
        fs::remove_all(root);
        fs::create_directories(root / "elsewhere");
    }
    ~Installed() override {
        fs::remove_all(root);
        std::error_code ec;
        fs::remove(fs::path(NABIH_BUILD_DIR) / kManifest, ec);
    }
    // Every install rule is in CMake's default component; naming it keeps the build's own install_manifest.txt,
    // which an uninstall of a real install needs, from being overwritten by the test's list.
    void SetUp() override {
        const Outcome o = run(
            NABIH_CMAKE, {"--install", NABIH_BUILD_DIR, "--prefix", prefix().string(), "--component", "Unspecified"});
        ASSERT_EQ(o.code, 0) << o.err;
    }
    fs::path prefix() const { return root / "prefix"; }
    fs::path share() const { return prefix() / "share"; }
    Outcome run(const fs::path& program, const std::vector<std::string>& args, const Process::Env& env = {}) {
        return Process(root, args, env, false, {.program = program, .cwd = root / "elsewhere"}).wait();
    }
    /// The installed program on a script, from a working folder of its own, with no hint where its assets are.
    Outcome play(const fs::path& installed, const std::string& script) {
        std::ofstream(root / "script.txt") << script;
        return run(installed / "bin" / "nabih",
                   {"--headless", "--script", (root / "script.txt").string(), "--data-dir", (root / "data").string()},
                   {{"NABIH_ASSETS", std::nullopt}});
    }

    fs::path root;
};

TEST_F(Installed, EveryFileLiesWhereTheDesktopLooksForIt) {
    EXPECT_EQ(::access((prefix() / "bin" / "nabih").c_str(), X_OK), 0);
    EXPECT_TRUE(fs::is_regular_file(share() / "nabih" / "assets" / "screens" / "home.json"));
    EXPECT_TRUE(fs::is_regular_file(share() / "man" / "man6" / "nabih.6"));
    EXPECT_NE(slurp(share() / "icons" / "hicolor" / "scalable" / "apps" / (std::string(kAppId) + ".svg")).find("<svg"),
              std::string::npos);
    for (int size : {48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const std::string box = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_EQ(pngSize(share() / "icons" / "hicolor" / box / "apps" / (std::string(kAppId) + ".png")),
                  std::make_pair(size, size));
    }
    // The entry launches the installed program by name and shows the installed icon, in both languages.
    const std::string entry = slurp(share() / "applications" / (std::string(kAppId) + ".desktop"));
    EXPECT_EQ(entryValue(entry, "Exec"), "nabih");
    EXPECT_EQ(entryValue(entry, "Icon"), kAppId);
    EXPECT_EQ(entryValue(entry, "Name"), "Nabih");
    EXPECT_EQ(entryValue(entry, "Name[ar]"), "نبيه");
    EXPECT_NE(entryValue(entry, "Comment[ar]"), "");
    const std::string metainfo = slurp(share() / "metainfo" / (std::string(kAppId) + ".metainfo.xml"));
    EXPECT_NE(metainfo.find("<id>" + std::string(kAppId) + "</id>"), std::string::npos);
    EXPECT_NE(metainfo.find(">" + std::string(kAppId) + ".desktop</launchable>"), std::string::npos);
    EXPECT_NE(metainfo.find("<summary xml:lang=\"ar\">"), std::string::npos);
}

TEST_F(Installed, AMovedTreeRunsWithItsOwnAssetsAndAMissingOneSaysSoInOneLine) {
    fs::rename(prefix(), root / "moved");
    const Outcome o = play(root / "moved", "state\nquit\n");
    ASSERT_EQ(o.code, 0) << o.err;
    EXPECT_NE(o.out.find("\"screen\":\"T_0\""), std::string::npos) << o.out;

    fs::remove_all(root / "moved" / "share" / "nabih" / "assets");
    const Outcome missing = play(root / "moved", "quit\n");
    EXPECT_EQ(missing.code, 1) << missing.err;
    EXPECT_EQ(lines(missing.err).size(), 1u) << missing.err;
    EXPECT_NE(missing.err.find("assets"), std::string::npos) << missing.err;
}

struct Check {
    const char* tool;
    std::vector<std::string> args; ///< before the installed file
    const char* file;              ///< under the prefix's share folder
};

class InstalledFileCheck : public Installed, public ::testing::WithParamInterface<Check> {};

// Each check runs where its Debian package is installed and is skipped where it is not.
TEST_P(InstalledFileCheck, PassesTheStandardsValidator) {
    const fs::path tool = onPath(GetParam().tool);
    if (tool.empty()) GTEST_SKIP() << GetParam().tool << " is not installed";
    std::vector<std::string> args = GetParam().args;
    args.push_back((share() / GetParam().file).string());
    const Outcome o = run(tool, args);
    EXPECT_EQ(o.code, 0) << o.out << o.err;
    EXPECT_EQ(o.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Tools, InstalledFileCheck,
    ::testing::Values(Check{"desktop-file-validate", {}, "applications/app.nabih.Nabih.desktop"},
                      Check{"appstreamcli", {"validate", "--no-net"}, "metainfo/app.nabih.Nabih.metainfo.xml"},
                      Check{"groff", {"-man", "-ww", "-z", "-K", "utf8"}, "man/man6/nabih.6"}),
    [](const auto& info) {
        std::string name = info.param.tool;
        for (char& c : name)
            if (c == '-') c = '_';
        return name;
    });

TEST_F(Installed, ManFindsThePageInThePrefix) {
    const fs::path man = onPath("man");
    if (man.empty()) GTEST_SKIP() << "man is not installed";
    const Outcome o = run(man, {"-w", "nabih"}, {{"MANPATH", (share() / "man").string()}});
    ASSERT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.out, (share() / "man" / "man6" / "nabih.6").string() + "\n");
}

TEST(BuildTree, TheBuiltProgramFindsTheAssetsFromAnyWorkingFolder) {
    const fs::path dir = fs::temp_directory_path() / ("nabih-build-tree-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const Outcome o = Process(dir, {"--headless", "--script", "-", "--data-dir", (dir / "data").string()},
                              {{"NABIH_ASSETS", std::nullopt}}, false, {.cwd = dir})
                          .wait();
    fs::remove_all(dir);
    EXPECT_EQ(o.code, 0) << o.err;
}

} // namespace
