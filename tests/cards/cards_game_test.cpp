// cards_game_test.cpp: the card game played through clicks on a seeded deal, on virtual time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>

#include "engine/catalog.h"
#include "engine/compose.h"
#include "engine/picture.h"
#include "platform/cairo_canvas.h"
#include "support/app_harness.h"

namespace {

using nlohmann::json;

// Before the first run has made a language record, the flag is left as the first-run language;
// afterwards it is written into the record. Callers can therefore use it before or after the first
// frame.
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
    // This is checked after a frame has run, since before that the home page has not been drawn
    // and the button would seem to be missing.
    if (app.shown("CARDS").is_null())
        app.root().goToScreen("Cards_Ga");
    else
        app.run("click CARDS");
    app.run("frames 1");
    ASSERT_EQ(app.state()["label"], "menu");
}

// Each copy ends in a space, so results can be joined to further moves without running two words
// together: two times "1a 2a ." gives "1a 2a . 1a 2a . ".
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
    // Only the reference is stored, so the app must outlive the player, and nothing can be played
    // until startGame has filled the other members.
    explicit Player(app_test::App& app) : app(app) {}

    // Expects the menu to be showing. It reads everything about the new game again, because a
    // second game has another deal and its own pieces, and cards kept from the last one would give
    // wrong answers.
    void startGame() {
        app.run("click btnStartGame\nframes 1");
        ASSERT_EQ(app.state()["label"], "game");
        cards.clear();
        // Cards are gathered in page order, the same order as cardValues, so one index serves for
        // the picture, its centre and its face.
        for (const engine::DisplayPtr& piece : app.runtime().pageLayer().children()) {
            auto picture = std::dynamic_pointer_cast<engine::Picture>(piece);
            if (picture && picture->def().name == "Card") cards.push_back(picture);
        }
        ASSERT_EQ(cards.size(), 16u);
        // Centres are taken while all sixteen cards lie at rest. Later a card may be shaken off
        // its place or have left the page, and clicks and screenshots must still aim at where it
        // was dealt.
        centres.clear();
        for (const auto& card : cards)
            centres.push_back(card->stageBounds().centre());
        deal = app.var("cardValues");
        score = app.root().control<engine::TextField>("TEXTSCO");
        life = app.root().control<engine::TextField>("TEXTLIFE");
        ASSERT_TRUE(score && life);
        // The click that started the game may have been heard too; clearing the list last makes
        // played() count this game's sounds only.
        app.audio().events.clear();
    }

    // Turns a name such as "3b" into an index. With card3 dealt at places 5 and 11, "3a" gives 5
    // and "3b" gives 11, because wanted starts at 2 and reaches zero on the second match. An
    // unknown face fails the test and returns 0, which is also a real place, so the failure
    // message is what tells them apart.
    [[nodiscard]] int position(const std::string& card) const {
        const std::string face = "card" + card.substr(0, 1);
        int wanted = card[1] == 'a' ? 1 : 2;
        for (int i = 0; i < 16; ++i)
            if (deal[i] == face && --wanted == 0) return i;
        ADD_FAILURE() << "no card " << card << " in " << deal.dump();
        return 0;
    }

    // The order of the checks matters. An f counts as a frame count only when a digit follows, so
    // control names that begin with f still reach the last branch, and only two-letter words that
    // begin with a digit are taken for cards.
    void play(const std::string& moves) {
        std::istringstream words(moves);
        for (std::string w; words >> w;) {
            if (w == ".")
                app.run("frames 1");
            else if (w[0] == 'f' && w.size() > 1 && std::isdigit(static_cast<unsigned char>(w[1])))
                app.run("frames " + w.substr(1));
            else if (w.size() == 2 && std::isdigit(static_cast<unsigned char>(w[0]))) {
                // Cards are pressed by position, since all sixteen share the name Card. This also
                // lets a test click the empty spot of a pair that has already gone, where a click
                // by name would have nothing to find.
                const engine::Point at = centres[position(w)];
                std::ostringstream line;
                line << "down " << at.x << ' ' << at.y << "\nup " << at.x << ' ' << at.y;
                app.run(line.str());
            } else
                app.run("click " + w);
        }
    }

    // The game page leaves by RETERN, while the win, lose and how-to pages leave by btnBack, so
    // the page showing decides which one to click.
    void backToMenu() {
        app.run(app.state()["label"] == "game" ? "click RETERN\nframes 1" : "click btnBack\nframes 1");
        ASSERT_EQ(app.state()["label"], "menu");
    }

    // A found card may keep its face after it leaves the page, so being on stage is checked as
    // well as the look.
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
    // Cards, centres and deal share one index from 0 to 15 and are refilled together by startGame.
    std::vector<engine::PicturePtr> cards;
    std::vector<engine::Point> centres;
    json deal;
    engine::TextFieldPtr score, life;
};

// Finds faces 1 to 7 and leaves face 8 alone, with a tick after each pair so that it is scored
// before the next begins. At 10 points a pair the score ends at 70.
std::string sevenPairs() {
    std::string moves;
    for (int face = 1; face <= 7; ++face)
        moves += std::to_string(face) + "a " + std::to_string(face) + "b . ";
    return moves;
}

// A game starts with 10 lives and each wrong pair takes one, so the tenth brings it to 0. The same
// two cards serve every time, because the next click turns the old pair back before it opens a new
// turn.
const std::string kTenWrongPairs = repeat("1a 2a .", 10);

// The Player base is constructed before m_app, so its constructor may bind the reference but must
// not use the app. The real work waits for SetUp, when both exist.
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

// One game and what must be true after its last move. The names in faceUp are the player's words,
// such as "1a", because the places behind them change with each deal; clicks, rights and wrongs
// count the sounds played.
struct Case {
    const char* name;
    std::string moves;
    const char* label;
    int score, life, onPage;
    std::vector<std::string> faceUp;
    int clicks, rights, wrongs;
};

TEST_F(CardGame, PlaysEachSequenceOfClicksByTheRules) {
    // The counts can be worked out from the moves. Nine wrong pairs and seven right ones make 18 +
    // 14 = 32 clicks, and leave 10 - 9 = 1 life. A second click on a card already face up still
    // sounds, so the first case counts 2, but clicks on a found pair are silent, so the fourth
    // counts 2 for its four presses.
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
        // SetUp or the previous case has left a game or an end page showing, so each case goes
        // back to the menu first and begins on a fresh deal.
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
        // Names are turned into places only now, from the deal that startGame has just read.
        for (const std::string& card : c.faceUp)
            up.insert(position(card));
        EXPECT_EQ(faceUp(), up);
        // With a single card up, that card must also be the one the game remembers as the first of
        // the pair, so the next click is compared with it.
        if (c.faceUp.size() == 1) {
            EXPECT_EQ(app.var("firstCard"), position(c.faceUp[0]));
        }
        EXPECT_EQ(played("click1"), c.clicks);
        EXPECT_EQ(played("true1"), c.rights);
        EXPECT_EQ(played("false1"), c.wrongs);
        // The frame handler must be gone once the game is won or lost, or it would keep running
        // the rules behind the end page.
        EXPECT_EQ(updateAttached(), std::string(c.label) == "game");
    }
}

TEST_F(CardGame, FaceUpCardsShowTheirDealtFaceAndEndTheirTurnAtFullSize) {
    // Ten frames leave time for both turns to finish. The faces differ, so the pair stays on the
    // page and can be examined.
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
    // Leaves in the middle of a turn, with a life lost, a pair scored and one card up, so that
    // anything carried over would show in the next game.
    play("1a 2a . 3a 3b . 4a");
    app.run("click RETERN");
    EXPECT_EQ(app.state()["label"], "menu");
    EXPECT_FALSE(updateAttached());
    // Time passes on the menu so that anything the abandoned game had still pending would run now,
    // before the new game is dealt.
    app.run("frames 30");
    startGame();
    EXPECT_EQ(app.var("Life"), 10);
    EXPECT_EQ(app.var("Score"), 0);
    EXPECT_EQ(app.var("firstCard"), nullptr);
    EXPECT_EQ(onPage(), 16);
    EXPECT_TRUE(faceUp().empty());
    EXPECT_NE(deal, firstDeal);
    EXPECT_TRUE(updateAttached());
    // The variables are reset when the game starts, but the score and life texts are read only
    // after another tick has drawn them.
    app.run("frames 1");
    EXPECT_EQ(life->text(), "10");
    EXPECT_EQ(score->text(), "0");
}

/// A frame of the stage as a screenshot holds it, with the few measures the feedback tests read off it.
class Screenshot {
public:
    explicit Screenshot(app_test::App& app) {
        engine::Stage& stage = app.runtime().stage();
        platform::CairoCanvas canvas(static_cast<int>(stage.width()), static_cast<int>(stage.height()));
        engine::compose(stage, canvas, engine::Affine{});
        m_width = canvas.width();
        m_pixels.resize(static_cast<std::size_t>(canvas.width() * canvas.height()));
        for (int y = 0; y < canvas.height(); ++y) {
            // A stride is counted in bytes and may be longer than the visible row, so rows are
            // copied one at a time into a buffer without gaps, where pixel x, y is at y * width +
            // x.
            const auto* row = reinterpret_cast<const std::uint32_t*>(canvas.pixels() + y * canvas.stride());
            std::copy(row, row + canvas.width(), m_pixels.begin() + y * canvas.width());
        }
    }

    /// The mean difference of the colour channels of two frames over the box around a card's centre, 0 to 255.
    [[nodiscard]] double difference(const Screenshot& other, engine::Point centre) const {
        double sum = 0;
        int count = 0;
        forCard(centre, [&](int x, int y) {
            const std::uint32_t a = at(x, y), b = other.at(x, y);
            // Red, green and blue are the low three bytes; the top byte is left out. Pixels
            // 0x102030 and 0x102040 differ by 16 in one channel and add 3 to the count, a mean of
            // 16 / 3.
            for (int shift : {0, 8, 16})
                sum += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
            count += 3;
        });
        return sum / count;
    }

    /// How many pixels of the box around a card's centre are the wrong-pair red.
    [[nodiscard]] int redPixels(engine::Point centre) const {
        int red = 0;
        forCard(centre, [&](int x, int y) {
            const std::uint32_t p = at(x, y);
            const int r = static_cast<int>((p >> 16) & 0xFF), g = static_cast<int>((p >> 8) & 0xFF),
                      b = static_cast<int>(p & 0xFF);
            // Each channel may be up to 23 away from 229, 72, 77, so the blended pixels along the
            // edge's curve count as well while other colours on the card do not.
            red += std::abs(r - 0xE5) < 24 && std::abs(g - 0x48) < 24 && std::abs(b - 0x4D) < 24 ? 1 : 0;
        });
        return red;
    }

private:
    [[nodiscard]] std::uint32_t at(int x, int y) const { return m_pixels[static_cast<std::size_t>(y * m_width + x)]; }
    // The card and the room a lifted or shaken card takes around it.
    template <class Visit> static void forCard(engine::Point centre, Visit visit) {
        // The box is 116 wide and reaches 80 above the centre but only 64 below, since a found
        // card rises. Pixels are read without a range check, so the whole box must lie within the
        // frame.
        for (int y = static_cast<int>(centre.y) - 80; y < static_cast<int>(centre.y) + 64; ++y)
            for (int x = static_cast<int>(centre.x) - 58; x < static_cast<int>(centre.x) + 58; ++x)
                visit(x, y);
    }

    int m_width = 0;
    std::vector<std::uint32_t> m_pixels;
};

TEST_F(CardGame, AFoundPairLiftsAndFadesWhereItLayAndLeavesNothingBehind) {
    const engine::Point first = centres[position("1a")], second = centres[position("1b")];
    const engine::Point untouched = centres[position("2a")];
    const Screenshot before(app);
    // Eight frames let the first card finish its turn, while the second is matched on the tick
    // right after its click, so the two copies start their lift in different states.
    play("1a f8 1b .");
    // The rules are kept: the pair left the page on this tick and scored.
    EXPECT_EQ(onPage(), 14);
    EXPECT_EQ(app.var("Score"), 10);
    EXPECT_FALSE(app.shown("foundPair").is_null()) << "copies of the pair lift where it lay";
    const Screenshot lifting(app);
    play("f3");
    const Screenshot fading(app);
    // Ten frames after the match the copies must have gone; the frame taken here is the empty
    // background the earlier ones are measured against.
    play("f6");
    const Screenshot gone(app);
    play("f10");
    const Screenshot later(app);
    EXPECT_TRUE(app.shown("foundPair").is_null()) << "the lift has taken itself away";
    EXPECT_TRUE(app.runtime().pieces().children().empty() ||
                std::ranges::none_of(app.runtime().pieces().children(),
                                     [](const engine::DisplayPtr& p) { return p->name() == "foundPair"; }));
    // The limits fall from 10 to 2 as the copies fade, and then the difference must be exactly 0,
    // so even a faint remainder would fail.
    for (const engine::Point& card : {first, second}) {
        EXPECT_GT(lifting.difference(gone, card), 10) << "the face shows where the card lay";
        EXPECT_GT(fading.difference(gone, card), 2) << "still fading a few frames on";
        EXPECT_EQ(gone.difference(later, card), 0) << "nothing is left of the pair";
    }
    // The first card had finished its turn, so it only grows fainter; the second still widens as it rises.
    EXPECT_LT(fading.difference(gone, first), lifting.difference(gone, first));
    // A card outside the pair must stay the same to the pixel, which shows that the effect does
    // not spill over its neighbours.
    EXPECT_EQ(before.difference(lifting, untouched), 0);
    EXPECT_EQ(lifting.difference(fading, untouched), 0);
}

TEST_F(CardGame, AWrongPairShakesAndKeepsARedEdgeWhileItStaysFaceUp) {
    const int steady = position("1a"), turning = position("2a");
    // The resting place is noted before any move, because a shaking card's x is offset from it.
    const double home = cards[steady]->x();
    // The first card has finished its turn, so what moves on it afterwards is the shake alone.
    play("1a f8 2a . .");
    const Screenshot swingOne(app);
    EXPECT_NE(cards[steady]->x(), home) << "the card stands off its place while it shakes";
    play(".");
    const Screenshot swingTwo(app);
    play("f10");
    const Screenshot still(app);
    play("f5");
    const Screenshot later(app);
    EXPECT_EQ(cards[steady]->x(), home) << "and comes back to it";
    EXPECT_EQ(app.var("Life"), 9);
    const engine::Point at = centres[steady];
    EXPECT_GT(swingOne.difference(swingTwo, at), 0.5) << "the card moves from frame to frame";
    EXPECT_GT(swingOne.difference(still, at), 0.5);
    EXPECT_EQ(still.difference(later, at), 0) << "then it rests";
    EXPECT_GT(swingOne.redPixels(at), 300) << "a red edge around the wrong card";
    // Both cards are checked once the shake is over, so the red seen here belongs to the face-up
    // state and not to the movement.
    for (const int card : {steady, turning})
        EXPECT_GT(still.redPixels(centres[card]), 300) << "the edge stays while the pair is face up";
    // The click on a third card turns the wrong pair back, and eight frames let that finish before
    // the edge is looked for. It starts a new turn, so it costs no further life.
    play("3a f8");
    for (const int card : {steady, turning})
        EXPECT_EQ(Screenshot(app).redPixels(centres[card]), 0) << "turned back, the edge goes";
    EXPECT_EQ(app.var("Life"), 9);
}

TEST_F(CardGame, TheLosePageOffersAnotherGoThatDealsAFreshGame) {
    const json firstDeal = deal;
    play(kTenWrongPairs);
    ASSERT_EQ(app.state()["label"], "lose");
    ASSERT_FALSE(app.shown("btnPlayAgain").is_null());
    ASSERT_FALSE(app.shown("btnBack").is_null()) << "the way back to the menu stays";
    // This goes straight from the lose page to a game without passing the menu, so the reset of
    // life, score and deal must not depend on the menu.
    app.run("click btnPlayAgain\nframes 1");
    EXPECT_EQ(app.state()["label"], "game");
    EXPECT_EQ(app.var("Life"), 10);
    EXPECT_EQ(app.var("Score"), 0);
    EXPECT_NE(app.var("cardValues"), firstDeal);
    EXPECT_TRUE(updateAttached());
    // The game's own list of cards is checked here, because the pictures held by the fixture still
    // belong to the lost game.
    const json dealt = app.var("cards");
    EXPECT_EQ(dealt.size(), 16u);
    EXPECT_TRUE(std::ranges::all_of(dealt, [](const json& card) { return card["onPage"] == true; }));
}

// The look is the number of the picture variant expected for that language, counted from 1.
struct PageCase {
    const char* language;
    int look;
};

class CardPages : public ::testing::TestWithParam<PageCase> {};

/// The first text drawn in that look of a picture.
std::string firstText(app_test::App& app, const std::string& picture, int look) {
    // Looks count from 1 but are stored from 0. An unknown picture, a look it does not have, or a
    // look without text gives an empty string.
    const auto def = app.root().catalog().picture(picture);
    if (!def || look > static_cast<int>(def->looks.size())) return {};
    for (const engine::LookLayer& layer : def->looks[look - 1].layers)
        if (const auto* text = std::get_if<engine::TextLayer>(&layer.content)) return text->text;
    return {};
}

TEST_P(CardPages, ShowTheirLanguagePictures) {
    app_test::App app;
    Player player(app);
    // The language is set before the first frame, so it is taken as the first-run language and the
    // home page is already built in it.
    useLanguage(app, GetParam().language);
    openMenu(app);
    const int look = GetParam().look;
    for (const char* name : {"Panel_12", "btnStartGame", "btnHowToPlay"})
        EXPECT_EQ(app.shown(name)["look"], look) << name;
    // The menu greets the player with the name the home page gave the game.
    EXPECT_EQ(firstText(app, "Panel_12", look), firstText(app, "Te_A_4", look));
    // Two pictures without any text would have passed the comparison above, so the name must also
    // not be empty.
    EXPECT_NE(firstText(app, "Te_A_4", look), "");
    app.run("click btnHowToPlay\nframes 1");
    EXPECT_EQ(app.state()["label"], "howtoplay");
    EXPECT_EQ(app.shown("Panel_121")["look"], look);
    EXPECT_EQ(app.shown("btnBack")["look"], look);
    app.run("click btnBack\nframes 1");
    // Each round starts and ends on the menu: seven pairs lead to the win panel, ten wrong pairs
    // to the lose panel, and btnBack brings the player back for the next.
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

// The language code becomes the end of the test's name, so a failure shows which language it came
// from.
INSTANTIATE_TEST_SUITE_P(Languages, CardPages, ::testing::Values(PageCase{"Ar", 1}, PageCase{"En", 2}),
                         [](const auto& info) { return std::string(info.param.language); });

TEST(CardMenu, HidesTheBannerAndTheGamePagesLeaveItHidden) {
    app_test::App app;
    // The banner comes up some time after launch, so the test waits for it; without this, finding
    // it hidden later would prove nothing.
    app.run("wait 2000");
    ASSERT_EQ(app.var("ads")["banner"]["visible"], true) << "the house banner shows on the home page after launch";
    openMenu(app);
    EXPECT_EQ(app.var("ads")["banner"]["visible"], false);
    Player player(app);
    player.startGame();
    // Playing to the end passes through the menu, game and lose pages, so the banner is checked
    // after every change of page on that way.
    player.play(kTenWrongPairs);
    EXPECT_EQ(app.state()["label"], "lose");
    EXPECT_EQ(app.var("ads")["banner"]["visible"], false);
}

TEST(CardMenu, ReturnLeavesForHome) {
    app_test::App app;
    // The test is skipped, not failed, when the assets have no T_0 screen, because RETERN would
    // then have nowhere to lead.
    if (!app.runtime().screens().has("T_0")) GTEST_SKIP() << "no home page in the assets yet";
    openMenu(app);
    app.run("click RETERN\nframes 1");
    EXPECT_EQ(app.state()["screen"], "T_0");
}

} // namespace
