// language_test.cpp: Arabic first, English on request, the places of each language, and the flag across a restart.
#include <gtest/gtest.h>

#include "engine/look.h"
#include "platform/cairo_rasterizer.h"
#include "support/app_harness.h"

namespace {

using nlohmann::json;

json position(app_test::App& app, const std::string& name) {
    const json item = app.shown(name);
    return item.is_null() ? json{} : json::array({item["x"], item["y"]});
}

TEST(Language, AFreshStartIsArabicWithTheWordGameShown) {
    app_test::App app;
    app.run("frames 1");
    EXPECT_EQ(app.var("Is_Arabic"), "Ar");
    EXPECT_FALSE(app.shown("WordCircles").is_null());
    EXPECT_FALSE(app.shown("background2").is_null());
    for (const char* name : {"Te_A_1", "Te_A_15", "T_5", "Day_Training0", "buttom_ArEn", "T_1"})
        EXPECT_EQ(app.shown(name)["look"], 1) << name;
}

TEST(Language, EnglishHidesTheWordGameAndCentresTheGamesRow) {
    app_test::App app;
    app.run("frames 1");
    const json hexa = position(app, "HEXA_START"), te2 = position(app, "Te_A_2");
    // The word game's tile, drawn like the other two, is the middle of the Arabic row.
    const double middle = app.shown("WordCircles")["x"].get<double>();
    app.run("click buttom_ArEn\nframes 1");
    EXPECT_EQ(app.var("Is_Arabic"), "En");
    EXPECT_TRUE(app.shown("WordCircles").is_null());
    EXPECT_TRUE(app.shown("background2").is_null());
    const double first = app.shown("HEXA_START")["x"].get<double>(), second = app.shown("CARDS")["x"].get<double>();
    EXPECT_EQ(first + second, 2 * middle) << "the two games offered in English sit in the middle of the row";
    EXPECT_LT(first, second) << "the hexagon game comes first, as in Arabic";
    for (const char* name : {"Te_A_1", "Te_A_15", "T_5", "Day_Training0", "buttom_ArEn", "T_1"})
        EXPECT_EQ(app.shown(name)["look"], 2) << name;

    app.run("click buttom_ArEn\nframes 1");
    EXPECT_EQ(position(app, "HEXA_START"), hexa);
    EXPECT_EQ(position(app, "Te_A_2"), te2);
    EXPECT_FALSE(app.shown("WordCircles").is_null());
}

TEST(Language, TheChoiceIsWrittenAtOnceAndSurvivesARestart) {
    auto device = std::make_shared<engine::MemoryStore>();
    {
        app_test::App app({.device = device});
        app.run("frames 1\nclick buttom_ArEn\nframes 1");
        EXPECT_EQ(json::parse(device->rows().at("MEMORY"))["Is_Arabic"], "En");
    }
    app_test::App again({.device = device});
    again.run("frames 1");
    EXPECT_EQ(again.var("Is_Arabic"), "En");
    EXPECT_TRUE(again.shown("WordCircles").is_null());
    EXPECT_EQ(again.shown("Te_A_1")["look"], 2);

    // Started in English, a switch to Arabic puts the buttons where an Arabic start places them.
    app_test::App arabic;
    arabic.run("frames 1");
    again.run("click Day_Training0\nframes 1\nclick RRR\nframes 1\nclick buttom_ArEn\nframes 1");
    for (const char* name : {"HEXA_START", "Te_A_2"})
        EXPECT_EQ(position(again, name), position(arabic, name)) << name;
}

TEST(Language, AnUnreadableFlagKeepsTheSelfLocalisingLooks) {
    auto device = std::make_shared<engine::MemoryStore>();
    device->rows()["MEMORY"] = R"({"Is_Arabic": 7})";
    app_test::App app({.device = device});
    app.run("frames 1");
    EXPECT_EQ(app.shown("T_1")["look"], 1);
    EXPECT_EQ(app.shown("Te_A_1")["look"], 2) << "any flag but \"Ar\" applies the English looks";
}

// The home page's own Arabic names, in their own style, come out joined: unjoined Arabic (each letter in its
// isolated form) is much wider than the shaped word.
TEST(Language, TheHomePagesArabicNamesAreShaped) {
    app_test::App app;
    platform::CairoRasterizer rasterizer(NABIH_ASSETS_DIR);
    for (const char* tile : {"T_1", "T_5", "T_12"}) {
        const auto def = app.root().catalog().picture(tile);
        ASSERT_TRUE(def) << tile;
        const engine::TextLayer* name = nullptr;
        for (const engine::LookLayer& layer : def->looks.front().layers)
            if (const auto* text = std::get_if<engine::TextLayer>(&layer.content)) name = text;
        ASSERT_NE(name, nullptr) << tile;
        engine::TextStyle style = name->style;
        style.width = 0; // one line, so that widths compare
        std::string apart;
        for (std::size_t i = 0; i < name->text.size();) {
            const std::size_t len = (static_cast<unsigned char>(name->text[i]) >= 0xC0) ? 2 : 1;
            apart += name->text.substr(i, len) + "\u200C";
            i += len;
        }
        auto widthOf = [&](const std::string& text) {
            engine::Look look;
            look.layers.push_back({engine::TextLayer{text, style}, {}});
            return rasterizer.measure(look).w;
        };
        EXPECT_LT(widthOf(name->text) * 1.15, widthOf(apart)) << tile << ": " << name->text;
    }
}

} // namespace

// The start button spans the stage between its 16 px margins; its label must sit in the middle in both languages.
TEST(Language, TheStartButtonsLabelIsCentredInBothLanguages) {
    app_test::App app;
    const double panelWidth = 480 - 2 * 16;
    const auto def = app.root().catalog().picture("Day_Training1");
    ASSERT_TRUE(def);
    for (std::size_t look = 0; look < def->looks.size(); ++look) {
        for (const engine::LookLayer& layer : def->looks[look].layers) {
            const auto* text = std::get_if<engine::TextLayer>(&layer.content);
            if (!text) continue;
            EXPECT_EQ(text->style.align, engine::TextAlign::Centre) << text->text;
            EXPECT_DOUBLE_EQ(layer.offset.x + text->style.width / 2, panelWidth / 2) << "look " << look + 1;
        }
    }
}
