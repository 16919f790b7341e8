// face_names_test.cpp: exercise 8 played like a player: the preview, the three-second show, the lone face, right
// and wrong names, the time running out during a show, the names' language and the fresh pairings.
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "colour_face_play.h"

namespace {

using exercise_test::shownWithPrefix;
using nlohmann::json;

/// The show lasts three seconds: 90 frames at 30 a second.
constexpr int kShowFrames = 90;

// Stops at the intro page. Starting is a separate click, so a test can look at the preview or come
// back to it without a run.
void enterFaceNames(app_test::App& app) {
    app.run("frames 1\nclick T_8\nframes 1");
}

/// The face and name that share each column, by face.
std::map<std::string, std::string> pairsShown(app_test::App& app) {
    // A face and a name belong together when their x is exactly equal. A face with no name in its
    // column is left out, so a count of three also shows that every face has one.
    std::map<std::string, std::string> pairs;
    for (const auto& [face, x] : shownWithPrefix(app, "face_"))
        for (const auto& [name, nameX] : shownWithPrefix(app, "Name_"))
            if (x == nameX) pairs[face] = name;
    return pairs;
}

TEST(FaceNames, TheIntroShowsTheFirstThreeFacesOverTheirNamesAndTheyDoNotScore) {
    app_test::App app;
    enterFaceNames(app);
    EXPECT_EQ(pairsShown(app),
              (std::map<std::string, std::string>{{"face_1", "Name_1"}, {"face_2", "Name_2"}, {"face_3", "Name_3"}}));
    // The columns run with the reading direction: the first is at 400 in Arabic and at 80 in
    // English.
    EXPECT_EQ(app.shown("Name_1")["x"], 400) << "the first column stands at the right in Arabic";
    app.run("click Name_1\nwait 2000");
    EXPECT_EQ(app.var("MARK"), 0);
    EXPECT_EQ(shownWithPrefix(app, "face_").size(), 3u) << "no face comes back before the start";
}

TEST(FaceNames, ThePairsShowForThreeSecondsThenOneFaceComesBackAlone) {
    app_test::App app;
    enterFaceNames(app);
    app.run("click btnStartGame8\nframes 1");
    const auto pairs = pairsShown(app);
    EXPECT_EQ(pairs.size(), 3u);
    EXPECT_EQ(app.var("Choose"), 0);
    app.state(); // the sounds so far
    // 87 frames on top of the one run after the start make 88, still short of 90; the next three
    // make 91 and pass the end of the show.
    app.run("frames " + std::to_string(kShowFrames - 3));
    EXPECT_EQ(shownWithPrefix(app, "face_").size(), 3u) << "still showing just before three seconds";
    app.run("frames 3");
    const json state = app.state();
    EXPECT_EQ(state["vars"]["Choose"], 1);
    // The earlier sounds were taken before the wait, so the bell has to belong to the face coming
    // back.
    EXPECT_EQ(state["sounds"], json::array({"BELL2"}));
    const auto lone = shownWithPrefix(app, "face_");
    ASSERT_EQ(lone.size(), 1u);
    EXPECT_TRUE(pairs.contains(lone.front().first)) << "one of the three comes back";
    EXPECT_EQ(shownWithPrefix(app, "Name_").size(), 3u) << "the names stay";
}

TEST(FaceNames, ANameCountsOnlyOnceTheFaceIsBack) {
    struct Case {
        const char* what;
        bool waitForFace;
        bool right;
        int expected;
        json sounds;
    };
    const Case cases[] = {
        {"a tap during the show", false, true, 0, json::array()},
        {"the right name", true, true, 250, json::array({"true1", "True"})},
        {"a wrong name", true, false, 0, json::array({"false1", "True"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app_test::App app;
        enterFaceNames(app);
        app.run("click btnStartGame8\nframes 1");
        // The pairs have to be noted during the show, since afterwards only one face is left and
        // its column no longer tells its name.
        const auto pairs = pairsShown(app);
        if (c.waitForFace) app.run("frames " + std::to_string(kShowFrames));
        const auto faces = shownWithPrefix(app, "face_");
        // Enough for the tap during the show, where no name may count; the other cases replace it
        // below.
        std::string name = shownWithPrefix(app, "Name_").front().first;
        if (c.waitForFace) {
            const std::string right = pairs.at(faces.front().first);
            // With right set this keeps the one matching name; otherwise it keeps one of the two
            // that don't match.
            for (const auto& [shown, x] : shownWithPrefix(app, "Name_"))
                if ((shown == right) == c.right) name = shown;
        }
        // Takes the sounds of the start and the show, so that the next reading holds only those of
        // the press.
        app.state();
        // Pressed without a release, because the answer counts at the press; the release comes
        // only after the checks.
        app.run("press " + name);
        const json state = app.state();
        EXPECT_EQ(state["vars"]["MARK"], c.expected);
        EXPECT_EQ(state["sounds"], c.sounds);
        if (c.waitForFace) {
            // Choose is 0 while the pairs show and 1 while the lone face waits for its name.
            EXPECT_EQ(state["vars"]["Choose"], 0) << "the next question starts at once, at the press";
            EXPECT_EQ(shownWithPrefix(app, "face_").size(), 3u);
        } else {
            EXPECT_EQ(pairsShown(app), pairs) << "the show goes on";
        }
        app.run("release " + name);
    }
}

TEST(FaceNames, EveryQuestionPairsFacesAndNamesAfresh) {
    app_test::App app;
    enterFaceNames(app);
    app.run("click btnStartGame8\nframes 1");
    std::map<std::string, std::set<std::string>> namesOfFace;
    std::set<std::string> faces;
    for (int n = 0; n < 15 && app.var("you_can_play") == true; ++n) {
        // Read at the start of each show, before the answer, while all three pairs are in sight.
        for (const auto& [face, name] : pairsShown(app)) {
            namesOfFace[face].insert(name);
            faces.insert(face);
        }
        exercise_test::answerFaceName(app, n % 2 == 0);
    }
    // Fifteen questions of three faces fill 45 places at random, so one of the nine may stay away;
    // asking for eight allows for that.
    EXPECT_GE(faces.size(), 8u) << "the faces come from all nine";
    std::size_t renamed = 0;
    // The comparison adds 1 for a face seen with more than one name and 0 otherwise.
    for (const auto& [face, names] : namesOfFace)
        renamed += names.size() > 1;
    EXPECT_GE(renamed, 3u) << "the same face comes back with another name";
}

TEST(FaceNames, TimeRunningOutDuringAShowEndsWithoutTheFaceReturning) {
    app_test::App app;
    enterFaceNames(app);
    app.run("click btnStartGame8\nframes 1");
    auto clock = [&app] { return app.shown("TEXT_CLOCK")["text"].get<std::string>(); };
    // The clock text has a fixed width with leading zeros, so comparing it as text follows the
    // time: "00:10" is greater than "00:09".
    while (clock() > "00:09")
        exercise_test::answerFaceName(app, true);
    // The lone face waits for its name; the name comes with two seconds left, so the next show outlasts the minute.
    while (shownWithPrefix(app, "face_").size() != 1)
        app.run("frames 1");
    // Waits for one exact text, so the clock must not have passed two seconds yet. Going frame by
    // frame keeps that second from being skipped.
    while (clock() != "00:02")
        app.run("frames 1");
    // Either outcome would do, since right and wrong names both start a new show. That show needs
    // three seconds and only two are left.
    app.run("press " + shownWithPrefix(app, "Name_").front().first);
    // Taken after the press, so it includes that answer; the end of the run must leave it
    // unchanged.
    const int mark = app.var("MARK");
    while (app.var("you_can_play") == true) {
        app.run("frames 1");
        // Checked on every frame, because a face that came back only briefly would be missed by a
        // look at the end.
        ASSERT_NE(shownWithPrefix(app, "face_").size(), 1u) << "no face comes back";
    }
    EXPECT_EQ(app.var("Choose"), 0);
    app.run("frames 1");
    EXPECT_EQ(app.state()["screen"], "T_Scor");
    EXPECT_EQ(app.var("MARK"), mark);
    EXPECT_TRUE(app.var("BoxArrayFace").empty());
    EXPECT_TRUE(shownWithPrefix(app, "face_").empty());
}

TEST(FaceNames, TheNamesFollowTheLanguageChosenBeforeTheExercise) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "En" : "Ar");
        app_test::App app;
        if (english) app.run("frames 1\nclick buttom_ArEn\nframes 1");
        enterFaceNames(app);
        app.run("click btnStartGame8\nframes 1");
        for (const auto& [name, x] : shownWithPrefix(app, "Name_"))
            EXPECT_EQ(app.shown(name)["look"], english ? 2 : 1) << name;
        // Leaves and enters again to see the preview, whose columns are fixed, while the pairs of
        // a run are drawn.
        app.run("click Ret_8\nframes 1\nclick T_8\nframes 1");
        EXPECT_EQ(app.shown("Name_1")["x"], english ? 80 : 400) << "the preview's columns run the way the page reads";
    }
}

TEST(FaceNames, LeavingDuringAShowBringsNoFaceBackLater) {
    app_test::App app;
    enterFaceNames(app);
    // Leaves after about one of the three seconds, with the return of the lone face still to come.
    app.run("click btnStartGame8\nframes 30\nclick Ret_8\nframes 1");
    EXPECT_EQ(app.state()["screen"], "T_0");
    // A full show's length on the intro page outlasts the two seconds that were left, so a
    // leftover timer would have fired by now.
    app.run("click T_8\nframes " + std::to_string(kShowFrames));
    EXPECT_EQ(shownWithPrefix(app, "face_").size(), 3u) << "the intro's preview, and no lone face";
    EXPECT_EQ(app.var("Choose"), 0);
}

} // namespace
