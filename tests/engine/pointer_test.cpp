// pointer_test.cpp: press, release, click, move, enter while held, bubbling, and the device keys.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace {

using engine::DisplayObject;
using engine::PointerEvent;
using engine::PointerEventType;
using engine_test::Engine;
using Type = PointerEventType;

// Feeds pointer positions and device keys into the runtime and compares the events that come out
// with an expected sequence. PointerTest attaches handlers through watch(), which write a line per
// event to a shared log, and take() hands that log over and empties it. A pointer event goes to
// the target under the point and bubbles outwards to the stage, and a click follows a release
// whose target matches that of the press. The order of log lines is part of what is checked.
const char* typeName(Type t) {
    switch (t) {
    case Type::Press: return "press";
    case Type::Release: return "release";
    case Type::Click: return "click";
    case Type::Move: return "move";
    case Type::Enter: return "enter";
    case Type::Leave: return "leave";
    }
    // Reached just for a value outside the enumeration. The switch has no default, which lets
    // compilers warn when a new event type lacks a name.
    return "?";
}

class PointerTest : public ::testing::Test {
protected:
    /// Notes every event of the given types that reaches `object`, as "type name".
    void watch(DisplayObject& object, std::initializer_list<Type> types, const std::string& as) {
        // Uses the handler name "watch" for each type, so other handlers on the same object need
        // names of their own. The label is captured by copy because the handler outlives this
        // call.
        for (Type t : types)
            object.on(t).attach("watch", [this, as](const PointerEvent& ev) {
                log.push_back(std::string(typeName(ev.type)) + " " + as);
            });
    }
    // Leaves the log empty, so the next expectation sees just the events that came after this one.
    std::vector<std::string> take() { return std::exchange(log, {}); }

    Engine e;
    std::vector<std::string> log;
};

constexpr std::initializer_list<Type> kButtons = {Type::Press, Type::Release, Type::Click};

TEST_F(PointerTest, AClickIsAPressAndAReleaseOnTheSameObject) {
    auto a = e.piece("Box", 0, 0);
    auto b = e.piece("Box", 200, 0);
    watch(*a, kButtons, "a");
    watch(*b, kButtons, "b");
    e.runtime.pointerDown({50, 50});
    e.runtime.pointerUp({60, 60});
    // The release is 10 pixels away from the press in both directions; the object has to match,
    // not the position.
    EXPECT_EQ(take(), (std::vector<std::string>{"press a", "release a", "click a"}));
    e.runtime.pointerDown({50, 50});
    e.runtime.pointerUp({250, 50});
    EXPECT_EQ(take(), (std::vector<std::string>{"press a", "release b"}));
    // A release without a press before it is no click.
    e.runtime.pointerUp({250, 50});
    EXPECT_EQ(take(), (std::vector<std::string>{"release b"}));
}

TEST_F(PointerTest, AReleaseHandlerCanTurnAPressIntoNoClick) {
    auto a = e.piece("Box", 0, 0);
    watch(*a, kButtons, "a");
    // The click is decided after the release handlers have run, which is what gives this one the
    // chance to call it off.
    a->on(Type::Release).attach("gesture", [this](const PointerEvent&) { e.runtime.cancelClick(); });
    e.runtime.pointerDown({10, 50});
    e.runtime.pointerUp({90, 50});
    EXPECT_EQ(take(), (std::vector<std::string>{"press a", "release a"}));
    a->on(Type::Release).detach("gesture");
    // The next press clicks again.
    e.runtime.pointerDown({10, 50});
    // The same gesture as before, now with the handler gone, shows that the cancellation applied
    // to one click and did not stick.
    e.runtime.pointerUp({90, 50});
    EXPECT_EQ(take(), (std::vector<std::string>{"press a", "release a", "click a"}));
}

TEST_F(PointerTest, EventsBubbleFromTheTargetThroughItsPicturesToTheStage) {
    auto panel = e.piece("Panel", 100, 100);
    auto inner = panel->part("inner");
    std::vector<std::string> seen;
    auto record = [&](const std::string& who) {
        return [&seen, who](const PointerEvent& ev) {
            // The target stays the innermost object all the way up, while currentTarget names the
            // object whose handler is running.
            seen.push_back(who + " target=" + ev.target->name() + " current=" + ev.currentTarget->name());
        };
    };
    e.runtime.stage().setName("stage");
    inner->on(Type::Press).attach("r", record("inner"));
    panel->on(Type::Press).attach("r", record("panel"));
    e.runtime.stage().on(Type::Press).attach("r", record("stage"));
    e.runtime.pointerDown({200, 200});
    // The panel was made without a name of its own and reports "Panel", the name of its picture;
    // the lower-case word in front is the label given to record().
    EXPECT_EQ(seen, (std::vector<std::string>{"inner target=inner current=inner", "panel target=inner current=Panel",
                                              "stage target=inner current=stage"}));
    seen.clear();
    e.runtime.pointerDown({10, 10}); // nothing there: the stage alone hears it
    EXPECT_EQ(seen, (std::vector<std::string>{"stage target=stage current=stage"}));
}

TEST_F(PointerTest, ClicksOnTheEmptyStageReachTheStage) {
    auto box = e.piece("Box", 0, 0);
    watch(e.runtime.stage(), kButtons, "stage");
    e.runtime.pointerDown({300, 300});
    e.runtime.pointerUp({310, 300});
    EXPECT_EQ(take(), (std::vector<std::string>{"press stage", "release stage", "click stage"}));
    e.runtime.pointerDown({300, 300});
    e.runtime.pointerUp({50, 50}); // released on the box: bubbles to the stage, but no click
    // The stage hears both events, but the release was aimed at the box and the press at the
    // stage, so the targets differ and no click follows.
    EXPECT_EQ(take(), (std::vector<std::string>{"press stage", "release stage"}));
}

TEST_F(PointerTest, MovingWhileHeldEntersAndLeavesPictures) {
    auto box = e.piece("Box", 100, 100);
    bool heldOnEnter = false;
    watch(*box, {Type::Enter, Type::Leave, Type::Move}, "box");
    box->on(Type::Enter).attach("held", [&](const PointerEvent&) { heldOnEnter = e.runtime.pointerHeld(); });
    e.runtime.pointerDown({10, 10});
    e.runtime.pointerMove({150, 150});
    e.runtime.pointerMove({160, 150});
    e.runtime.pointerMove({300, 300});
    // The first move onto the box gives an enter and then a move, the second a move alone. The
    // last one lands on the empty stage, so the box gets its leave without a move.
    EXPECT_EQ(take(), (std::vector<std::string>{"enter box", "move box", "move box", "leave box"}));
    EXPECT_TRUE(heldOnEnter);
    EXPECT_DOUBLE_EQ(e.runtime.pointerPosition().x, 300);
    e.runtime.pointerUp({300, 300});
    EXPECT_FALSE(e.runtime.pointerHeld());
}

// Going from the panel to its inner part enters the part without leaving the panel, and coming
// back leaves just the part. Enters run from the outside in and leaves from the inside out. No
// button is held here, so hovering is enough.
TEST_F(PointerTest, EnteringAPartAlsoEntersItsPictureOutsideIn) {
    auto panel = e.piece("Panel", 0, 0);
    auto inner = panel->part("inner");
    watch(*panel, {Type::Enter, Type::Leave}, "panel");
    watch(*inner, {Type::Enter, Type::Leave}, "inner");
    e.runtime.pointerMove({10, 10});
    e.runtime.pointerMove({100, 100});
    e.runtime.pointerMove({10, 10});
    e.runtime.pointerMove({400, 400});
    EXPECT_EQ(take(), (std::vector<std::string>{"enter panel", "enter inner", "leave inner", "leave panel"}));
}

TEST_F(PointerTest, AHandlerThatRemovesItsTargetEndsTheClickSafely) {
    auto panel = e.piece("Panel", 0, 0);
    auto inner = panel->part("inner");
    watch(*panel, kButtons, "panel");
    // The part's handler runs before the panel's, and it takes the panel off the stage and drops
    // the test's reference to it. The panel must stay alive for the rest of the dispatch, since
    // its own release handler is still to come.
    inner->on(Type::Release).attach("remove", [&](const PointerEvent&) {
        panel->removeFromParent();
        panel.reset();
    });
    e.runtime.pointerDown({100, 100});
    e.runtime.pointerUp({100, 100});
    // The release still bubbles along the path fixed before dispatch; no click on a removed object.
    EXPECT_EQ(take(), (std::vector<std::string>{"press panel", "release panel"}));
}

TEST_F(PointerTest, ControlsLookPressedOnlyWhileHeld) {
    auto button = std::make_shared<engine::Picture>(e.catalog.picture("Button"), "button");
    e.runtime.pieces().addChild(button);
    e.runtime.pointerDown({10, 10});
    EXPECT_TRUE(button->pressed());
    e.runtime.pointerUp({300, 300});
    // The release happens far from the button, yet the pressed look must go, or a control would
    // stay down after the pointer slides off it.
    EXPECT_FALSE(button->pressed());
}

struct KeyCase {
    engine::DeviceKey key;
    bool prevent;
    bool quits;
};

class DeviceKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DeviceKeys, BackEndsTheAppUnlessAHandlerPreventsIt) {
    Engine e;
    std::vector<engine::DeviceKey> heard;
    e.runtime.keyDown().attach("k", [&](engine::KeyEvent& ev) {
        heard.push_back(ev.key);
        if (GetParam().prevent) ev.preventDefault();
    });
    // Attached second to run second: it sees whether the first handler has already prevented the
    // default. The event is passed by non-const reference so that this mark reaches later handlers
    // and the runtime.
    e.runtime.keyDown().attach("later", [&](engine::KeyEvent& ev) { EXPECT_EQ(ev.defaultPrevented, GetParam().prevent); });
    e.runtime.deviceKey(GetParam().key);
    EXPECT_EQ(heard, std::vector<engine::DeviceKey>{GetParam().key});
    EXPECT_EQ(e.runtime.quitRequested(), GetParam().quits);
}

// Back quits unless prevented; Menu has no quitting default, so preventing it makes no difference.
INSTANTIATE_TEST_SUITE_P(Cases, DeviceKeys,
                         ::testing::Values(KeyCase{engine::DeviceKey::Back, false, true},
                                           KeyCase{engine::DeviceKey::Back, true, false},
                                           KeyCase{engine::DeviceKey::Menu, false, false},
                                           KeyCase{engine::DeviceKey::Menu, true, false}));

} // namespace
