// colour_word_test.cpp: exercise 5 played like a player: the colour table, the rules of every drawn question, the
// places of the answers, the scores of each pick, the words' language, the hint and the inks' contrast.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "colour_face_play.h"
#include "exercises/ex05_colour_word.h"
#include "platform/cairo_canvas.h"

namespace {

using exercise_test::SeenQuestion;
using exercise_test::seenQuestion;
using exercise_test::SeenWord;
using nlohmann::json;

// Drives the app with text commands and checks what comes back, through its variables, its sounds
// and the words that seenQuestion reads. startColourWord opens the exercise and starts a run, so
// the tests that call it begin with a question already drawn. A scoring pick replaces the question
// at once, so each test reads the question before it clicks and reads it again for the next one.
// The contrast test at the end works on a screenshot, using the luminance helpers above it.
void startColourWord(app_test::App& app) {
    app.run("frames 1\nclick T_5\nframes 1\nclick btnStartGame5\nframes 1");
}

// Compares the tables index by index, so a swapped pair fails even if both entries are correct.
// The other tests rely on this order, because they handle words and inks as numbers.
TEST(ColourWord, TheTableHoldsTheTenInksInOrder) {
    for (std::size_t i = 0; i < exercise_test::kKnownColours.size(); ++i) {
        const auto& known = exercise_test::kKnownColours[i];
        const exercises::ColourEntry& entry = exercises::kColourTable[i];
        SCOPED_TRACE(known.word);
        EXPECT_STREQ(entry.wordPicture, known.word);
        // Shifts bind tighter than the bar, so the channels pack as red, green, blue from the top:
        // 1, 2, 3 gives 0x010203.
        EXPECT_EQ(entry.ink.r << 16 | entry.ink.g << 8 | entry.ink.b, known.packed);
        // Seven characters are the # and six digits; whatever hex() adds after them is left out of
        // the comparison.
        EXPECT_EQ(entry.ink.hex().substr(0, 7), known.ink);
    }
}

TEST(ColourWord, EveryQuestionFollowsTheRulesAndTheRightAnswerMovesBetweenThePlaces) {
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        app_test::App app({.seed = seed});
        startColourWord(app);
        // These sets start empty for each seed, so every seed has to reach all the places, words
        // and inks by itself.
        std::set<double> rightPlaces;
        std::set<int> questionWords, questionInks;
        for (int n = 0; n < 200; ++n) {
            const SeenQuestion seen = seenQuestion(app);
            // The four parts are dereferenced below, so a missing one has to stop the test here.
            ASSERT_TRUE(seen.question && seen.right && seen.inkOfMeaning && seen.sameWord) << "question " << n;
            ASSERT_EQ(seen.all.size(), 4u);
            // Both are indexes into the ten colours. With word 2 in ink 5, the right answer is
            // word 5 in any ink but 2, the second answer is in ink 2 and is not word 5, and the
            // third is word 2 in another ink.
            const int named = seen.question->word, ink = seen.question->ink;
            ASSERT_GE(ink, 0) << "the question word is tinted with one of the ten inks";
            EXPECT_NE(ink, named) << "the question word's ink never matches its meaning";
            EXPECT_EQ(seen.right->word, ink) << "the right answer names the ink";
            EXPECT_NE(seen.right->ink, named);
            EXPECT_EQ(seen.inkOfMeaning->ink, named) << "written in the colour the question names";
            EXPECT_NE(seen.inkOfMeaning->word, seen.right->word);
            EXPECT_EQ(seen.sameWord->word, named) << "the question's own word";
            EXPECT_NE(seen.sameWord->ink, named) << "never in its own colour";
            rightPlaces.insert(seen.right->x);
            questionWords.insert(named);
            questionInks.insert(ink);
            app.run("click " + seen.right->target);
            // Each right pick adds 100, so question n = 0 leaves 100 and n = 199 leaves 20000.
            // Stopping at the first mismatch keeps one lost click from failing every later
            // question.
            ASSERT_EQ(app.var("MARK"), 100 * (n + 1));
        }
        EXPECT_EQ(rightPlaces.size(), 3u) << "the right answer stands in each of the three places";
        EXPECT_EQ(questionWords.size(), 10u);
        EXPECT_EQ(questionInks.size(), 10u);
    }
}

TEST(ColourWord, EachPickScoresAtOnceAndNoPenaltyGoesBelowZero) {
    enum class Pick { Right, InkOfMeaning, SameWord, Question };
    struct Case {
        const char* what;
        // Number of right answers given first; each is worth 100, which sets the score the pick
        // starts from.
        int rightFirst;
        Pick pick;
        int expected;
        const char* sound;
    };
    // The expected scores give the penalties: the ink of the meaning costs 50 (100 to 50) and the
    // question's own word costs 150 (200 to 50). From 0 and from 100 the results would be -50, and
    // the score stops at 0 instead.
    const Case cases[] = {
        {"right at 0", 0, Pick::Right, 100, "true1"},
        {"the ink of the meaning at 100", 1, Pick::InkOfMeaning, 50, "false1"},
        {"the ink of the meaning at 0", 0, Pick::InkOfMeaning, 0, "false1"},
        {"the question's own word at 200", 2, Pick::SameWord, 50, "false1"},
        {"the question's own word at 100", 1, Pick::SameWord, 0, "false1"},
        {"the question word itself", 1, Pick::Question, 100, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app_test::App app;
        startColourWord(app);
        for (int i = 0; i < c.rightFirst; ++i)
            app.run("click " + seenQuestion(app).right->target);
        // Has to be read before the pick, which replaces the words on the screen. The picked word
        // below is a reference into this value, so it must live until the end of the case.
        const SeenQuestion before = seenQuestion(app);
        app.state(); // takes the sounds so far
        const SeenWord& picked = c.pick == Pick::Right          ? *before.right
                                 : c.pick == Pick::InkOfMeaning ? *before.inkOfMeaning
                                 : c.pick == Pick::SameWord     ? *before.sameWord
                                                                : *before.question;
        if (c.pick == Pick::Question) {
            // A press on the question word reaches nothing that scores.
            app.run("down " + std::to_string(picked.x) + " " + std::to_string(picked.y) + "\nup " +
                    std::to_string(picked.x) + " " + std::to_string(picked.y));
        } else {
            app.run("click " + picked.target);
        }
        // Read once and kept: reading the state also takes the sounds, so a second call would no
        // longer return those of this pick.
        const json state = app.state();
        EXPECT_EQ(state["vars"]["MARK"], c.expected);
        EXPECT_EQ(app.shown("TEXT_MARK")["text"], std::to_string(c.expected));
        if (*c.sound) {
            EXPECT_EQ(state["sounds"], json::array({c.sound}));
        } else {
            EXPECT_EQ(state["sounds"], json::array());
        }
        const SeenQuestion after = seenQuestion(app);
        // The ink needs no check of its own on the right answer, since its word is that ink by the
        // rules. The place of the right answer is compared too, so a redraw that only moves it
        // still counts as new.
        const bool same = after.question->word == before.question->word &&
                          after.question->ink == before.question->ink && after.right->x == before.right->x &&
                          after.right->word == before.right->word;
        // Works both ways: a scoring pick must change the question, and a press on the question
        // word must leave it as it was.
        EXPECT_EQ(!same, c.pick != Pick::Question) << "a pick brings a new question at once";
    }
}

TEST(ColourWord, PicksAfterTheTimeOutChangeNothing) {
    app_test::App app;
    startColourWord(app);
    app.run("click " + seenQuestion(app).right->target);
    // Runs frame by frame to stop at the very frame where play ends. The score screen opens one
    // frame later, so the words can still be read and clicked in between.
    while (app.var("you_can_play") == true)
        app.run("frames 1");
    const SeenQuestion last = seenQuestion(app);
    app.run("click " + last.right->target);
    // The 100 comes from the one right answer given during play; a late pick that still counted
    // would make it 200.
    EXPECT_EQ(app.var("MARK"), 100);
    app.run("frames 1");
    EXPECT_EQ(app.state()["screen"], "T_Scor");
}

TEST(ColourWord, TheWordsSpeakTheLanguageChosenBeforeTheExercise) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "En" : "Ar");
        app_test::App app;
        // The app starts in Arabic, so only the English case presses the language button, and it
        // does so before the exercise opens.
        if (english) app.run("frames 1\nclick buttom_ArEn\nframes 1");
        EXPECT_EQ(app.var("Is_Arabic"), english ? "En" : "Ar");
        startColourWord(app);
        // Several questions are played so that redrawn words are checked as well as the first
        // ones.
        for (int n = 0; n < 5; ++n) {
            const SeenQuestion seen = seenQuestion(app);
            ASSERT_EQ(seen.all.size(), 4u);
            for (const exercise_test::SeenWord& word : seen.all)
                EXPECT_EQ(word.look, english ? 2 : 1) << word.target;
            const json shown = app.state()["shown"];
            for (const json& item : shown)
                if (item["name"] == "EDGE") {
                    EXPECT_EQ(item["look"], english ? 2 : 1) << "the edge follows its word";
                }
            app.run("click " + seen.right->target);
        }
    }
}

TEST(ColourWord, TheHintPointsAtTheRightAnswerAfterTwoSecondsWhileTheScoreIsLow) {
    app_test::App app;
    app.run("frames 1\nclick T_5\nframes 2");
    EXPECT_TRUE(app.shown("green_Arow").is_null()) << "no words, no hint on the intro page";
    app.run("click btnStartGame5\nframes 1");
    EXPECT_TRUE(app.shown("green_Arow").is_null()) << "hidden for the first two seconds";
    // Together with the frame already run this stays just under 2000 ms; the 200 ms that follow
    // carry it past the limit.
    app.run("wait 1900");
    EXPECT_TRUE(app.shown("green_Arow").is_null()) << "still at 59 seconds";
    app.run("wait 200");
    // Looks at the hint at 0, 100, 200 and 300 points. The last right answer brings the score to
    // 400, where the hint must go.
    for (int score = 0; score < 400; score += 100) {
        const json hint = app.shown("green_Arow");
        ASSERT_FALSE(hint.is_null()) << "at " << score;
        // The right answer changes place between questions, so this also shows that the hint moves
        // along with it.
        EXPECT_EQ(hint["x"], seenQuestion(app).right->x);
        app.run("click " + seenQuestion(app).right->target + "\nframes 1");
    }
    EXPECT_EQ(app.var("MARK"), 400);
    EXPECT_TRUE(app.shown("green_Arow").is_null()) << "hidden from 400 points";
    // The question's own word costs 150, so the score falls from 400 to 250 and the hint returns.
    app.run("click " + seenQuestion(app).sameWord->target + "\nframes 1");
    EXPECT_FALSE(app.shown("green_Arow").is_null()) << "back below 400";
}

// ---- every ink reads on the card behind the words ----

double luminance(const engine::Color& c) {
    // Undoes the sRGB curve, turning a channel of 0 to 255 into linear light of 0 to 1. Channel 10
    // is 0.039 and takes the straight part; channel 11 is 0.043 and takes the power.
    auto linear = [](double channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so black gives 0 and white gives 1.
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(const engine::Color& a, const engine::Color& b) {
    const double la = luminance(a), lb = luminance(b);
    // Ratio of the lighter to the darker, so the order of the arguments doesn't matter. Equal
    // colours give 1; black and white give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

engine::Color pixelAt(const engine::Bitmap& shot, int x, int y) {
    // Rows follow one another in a flat array, so x and y must lie inside the picture. Each cast
    // below keeps the low eight bits of its shift: 0x112233 gives 0x11, 0x22 and 0x33.
    const std::uint32_t p = shot.pixels[static_cast<std::size_t>(y) * shot.width + x];
    return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p)};
}

TEST(ColourWord, EveryInkStandsOutFromTheCardOrFromTheWordsEdge) {
    namespace fs = std::filesystem;
    app_test::App app;
    startColourWord(app);
    // The process id keeps test processes running at the same time from writing over each other's
    // picture.
    const fs::path path = fs::temp_directory_path() / ("nabih-colour-" + std::to_string(::getpid()) + ".png");
    app.run("screenshot " + path.string());
    const engine::Bitmap shot = platform::readPng(path.string());
    // The picture is in memory by now, so the file goes before the check that may end the test.
    fs::remove(path);
    ASSERT_FALSE(shot.empty());
    // The card's colour, read where no word reaches: near the corners of the question card and an answer card.
    const json question = app.shown("b0"), answer = app.shown("b1");
    const engine::Color card = pixelAt(shot, question["x"].get<int>() - 200, question["y"].get<int>() - 60);
    // Both kinds of card must have the same colour, because the single value read above stands for
    // every card below.
    EXPECT_EQ(pixelAt(shot, answer["x"].get<int>() - 60, answer["y"].get<int>() - 40), card);
    std::optional<engine::Color> edge;
    const json shown = app.state()["shown"];
    for (const json& item : shown)
        if (item["name"] == "EDGE") edge = engine::Color::parse(item["tint"].get<std::string>());
    ASSERT_TRUE(edge) << "every word has its edge";
    // Words are 32 px and more, bold: large text reads at 3:1.
    constexpr double kLargeText = 3.0;
    EXPECT_GE(contrast(*edge, card), kLargeText);
    for (const auto& known : exercise_test::kKnownColours) {
        const engine::Color ink = *engine::Color::parse(known.ink);
        SCOPED_TRACE(std::string(known.word) + " " + known.ink);
        // One of the two contrasts is enough. An ink of luminance 0.5 on a card of 1.0 reaches
        // only 1.05 / 0.55 = 1.9, but against an edge of 0 it has 0.55 / 0.05 = 11 and still
        // reads.
        EXPECT_GE(std::max(contrast(ink, card), contrast(ink, *edge)), kLargeText);
    }
}

} // namespace
