// cards_game.h: the card-matching game on screen "Cards_Ga": its menu, rules pages and the game itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/room.h"
#include "cards/card_deal.h"
#include "engine/picture.h"

namespace app {
class AppRoot;
}

namespace cards {

/// A card of the game page: its picture (looks "back", "card1" to "card8"), the label of its face, and the
/// frames left of its turn animation.
struct Card {
    engine::PicturePtr picture;
    std::string hiddenValue;
    int turnFramesLeft = 0;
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
    [[nodiscard]] bool onGamePage() const;

    void turnTo(Card& card, std::string_view look);
    void stepTurn(Card& card) const;
    [[nodiscard]] int turnFrames() const;

    void goToPage(const std::string& label);
    [[nodiscard]] int pageNumber(std::string_view label) const;
    void publishState();

    app::AppRoot& m_root;
};

} // namespace cards
