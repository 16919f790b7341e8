// text_shaping_test.cpp: Arabic text is shaped: letters take their joined forms and run right to left.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/cairo_rasterizer.h"

namespace {

engine::Look textLook(const std::string& text, const std::string& font) {
    engine::TextStyle style;
    style.font = font;
    style.size = 48;
    style.color = {0, 0, 0, 255};
    engine::Look look;
    look.layers.push_back({engine::TextLayer{text, style}, {}});
    return look;
}

/// Columns of the bitmap that hold ink, as [first, last] runs.
std::vector<std::pair<int, int>> inkRuns(const engine::Bitmap& b) {
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < b.width; ++x) {
        bool ink = false;
        for (int y = 0; y < b.height && !ink; ++y)
            ink = (b.pixels[static_cast<std::size_t>(y) * b.width + x] >> 24) > 64;
        if (!ink) continue;
        if (!runs.empty() && runs.back().second == x - 1)
            runs.back().second = x;
        else
            runs.emplace_back(x, x);
    }
    return runs;
}

/// Width of the inked columns.
int inkWidth(const engine::Bitmap& b) {
    const auto runs = inkRuns(b);
    return runs.empty() ? 0 : runs.back().second - runs.front().first + 1;
}

class ArabicShaping : public ::testing::TestWithParam<const char*> {
protected:
    platform::CairoRasterizer rasterizer{NABIH_TEST_DATA_DIR};
};

TEST_P(ArabicShaping, AJoinedWordIsNarrowerThanItsLettersApartAndInkedWithoutGaps) {
    const std::string font = GetParam();
    ASSERT_TRUE(rasterizer.hasFont(font));
    // "سبيل": every letter joins the next, so the word is one unbroken stroke.
    const std::vector<std::string> letters{"س", "ب", "ي", "ل"};
    std::string word;
    int apart = 0;
    for (const auto& letter : letters) {
        word += letter;
        apart += inkWidth(rasterizer.rasterize(textLook(letter, font), 1));
    }
    const engine::Bitmap joined = rasterizer.rasterize(textLook(word, font), 1);
    ASSERT_FALSE(joined.empty());
    EXPECT_LT(inkWidth(joined), apart * 3 / 4) << "joined " << inkWidth(joined) << " apart " << apart;
    EXPECT_EQ(inkRuns(joined).size(), 1u);
}

TEST_P(ArabicShaping, TheCheckTellsUnjoinedLettersApart) {
    const std::string font = GetParam();
    const std::string zwnj = "\u200C"; // keeps the letters from joining, as an unshaped text would look
    const std::vector<std::string> letters{"س", "ب", "ي", "ل"};
    std::string word, broken;
    int apart = 0;
    for (const auto& letter : letters) {
        word += letter;
        broken += (broken.empty() ? "" : zwnj) + letter;
        apart += inkWidth(rasterizer.rasterize(textLook(letter, font), 1));
    }
    const engine::Bitmap unjoined = rasterizer.rasterize(textLook(broken, font), 1);
    EXPECT_GE(inkWidth(unjoined), apart * 3 / 4);
    EXPECT_GT(inkRuns(unjoined).size(), 1u);
}

TEST_P(ArabicShaping, RunsRightToLeft) {
    const std::string font = GetParam();
    // The wide letter "ش" first, the thin alif last: in a right-to-left run the wide one is on the right.
    const engine::Bitmap b = rasterizer.rasterize(textLook("ش ا", font), 1);
    const auto runs = inkRuns(b);
    ASSERT_GE(runs.size(), 2u);
    const int leftWidth = runs.front().second - runs.front().first;
    const int rightWidth = runs.back().second - runs.back().first;
    EXPECT_GT(rightWidth, leftWidth);
}

INSTANTIATE_TEST_SUITE_P(Fonts, ArabicShaping, ::testing::Values("Noto Naskh Arabic", "Noto Kufi Arabic"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, ' ');
                             return name;
                         });

} // namespace
