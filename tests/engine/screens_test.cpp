// screens_test.cpp: page entry steps, fresh and staying controls, labelled pages, moves made from entry steps.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace {

using engine::DisplayPtr;
using engine::PointerEventType;
using engine_test::Engine;

// Tests of page moves on the fixture's screens. Each test gets a new engine, so entry counts start
// from zero and handlers do not carry over.
class ScreensTest : public ::testing::Test {
protected:
    engine::Screens& screens() { return e.runtime.screens(); }
    /// Names of the placed controls now on the stage, in drawing order.
    std::vector<std::string> placed() {
        std::vector<std::string> out;
        // Only the page layer is read. Pieces made at run time live in another layer and never
        // show up in this list.
        for (const auto& child : e.runtime.pageLayer().children())
            out.push_back(child->name());
        return out;
    }
    // Presses and releases at the centre of the control's box, so the click passes through the
    // engine's own pointer handling instead of calling handlers directly. The control must be
    // placed on the current page, because the lookup gives null otherwise and the result is used
    // unchecked.
    void click(const std::string& control) {
        const engine::Point at = screens().control(control)->stageBounds().centre();
        e.runtime.pointerDown(at);
        e.runtime.pointerUp(at);
    }

    Engine e;
    int clicks = 0;
};

TEST_F(ScreensTest, EnteringAScreenShowsPageOneAndRunsItsEntryStepEachTime) {
    std::vector<std::string> entered;
    screens().onEnter("S", 1, [&] { entered.push_back("S1"); });
    screens().onEnter("Other", 1, [&] { entered.push_back("Other1"); });
    ASSERT_TRUE(screens().goToScreen("S"));
    EXPECT_EQ(screens().page(), 1);
    EXPECT_EQ(placed(), (std::vector<std::string>{"stay", "only1", "caption"}));
    ASSERT_TRUE(screens().goToScreen("Other"));
    EXPECT_EQ(placed(), (std::vector<std::string>{"back"}));
    ASSERT_TRUE(screens().goToScreen("S"));
    EXPECT_EQ(entered, (std::vector<std::string>{"S1", "Other1", "S1"}));
    // The count covers screen entries, and a return to a screen already seen counts again: S,
    // Other, S makes 3.
    EXPECT_EQ(screens().entries(), 3u);
}

TEST_F(ScreensTest, UnknownScreensPagesAndLabelsChangeNothing) {
    ASSERT_TRUE(screens().goToScreen("S", "two"));
    // The test starts on page 2 rather than page 1, so a failed move that fell back to the first
    // page would be noticed.
    const DisplayPtr before = screens().control("only2");
    EXPECT_FALSE(screens().goToScreen("Nowhere"));
    EXPECT_FALSE(screens().goToScreen("S", "nolabel"));
    EXPECT_FALSE(screens().goToPage(9));
    EXPECT_FALSE(screens().goToPage(std::string("intro"))); // a label of another screen
    EXPECT_EQ(screens().screen(), "S");
    EXPECT_EQ(screens().page(), 2);
    // The same object is still placed, which shows that a refused move does not rebuild the page.
    EXPECT_EQ(screens().control("only2"), before);
    EXPECT_EQ(screens().entries(), 1u);
}

TEST_F(ScreensTest, ControlsAreFreshOnEveryEntryToAScreen) {
    screens().goToScreen("S");
    const DisplayPtr first = screens().control("stay");
    // The handler belongs to this object, not to the name "stay". The count can therefore tell
    // whether a later click reached the old control or its replacement.
    first->on(PointerEventType::Click).attach("count", [this](auto&) { ++clicks; });
    click("stay");
    ASSERT_EQ(clicks, 1);
    screens().goToScreen("S"); // the same page again, by a screen entry
    const DisplayPtr second = screens().control("stay");
    // Both pointers are still held here, so the two objects exist side by side and the comparison
    // cannot be fooled by a reused address.
    EXPECT_NE(second, first);
    EXPECT_FALSE(first->onStage());
    click("stay");
    EXPECT_EQ(clicks, 1);
    // The old control kept by someone else has lost its handlers too.
    EXPECT_TRUE(first->on(PointerEventType::Click).empty());
}

TEST_F(ScreensTest, ControlsOnConsecutivePagesStayWithTheirHandlers) {
    screens().goToScreen("S");
    const DisplayPtr stay = screens().control("stay");
    const DisplayPtr only1 = screens().control("only1");
    const DisplayPtr caption = screens().control("caption");
    stay->on(PointerEventType::Click).attach("count", [this](auto&) { ++clicks; });
    // A move between pages of one screen keeps the controls that both pages share, unlike a screen
    // entry, which makes them anew. "stay" is on pages 1 and 2, so its object and its click
    // handler survive.
    ASSERT_TRUE(screens().goToPage(2));
    EXPECT_EQ(screens().control("stay"), stay);
    EXPECT_EQ(placed(), (std::vector<std::string>{"stay", "only2", "caption"}));
    EXPECT_FALSE(only1->onStage());
    EXPECT_EQ(screens().control("only1"), nullptr);
    click("stay");
    EXPECT_EQ(clicks, 1);
    // The jump from page 2 to page 4 skips page 3, yet "caption" is the same object as on page 1.
    ASSERT_TRUE(screens().goToPage(4));
    EXPECT_EQ(placed(), (std::vector<std::string>{"caption"}));
    EXPECT_EQ(screens().control("caption"), caption); // placed on pages 1 to 4, so on every page between
    EXPECT_FALSE(stay->onStage());
    // Back on page 1 the staying control is a new one: it left the screen's pages in between.
    ASSERT_TRUE(screens().goToPage(1));
    EXPECT_NE(screens().control("stay"), stay);
}

// A control that comes back must be inserted at its place in the table, not appended. Otherwise it
// would be drawn over controls that are listed after it.
TEST_F(ScreensTest, ControlsKeepTheirTableOrderBelowRunTimePieces) {
    screens().goToScreen("S", "two");
    auto piece = e.piece("Box", 0, 0, "piece");
    ASSERT_TRUE(screens().goToPage(1));
    // "only1" comes back between "stay" (kept) and "caption", as the table lists them.
    EXPECT_EQ(placed(), (std::vector<std::string>{"stay", "only1", "caption"}));
    ASSERT_TRUE(screens().goToScreen("Other"));
    // The piece was made outside the page, so neither the page change nor the new screen removes
    // it.
    EXPECT_TRUE(piece->onStage());
    const auto& layers = e.runtime.stage().children();
    // A lower child index is drawn first, so page controls lie below run-time pieces.
    EXPECT_LT(e.runtime.stage().childIndex(e.runtime.pageLayer()), e.runtime.stage().childIndex(e.runtime.pieces()));
    EXPECT_EQ(layers.size(), 2u);
}

TEST_F(ScreensTest, LabelledPagesAndStepsBetweenPages) {
    std::vector<std::string> entered;
    for (int page = 1; page <= 4; ++page)
        screens().onEnter("S", page, [&, page] { entered.push_back(std::to_string(page) + screens().label()); });
    ASSERT_TRUE(screens().goToScreen("S", "last"));
    EXPECT_EQ(screens().page(), 4);
    EXPECT_EQ(screens().label(), "last");
    // Stepping past the last page, or before the first one further down, is refused and runs no
    // entry step, so the log holds four entries for four successful moves.
    EXPECT_FALSE(screens().nextPage());
    ASSERT_TRUE(screens().previousPage());
    ASSERT_TRUE(screens().goToPage(std::string("two")));
    ASSERT_TRUE(screens().previousPage());
    EXPECT_FALSE(screens().previousPage());
    // Page 3 has no label, so its entry is the bare number.
    EXPECT_EQ(entered, (std::vector<std::string>{"4last", "3", "2two", "1"}));
}

// Moves asked for inside an entry step are queued and run in order after it returns. S page 1 asks
// for "intro", which is page 2 of Other; that step queues page 1 and then S at "two", giving
// Other2, Other1, S2. The outer call returns only when the queue is done, so the checks after it
// see the final page.
TEST_F(ScreensTest, AMoveFromAnEntryStepHappensOnceTheStepHasReturned) {
    std::vector<std::string> log;
    screens().onEnter("S", 1, [&] {
        log.push_back("S1 begins");
        screens().goToScreen("Other", "intro");
        // The move was asked for one line earlier, but the screen and page still read as S and 1
        // while the step runs.
        log.push_back("S1 ends on " + screens().screen() + " page " + std::to_string(screens().page()));
    });
    screens().onEnter("Other", 2, [&] {
        log.push_back("Other2");
        screens().goToPage(1);
        screens().goToScreen("S", "two"); // queued after the page move, in the order asked
    });
    screens().onEnter("Other", 1, [&] { log.push_back("Other1"); });
    screens().onEnter("S", 2, [&] { log.push_back("S2"); });
    ASSERT_TRUE(screens().goToScreen("S"));
    EXPECT_EQ(log, (std::vector<std::string>{"S1 begins", "S1 ends on S page 1", "Other2", "Other1", "S2"}));
    EXPECT_EQ(screens().screen(), "S");
    EXPECT_EQ(screens().page(), 2);
    EXPECT_EQ(placed(), (std::vector<std::string>{"stay", "only2", "caption"}));
}

} // namespace

namespace {

/// Screens whose layout is written for left-to-right pages, shown on pages of either direction.
class ReadingDirectionTest : public ScreensTest {
protected:
    ReadingDirectionTest() {
        // The source is a callback that reads the fixture's field, so a test picks the direction
        // by assigning the field before it enters a screen or applies the direction again.
        screens().setReadingDirectionSource([this] { return direction; });
    }
    // Gives the control's own origin, not the corner of its drawn box. The two differ for a
    // drawing centred on its origin, such as "badge". The control must be on the current page.
    engine::Point at(const std::string& control) {
        const DisplayPtr object = screens().control(control);
        return {object->x(), object->y()};
    }
    engine::ReadingDirection direction = engine::ReadingDirection::LeftToRight;
};

TEST_F(ReadingDirectionTest, ControlsTakeTheirWrittenPlacesOnPagesOfTheLayoutsDirection) {
    ASSERT_TRUE(screens().goToScreen("Mirrored"));
    EXPECT_EQ(at("back").x, 16);
    EXPECT_EQ(at("badge").x, 100);
    EXPECT_EQ(at("next").x, 380);
    EXPECT_EQ(at("next").y, 700);
}

TEST_F(ReadingDirectionTest, MirroringControlsTakeTheMirrorPlaceOrTheirWrittenOneOnPagesThatReadTheOtherWay) {
    direction = engine::ReadingDirection::RightToLeft;
    ASSERT_TRUE(screens().goToScreen("Mirrored"));
    // The stage is 480 wide and the box runs from 16 to 96, so its mirror runs from 384 to 464 and
    // the new x is 384.
    EXPECT_EQ(at("back").x, 480 - 16 - 80) << "the drawn box is mirrored about the stage's centre line";
    EXPECT_EQ(at("back").y, 16);
    EXPECT_EQ(at("badge").x, 380) << "a drawing centred on its origin mirrors its origin";
    EXPECT_EQ(at("board").x, 16) << "a control that does not mirror stays";
    EXPECT_EQ(at("next").x, 40);
    // "next" takes a mirrored place written in the layout instead of a computed one, which is why
    // its y changes too, from 700 to 690.
    EXPECT_EQ(at("next").y, 690);
}

TEST_F(ReadingDirectionTest, AChangeOfDirectionMovesThePlacedControlsAtOnceAndKeepsThemAcrossPages) {
    ASSERT_TRUE(screens().goToScreen("Mirrored"));
    const DisplayPtr back = screens().control("back");
    direction = engine::ReadingDirection::RightToLeft;
    // Assigning the field moves nothing by itself. This call asks the source again and moves the
    // controls that are already placed, without replacing their objects.
    screens().applyReadingDirection();
    EXPECT_EQ(at("back").x, 384);
    EXPECT_EQ(at("next").x, 40);
    ASSERT_TRUE(screens().goToPage(2));
    EXPECT_EQ(screens().control("back"), back) << "a control of both pages stays, in its place";
    EXPECT_EQ(at("back").x, 384);
    direction = engine::ReadingDirection::LeftToRight;
    screens().applyReadingDirection();
    EXPECT_EQ(at("back").x, 16);
}

TEST_F(ReadingDirectionTest, ScreensWithoutALayoutAreWrittenForRightToLeftPages) {
    direction = engine::ReadingDirection::RightToLeft;
    ASSERT_TRUE(screens().goToScreen("S"));
    // The page reads right to left, which is the direction assumed for a screen that names no
    // layout, so "stay" keeps its written x of 16 and is not mirrored to 384.
    EXPECT_EQ(screens().control("stay")->x(), 16);
    EXPECT_EQ(screens().readingDirection(), engine::ReadingDirection::RightToLeft);
}

TEST_F(ReadingDirectionTest, PicturePartsWithAMirroredPlaceMoveForThePage) {
    engine::PicturePtr dialog = e.piece("Dialog");
    // A picture takes the direction as an argument here, so its parts are laid out without asking
    // the screens. Laying it out again the other way brings "yes" back from 300 to 20.
    dialog->layOutParts(engine::ReadingDirection::RightToLeft);
    EXPECT_EQ(dialog->part("yes")->x(), 300);
    EXPECT_EQ(dialog->part("title")->x(), 20) << "a part without a mirrored place stays";
    dialog->layOutParts(engine::ReadingDirection::LeftToRight);
    EXPECT_EQ(dialog->part("yes")->x(), 20);
}

TEST(ReadingDirectionNames, OnlyRtlAndLtrNameADirection) {
    engine::Catalog catalog;
    // The loader returns an error text, and an empty text means success. An unknown direction is
    // therefore refused while loading instead of being taken as a default.
    EXPECT_NE(catalog.loadScreens(R"({"screens": [{"id": "X", "layout": "up", "pages": [1]}]})", "bad.json"), "");
    EXPECT_EQ(catalog.loadScreens(R"({"screens": [{"id": "X", "layout": "ltr", "pages": [1]}]})", "good.json"), "");
}

} // namespace
