// face_rules_test.cpp: exercise 4: the rule of the two places, the draw of place and face, the answers, the hint,
// and whole runs played headless.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "exercise_play.h"
#include "exercises/ex04_face_rules.h"

namespace {

using exercise_test::rightFaceButton;
using exercise_test::wrongFaceButton;
using exercises::FacePlace;
using exercises::FaceQuestion;

// Checks the rule on its own first, then in the running app. The table covers all eight
// combinations of place, mood and child through yesIsRight; the later tests work out the right
// button from the app's variables with rightFaceButton and click it. They move from the intro,
// where nothing may be answered, through the draws of a run to the score after chosen sequences of
// answers.
TEST(FaceRules, TheUpperPlaceAsksForASmileTheLowerForABoy) {
    struct Case {
        const char* name;
        FaceQuestion question;
        bool yes;
    };
    const Case cases[] = {
        {"a smiling boy above", {FacePlace::Upper, true, true}, true},
        {"a smiling girl above", {FacePlace::Upper, true, false}, true},
        {"a sad boy above", {FacePlace::Upper, false, true}, false},
        {"a sad girl above", {FacePlace::Upper, false, false}, false},
        {"a smiling boy below", {FacePlace::Lower, true, true}, true},
        {"a sad boy below", {FacePlace::Lower, false, true}, true},
        {"a smiling girl below", {FacePlace::Lower, true, false}, false},
        {"a sad girl below", {FacePlace::Lower, false, false}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exercises::yesIsRight(c.question), c.yes) << c.name;
}

TEST(FaceRules, TheIntroShowsNoQuestionNoAnswersAndNoHint) {
    app_test::App app;
    app.root().goToScreen("T_4");
    app.run("frames 2");
    EXPECT_TRUE(app.var("displaypicture").is_null());
    EXPECT_TRUE(app.shown("Check_T4_yes").is_null());
    EXPECT_TRUE(app.shown("Check_T4_no").is_null());
    EXPECT_TRUE(app.shown("green_Arow").is_null());
    EXPECT_FALSE(app.shown("Girl_Start").is_null());
    // Uses tryRun because the command is meant to be refused; the refusal comes back as text for
    // the test to compare.
    EXPECT_NE(app.tryRun("click Check_T4_yes"), "") << "a hidden button cannot be pressed";
    EXPECT_EQ(app.var("MARK"), 0);
}

TEST(FaceRules, StartShowsTheAnswersAndOneFaceInThePlaceItWasDrawnFor) {
    app_test::App app;
    exercise_test::startRun(app, 4);
    EXPECT_TRUE(app.shown("Girl_Start").is_null());
    EXPECT_FALSE(app.shown("Check_T4_yes").is_null());
    EXPECT_FALSE(app.shown("Check_T4_no").is_null());
    std::set<std::string> pictures;
    std::set<std::string> places;
    // With 16 pictures to find, 200 questions make it very unlikely that one never turns up.
    for (int i = 0; i < 200; ++i) {
        const std::string picture = app.var("displaypicture");
        const std::string kind =
            app.var("Smiley_Sad").get<std::string>() + "_" + app.var("Boy_Girl").get<std::string>();
        ASSERT_EQ(picture.substr(0, 1), "P");
        // The first three characters tell the variants apart and the rest is the kind, such as
        // Smiley_Boy, which must agree with the two variables.
        ASSERT_EQ(picture.substr(3), kind) << "the picture's kind sets mood and child";
        const nlohmann::json face = app.shown(picture);
        ASSERT_FALSE(face.is_null());
        // Only the height is compared: the face must stand level with the card of the place that
        // was drawn.
        ASSERT_EQ(face["y"], app.shown(app.var("UP_DOWN") == "UP" ? "b1" : "b2")["y"]);
        ASSERT_TRUE(app.shown(picture + "#2").is_null()) << "one face at a time";
        pictures.insert(picture);
        places.insert(app.var("UP_DOWN"));
        // The answer brings the next question, so each round of the loop looks at a new draw.
        app.run("click " + rightFaceButton(app));
    }
    EXPECT_EQ(pictures.size(), 16u) << "four variants of each of the four kinds";
    EXPECT_EQ(places, (std::set<std::string>{"DOWN", "UP"}));
}

TEST(FaceRules, RightAnswersScoreAndWrongOnesCostButNeverBelowZero) {
    struct Case {
        const char* name;
        std::string answers; ///< R right, W wrong
        int mark;
    };
    // Right adds 100 and wrong takes 100. The mixed row runs 100, 200, 100, 200, 100; the last row
    // runs 100, 0 and stays at 0.
    const Case cases[] = {
        {"wrong at zero", "WW", 0}, {"right", "RRR", 300}, {"mixed", "RRWRW", 100}, {"back to zero", "RWW", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app_test::App app;
        exercise_test::startRun(app, 4);
        for (char a : c.answers) {
            // Cleared before each click so that the last event belongs to this answer and not to
            // an earlier one.
            app.audio().events.clear();
            app.run("click " + (a == 'R' ? rightFaceButton(app) : wrongFaceButton(app)));
            EXPECT_EQ(app.audio().events.back(), a == 'R' ? "true1" : "false1");
        }
        EXPECT_EQ(app.var("MARK"), c.mark);
        // The label must show the same score as the variable, right after the last click and with
        // no extra frame.
        EXPECT_EQ(app.shown("TEXT_MARK")["text"], std::to_string(c.mark));
    }
}

} // namespace
