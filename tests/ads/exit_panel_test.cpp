// exit_panel_test.cpp: opening the exit panel from the home page, closing it, quitting, and the device keys.
#include <algorithm>

#include <gtest/gtest.h>

#include "ads_support.h"

namespace {

// Opens, closes and confirms the exit panel through scripted presses and device keys, and checks
// what happens to the game behind it. Each test starts a game of its own, which opens on the home
// page in Arabic. The helpers look at the panel in two ways: the reported state tells whether and
// how often it is shown, and the display tree gives access to its parts.
bool panelShown(app_test::App& app) {
    return !app.shown("ExitClipe").is_null();
}

// Counts the panels instead of asking whether one is there, so a second panel stacked on the first
// by a repeated key is noticed.
int panelsShown(app_test::App& app) {
    int n = 0;
    const nlohmann::json state = app.state();
    for (const auto& item : state["shown"])
        n += item.value("name", std::string{}) == "ExitClipe" ? 1 : 0;
    return n;
}

// Finds the panel among the top-level pieces and returns one of its parts. The result is null when
// no panel is open or the part is not a Picture, and callers use it unchecked, so open the panel
// first.
std::shared_ptr<engine::Picture> panelPart(app_test::App& app, const char* name) {
    for (const auto& piece : app.runtime().pieces().children())
        if (auto* panel = dynamic_cast<engine::Picture*>(piece.get()); panel && panel->name() == "ExitClipe")
            return std::dynamic_pointer_cast<engine::Picture>(panel->part(name));
    return nullptr;
}

TEST(ExitPanel, OpensFromTheHomePageByButtonOrKey) {
    for (const char* opening : {"press exit_btn", "key back", "key menu"}) {
        SCOPED_TRACE(opening);
        app_test::App app;
        // The banner arrives after a delay; waiting for it makes the later check that the panel
        // hides it mean something.
        app.run("wait 1100");
        ASSERT_FALSE(app.shown("HouseBanner").is_null());
        app.root().playTap();
        app.run(opening);
        EXPECT_TRUE(panelShown(app));
        EXPECT_EQ(app.audio().events.back(), "stop all");
        EXPECT_TRUE(app.shown("HouseBanner").is_null()) << "opening the panel hides the banner";
        EXPECT_TRUE(panelPart(app, "playHand")->playing());
        EXPECT_TRUE(panelPart(app, "boyMovie")->playing());
        EXPECT_FALSE(app.runtime().quitRequested()) << "the keys never leave the app by themselves";
    }
}

TEST(ExitPanel, TheBackKeyWhileItIsOpenDoesNothingMore) {
    app_test::App app;
    app.run("key back");
    EXPECT_EQ(panelsShown(app), 1);
    // Both keys are tried on the open panel, with frames before and after so that a delayed second
    // panel would be counted too.
    app.run("frames 5\nkey back\nkey menu\nframes 5");
    EXPECT_EQ(panelsShown(app), 1);
    EXPECT_FALSE(app.runtime().quitRequested());
}

TEST(ExitPanel, KeysDoNothingAwayFromTheHomePage) {
    struct Case {
        const char* what;
        std::function<void(app_test::App&)> go;
    };
    // Each case closes the way to the panel differently: by another screen, by a game page, or by
    // the flag alone while the home page stays up.
    const Case cases[] = {
        {"an exercise", [](app_test::App& app) { app.root().goToScreen("T_1"); }},
        // The card game does not mark the root away from home; its page carries no exit label, so the key still does
        // nothing.
        {"a game", [](app_test::App& app) { app.root().goToScreen("Cards_Ga"); }},
        {"the home page away from home", [](app_test::App& app) { app.root().awayFromHome = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app_test::App app;
        c.go(app);
        app.run("frames 1\nkey back\nkey menu\nframes 5");
        EXPECT_FALSE(panelShown(app));
        EXPECT_FALSE(app.runtime().quitRequested());
    }
}

TEST(ExitPanel, ItsNoButtonClosesItAndTheHomePageGoesOn) {
    app_test::App app;
    app.run("press exit_btn\nframes 10");
    // tryRun hands back a message when a step cannot be done, so a text that is not empty means
    // the click did not reach T_1.
    EXPECT_NE(app.tryRun("click T_1"), "") << "the panel covers the home page's controls";
    EXPECT_EQ(app.state()["screen"], "T_0");
    app.run("press button_No\nframes 1");
    EXPECT_FALSE(panelShown(app));
    // The display tree is searched as well as the reported state: the panel has to be removed, not
    // merely made invisible.
    EXPECT_TRUE(app.runtime().pieces().children().empty() ||
                std::none_of(app.runtime().pieces().children().begin(), app.runtime().pieces().children().end(),
                             [](const engine::DisplayPtr& p) { return p->name() == "ExitClipe"; }));
    app.run("key back");
    EXPECT_TRUE(panelShown(app)) << "it opens again";
    // With the panel gone, the same click that was refused above must now lead to T_1.
    app.run("press button_No\nclick T_1\nframes 2");
    EXPECT_EQ(app.state()["screen"], "T_1");
}

TEST(ExitPanel, ItsYesButtonEndsTheAppWithTheRecordsWrittenBack) {
    app_test::App app;
    // The language is changed in the open record only. Reading it back from the records after the
    // yes button shows that quitting wrote it out.
    app.root().languageRecord->set("Is_Arabic", "En");
    app.run("press exit_btn\npress button_yes");
    EXPECT_TRUE(app.runtime().quitRequested());
    EXPECT_EQ(app.records()["MEMORY"]["Is_Arabic"], "En");
}

TEST(ExitPanel, SpeaksThePlayersLanguage) {
    for (const auto& [language, look] : {std::pair{"Ar", 1}, std::pair{"En", 2}}) {
        SCOPED_TRACE(language);
        app_test::App app;
        // The button toggles the language and the game starts in Arabic, so only the English case
        // presses it.
        if (std::string(language) == "En") app.run("click buttom_ArEn");
        app.run("press exit_btn");
        // The panel and both its buttons carry one picture per language, so all three must stand
        // on the same look: 1 for Arabic, 2 for English.
        EXPECT_EQ(app.shown("ExitClipe")["look"], look);
        EXPECT_EQ(app.shown("button_yes")["look"], look);
        EXPECT_EQ(app.shown("button_No")["look"], look);
    }
}

} // namespace
