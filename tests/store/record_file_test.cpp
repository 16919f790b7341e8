// record_file_test.cpp: the document of every record: written from the device's rows, read back to the same
// rows, and refused whole when its form is not ours (the records' contents are the store's reading to judge).
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "store/record_file.h"

namespace {

using nlohmann::json;

// Takes device rows into one JSON document and back. recordFile parses each row's text and places
// the result under records, and readRecordFile checks the document's text before turning it into
// rows again. Each reports trouble through its last argument: the names of the rows left out, or a
// one-line reason for refusing the whole document.
TEST(RecordFile, TheDeviceRowsComeBackFromTheirDocument) {
    // Rows are compared as text, so these are written the way they come back, without spaces. They
    // mix whole numbers, a real, a date and an empty list to show that each survives.
    const store::Rows rows{{"MEMORY", R"({"Is_Arabic":"En"})"},
                           {"Rapor0", R"({"All_Train":[null,[1200,3400],[]]})"},
                           {"Rapor3", R"({"DAT":[null,{"$date":"2026-03-01T09:00:00"}]})"},
                           {"MaxHexa", R"({"MHScor":2.5})"}};
    std::vector<std::string> unreadable;
    const json document = store::recordFile(rows, unreadable);
    EXPECT_TRUE(unreadable.empty());
    EXPECT_EQ(document["format"], store::kRecordFileFormat);
    EXPECT_EQ(document["version"], store::kRecordFileVersion);
    std::string problem;
    // dump(1) spreads the document over indented lines; the rows read from it must still be
    // compact.
    const auto back = store::readRecordFile(document.dump(1), problem);
    ASSERT_TRUE(back) << problem;
    EXPECT_EQ(*back, rows); // whole and real numbers keep their kind
}

TEST(RecordFile, ARowTheGameCannotReadIsLeftOutAndNamed) {
    std::vector<std::string> unreadable;
    const json document = store::recordFile({{"MEMORY", "{broken"}, {"Rapor2", R"({"Training":2})"}}, unreadable);
    EXPECT_EQ(unreadable, (std::vector<std::string>{"MEMORY"}));
    // The records are nested JSON objects, not strings holding JSON. One bad row does not stop the
    // others.
    EXPECT_EQ(document["records"], (json{{"Rapor2", {{"Training", 2}}}}));
}

TEST(RecordFile, ADocumentNotOfOurFormIsRefusedWithItsReason) {
    // Supplies a correct envelope around the given records and version, so that a case built with
    // it is wrong in one chosen place.
    const auto wrap = [](const std::string& records, const std::string& version = "1") {
        return R"({"format": "nabih-records", "version": )" + version + R"(, "records": )" + records + "}";
    };
    // Each case pairs a text with a fragment of the expected reason. The order of checks shows
    // here: an empty list as records gives "no records", but a list 100 deep is refused for its
    // nesting first. The oversized case is a valid document padded with blanks, so size is its
    // only fault.
    const struct {
        const char* what;
        std::string text;
        const char* says;
    } cases[] = {
        {"not JSON", "these are my notes", "not JSON"},
        {"cut short", wrap(R"({"MEMORY": {"Is_Arabic": "En"})").substr(0, 40), "cut short"},
        {"another format", R"({"format": "something-else", "version": 1, "records": {}})", "not a file of saved"},
        {"not an object", "[1, 2, 3]", "not a file of saved"},
        {"no version", R"({"format": "nabih-records", "records": {}})", "no format version"},
        {"a version in words", wrap("{}", "\"one\""), "no format version"},
        {"a newer version", wrap("{}", "2"), "newer version"},
        {"an older version", wrap("{}", "0"), "unknown"},
        {"no records", wrap("[]"), "no records"},
        {"a record the game does not keep", wrap(R"({"Passwords": {}})"), "\"Passwords\""},
        {"too deep", wrap(std::string(100, '[') + std::string(100, ']')), "nested"},
        {"too big", wrap("{}") + std::string(store::kRecordFileMaxBytes, ' '), "larger than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string problem;
        EXPECT_EQ(store::readRecordFile(c.text, problem), std::nullopt);
        EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
        // The reason has to stay on one line, whatever the refused text held.
        EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
    }
}

TEST(RecordFile, BracketsInsideTextsAreNotNesting) {
    // A JSON text of 200 opening brackets, an escaped quote and 200 opening braces. The quote in
    // the middle matters: a depth count that took it for the end of the text would see the braces
    // as 200 levels.
    const std::string deepText = "\"" + std::string(200, '[') + "\\\"" + std::string(200, '{') + "\"";
    std::string problem;
    const auto rows = store::readRecordFile(
        R"({"format": "nabih-records", "version": 1, "records": {"MEMORY": {"Is_Arabic": )" + deepText + "}}}",
        problem);
    ASSERT_TRUE(rows) << problem;
    EXPECT_EQ(rows->size(), 1u);
}

} // namespace
