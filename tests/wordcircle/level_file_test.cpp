// level_file_test.cpp: the level loader turns every broken level file into an error naming the level and the reason.
#include "wordcircle/level_set.h"
#include "wordcircle/word_list.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace wordcircle {
namespace {

// Feeds the level parser good and broken level files and compares the error texts it returns. Most
// cases put one small fixture into the committed forty levels, so that the other levels stay valid
// and the error can be pinned to the fixture. parseLevelSet gets the text and the word list
// directly, while loadLevelSet is used where the files on disk matter. A file that cannot be read
// comes back as empty text, which the JSON parsing in the helpers then rejects by throwing.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string committedFile() {
    return readText(std::string(NABIH_ASSETS_DIR) + "/wordcircle/levels.json");
}

// Read once and shared, since every parsing test needs the same list for checking bonus words.
const std::set<std::string>& listedWords() {
    static const std::set<std::string> words =
        readWordList(std::string(NABIH_ASSETS_DIR) + "/wordcircle/words.tsv").texts();
    return words;
}

// The committed file with one level replaced by a small fixture; the fixture says which level it stands for.
std::string committedWith(const std::string& fixture) {
    nlohmann::json levels = nlohmann::json::parse(committedFile());
    nlohmann::json level = nlohmann::json::parse(readText(std::string(NABIH_TEST_DATA_DIR) + "/fixtures/" + fixture));
    // The fixture's own "level" number picks the entry it replaces, counted from 1: a fixture with
    // level 5 lands at index 4.
    levels[level["level"].get<int>() - 1] = level;
    return levels.dump();
}

TEST(LevelFile, LoadsTheCommittedFile) {
    LevelSetLoad load = loadLevelSet(std::string(NABIH_ASSETS_DIR) + "/wordcircle/levels.json");
    ASSERT_TRUE(load.ok()) << load.error;
    ASSERT_EQ(load.levels.size(), 40u);
    // The order matters as well as the count: index 0 must hold level 1 and index 39 level 40.
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(load.levels[i].STAG, i + 1);
}

TEST(LevelFile, AcceptsTheSmallValidFixture) {
    LevelSetLoad load = parseLevelSet(committedWith("valid_level.json"), listedWords());
    ASSERT_TRUE(load.ok()) << load.error;
    // The fixture stands in for level 5, hence index 4. The ".." placeholder is kept in the
    // accepted words, so the loader must not filter it out.
    EXPECT_EQ(load.levels[4].acceptedWords, (std::vector<std::string>{"بحر", "حرم", ".."}));
    // Row 4, column 6 is cell 46 in the numbering that the heads and error messages use.
    EXPECT_EQ(load.levels[4].grid[4][6], "ب");
    EXPECT_EQ(load.levels[4].bonus, (std::vector<std::string>{"حب", "امر"}));
}

// The reason is the exact text expected after the "level 5: " prefix, so a change to the loader's
// wording must be made here too.
struct BrokenLevel {
    const char* fixture;
    const char* reason;
};

class LevelFileRejects : public testing::TestWithParam<BrokenLevel> {};

TEST_P(LevelFileRejects, NamingTheLevelAndTheReason) {
    LevelSetLoad load = parseLevelSet(committedWith(GetParam().fixture), listedWords());
    EXPECT_FALSE(load.ok());
    // A rejected file yields no levels at all, not even the 39 valid ones around the fixture.
    EXPECT_TRUE(load.levels.empty());
    EXPECT_EQ(load.error, std::string("level 5: ") + GetParam().reason);
}

// Each fixture must trigger exactly the reason beside it, so it should break no other rule that
// could be reported first. Cell numbers in the reasons are row * 10 + column: cell 65 is row 6,
// column 5.
INSTANTIATE_TEST_SUITE_P(
    BrokenFixtures, LevelFileRejects,
    testing::Values(
        BrokenLevel{"wrong_grid_size.json", "\"map\" must have 10 rows"},
        BrokenLevel{"short_row.json", "row 3 of \"map\" must hold 10 squares, each a text"},
        BrokenLevel{"letter_off_wheel.json", "the letter \"ن\" at cell 65 is not on the wheel"},
        BrokenLevel{"run_no_word.json", "the run across from cell 65 spells \"ما\", which is not an accepted word"},
        BrokenLevel{"repeated_letter.json", "the word \"بحب\" uses the letter \"ب\" twice"},
        BrokenLevel{"head_leads_nowhere.json", "the word \"حرم\" with head 44 down leads to no run of its length"},
        BrokenLevel{"down_run_longer_than_word.json",
                    "the word \"حرم\" with head 45 down leads to no run of its length"},
        BrokenLevel{"wheel_letter_twice.json", "the wheel holds the letter \"م\" twice"},
        BrokenLevel{"final_letter_inside_word.json", "the word \"بةر\" has \"ة\" before its end"},
        BrokenLevel{"square_on_no_word.json", "the letter square at cell 88 lies on no word"},
        BrokenLevel{"too_many_entries.json", "it has 19 entries, more than 18"},
        BrokenLevel{"heads_missing.json", "the words, heads and directions are not of the same length"},
        BrokenLevel{"unknown_direction.json", "the word \"بحر\" has the direction \"X\""},
        BrokenLevel{"bonus_not_texts.json", "\"bonus\" must be a list of texts"},
        BrokenLevel{"bonus_off_wheel.json", "bonus: the word \"بحث\" uses \"ث\", which is not on the wheel"},
        BrokenLevel{"bonus_on_grid.json", "the bonus word \"بحر\" is also a word of the grid"},
        BrokenLevel{"bonus_not_listed.json", "the bonus word \"رمح\" is not in the word list"}),
    [](const testing::TestParamInfo<BrokenLevel>& info) {
        // GoogleTest wants parameter names made of letters and digits, and unique within the
        // suite. "short_row.json" becomes "shortrow", so two fixtures must not differ only in
        // their underscores.
        std::string name = info.param.fixture;
        name = name.substr(0, name.find('.'));
        std::erase(name, '_');
        return name;
    });

TEST(LevelFile, RejectsFilesThatAreNotFortyLevels) {
    nlohmann::json levels = nlohmann::json::parse(committedFile());
    // Each variant is a separate copy with a single change, so the faults cannot mask one another.
    nlohmann::json shorter = levels;
    shorter.erase(shorter.end() - 1);
    nlohmann::json misnumbered = levels;
    // Index 6 is the seventh level. The expected error names it by its position, 7, and not by the
    // 8 it claims to be.
    misnumbered[6]["level"] = 8;
    nlohmann::json wrongType = levels;
    // A number written as text must be refused, not converted.
    wrongType[2]["heads"][0] = "46";
    struct Case {
        std::string text;
        std::string error;
    };
    // The cut-off text is not JSON at all, whereas "{}" parses but is not a list, so the two give
    // different errors.
    for (const Case& c : {Case{"[{\"level\": 1,", "the level file is not valid JSON"},
                          Case{shorter.dump(), "the level file must be a list of 40 levels"},
                          Case{"{}", "the level file must be a list of 40 levels"},
                          Case{misnumbered.dump(), "level 7: \"level\" must be 7"},
                          Case{wrongType.dump(), "level 3: \"heads\" must be a list of whole numbers"}}) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(parseLevelSet(c.text, listedWords()).error, c.error);
    }
}

TEST(LevelFile, ReportsAMissingFile) {
    LevelSetLoad load = loadLevelSet("/nonexistent/levels.json");
    EXPECT_FALSE(load.ok());
    // Only part of the message is compared, so the rest of its wording is free to change.
    EXPECT_NE(load.error.find("cannot be read"), std::string::npos) << load.error;
}

// The bonus words are checked against the word list beside the level file, so a level file alone is refused.
TEST(LevelFile, NeedsTheWordListBesideIt) {
    // The folder name is fixed, so an interrupted earlier run may have left files there. The copy
    // therefore overwrites, and any old word list is removed before loading; removing a file that
    // does not exist is no error.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "nabih_level_file_test";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(std::string(NABIH_ASSETS_DIR) + "/wordcircle/levels.json", folder / "levels.json",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(folder / "words.tsv");
    LevelSetLoad load = loadLevelSet(folder / "levels.json");
    // The expected message holds the full path, which shows that the word list is looked for in
    // the level file's own folder.
    EXPECT_EQ(load.error, "the word list " + (folder / "words.tsv").string() + " cannot be read");
    // EXPECT_EQ does not end the test, so the folder is cleared even when the message differs.
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace wordcircle
