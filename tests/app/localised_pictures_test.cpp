// localised_pictures_test.cpp: the picture kinds that pick their looks by the language wherever placed.
#include <gtest/gtest.h>

#include "app/localised_pictures.h"
#include "engine/catalog.h"

namespace {

// Dot and Sign have one look per language, Arabic first. Words holds pairs, so word n is look 2n -
// 1 in Arabic and 2n in English. Holder contains a Dot under the name BUT_G1, and Panel contains
// Words under the name WORDS.
constexpr const char* kPictures = R"({"pictures": {
  "Dot": {"looks": [{"shapes": [{"kind": "rect", "points": [[0, 0], [8, 8]], "fill": "#FFFFFF"}]},
                    {"shapes": [{"kind": "rect", "points": [[0, 0], [8, 8]], "fill": "#000000"}]}]},
  "Sign": {"looks": [{"shapes": [{"kind": "rect", "points": [[0, 0], [8, 8]], "fill": "#FFFFFF"}]},
                     {"shapes": [{"kind": "rect", "points": [[0, 0], [8, 8]], "fill": "#000000"}]}]},
  "Holder": {"looks": [{"shapes": [{"kind": "rect", "points": [[0, 0], [8, 8]], "fill": "#FFFFFF"}]},
                       {"shapes": [{"kind": "rect", "points": [[0, 0], [8, 8]], "fill": "#00FF00"}]},
                       {"shapes": [{"kind": "rect", "points": [[0, 0], [8, 8]], "fill": "#0000FF"}]}],
             "parts": [{"name": "BUT_G1", "picture": "Dot"}]},
  "Words": {"looks": [{"text": "واحد"}, {"text": "one"}, {"text": "اثنان"}, {"text": "two"}]},
  "Panel": {"looks": [{"shapes": [{"kind": "rect", "points": [[0, 0], [8, 8]], "fill": "#FFFFFF"}]},
                      {"shapes": [{"kind": "rect", "points": [[0, 0], [8, 8]], "fill": "#000000"}]}],
            "parts": [{"name": "WORDS", "picture": "Words"}]}
}})";

class LocalisedPictures : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works on a catalog
    // that did not load.
    void SetUp() override { ASSERT_EQ(catalog.loadPictures(kPictures, "fixture"), ""); }
    app::LanguageSource source() {
        // The flag is read through `this` at each call, not copied, so a test can change the
        // language after building its picture. The pictures must not outlive the fixture.
        return [this] { return flag; };
    }
    engine::Catalog catalog;
    std::string flag = "Ar";
};

TEST_F(LocalisedPictures, ASelfLocalisingPictureMovesToTheLanguagesLook) {
    app::SelfLocalisingPicture sign(catalog.picture("Sign"), "Sign", source());
    EXPECT_EQ(sign.look(), 1);
    flag = "En";
    // Asking again for the look already shown must still apply the language, so showLook cannot
    // return early when the number is unchanged.
    sign.showLook(1);
    EXPECT_EQ(sign.look(), 2) << "showing look 1 in English lands on look 2";
    flag = "Ar";
    sign.relocalise();
    EXPECT_EQ(sign.look(), 1);
    flag = "";
    sign.showLook(2);
    EXPECT_EQ(sign.look(), 2) << "an unreadable flag keeps the look it was given";
}

TEST_F(LocalisedPictures, ALocalisingContainerSetsItsInnerPictureOnLooksTwoAndThree) {
    flag = "En";
    app::LocalisingContainer holder(catalog.picture("Holder"), "Holder", source());
    auto inner = std::dynamic_pointer_cast<engine::Picture>(holder.part("BUT_G1"));
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->look(), 1) << "on look 1 it only holds";
    // Looks 2 and 3 both set the inner picture by the language, not by their own number: look 2 in
    // English gives 2, and look 3 in Arabic gives 1.
    holder.showLook(2);
    EXPECT_EQ(inner->look(), 2);
    flag = "Ar";
    holder.showLook(3);
    EXPECT_EQ(holder.look(), 3);
    EXPECT_EQ(inner->look(), 1);
    flag = "??";
    // The inner picture is moved by hand from 1 to 2 first; otherwise a container that fell back
    // to Arabic would pass unnoticed.
    inner->showLook(2);
    holder.showLook(2);
    EXPECT_EQ(inner->look(), 2) << "an unreadable flag changes nothing";
}

TEST_F(LocalisedPictures, APlayedLocalisingContainerHoldsOnTheLookItReaches) {
    app::LocalisingContainer holder(catalog.picture("Holder"), "Holder", source());
    for (int from = 1; from <= 3; ++from) {
        // Starting from each look in turn shows that every one of them stops the playing; without
        // the hold, advancing would move on to another look.
        holder.playFrom(from);
        holder.advance();
        EXPECT_EQ(holder.look(), from) << "played from look " << from;
        EXPECT_FALSE(holder.playing()) << "played from look " << from;
    }
}

TEST_F(LocalisedPictures, LocalisedWordsSayEachLookInTheLanguageOnly) {
    flag = "En";
    app::LocalisedWordsPicture panel(catalog.picture("Panel"), "Panel", source());
    // The words are already on look 2 before any call to showLook, so building the panel must
    // apply the language itself.
    auto words = panel.part<engine::Picture>("WORDS");
    ASSERT_TRUE(words);
    EXPECT_EQ(words->look(), 2) << "look 1 in English";
    panel.showLook(2);
    EXPECT_EQ(words->look(), 4) << "look 2 in English";
    flag = "Ar";
    // The panel stays on its look 2 and only the language changes, which takes the words from 4 to
    // 3.
    panel.relocalise();
    EXPECT_EQ(words->look(), 3) << "look 2 in Arabic";
    panel.showLook(1);
    EXPECT_EQ(words->look(), 1) << "look 1 in Arabic";
    flag = "";
    // The words stood on look 1, the Arabic half of the first pair, so moving on lands on 3, the
    // Arabic half of the second, and not on 4.
    panel.showLook(2);
    EXPECT_EQ(words->look(), 3) << "an unreadable flag moves on with the look, in the language it had";
}

} // namespace
