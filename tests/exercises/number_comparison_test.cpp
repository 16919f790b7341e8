// number_comparison_test.cpp: exercise 2: the pairs of every level, exact comparison, the answers and the level
// ladder, the hint, and whole runs played headless.
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exercise_play.h"
#include "exercises/ex02_number_comparison.h"

namespace {

using exercise_test::Exact;
using exercise_test::TextValue;
using exercises::Comparison;
using exercises::ComparisonItem;
using exercises::ComparisonPair;
using exercises::Fraction;

/// The numbers written in a text, in order, if the text has the form `pattern`.
std::vector<int> operands(const std::string& text, const std::string& pattern) {
    // The pattern must match the whole text. A text of another form gives an empty list, which
    // later fails the size check in `within`.
    std::smatch m;
    if (!std::regex_match(text, m, std::regex(pattern))) return {};
    std::vector<int> out;
    // Group 0 is the whole match, so the loop starts at 1. Operator signs are captured as groups
    // too and are dropped by the digit test: "(9+8)" yields the groups 9, + and 8, and the result
    // is {9, 8}.
    for (std::size_t i = 1; i < m.size(); ++i)
        if (std::isdigit(static_cast<unsigned char>(m.str(i)[0]))) out.push_back(std::stoi(m.str(i)));
    return out;
}

// Both ends are inclusive. A count that differs from the number of limits is a failure, so a text
// that did not match its pattern can't pass by having no numbers to check.
bool within(const std::vector<int>& values, const std::vector<int>& limits, int lowest) {
    if (values.size() != limits.size()) return false;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] < lowest || values[i] > limits[i]) return false;
    return true;
}

/// One item form of the level table: its text pattern and the upper limit of each number it writes.
struct Form {
    std::string pattern;
    std::vector<int> limits;
    /// A written difference puts the larger number first.
    bool largerFirst = false;
    // Lower bound shared by all the numbers of the form. It is 1 except for level 2's second item,
    // where a distance such as 7 from 7 may be 0.
    int lowest = 1;

    [[nodiscard]] bool fits(const std::string& text) const {
        const std::vector<int> n = operands(text, pattern);
        if (!within(n, limits, lowest)) return false;
        // Only a minus inside the bracket asks for the larger number first, hence the comparison
        // with the position of ')'. In "(30-12)+5" the minus stands at 3, before the bracket
        // closes, so 30 >= 12 is checked. In "(30+12)-5" it stands at 7, after the ')' at 6, and
        // no order is required. Equal numbers pass.
        if (largerFirst && text.find('-') != std::string::npos && text.find('-') < text.find(')')) return n[0] >= n[1];
        return true;
    }
};

// Digits without a sign, so a negative number written on its own matches no plain form.
const std::string kNum = R"((\d+))";
Form plain(int k) {
    return {kNum, {k}};
}
Form sumOrDifference(int k) {
    return {R"(\((\d+)([+-])(\d+)\))", {k, k}, true};
}
Form product() {
    return {R"(\((\d+)X(\d+)\))", {10, 10}};
}
// The left number may go up to `k` for a product as well as for a quotient. The right one lies in
// 1..10, so a divisor of 0 is rejected.
Form quotientOrProduct(int k) {
    return {R"(\((\d+)([/*])(\d+)\))", {k, 10}};
}
Form bare(int k) {
    return {R"((\d+)([/*])(\d+))", {k, 10}};
}
// The order rule covers only the two numbers in the bracket, so the third may be larger than their
// result and the whole item may be negative.
Form bracketAndThird() {
    return {R"(\((\d+)([+-])(\d+)\)([+-])(\d+))", {50, 50, 10}, true};
}

// `sidesDrawn` says whether the two items may trade places, and `close` whether their values must
// lie within 5 of each other. Both are checked over many seeds.
struct LevelCase {
    int level;
    Form first, second; // level 2's second item is checked on its own
    bool sidesDrawn;
    bool close;
};

std::vector<LevelCase> levelTable() {
    std::vector<LevelCase> t{{1, plain(10), plain(10), false, false},
                             {2, plain(20), {kNum, {30}, false, 0}, false, false},
                             {3, sumOrDifference(10), plain(10), true, false},
                             {4, sumOrDifference(10), plain(10), true, true}};
    // Levels share their forms in blocks of five, and each level still gets its own entry so that
    // it is drawn and checked by itself.
    for (int level = 5; level <= 9; ++level)
        t.push_back({level, sumOrDifference(20), sumOrDifference(20), true, true});
    for (int level = 10; level <= 14; ++level)
        t.push_back({level, sumOrDifference(40), sumOrDifference(40), true, true});
    for (int level = 15; level <= 19; ++level)
        t.push_back({level, product(), sumOrDifference(50), true, true});
    t.push_back({20, quotientOrProduct(50), sumOrDifference(50), true, true});
    t.push_back({21, quotientOrProduct(100), sumOrDifference(50), true, true});
    // The only entry above level 4 whose sides are fixed: the unbracketed item must stay on top
    // for every seed.
    t.push_back({22, bare(100), bracketAndThird(), false, true});
    return t;
}

/// Level 2 shows f and then f + s, or the distance between f and s, for some s in 1..10.
bool derivedFromFirst(int f, int second) {
    // The conditional is the absolute distance. For f = 7 and s = 3 the accepted values are 10 and
    // 4; for s = 7 they are 14 and 0. With f up to 20 the sum reaches at most 30, the limit set in
    // the level table.
    for (int s = 1; s <= 10; ++s)
        if (second == f + s || second == (s - f > 0 ? s - f : f - s)) return true;
    return false;
}

// Moves the value into the helper's own number type, so the drawn value can be held against the
// one computed from the text.
Exact exact(const Fraction& f) {
    return {f.numerator(), f.denominator()};
}

TEST(NumberComparison, EveryLevelDrawsItsFormsInItsRangesWithTextsThatComeToTheirValues) {
    for (const LevelCase& c : levelTable()) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        std::set<bool> sides;
        // The seeds are fixed, so a failing draw can be repeated. Each seed starts a fresh
        // generator, and its pair does not depend on the pairs before it.
        for (std::uint64_t seed = 1; seed <= 300; ++seed) {
            engine::Random random(seed);
            const ComparisonPair pair = exercises::drawComparisonPair(c.level, random);
            SCOPED_TRACE(pair.upper.text + " against " + pair.lower.text);
            // The values are worked out again from the written texts, so an item whose text and
            // stored value disagree is caught.
            const Exact upper = TextValue(pair.upper.text).value(), lower = TextValue(pair.lower.text).value();
            ASSERT_EQ(exact(pair.upper.value), upper);
            ASSERT_EQ(exact(pair.lower.value), lower);
            // Undoes the swap: the level table describes items by the order in which they are
            // drawn, not by where they are shown.
            const ComparisonItem& first = pair.swapped ? pair.lower : pair.upper;
            const ComparisonItem& second = pair.swapped ? pair.upper : pair.lower;
            ASSERT_TRUE(c.first.fits(first.text));
            ASSERT_TRUE(c.second.fits(second.text));
            if (c.level == 2) {
                ASSERT_TRUE(derivedFromFirst(std::stoi(first.text), std::stoi(second.text)));
            }
            if (c.close) {
                // The range includes both ends, written with `<` alone: a difference of exactly 5
                // or -5 passes.
                ASSERT_TRUE(!(upper - lower < Exact{-5}) && !(Exact{5} < upper - lower));
            }
            // The verdict is read from the upper item's side: `Greater` means the upper one is
            // larger.
            const Comparison expected =
                lower < upper ? Comparison::Greater : (upper < lower ? Comparison::Smaller : Comparison::Equal);
            ASSERT_EQ(exercises::compare(pair), expected);
            sides.insert(pair.swapped);
        }
        // Two entries mean both placements came up within the 300 seeds. One entry means the side
        // never changed, and the next check makes sure that side is the unswapped one.
        EXPECT_EQ(sides.size(), c.sidesDrawn ? 2u : 1u);
        EXPECT_EQ(sides.count(false), 1u) << "item 1 on top happens on every level";
    }
}

TEST(NumberComparison, FarPairsAreKeptUpToLevelThreeOnly) {
    // Counts the pairs more than 5 apart in either direction. A gap of exactly 5 is not far, which
    // agrees with the closeness check above.
    auto farPairs = [](int level) {
        int far = 0;
        for (std::uint64_t seed = 1; seed <= 300; ++seed) {
            engine::Random random(seed);
            const ComparisonPair pair = exercises::drawComparisonPair(level, random);
            const Fraction gap = pair.upper.value - pair.lower.value;
            if (gap > 5 || gap < -5) ++far;
        }
        return far;
    };
    EXPECT_GT(farPairs(3), 0) << "(9+8) against 2 is a level 3 pair";
    EXPECT_EQ(farPairs(4), 0);
}

TEST(NumberComparison, QuotientsCompareExactly) {
    struct Case {
        const char* name;
        Fraction upper, lower;
        Comparison expected;
    };
    // Cases that rounding would get wrong. Whole-number division turns 30/4 into 7 and would call
    // it equal to 7, while the exact value is 7.5. 10/3 against 33/10 is 100/30 against 99/30, a
    // difference of only 1/30.
    const Case cases[] = {
        {"(30/4) against (3+5)", Fraction::quotient(30, 4), 8, Comparison::Smaller},
        {"(30/4) against 7", Fraction::quotient(30, 4), 7, Comparison::Greater},
        {"(12/4) against 3", Fraction::quotient(12, 4), 3, Comparison::Equal},
        {"(1/3) against (2/6)", Fraction::quotient(1, 3), Fraction::quotient(2, 6), Comparison::Equal},
        {"(10/3) against (33/10)", Fraction::quotient(10, 3), Fraction::quotient(33, 10), Comparison::Greater},
        {"(9-3)-8 against -2", Fraction(6) - 8, -2, Comparison::Equal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(exercises::compare({{"", c.upper}, {"", c.lower}}), c.expected);
    }
    EXPECT_DOUBLE_EQ(Fraction::quotient(30, 4).toDouble(), 7.5);
}

TEST(NumberComparison, TheIntroTakesNoAnswers) {
    app_test::App app;
    app.root().goToScreen("T_2");
    app.run("frames 1");
    EXPECT_EQ(exercise_test::valueText(app, "N1"), "?");
    for (const char* button : {"Check_T2_yes", "Check_T2_eq", "Check_T2_no"})
        app.run(std::string("click ") + button + "\nframes 1");
    EXPECT_EQ(app.var("MARK"), 0);
    EXPECT_EQ(app.var("NEW_LEVEL"), 0);
    EXPECT_TRUE(app.shown("green_Arow").is_null()) << "no pair, nothing to point at";
}

struct Ladder {
    const char* name;
    std::string answers; ///< R right, W wrong
    int level;
    int mark;
};

void PrintTo(const Ladder& c, std::ostream* os) {
    *os << c.answers;
}

class Answers : public ::testing::TestWithParam<Ladder> {};

TEST_P(Answers, MoveTheLevelAndTheScore) {
    const Ladder ladder = GetParam();
    app_test::App app;
    exercise_test::startRun(app, 2);
    EXPECT_EQ(app.var("NEW_LEVEL"), 0) << "the first pair is a level 1 pair";
    // The right button is looked up afresh for each letter because every answer brings a new pair.
    // Clearing the events first ties the last sound to this click.
    for (char a : ladder.answers) {
        const std::string button =
            a == 'R' ? exercise_test::rightComparisonButton(app) : exercise_test::wrongComparisonButton(app);
        app.audio().events.clear();
        app.run("click " + button);
        EXPECT_EQ(app.audio().events.back(), a == 'R' ? "true1" : "false1");
    }
    EXPECT_EQ(app.var("NEW_LEVEL"), ladder.level);
    EXPECT_EQ(app.var("MARK"), ladder.mark);
    EXPECT_EQ(app.shown("TEXT_MARK")["text"], std::to_string(ladder.mark));
}

// A wrong answer takes 100 points but stops at zero: "RWWR" scores 100, 0, 0, 100, where a score
// allowed to go negative would end at 0. "RRRWR" climbs to level 3, drops to 2 and returns to 3,
// with 300 points. After 23 right answers the level is held at 22, so one wrong answer leads to
// 21.
INSTANTIATE_TEST_SUITE_P(NumberComparison, Answers,
                         ::testing::Values(Ladder{"FirstWrongSetsLevelOne", "W", 1, 0},
                                           Ladder{"FirstRightSetsLevelOne", "R", 1, 100},
                                           Ladder{"FiveWrongFromZero", "WWWWW", 1, 0},
                                           Ladder{"WrongThenRight", "WR", 2, 100}, Ladder{"UpAndDown", "RRRWR", 3, 300},
                                           Ladder{"NeverBelowZero", "RWWR", 2, 100},
                                           Ladder{"LevelTwentyTwoHolds", std::string(30, 'R'), 22, 3000},
                                           Ladder{"DownFromTheTop", std::string(23, 'R') + "W", 21, 2200}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NumberComparison, EachAnswerShowsANewPairAtOnce) {
    app_test::App app;
    exercise_test::startRun(app, 2);
    int changed = 0;
    for (int i = 0; i < 20; ++i) {
        // The separator keeps the two texts apart, so that 1 and 23 do not read the same as 12 and
        // 3.
        const std::string before = exercise_test::valueText(app, "N1") + "|" + exercise_test::valueText(app, "N2");
        app.run("click " + exercise_test::rightComparisonButton(app));
        changed += before != exercise_test::valueText(app, "N1") + "|" + exercise_test::valueText(app, "N2");
    }
    EXPECT_GE(changed, 15) << "a new pair may repeat the old one by chance, but not often";
    EXPECT_EQ(app.var("MARK"), 2000);
}

} // namespace
