// picture_test.cpp: numbered and labelled looks, playing one look per frame, and steps on looks.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace {

using engine_test::Engine;

// Runs a five-look strip through the runtime and checks which look it shows, when it advances and
// when the steps attached to looks fire. Playing moves a picture on by one look per frame while it
// is on the stage, and showing a look holds it there. Steps run on arrival at their look, by
// either route, and may themselves move, stop or remove the picture.
class PictureTest : public ::testing::Test {
protected:
    /// The look shown after each of `n` frames.
    std::vector<int> looksOver(int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            e.runtime.runFrame();
            out.push_back(strip->look());
        }
        return out;
    }

    Engine e;
    // Made through e, so it must be declared after it.
    engine::PicturePtr strip = e.piece("Strip");
    std::vector<std::string> log;
};

TEST_F(PictureTest, ShowsNumberedAndLabelledLooksAndIgnoresUnknownOnes) {
    EXPECT_EQ(strip->look(), 1);
    EXPECT_EQ(strip->lookCount(), 5);
    EXPECT_TRUE(strip->showLook("middle"));
    EXPECT_EQ(strip->look(), 3);
    EXPECT_EQ(strip->lookLabel(), "middle");
    EXPECT_EQ(strip->stageBounds().w, 30); // the drawn look changes with it
    // Looks count from 1 to 5, so 0 and 6 lie just outside and leave look 3 in place.
    strip->showLook(0);
    strip->showLook(6);
    EXPECT_FALSE(strip->showLook("nowhere"));
    EXPECT_FALSE(strip->playFrom("nowhere"));
    EXPECT_EQ(strip->look(), 3);
    EXPECT_FALSE(strip->playing());
}

TEST_F(PictureTest, PlaysOneLookPerFrameAndWrapsAfterTheLast) {
    strip->playFrom(4);
    // playFrom(4) shows look 4 at once, so the first frame already moves on to 5 and the second
    // wraps to 1.
    EXPECT_EQ(looksOver(4), (std::vector<int>{5, 1, 2, 3}));
    strip->stop();
    EXPECT_EQ(looksOver(2), (std::vector<int>{3, 3}));
    strip->play();
    EXPECT_EQ(looksOver(1), (std::vector<int>{4}));
    strip->showLook(2); // showing a look holds on it
    EXPECT_EQ(looksOver(2), (std::vector<int>{2, 2}));
}

TEST_F(PictureTest, OnlyPicturesOnTheStageAdvance) {
    strip->playFrom(1);
    strip->removeFromParent();
    looksOver(3);
    EXPECT_EQ(strip->look(), 1);
    e.runtime.pieces().addChild(strip);
    // Removal paused the strip without stopping it: it goes on from look 1 with no new call to
    // play().
    EXPECT_EQ(looksOver(1), (std::vector<int>{2}));
}

TEST_F(PictureTest, StepsRunOnTheirLooksWhetherPlayedOrShown) {
    strip->setLookStep(2, [&] { log.push_back("2@" + std::to_string(e.runtime.frame())); });
    strip->setLookStep(5, [&] {
        log.push_back("5@" + std::to_string(e.runtime.frame()));
        strip->stop();
    });
    strip->play();
    looksOver(6);
    EXPECT_EQ(strip->look(), 5); // the step on look 5 stopped it there
    strip->showLook(2);
    // Starting on look 1, frame 1 reaches look 2 and frame 4 reaches look 5, where the strip
    // stops. Frames 5 and 6 change nothing, and showLook(2) then runs its step at once, still in
    // frame 6.
    EXPECT_EQ(log, (std::vector<std::string>{"2@1", "5@4", "2@6"}));
}

TEST_F(PictureTest, AStepThatMovesToALabelRunsThatLooksStepAfterItReturns) {
    strip->setLookStep(2, [&] {
        log.push_back("2 begins");
        strip->showLook("end");
        log.push_back("2 ends on " + std::to_string(strip->look()));
    });
    strip->setLookStep(5, [&] {
        log.push_back("5");
        strip->playFrom("middle");
    });
    strip->setLookStep(3, [&] { log.push_back("3"); });
    strip->play();
    e.runtime.runFrame();
    // The look changes immediately inside a step, but the new look's step waits until the running
    // one returns. The whole chain from 2 to 5 to 3 finishes within one frame.
    EXPECT_EQ(log, (std::vector<std::string>{"2 begins", "2 ends on 5", "5", "3"}));
    EXPECT_EQ(strip->look(), 3);
    EXPECT_TRUE(strip->playing());
    EXPECT_EQ(looksOver(1), (std::vector<int>{4}));
}

TEST_F(PictureTest, AStepMayRemoveThePictureOrEndItsOwnLife) {
    strip->setLookStep(3, [&] {
        strip->removeFromParent();
        // Drops the test's own reference while the step is still running, so the picture must be
        // kept alive until the step returns and released after that.
        strip.reset();
    });
    auto other = e.piece("Strip");
    other->play();
    std::weak_ptr<engine::Picture> watch = strip;
    strip->play();
    e.frames(4);
    EXPECT_TRUE(watch.expired());
    // This strip follows the removed one in drawing order and must not miss a frame: four frames
    // take it from look 1 to look 5.
    EXPECT_EQ(other->look(), 5);
}

} // namespace
