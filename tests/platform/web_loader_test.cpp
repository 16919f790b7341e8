// web_loader_test.cpp: the promotion loader against a server on 127.0.0.1 that answers well, slowly, too much,
// wrongly or not at all, and against a folder; every load ends as one completion or one failure.
#include "platform/web_loader.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/cairo_canvas.h"
#include "platform/picture_decoder.h"
#include "support/local_http_server.h"

namespace {

using engine::LoadEvent;
using engine::LoadKind;
using platform_test::Answer;
using platform_test::LocalHttpServer;
using Clock = std::chrono::steady_clock;

// Reads in binary so that picture bytes arrive unchanged. A file that cannot be opened gives an
// empty string, not an error.
std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The file is read once, on first use, and the reference stays valid for the rest of the process,
// so tests can call this freely.
const std::string& goodJpeg() {
    static const std::string bytes = fileBytes(std::string(NABIH_ASSETS_DIR) + "/promotion/drive/1.jpg");
    return bytes;
}

// The canvas writes only to a path here, so the picture goes through a temporary file named after
// the process, which keeps test processes running side by side apart. The decoder tests below
// expect exactly this fill colour.
std::string goodPng(int width = 5, int height = 3) {
    platform::CairoCanvas canvas(width, height);
    canvas.clear({0x2B, 0xB6, 0x73, 0xFF});
    const auto file = std::filesystem::temp_directory_path() / ("nabih-loader-" + std::to_string(::getpid()) + ".png");
    EXPECT_EQ(canvas.writePng(file.string()), "");
    std::string bytes = fileBytes(file);
    std::filesystem::remove(file);
    return bytes;
}

// A PNG whose header claims 30000 x 30000 pixels.
std::string giantPng() {
    std::string bytes = goodPng();
    // In a PNG the width is at byte 16 and the height at byte 20, after the 8-byte signature and
    // the header chunk's length and type. Both are big-endian: 0x7530 is 30000. The explicit
    // length of 4 is needed because the text starts with NUL bytes.
    for (std::size_t at : {16u, 20u})
        bytes.replace(at, 4, std::string("\x00\x00\x75\x30", 4));
    return bytes;
}

// All three limits are shorter than the ten seconds untilEnd waits, so a load that runs into one
// can still report its failure in time.
platform::LoadLimits quickLimits() {
    platform::LoadLimits limits;
    limits.connectTimeoutMs = 2000;
    limits.totalTimeoutMs = 6000;
    limits.stallTimeoutMs = 1000;
    return limits;
}

// Every event of one request until it ends (or ten seconds pass).
std::vector<LoadEvent> untilEnd(engine::Loader& loader, std::uint64_t request) {
    std::vector<LoadEvent> seen;
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
        for (LoadEvent& event : loader.takeEvents()) {
            // An event of any other request fails the test; the cancellation test relies on this
            // to notice a cancelled load that still speaks.
            EXPECT_EQ(event.request, request);
            seen.push_back(std::move(event));
        }
        // The end is looked for only after the whole batch is stored, so events that wrongly
        // follow it in the same batch are returned too. If the deadline passes first, the result
        // may be empty or end in Progress, which is why callers check both.
        if (!seen.empty() && seen.back().type != LoadEvent::Type::Progress) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return seen;
}

// One load and whether it must complete. ServedLoads writes the path with a leading slash, as the
// server's table does; FolderLoads writes it without.
struct Case {
    const char* path;
    LoadKind kind;
    bool completes;
};

class ServedLoads : public ::testing::TestWithParam<Case> {};

TEST_P(ServedLoads, EndAsTheirAnswerDeserves) {
    const std::string kilobyte(1024, 'x');
    std::string big;
    // 3 * 1024 blocks of 1024 bytes make 3 MiB. The body is served with and without an announced
    // length, so refusing it cannot depend on the announcement alone.
    for (int i = 0; i < 3 * 1024; ++i)
        big += kilobyte;
    Answer unannounced{200, big};
    unannounced.announceLength = false;
    Answer stall{200, goodJpeg()};
    stall.stallAfter = 200;
    // Unlike the stalled answer, this one keeps arriving, only slowly, and must complete: slowness
    // by itself is no failure.
    Answer slow{200, "https://example.com/nabih/slow"};
    slow.drip = std::chrono::milliseconds(30);
    LocalHttpServer server({
        {"/drive/1.jpg", {200, goodJpeg()}},
        {"/drive/2.jpg", {200, goodPng()}},
        {"/drive/1.txt", {200, "https://example.com/nabih/words\n"}},
        {"/error.txt", {500, "busy"}},
        {"/huge.jpg", {200, big}},
        {"/huge-unannounced.jpg", unannounced},
        {"/long.txt", {200, std::string(10 * 1024, 'a')}},
        {"/not-a-picture.jpg", {200, "<html><body>hello</body></html>"}},
        {"/cut.jpg", {200, goodJpeg().substr(0, goodJpeg().size() / 2)}},
        {"/giant.png", {200, giantPng()}},
        {"/stall.jpg", stall},
        {"/slow.txt", slow},
        {"/not-utf8.txt", {200, "https://example.com/\xff\xfe"}},
        {"/nul.txt", {200, std::string("https://exa\0mple.com", 20)}},
        {"/to-file.txt", {302, "", {"Location: file:///etc/passwd"}}},
        {"/to-good.txt", {302, "", {"Location: /drive/1.txt"}}},
        {"/loop.txt", {302, "", {"Location: /loop.txt"}}},
    });
    platform::WebLoader loader(server.address(), quickLimits());
    const Case& c = GetParam();
    // Skips the leading slash, because the loader takes paths relative to its source:
    // "/drive/1.jpg" is asked for as "drive/1.jpg".
    const std::vector<LoadEvent> events = untilEnd(loader, loader.start(&c.path[1], c.kind));
    ASSERT_FALSE(events.empty());
    const LoadEvent& last = events.back();
    EXPECT_EQ(last.type, c.completes ? LoadEvent::Type::Completed : LoadEvent::Type::Failed);
    // Everything before the last event must be Progress, so a load cannot end twice. Writing i + 1
    // < size avoids subtracting from an unsigned size.
    for (std::size_t i = 0; i + 1 < events.size(); ++i)
        EXPECT_EQ(events[i].type, LoadEvent::Type::Progress);
    if (c.completes && c.kind == LoadKind::Picture) {
        ASSERT_TRUE(last.picture);
        EXPECT_GT(last.picture->width, 0);
    }
    if (c.completes && c.kind == LoadKind::Text) {
        // The shared prefix fits both the slow answer and the words in 1.txt, which is also where
        // the good redirect must arrive.
        EXPECT_TRUE(last.text.starts_with("https://example.com/nabih/"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ServedLoads,
    ::testing::Values(Case{"/drive/1.jpg", LoadKind::Picture, true}, Case{"/drive/2.jpg", LoadKind::Picture, true},
                      Case{"/drive/1.txt", LoadKind::Text, true}, Case{"/missing.jpg", LoadKind::Picture, false},
                      Case{"/error.txt", LoadKind::Text, false}, Case{"/huge.jpg", LoadKind::Picture, false},
                      Case{"/huge-unannounced.jpg", LoadKind::Picture, false}, Case{"/long.txt", LoadKind::Text, false},
                      Case{"/not-a-picture.jpg", LoadKind::Picture, false}, Case{"/cut.jpg", LoadKind::Picture, false},
                      Case{"/giant.png", LoadKind::Picture, false}, Case{"/stall.jpg", LoadKind::Picture, false},
                      Case{"/slow.txt", LoadKind::Text, true}, Case{"/not-utf8.txt", LoadKind::Text, false},
                      Case{"/nul.txt", LoadKind::Text, false}, Case{"/to-file.txt", LoadKind::Text, false},
                      Case{"/to-good.txt", LoadKind::Text, true}, Case{"/loop.txt", LoadKind::Text, false}),
    [](const ::testing::TestParamInfo<Case>& info) {
        // GoogleTest allows only letters, digits and underscores in these names, and they must be
        // unique: "/drive/1.jpg" becomes "drive_1_jpg". The cast matters because isalnum is
        // undefined for negative char values.
        std::string name;
        for (const char* p = info.param.path + 1; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST(WebLoader, ProgressCountsTheBytesOfTheWholePicture) {
    LocalHttpServer server({{"/drive/1.jpg", {200, goodJpeg()}}});
    platform::WebLoader loader(server.address(), quickLimits());
    const std::vector<LoadEvent> events = untilEnd(loader, loader.start("drive/1.jpg", LoadKind::Picture));
    ASSERT_GE(events.size(), 2u);
    // The event just before the end must already report the full size; the size check above keeps
    // this index in range.
    const LoadEvent& lastProgress = events[events.size() - 2];
    EXPECT_EQ(lastProgress.loadedBytes, goodJpeg().size());
    EXPECT_EQ(lastProgress.totalBytes, goodJpeg().size());
    EXPECT_EQ(events.back().picture->width, 256);
    EXPECT_EQ(events.back().picture->height, 192);
}

TEST(WebLoader, AClosedPortFails) {
    platform::WebLoader loader("http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()), quickLimits());
    const std::vector<LoadEvent> events = untilEnd(loader, loader.start("drive/1.txt", LoadKind::Text));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().type, LoadEvent::Type::Failed);
}

TEST(WebLoader, ACancelledLoadSaysNothingMoreAndItsEndWaitsForNoServer) {
    Answer stall{200, goodJpeg()};
    stall.stallAfter = 100;
    LocalHttpServer server({{"/stall.jpg", stall}, {"/drive/1.txt", {200, "https://example.com/nabih/words"}}});
    // With limits of a minute, neither the silence after the cancel nor the quick end below can be
    // explained by a timeout.
    platform::LoadLimits patient = quickLimits();
    patient.totalTimeoutMs = 60000;
    patient.stallTimeoutMs = 60000;
    auto loader = std::make_unique<platform::WebLoader>(server.address(), patient);
    const std::uint64_t stalled = loader->start("stall.jpg", LoadKind::Picture);
    // Started while the first load hangs, so its completion also shows that one stalled load does
    // not block another.
    const std::uint64_t other = loader->start("drive/1.txt", LoadKind::Text);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    loader->cancel(stalled);
    const std::vector<LoadEvent> events = untilEnd(*loader, other);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().type, LoadEvent::Type::Completed);
    // This load is left running on purpose, and the pause gives it time to reach the stall, so
    // that destroying the loader has a transfer to break off.
    loader->start("stall.jpg", LoadKind::Picture);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto before = Clock::now();
    loader.reset();
    EXPECT_LT(Clock::now() - before, std::chrono::seconds(2)) << "a stalled server does not hold up the end";
}

class FolderLoads : public ::testing::Test {
protected:
    FolderLoads() {
        std::filesystem::create_directories(folder / "drive");
        std::ofstream(folder / "drive" / "1.jpg", std::ios::binary) << goodJpeg();
        std::ofstream(folder / "drive" / "1.txt") << "https://example.com/nabih/words\n";
        std::ofstream(folder / "drive" / "2.jpg") << "not a picture";
        std::ofstream(folder / "drive" / "3.jpg", std::ios::binary) << std::string(3u << 20, '\xff');
        std::ofstream(folder / "drive" / "3.txt") << std::string(3000, 'a');
    }
    ~FolderLoads() override { std::filesystem::remove_all(folder); }

    // Initialised before the constructor body runs, which already writes into it. The process id
    // keeps parallel test processes out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("nabih-promotion-" + std::to_string(::getpid()));
};

TEST_F(FolderLoads, PassTheSameChecksAndArriveAtTheNextDelivery) {
    platform::WebLoader loader(folder.string());
    EXPECT_FALSE(loader.remote());
    const Case cases[] = {{"drive/1.jpg", LoadKind::Picture, true},  {"drive/1.txt", LoadKind::Text, true},
                          {"drive/2.jpg", LoadKind::Picture, false}, {"drive/3.jpg", LoadKind::Picture, false},
                          {"drive/3.txt", LoadKind::Text, false},    {"drive/4.jpg", LoadKind::Picture, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::uint64_t request = loader.start(c.path, c.kind);
        // Asked once, without waiting as untilEnd does: a folder load must have its result ready
        // by the first call after start.
        const std::vector<LoadEvent> events = loader.takeEvents();
        ASSERT_FALSE(events.empty()) << "a folder load ends at the first delivery";
        EXPECT_EQ(events.back().request, request);
        EXPECT_EQ(events.back().type, c.completes ? LoadEvent::Type::Completed : LoadEvent::Type::Failed);
    }
    // Cancelled between start and delivery, the load must leave no event behind, not even one for
    // a file that reads well.
    const std::uint64_t cancelled = loader.start("drive/1.jpg", LoadKind::Picture);
    loader.cancel(cancelled);
    EXPECT_TRUE(loader.takeEvents().empty());
}

// On Linux this file lists what is mapped into the process, so a library opened at run time shows
// up by its path.
bool mapsLibcurl() {
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str().find("libcurl") != std::string::npos;
}

// A game on its own folder never pays for the network libraries: their pages and their start-up time.
TEST_F(FolderLoads, OpenNoNetworkLibraryWhileANetworkLoadDoes) {
    // Once the library is mapped, the checks below could no longer tell who opened it, so the test
    // only means something in a process where no network load came first.
    if (mapsLibcurl()) GTEST_SKIP() << "another test in this process has opened it";
    {
        platform::WebLoader loader(folder.string());
        loader.start("drive/1.jpg", LoadKind::Picture);
        ASSERT_EQ(loader.takeEvents().back().type, LoadEvent::Type::Completed);
    }
    EXPECT_FALSE(mapsLibcurl());
    platform::WebLoader remote("http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()), quickLimits());
    EXPECT_FALSE(mapsLibcurl()) << "a network source that loads nothing opens nothing";
    // The port is closed because the load's outcome does not matter; the library must be mapped by
    // the time start returns, as nothing here waits.
    remote.start("drive/1.txt", LoadKind::Text);
    EXPECT_TRUE(mapsLibcurl());
}

TEST(WebLoader, ASourceOfAnotherSchemeLoadsNothing) {
    for (const char* source : {"ftp://127.0.0.1/promotion", "file:///etc", ""}) {
        SCOPED_TRACE(source);
        platform::WebLoader loader(source);
        // The name is a file that normally exists in /etc, so with the file: source the failure
        // comes from the scheme, not from a missing file.
        const std::uint64_t request = loader.start("passwd", LoadKind::Text);
        const std::vector<LoadEvent> events = loader.takeEvents();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].request, request);
        EXPECT_EQ(events[0].type, LoadEvent::Type::Failed);
    }
}

TEST(PictureDecoder, ReadsPngAndJpegAndRefusesEverythingElse) {
    const auto png = platform::decodePicture(goodPng());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 5);
    // Pixels hold alpha, red, green and blue from the highest byte down, so the fill {0x2B, 0xB6,
    // 0x73, 0xFF} reads as 0xFF2BB673.
    EXPECT_EQ(png->pixels[0], 0xFF2BB673u);
    EXPECT_TRUE(platform::decodePicture(goodJpeg()));
    // Among these are pictures cut short and a JPEG of just its start and end markers: a right
    // beginning is not enough to be accepted.
    const std::string refused[] = {"",
                                   "GIF89a",
                                   giantPng(),
                                   goodJpeg().substr(0, 200),
                                   goodPng().substr(0, 30),
                                   std::string("\xff\xd8\xff\xd9", 4)};
    for (const std::string& bytes : refused)
        EXPECT_FALSE(platform::decodePicture(bytes)) << bytes.size();
}

TEST(PictureDecoder, KeepsALargePictureAtASizeThatFits) {
    const auto large = platform::decodePicture(goodPng(1200, 600));
    ASSERT_TRUE(large);
    // The longer side is brought down to the limit and the shorter follows in proportion: 1200 x
    // 600 stays two to one. The corner pixel keeps the plain fill, so scaling must not blend the
    // edges with anything else.
    EXPECT_EQ(large->width, platform::kLargestKeptSide);
    EXPECT_EQ(large->height, platform::kLargestKeptSide / 2);
    EXPECT_EQ(large->pixels[0], 0xFF2BB673u);
}

} // namespace
