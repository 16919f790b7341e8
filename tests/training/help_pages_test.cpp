// help_pages_test.cpp: the help pages' buttons, and every report and help page reading its language's way.
#include <string>

#include <gtest/gtest.h>

#include "training_fixtures.h"

namespace {

using nlohmann::json;

// Scripts a headless app to check where the help buttons lead, then checks that report and help
// pages mirror with the stored language. Every script runs a frame before the first click and
// another after the last, so state is read only once the click has been handled. The layout test
// fills a MemoryStore with the language before building the app on it, then compares horizontal
// centres of shown items taken through centre().
TEST(HelpPages, NextWalksThroughTheEightPagesAndTheLastLeadsHome) {
    app_test::App app;
    app.run("frames 1\nclick B_help\nframes 1");
    for (int page = 1; page <= 8; ++page) {
        ASSERT_EQ(app.state()["screen"], "T_help");
        EXPECT_EQ(app.state()["page"], page);
        EXPECT_EQ(app.shown("HelpPage")["look"], 1) << "in Arabic";
        app.run("click Next_help\nframes 1");
    }
    EXPECT_EQ(app.state()["screen"], "T_0");
    EXPECT_EQ(app.var("outPro"), 0);
}

TEST(HelpPages, PreviousGoesBackAndStaysOnTheFirstPage) {
    struct Case {
        const char* script;
        int page;
    };
    // The last script visits 1, 2, 1, 1, 2. If Previous on the first page counted down to 0, the
    // closing Next would land on 1 instead of 2.
    const Case cases[] = {
        {"click Previous_help", 1},
        {"click Previous_help\nframes 1\nclick Previous_help", 1},
        {"click Next_help\nframes 1\nclick Next_help\nframes 1\nclick Previous_help", 2},
        {"click Next_help\nframes 1\nclick Previous_help\nframes 1\nclick Previous_help\nframes 1\nclick Next_help", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        app_test::App app;
        app.run("frames 1\nclick B_help\nframes 1");
        // Counted after the help page is open, so sounds from getting there do not matter and only
        // the clicks below are tested.
        const auto sounds = app.audio().events.size();
        app.run(std::string(c.script) + "\nframes 1");
        EXPECT_EQ(app.state()["screen"], "T_help");
        EXPECT_EQ(app.state()["page"], c.page);
        EXPECT_EQ(app.audio().events.size(), sounds);
    }
}

TEST(HelpPages, TheReturnButtonLeadsHomeFromAnyPage) {
    for (int page = 1; page <= 8; ++page) {
        SCOPED_TRACE(page);
        app_test::App app;
        app.run("frames 1\nclick B_help\nframes 1");
        // Page 1 needs no click and page 8 needs seven.
        for (int k = 1; k < page; ++k)
            app.run("click Next_help\nframes 1");
        app.run("click Ret_help\nframes 1");
        EXPECT_EQ(app.state()["screen"], "T_0");
        // JSON arrays compare by order and length, so an extra, missing or swapped tick fails.
        EXPECT_EQ(app.var("homeTicks"), json::array({"F_Bigger", "F_New_Day"}));
    }
}

struct Language {
    const char* flag;
    bool rightToLeft;
};
constexpr Language kLanguages[] = {{"Ar", true}, {"En", false}};

// Middles are compared because items may differ in width. A missing item fails the test without
// stopping it and yields 0, since indexing a null const json would throw.
double centre(app_test::App& app, const std::string& name) {
    const json item = app.shown(name);
    EXPECT_FALSE(item.is_null()) << name << " is not shown";
    return item.is_null() ? 0 : item["x"].get<double>() + item["w"].get<double>() / 2;
}

struct Page {
    const char* name;
    const char* script; ///< from the home page
    const char* leading;
    const char* first; ///< two things in reading order
    const char* then;
};

// Graphs run in time the way the page reads: the oldest value first, the newest (bar 0) last.
const Page kPages[] = {
    {"skill report", "click Day_Training0\nframes 1\nclick Calculation", "Ret_Calcul", "RingFast", "MArkFast"},
    {"details", "click Day_Training0\nframes 1\nclick Calculation\nframes 1\nclick BUT_Mem", "Ret_Cal", "SkillRing",
     "MArkMem"},
    {"exercise graph",
     "click Day_Training0\nframes 1\nclick Calculation\nframes 1\nclick BUT_Fast\nframes 1\nclick BUT_G3", "Ret_Cal",
     "G6", "G0"},
    {"exercise graph labels",
     "click Day_Training0\nframes 1\nclick Calculation\nframes 1\nclick details\nframes 1\nclick BUT_G3", "Ret_Cal",
     "GN6", "GN0"},
    {"day graph", "click Day_Training0\nframes 1\nclick B_Day_Graph", "Ret_DG", "G6", "G0"},
    {"today's results", "click Day_Training0\nframes 1\nclick B_Day_Graph\nframes 1\nclick details_D", "RET_D",
     "PANEL_1", "Mark1"},
    {"help page", "click B_help", "Ret_help", "Previous_help", "Next_help"},
};

TEST(ReportPages, EveryPageStartsAtItsLeadingEdgeAndReadsItsWay) {
    for (const Language& language : kLanguages) {
        for (const Page& page : kPages) {
            SCOPED_TRACE(std::string(language.flag) + ", " + page.name);
            auto device = std::make_shared<engine::MemoryStore>();
            device->rows()["MEMORY"] = std::string(R"({"Is_Arabic": ")") + language.flag + "\"}";
            app_test::App app({.device = device});
            app.run(std::string("frames 1\n") + page.script + "\nframes 1");
            // The leading control must lie beyond x = 240 in Arabic and not beyond it in English.
            // A missing control would yield 0 and pass the English comparison, so centre() reports
            // it itself.
            EXPECT_EQ(centre(app, page.leading) > 240, language.rightToLeft) << page.leading;
            // For the graphs this puts G6, the oldest bar, right of G0 in Arabic and left of it in
            // English.
            const bool firstOnTheRight = centre(app, page.first) > centre(app, page.then);
            EXPECT_EQ(firstOnTheRight, language.rightToLeft) << page.first << " before " << page.then;
        }
    }
}

} // namespace
