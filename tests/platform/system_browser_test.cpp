// system_browser_test.cpp: which addresses may leave the game, and how they reach the desktop's opener.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/system_browser.h"

namespace {

namespace fs = std::filesystem;

struct AddressCase {
    const char* address;
    bool accepted;
};

TEST(WebAddress, OnlyHttpAndHttpsWithAHostAndNoSpaces) {
    const AddressCase cases[] = {
        {"https://example.com/nabih/more-apps", true},
        {"http://example.com", true},
        {"https://example.com/a?b=c#d", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://-o/evil", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nsecond", false},
        {"HTTPS://example.com", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::isWebAddress(c.address), c.accepted) << c.address;
}

class SystemBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("nabih-browser-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        opener = dir / "opener";
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << (dir / "got").string() << "'\n";
        fs::permissions(opener, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The opener runs detached: wait a little for what it wrote.
    std::string received() {
        // At most 200 waits of 10 ms, two seconds in all. If nothing was written the result is
        // empty, so the comparison fails and the test does not hang.
        for (int i = 0; i < 200 && !fs::exists(dir / "got"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(dir / "got");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path dir, opener;
};

TEST_F(SystemBrowserTest, HandsTheAddressOverAsOneArgumentThatNoShellReads) {
    platform::SystemBrowser browser(opener.string());
    const std::string address = "https://example.com/$(touch%20" + (dir / "pwned").string() + ")";
    EXPECT_TRUE(browser.open(address));
    // A shell would put a command's output in place of $(...), so the same text coming back with a
    // count of 1 shows it was neither expanded nor split.
    EXPECT_EQ(received(), "1|" + address);
    EXPECT_FALSE(fs::exists(dir / "pwned"));
}

TEST_F(SystemBrowserTest, RefusesOtherAddressesAndAMissingOpener) {
    platform::SystemBrowser browser(opener.string());
    EXPECT_FALSE(browser.open("file:///etc/passwd"));
    // The address is acceptable here, so only the missing program can make this fail.
    platform::SystemBrowser none((dir / "no-such-opener").string());
    EXPECT_FALSE(none.open("https://example.com"));
}

} // namespace
