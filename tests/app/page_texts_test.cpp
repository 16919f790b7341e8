// page_texts_test.cpp: every page speaks the stored language from the launch on, and its texts read against
// what lies behind them in a screenshot.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/look.h"
#include "engine/picture.h"
#include "platform/cairo_canvas.h"
#include "platform/cairo_rasterizer.h"
#include "support/app_harness.h"

namespace {

namespace fs = std::filesystem;

/// Every shown object, parents before their parts, as script `state` walks them.
void forEachShown(const engine::DisplayObject& node, const std::function<void(const engine::DisplayObject&)>& visit) {
    if (!node.visible()) return;
    visit(node);
    if (const auto* container = dynamic_cast<const engine::Container*>(&node))
        for (const auto& child : container->children())
            forEachShown(*child, visit);
}

const engine::Look* shownLook(const engine::Picture& picture) {
    const auto& looks = picture.def().looks;
    return picture.look() >= 1 && picture.look() <= static_cast<int>(looks.size()) ? &looks[picture.look() - 1]
                                                                                   : nullptr;
}

// Arabic letters are U+0600 to U+06FF, whose UTF-8 forms start with the bytes D8 to DB.
bool hasArabic(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0xD8 && byte <= 0xDB;
    });
}

bool hasLatin(const std::string& text) {
    const std::string plain = std::regex_replace(text, std::regex("&[a-z]+;"), "");
    return std::any_of(plain.begin(), plain.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

/// The texts an SVG group draws; each group's drawing ends where the next group of the file begins.
std::vector<std::string> svgTexts(const engine::SvgLayer& layer) {
    static std::map<std::string, std::string> files;
    auto [file, added] = files.try_emplace(layer.file);
    if (added) {
        std::ifstream in(fs::path(NABIH_ASSETS_DIR) / layer.file);
        std::ostringstream content;
        content << in.rdbuf();
        file->second = content.str();
    }
    const std::string& svg = file->second;
    std::size_t begin = 0, end = svg.size();
    if (!layer.group.empty()) {
        begin = svg.find("id=\"" + layer.group + "\"");
        if (begin == std::string::npos) return {};
        end = std::min(svg.find("<g id=\"", begin + 1), svg.size());
    }
    std::vector<std::string> texts;
    const std::string drawing = svg.substr(begin, end - begin);
    const std::regex text("<text[^>]*>([^<]*)</text>");
    for (auto it = std::sregex_iterator(drawing.begin(), drawing.end(), text); it != std::sregex_iterator(); ++it)
        texts.push_back((*it)[1]);
    return texts;
}

/// Every text a look draws: its text layers and the texts of its SVG groups.
std::vector<std::string> lookTexts(const engine::Look& look) {
    std::vector<std::string> texts;
    for (const engine::LookLayer& layer : look.layers) {
        if (const auto* text = std::get_if<engine::TextLayer>(&layer.content)) texts.push_back(text->text);
        if (const auto* svg = std::get_if<engine::SvgLayer>(&layer.content)) {
            const auto drawn = svgTexts(*svg);
            texts.insert(texts.end(), drawn.begin(), drawn.end());
        }
    }
    return texts;
}

bool isWebAddress(const std::string& text) {
    return text.starts_with("https://") || text.starts_with("http://");
}

/// Each text shown speaks the page's language only, and every picture that localises itself shows the look of
/// that language.
void expectPageSpeaks(app_test::App& app, const std::string& language, const std::string& where) {
    const bool arabic = language == "Ar";
    forEachShown(app.runtime().stage(), [&](const engine::DisplayObject& shown) {
        // The language button names the other language: that is what it offers.
        if (shown.name() == "buttom_ArEn") return;
        std::vector<std::string> texts;
        if (const auto* picture = dynamic_cast<const engine::Picture*>(&shown)) {
            if (const engine::Look* look = shownLook(*picture)) texts = lookTexts(*look);
            if (picture->def().kind == "localised" && picture->look() <= 2) {
                EXPECT_EQ(picture->look(), arabic ? 1 : 2) << where << ": " << shown.name();
            }
        }
        // A promotion item's link is a web address, in no language.
        if (const auto* field = dynamic_cast<const engine::TextField*>(&shown); field && !isWebAddress(field->text()))
            texts.push_back(field->text());
        for (const std::string& text : texts)
            EXPECT_FALSE(arabic ? hasLatin(text) : hasArabic(text))
                << where << ": " << shown.name() << " says \"" << text << "\" on a page in " << language;
    });
}

std::string stored(const std::string& language) {
    return R"({"Is_Arabic": ")" + language + R"("})";
}

/// Walks every page a player reaches from the home page and back, checking each on entry.
void tourEveryPage(app_test::App& app, const std::string& language) {
    auto visit = [&](const std::string& lines, const std::string& where) {
        app.run(lines + "\nframes 1");
        expectPageSpeaks(app, language, where);
    };
    expectPageSpeaks(app, language, "the first home page after the launch");
    visit("click Day_Training0", "daily-training menu");
    visit("click Calculation", "skill report");
    visit("click Ret_Calcul", "home page");
    visit("key back", "exit panel");
    visit("click button_No", "home page");
    for (int n = 1; n <= 12; ++n) {
        const std::string exercise = std::to_string(n);
        visit("click T_" + exercise, "intro of exercise " + exercise);
        visit(n == 11 ? "click btn_help" : "click btn_help" + exercise, "first how-to page of exercise " + exercise);
        // "Next" on the last how-to page leads back to the intro page.
        for (int pages = 1; app.state()["page"] != 1; ++pages) {
            ASSERT_LT(pages, 10) << "the how-to pages of exercise " << exercise << " lead back to its intro page";
            app.run("click btnNext\nframes 1");
            expectPageSpeaks(app, language, "page " + app.state()["page"].dump() + " of exercise " + exercise);
        }
        visit("click Ret_" + exercise, "home page");
    }
    visit("click CARDS", "card game menu");
    visit("click btnHowToPlay", "card game how-to page");
    visit("click btnBack\nframes 1\nclick btnStartGame", "card game");
    visit("click RETERN\nframes 1\nclick RETERN", "home page");
    visit("click T_1\nframes 1\nclick btnStartGame1\nwait 61000", "score screen");
    visit("click Ret_SCO", "home page");
}

TEST(PageTexts, EveryPageSpeaksTheStoredLanguageFromTheLaunchOn) {
    for (const std::string language : {"Ar", "En"}) {
        SCOPED_TRACE(language);
        auto device = std::make_shared<engine::MemoryStore>();
        device->rows()["MEMORY"] = stored(language);
        app_test::App app({.device = device});
        tourEveryPage(app, language);
    }
}

TEST(PageTexts, TheLanguageButtonTurnsEveryHomePictureAtOnce) {
    app_test::App app;
    app.run("frames 1\nclick buttom_ArEn\nframes 1");
    expectPageSpeaks(app, "En", "home page after the switch to English");
    app.run("click buttom_ArEn\nframes 1");
    expectPageSpeaks(app, "Ar", "home page after the switch back");
}

// ---- contrast, measured on screenshots ----

struct Colour {
    double r = 0, g = 0, b = 0;
};

double luminance(const Colour& c) {
    auto linear = [](double channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(const Colour& a, const Colour& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Colour colourAt(const engine::Bitmap& shot, int x, int y) {
    const std::uint32_t p = shot.pixels[static_cast<std::size_t>(y) * shot.width + x];
    const double alpha = (p >> 24) / 255.0;
    auto channel = [&](int shift) { return alpha > 0 ? ((p >> shift) & 0xFF) / alpha : 0.0; };
    return {channel(16), channel(8), channel(0)};
}

int colourBin(const Colour& c) {
    return (static_cast<int>(c.r) >> 3) << 10 | (static_cast<int>(c.g) >> 3) << 5 | static_cast<int>(c.b) >> 3;
}

/// The contrast between what is drawn in a box of a screenshot and the box's commonest colour, its background.
/// The edges of letters blend into the background, so the drawing's own colour is read from its strongest pixels,
/// ignoring the very few strongest of all.
double drawnContrast(const engine::Bitmap& shot, const engine::Rect& box) {
    const int x0 = std::max(0, static_cast<int>(std::floor(box.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(box.y)));
    const int x1 = std::min(shot.width, static_cast<int>(std::ceil(box.x + box.w)));
    const int y1 = std::min(shot.height, static_cast<int>(std::ceil(box.y + box.h)));
    std::vector<Colour> pixels;
    std::map<int, int> counts;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            pixels.push_back(colourAt(shot, x, y));
            ++counts[colourBin(pixels.back())];
        }
    if (pixels.empty()) return 0;
    const int commonest = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                              return a.second < b.second;
                          })->first;
    Colour background;
    for (const Colour& c : pixels)
        if (colourBin(c) == commonest) background = {background.r + c.r, background.g + c.g, background.b + c.b};
    const double inBin = counts[commonest];
    background = {background.r / inBin, background.g / inBin, background.b / inBin};
    std::vector<double> against;
    for (const Colour& c : pixels)
        against.push_back(contrast(c, background));
    std::sort(against.begin(), against.end(), std::greater<>());
    return against[std::min(against.size() - 1, std::max<std::size_t>(3, against.size() / 200))];
}

/// Something a player must read, where the page shows it.
struct Readable {
    std::string what;
    engine::Rect box;
    double minimum;
};

engine::Rect onStage(const engine::DisplayObject& object, const engine::Rect& local) {
    const engine::Point a = object.localToStage({local.x, local.y});
    const engine::Point b = object.localToStage({local.x + local.w, local.y + local.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Large text (24 px and more) needs 3:1, any other text 4.5:1; marks that are not text need 3:1.
double textMinimum(double size) {
    return size >= 24 ? 3.0 : 4.5;
}

/// Every text box of the page (text displays, and the text layers of the looks shown), and with `marks` also every
/// drawn shape of the looks shown, such as the page dots.
std::vector<Readable> readables(app_test::App& app, engine::Rasterizer& rasterizer, bool marks) {
    std::vector<Readable> out;
    forEachShown(app.runtime().stage(), [&](const engine::DisplayObject& shown) {
        if (const auto* field = dynamic_cast<const engine::TextField*>(&shown)) {
            if (!field->text().empty())
                out.push_back({shown.name() + " \"" + field->text() + "\"", shown.stageBounds(),
                               textMinimum(field->style().size)});
        }
        const auto* picture = dynamic_cast<const engine::Picture*>(&shown);
        const engine::Look* look = picture ? shownLook(*picture) : nullptr;
        if (!look) return;
        for (const engine::LookLayer& layer : look->layers) {
            engine::Look alone;
            alone.layers.push_back(layer);
            if (const auto* text = std::get_if<engine::TextLayer>(&layer.content); text && !text->text.empty())
                out.push_back({shown.name() + " \"" + text->text + "\"", onStage(shown, rasterizer.measure(alone)),
                               textMinimum(text->style.size)});
            if (const auto* shapes = std::get_if<engine::ShapeLayer>(&layer.content); shapes && marks)
                for (const engine::Shape& shape : shapes->shapes) {
                    engine::Look one;
                    one.layers.push_back({engine::ShapeLayer{{shape}}, layer.offset});
                    out.push_back({shown.name() + " mark", onStage(shown, rasterizer.measure(one)), 3.0});
                }
        }
    });
    return out;
}

TEST(PageTexts, EveryTextReadsAgainstItsBackgroundInBothLanguages) {
    struct Page {
        const char* name;
        const char* script;
        bool marks;
    };
    // The first-use arrow has gone by the time each screenshot is taken.
    const Page pages[] = {
        {"home page", "frames 40", false},
        {"daily-training menu", "click Day_Training0\nframes 2", false},
        {"intro of an exercise that plays", "click T_1\nframes 40", false},
        {"the same intro in play", "click T_1\nframes 40\nclick btnStartGame1\nframes 2", false},
        {"intro of number comparison", "click T_2\nframes 40", false},
        {"how-to page", "click T_1\nframes 2\nclick btn_help1\nframes 2", true},
        {"last how-to page",
         "click T_9\nframes 2\nclick btn_help9\nframes 2\nclick btnNext\nframes 1\nclick btnNext\nframes 2", true},
        {"colour words in play", "click T_5\nframes 40\nclick btnStartGame5\nframes 2", false},
        {"faces and names in play", "click T_8\nframes 40\nclick btnStartGame8\nframes 2", false},
        {"card game menu", "click CARDS\nframes 2", false},
        {"card game", "click CARDS\nframes 2\nclick btnStartGame\nframes 2", false},
        {"score screen", "click T_1\nframes 2\nclick btnStartGame1\nwait 61000\nframes 2", false},
    };
    platform::CairoRasterizer rasterizer(NABIH_ASSETS_DIR);
    const fs::path shot = fs::temp_directory_path() / ("nabih-contrast-" + std::to_string(::getpid()) + ".png");
    for (const std::string language : {"Ar", "En"}) {
        for (const Page& page : pages) {
            SCOPED_TRACE(std::string(page.name) + " in " + language);
            auto device = std::make_shared<engine::MemoryStore>();
            device->rows()["MEMORY"] = stored(language);
            app_test::App app({.device = device});
            app.run(std::string(page.script) + "\nscreenshot " + shot.string());
            const engine::Bitmap pixels = platform::readPng(shot.string());
            ASSERT_FALSE(pixels.empty());
            const auto boxes = readables(app, rasterizer, page.marks);
            EXPECT_FALSE(boxes.empty());
            for (const Readable& readable : boxes)
                EXPECT_GE(drawnContrast(pixels, readable.box), readable.minimum) << readable.what;
        }
    }
    fs::remove(shot);
}

} // namespace
