// cards_game_test.cpp: the card game played through clicks on a seeded deal, on virtual time.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "engine/catalog.h"
#include "engine/picture.h"
#include "support/app_harness.h"

namespace {

using nlohmann::json;

void useLanguage(app_test::App& app, const std::string& flag) {
    app::AppRoot& root = app.root();
    if (root.languageRecord)
        root.languageRecord->set("Is_Arabic", flag);
    else
        root.firstRunLanguage = flag;
}

/// Opens the card game's menu as the player does from home (or directly while home has no button for it).
void openMenu(app_test::App& app) {
    app.run("frames 1");
    if (app.shown("CARDS").is_null())
        app.root().goToScreen("Cards_Ga");
    else
        app.run("click CARDS");
    app.run("frames 1");
    ASSERT_EQ(app.state()["label"], "menu");
}

std::string repeat(const std::string& moves, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += moves + " ";
    return out;
}

/// Plays the game page. Moves are words: "3b" clicks the second card (in page order) whose face is card3,
/// "." runs one frame, "f90" runs ninety, and any other word clicks the control of that name.
class Player {
public:
    explicit Player(app_test::App& app) : app(app) {}

    void startGame() {
        app.run("click btnStartGame\nframes 1");
        ASSERT_EQ(app.state()["label"], "game");
        cards.clear();
        for (const engine::DisplayPtr& piece : app.runtime().pageLayer().children()) {
            auto picture = std::dynamic_pointer_cast<engine::Picture>(piece);
            if (picture && picture->def().name == "Card") cards.push_back(picture);
        }
        ASSERT_EQ(cards.size(), 16u);
        centres.clear();
        for (const auto& card : cards)
            centres.push_back(card->stageBounds().centre());
        deal = app.var("cardValues");
        score = app.root().control<engine::TextField>("TEXTSCO");
        life = app.root().control<engine::TextField>("TEXTLIFE");
        ASSERT_TRUE(score && life);
        app.audio().events.clear();
    }

    [[nodiscard]] int position(const std::string& card) const {
        const std::string face = "card" + card.substr(0, 1);
        int wanted = card[1] == 'a' ? 1 : 2;
        for (int i = 0; i < 16; ++i)
            if (deal[i] == face && --wanted == 0) return i;
        ADD_FAILURE() << "no card " << card << " in " << deal.dump();
        return 0;
    }

    void play(const std::string& moves) {
        std::istringstream words(moves);
        for (std::string w; words >> w;) {
            if (w == ".")
                app.run("frames 1");
            else if (w[0] == 'f' && w.size() > 1 && std::isdigit(static_cast<unsigned char>(w[1])))
                app.run("frames " + w.substr(1));
            else if (w.size() == 2 && std::isdigit(static_cast<unsigned char>(w[0]))) {
                const engine::Point at = centres[position(w)];
                std::ostringstream line;
                line << "down " << at.x << ' ' << at.y << "\nup " << at.x << ' ' << at.y;
                app.run(line.str());
            } else
                app.run("click " + w);
        }
    }

    void backToMenu() {
        app.run(app.state()["label"] == "game" ? "click RETERN\nframes 1" : "click btnBack\nframes 1");
        ASSERT_EQ(app.state()["label"], "menu");
    }

    [[nodiscard]] std::set<int> faceUp() const {
        std::set<int> up;
        for (int i = 0; i < 16; ++i)
            if (cards[i]->onStage() && cards[i]->lookLabel() != "back") up.insert(i);
        return up;
    }

    [[nodiscard]] int onPage() const {
        return static_cast<int>(std::ranges::count_if(cards, [](const auto& c) { return c->onStage(); }));
    }

    [[nodiscard]] int played(const std::string& sound) const {
        return static_cast<int>(std::ranges::count(app.audio().events, sound));
    }

    [[nodiscard]] bool updateAttached() const { return app.runtime().frameTick().attached("Update"); }

    app_test::App& app;
    std::vector<engine::PicturePtr> cards;
    std::vector<engine::Point> centres;
    json deal;
    engine::TextFieldPtr score, life;
};

std::string sevenPairs() {
    std::string moves;
    for (int face = 1; face <= 7; ++face)
        moves += std::to_string(face) + "a " + std::to_string(face) + "b . ";
    return moves;
}

const std::string kTenWrongPairs = repeat("1a 2a .", 10);

class CardGame : public ::testing::Test, public Player {
protected:
    CardGame() : Player(m_app) {}
    void SetUp() override {
        openMenu(app);
        startGame();
    }

private:
    app_test::App m_app;
};

struct Case {
    const char* name;
    std::string moves;
    const char* label;
    int score, life, onPage;
    std::vector<std::string> faceUp;
    int clicks, rights, wrongs;
};

TEST_F(CardGame, PlaysEachSequenceOfClicksByTheRules) {
    const std::vector<Case> cases = {
        {"same card twice turns once", "1a 1a .", "game", 0, 10, 16, {"1a"}, 2, 0, 0},
        {"a pair stays until the next tick", "1a 1b", "game", 0, 10, 16, {"1a", "1b"}, 2, 0, 0},
        {"a pair leaves on the next tick", "1a 1b .", "game", 10, 10, 14, {}, 2, 1, 0},
        {"a found pair cannot be clicked", "1a 1b . 1a 1b .", "game", 10, 10, 14, {}, 2, 1, 0},
        {"a wrong pair costs one life however long", "1a 2a f90", "game", 0, 9, 16, {"1a", "2a"}, 2, 0, 1},
        {"the next click turns both back", "1a 2a . 3a .", "game", 0, 9, 16, {"3a"}, 3, 0, 1},
        {"the next click may be the first card", "1a 2a . 1a .", "game", 0, 9, 16, {"1a"}, 3, 0, 1},
        {"the next click may be the second card", "1a 2a . 2a 2b .", "game", 10, 9, 14, {}, 4, 1, 1},
        {"a turned-back card is a new first card", "1a 2a . 1a 1b .", "game", 10, 9, 14, {}, 4, 1, 1},
        {"seven pairs win at low life", repeat("1a 2a .", 9) + sevenPairs(), "win", 70, 1, 0, {}, 32, 7, 9},
        {"the tenth wrong pair loses", kTenWrongPairs, "lose", 0, 0, 0, {}, 20, 0, 10},
        {"points do not save the tenth wrong pair",
         "1a 1b . " + repeat("2a 3a .", 10),
         "lose",
         10,
         0,
         0,
         {},
         22,
         1,
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backToMenu();
        startGame();
        play(c.moves);
        EXPECT_EQ(app.state()["label"], c.label);
        EXPECT_EQ(app.var("Score"), c.score);
        EXPECT_EQ(app.var("Life"), c.life);
        // The numbers as the last tick of the game page drew them.
        EXPECT_EQ(score->text(), std::to_string(c.score));
        EXPECT_EQ(life->text(), std::to_string(c.life));
        EXPECT_EQ(onPage(), c.onPage);
        std::set<int> up;
        for (const std::string& card : c.faceUp)
            up.insert(position(card));
        EXPECT_EQ(faceUp(), up);
        if (c.faceUp.size() == 1) {
            EXPECT_EQ(app.var("firstCard"), position(c.faceUp[0]));
        }
        EXPECT_EQ(played("click1"), c.clicks);
        EXPECT_EQ(played("true1"), c.rights);
        EXPECT_EQ(played("false1"), c.wrongs);
        EXPECT_EQ(updateAttached(), std::string(c.label) == "game");
    }
}

TEST_F(CardGame, FaceUpCardsShowTheirDealtFaceAndEndTheirTurnAtFullSize) {
    play("1a 2b f10");
    for (const auto& card : cards)
        EXPECT_EQ(card->scaleX(), 1.0);
    EXPECT_EQ(cards[position("1a")]->lookLabel(), "card1");
    EXPECT_EQ(cards[position("2b")]->lookLabel(), "card2");
    for (int i = 0; i < 16; ++i)
        if (i != position("1a") && i != position("2b")) {
            EXPECT_EQ(cards[i]->lookLabel(), "back") << i;
        }
}

TEST_F(CardGame, ReturnAndStartAgainDealsAFreshGame) {
    const json firstDeal = deal;
    play("1a 2a . 3a 3b . 4a");
    app.run("click RETERN");
    EXPECT_EQ(app.state()["label"], "menu");
    EXPECT_FALSE(updateAttached());
    app.run("frames 30");
    startGame();
    EXPECT_EQ(app.var("Life"), 10);
    EXPECT_EQ(app.var("Score"), 0);
    EXPECT_EQ(app.var("firstCard"), nullptr);
    EXPECT_EQ(onPage(), 16);
    EXPECT_TRUE(faceUp().empty());
    EXPECT_NE(deal, firstDeal);
    EXPECT_TRUE(updateAttached());
    app.run("frames 1");
    EXPECT_EQ(life->text(), "10");
    EXPECT_EQ(score->text(), "0");
}

struct PageCase {
    const char* language;
    int look;
};

class CardPages : public ::testing::TestWithParam<PageCase> {};

/// The first text drawn in that look of a picture.
std::string firstText(app_test::App& app, const std::string& picture, int look) {
    const auto def = app.root().catalog().picture(picture);
    if (!def || look > static_cast<int>(def->looks.size())) return {};
    for (const engine::LookLayer& layer : def->looks[look - 1].layers)
        if (const auto* text = std::get_if<engine::TextLayer>(&layer.content)) return text->text;
    return {};
}

TEST_P(CardPages, ShowTheirLanguagePictures) {
    app_test::App app;
    Player player(app);
    useLanguage(app, GetParam().language);
    openMenu(app);
    const int look = GetParam().look;
    for (const char* name : {"Panel_12", "btnStartGame", "btnHowToPlay"})
        EXPECT_EQ(app.shown(name)["look"], look) << name;
    // The menu greets the player with the name the home page gave the game.
    EXPECT_EQ(firstText(app, "Panel_12", look), firstText(app, "Te_A_4", look));
    EXPECT_NE(firstText(app, "Te_A_4", look), "");
    app.run("click btnHowToPlay\nframes 1");
    EXPECT_EQ(app.state()["label"], "howtoplay");
    EXPECT_EQ(app.shown("Panel_121")["look"], look);
    EXPECT_EQ(app.shown("btnBack")["look"], look);
    app.run("click btnBack\nframes 1");
    for (const auto& [moves, panel] : {std::pair{sevenPairs(), "Panel_122"}, std::pair{kTenWrongPairs, "Panel_123"}}) {
        player.startGame();
        EXPECT_EQ(app.shown("CardsScoreBoard")["look"], look);
        player.play(moves);
        EXPECT_EQ(app.shown(panel)["look"], look) << panel;
        EXPECT_EQ(app.shown("btnBack")["look"], look);
        app.run("click btnBack\nframes 1");
        EXPECT_EQ(app.state()["label"], "menu");
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, CardPages, ::testing::Values(PageCase{"Ar", 1}, PageCase{"En", 2}),
                         [](const auto& info) { return std::string(info.param.language); });

TEST(CardMenu, HidesTheBannerAndTheGamePagesLeaveItHidden) {
    app_test::App app;
    app.run("wait 2000");
    ASSERT_EQ(app.var("ads")["banner"]["visible"], true) << "the house banner shows on the home page after launch";
    openMenu(app);
    EXPECT_EQ(app.var("ads")["banner"]["visible"], false);
    Player player(app);
    player.startGame();
    player.play(kTenWrongPairs);
    EXPECT_EQ(app.state()["label"], "lose");
    EXPECT_EQ(app.var("ads")["banner"]["visible"], false);
}

TEST(CardMenu, ReturnLeavesForHome) {
    app_test::App app;
    if (!app.runtime().screens().has("T_0")) GTEST_SKIP() << "no home page in the assets yet";
    openMenu(app);
    app.run("click RETERN\nframes 1");
    EXPECT_EQ(app.state()["screen"], "T_0");
}

} // namespace
