// reading_direction_test.cpp: every page built so far reads its own way: Arabic pages are the mirror of English.
#include <string>

#include <gtest/gtest.h>

#include "engine/catalog.h"
#include "support/app_harness.h"

namespace {

using nlohmann::json;

// The flag is the text stored in the Is_Arabic field of the MEMORY row, which holds a language
// code and not a true or false value.
struct Language {
    const char* flag;
    bool rightToLeft;
};
constexpr Language kLanguages[] = {{"Ar", true}, {"En", false}};

/// A device whose stored language is that one.
std::shared_ptr<engine::MemoryStore> deviceIn(const Language& language) {
    auto device = std::make_shared<engine::MemoryStore>();
    device->rows()["MEMORY"] = std::string(R"({"Is_Arabic": ")") + language.flag + "\"}";
    return device;
}

// Horizontal middle of a shown item. Middles are compared instead of left edges so that a wide
// control and a narrow one can be ordered fairly. An item that isn't shown fails the test but
// still returns 0, because reading x from a null value would throw and cut off the remaining
// pages.
double centre(app_test::App& app, const std::string& name) {
    const json item = app.shown(name);
    EXPECT_FALSE(item.is_null()) << name << " is not shown";
    return item.is_null() ? 0 : item["x"].get<double>() + item["w"].get<double>() / 2;
}

/// Whether `first` comes before `then` in the page's reading order.
bool readsBefore(app_test::App& app, bool rightToLeft, const std::string& first, const std::string& then) {
    // With middles at 400 and 100, the item at 400 comes first in Arabic and the one at 100 in
    // English. Equal middles fail both ways, so two items stacked in one column cannot serve as a
    // pair.
    return rightToLeft ? centre(app, first) > centre(app, then) : centre(app, first) < centre(app, then);
}

// One row of the table: how to reach a page and which controls to measure there. The controls are
// looked up by name, so they must be showing once the script has run.
struct Page {
    const char* name;
    const char* script;  ///< from the home page
    const char* leading; ///< the control at the page's leading edge
    const char* first;   ///< two controls in reading order
    const char* then;
};

// Each script starts on a freshly opened home page that has already run one frame, and a frame
// follows each click so that the next page exists before anything on it is clicked or measured.
// The exit panel's buttons are read after 30 frames, its promotion items after one. The same
// control may be both the leading one and the first of the pair.
const Page kPages[] = {
    {"home page", "", "exit_btn", "T_1", "T_4"},
    {"home page's skill legend", "", "exit_btn", "Te_A_9", "Te_A_13"},
    {"daily-training menu", "click Day_Training0\nframes 1", "RRR", "RRR", "DayTitle"},
    {"exercise intro", "click T_1\nframes 1", "Ret_1", "Ret_1", "btn_help1"},
    {"how-to page", "click T_1\nframes 1\nclick btn_help1\nframes 1", "btnPrevious", "btnPrevious", "btnNext"},
    {"exit panel", "click exit_btn\nframes 30", "exit_btn", "button_yes", "button_No"},
    {"exit panel's promotion items", "click exit_btn\nframes 1", "exit_btn", "promotionPicture1", "promotionPicture3"},
    {"card menu", "click CARDS\nframes 1", "RETERN", "RETERN", "Panel_12"},
    {"card game", "click CARDS\nframes 1\nclick btnStartGame\nframes 1", "RETERN", "RETERN", "CardsScoreBoard"},
    {"hexagon menu", "click HEXA_START\nframes 1", "RETERNH", "RETERNH", "btnStartGameH"},
    {"hexagon game", "click HEXA_START\nframes 1\nclick btnStartGameH\nframes 1", "Ret_C", "Rotation", "NewGam"},
    {"hexagon scores", "click HEXA_START\nframes 1\nclick btnStartGameH\nframes 1", "Ret_C", "HexScorePanel", "Crown"},
    {"hexagon how-to page", "click HEXA_START\nframes 1\nclick btn_helpH\nframes 1", "ButtonHomeh", "ButtonHomeh",
     "B_h"},
};

TEST(ReadingDirection, EveryPageStartsAtItsLeadingEdgeAndReadsItsWay) {
    for (const Language& language : kLanguages) {
        for (const Page& page : kPages) {
            SCOPED_TRACE(std::string(language.flag) + ", " + page.name);
            // A new app for each language and page, so a page opened by one script cannot affect
            // the next.
            app_test::App app({.device = deviceIn(language)});
            app.run(std::string("frames 1\n") + page.script);
            // 240 is the middle of the 480 wide screen. The leading control must lie in the right
            // half in Arabic and in the left half in English.
            const bool onTheRight = centre(app, page.leading) > 240;
            EXPECT_EQ(onTheRight, language.rightToLeft) << page.leading << " sits at the leading edge";
            EXPECT_TRUE(readsBefore(app, language.rightToLeft, page.first, page.then));
        }
    }
}

TEST(ReadingDirection, TheLanguageSwitchMirrorsTheHomePageAtOnce) {
    app_test::App app({.device = deviceIn(kLanguages[0])});
    app.run("frames 1");
    // Both places are noted while the page is in Arabic. T_1 and T_4 are mirror images of each
    // other, so after the switch each must stand exactly where the other was, and a second switch
    // must bring T_1 back.
    const double arabic = centre(app, "T_1"), topLeft = centre(app, "T_4");
    app.run("click buttom_ArEn\nframes 1");
    EXPECT_EQ(centre(app, "T_1"), topLeft) << "the first exercise moves to the top left corner";
    EXPECT_EQ(centre(app, "T_4"), arabic);
    app.run("click buttom_ArEn\nframes 1");
    EXPECT_EQ(centre(app, "T_1"), arabic);
}

TEST(ReadingDirection, HowToPageDotsFillTheWayThePageReads) {
    // The pictures are read straight from the catalog, without running an app, so both languages'
    // looks can be checked for all twelve exercises.
    engine::Catalog catalog;
    ASSERT_EQ(catalog.load(NABIH_ASSETS_DIR), "");
    // The filled dot marks the page (the others are rings): on the first page it is the first in reading order.
    for (int exercise = 1; exercise <= 12; ++exercise) {
        SCOPED_TRACE(exercise);
        const auto text = catalog.picture("ExHowText" + std::to_string(exercise) + "_1");
        ASSERT_TRUE(text);
        for (int look = 1; look <= 2; ++look) {
            // The limits start far outside any page, so the first dot replaces both. If a look has
            // no dots at all, current stays 0 while the limits stay at plus or minus 1e9, and the
            // comparison fails instead of passing on nothing.
            double current = 0, least = 1e9, most = -1e9;
            for (const engine::LookLayer& layer : text->looks[static_cast<std::size_t>(look - 1)].layers) {
                const auto* dots = std::get_if<engine::ShapeLayer>(&layer.content);
                // Layers that hold something other than shapes give an empty list here and are
                // passed over.
                for (const engine::Shape& dot : dots ? dots->shapes : std::vector<engine::Shape>{}) {
                    // The point halfway between a dot's first and last points stands for its
                    // position. It is worked out the same way for filled dots and rings, so the
                    // exact comparison below is sound.
                    const double x = (dot.points.front().x + dot.points.back().x) / 2;
                    least = std::min(least, x), most = std::max(most, x);
                    if (dot.fill) current = x;
                }
            }
            // Look 1 is Arabic, where the first page's dot is the rightmost; look 2 is English,
            // where it is the leftmost.
            EXPECT_EQ(current, look == 1 ? most : least) << (look == 1 ? "Arabic" : "English");
        }
    }
}

} // namespace
