// cards_game.h: the card-matching game on screen "Cards_Ga": its menu, rules pages and the game itself.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/room.h"
#include "cards/card_deal.h"
#include "cards/card_feedback.h"
#include "engine/picture.h"

namespace app {
class AppRoot;
}

namespace cards {

/// A card of the game page: its picture (looks "back", "card1" to "card8"), the label of its face, the frames
/// left of its turn animation, and its place on the page with the start of its shake when it was part of a wrong pair.
struct Card {
    engine::PicturePtr picture;
    std::string hiddenValue;
    int turnFramesLeft = 0;
    double homeX = 0;
    std::optional<double> shakeStartMs;
};

class CardsGame : public app::Room {
public:
    explicit CardsGame(app::AppRoot& root);
    void registerPages() override;

    // The game's state, dealt afresh each time the game page shows.
    std::vector<Card> cards;
    CardValues cardValues;
    Card* firstCard = nullptr;
    Card* secondCard = nullptr;
    int score = 0;
    int lives = 10;
    bool mismatchCostsLife = false;
    bool won = false;
    bool lost = false;

private:
    // Menu.
    void enterMenu();
    void startGame();
    void openHowToPlay();
    void returnHome();
    void detachMenuHandlers();

    // How-to-play, win and lose pages, and their back button.
    void enterHowToPlay();
    void enterWin();
    void enterLose();
    void enterPanelPage(std::string_view panel);
    void backToMenu();
    void playAgain();
    void detachPanelHandlers();

    // The game page.
    void enterGame();
    void dealNewGame();
    void collectCards();
    void flipCard(Card& card);
    void update();
    void applyRules();
    void draw();
    void goToWin();
    void goToLose();
    void leaveGame();
    void stopUpdate();
    [[nodiscard]] bool onGamePage() const;

    void liftFoundPair();
    void markWrongPair();
    void clearWrongMarks(Card& card);
    void stepFeedback();
    void turnTo(Card& card, std::string_view look);
    void stepTurn(Card& card) const;
    [[nodiscard]] int turnFrames() const;

    void goToPage(const std::string& label);
    [[nodiscard]] int pageNumber(std::string_view label) const;
    void publishState();

    app::AppRoot& m_root;
    std::vector<std::unique_ptr<PairLift>> m_lifts;
};

} // namespace cards
