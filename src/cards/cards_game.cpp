// cards_game.cpp: the card-matching game: sixteen face-down cards in eight pairs, ten lives.
#include "cards/cards_game.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/app_root.h"
#include "engine/assert.h"

namespace cards {

using engine::PointerEventType;

namespace {
// Runs the card game's five pages from the entry steps that registerPages hooks to them. On the
// game page, flipCard turns the clicked cards and records them in firstCard and secondCard. The
// per-tick update then judges the pair in applyRules, draws, and moves on to the win or lose page.
// The chosen-card pointers and the click handlers refer to elements of cards, so that vector must
// not grow or shrink once the deal is done.
const std::string kScreen = "Cards_Ga";
const std::string kCardPicture = "Card";
const std::string kBack = "back";
const std::string kWrongEdge = "wrongEdge";
constexpr int kStartLife = 10;
constexpr int kPairPoints = 10;
constexpr int kWinScore = 70;
constexpr double kTurnMs = 180;
// A turning card starts this narrow, so it never vanishes under the pointer.
constexpr double kTurnStartWidth = 0.25;

// Lets a null control through, because detachPanelHandlers asks for btnPlayAgain on the
// how-to-play and win pages too, where this game attaches nothing to it.
void detachClick(const engine::DisplayPtr& control, std::string_view handler) {
    if (control) control->on(PointerEventType::Click).detach(handler);
}
} // namespace

CardsGame::CardsGame(app::AppRoot& root) : m_root(root) {}

// The entry steps and published values capture this, so the game must stay alive and at the same
// address for as long as they can be called.
void CardsGame::registerPages() {
    engine::Screens& screens = m_root.runtime().screens();
    screens.onEnter(kScreen, pageNumber("menu"), [this] { enterMenu(); });
    screens.onEnter(kScreen, pageNumber("game"), [this] { enterGame(); });
    screens.onEnter(kScreen, pageNumber("howtoplay"), [this] { enterHowToPlay(); });
    screens.onEnter(kScreen, pageNumber("win"), [this] { enterWin(); });
    screens.onEnter(kScreen, pageNumber("lose"), [this] { enterLose(); });
    publishState();
}

// ---- Menu ----

void CardsGame::enterMenu() {
    m_root.showLanguageLooks({"Panel_12", "btnStartGame", "btnHowToPlay"});
    m_root.hideBanner();
    m_root.onControl("btnStartGame", PointerEventType::Click, "gotoStartGame", [this] { startGame(); });
    m_root.onControl("btnHowToPlay", PointerEventType::Click, "gotoHowToPlay", [this] { openHowToPlay(); });
    m_root.onControl("RETERN", PointerEventType::Click, "fl_ReTeRn", [this] { returnHome(); });
}

void CardsGame::startGame() {
    // The handlers are detached before the page changes, while the menu is still the current page
    // for the lookup by name.
    detachMenuHandlers();
    goToPage("game");
}

void CardsGame::openHowToPlay() {
    detachMenuHandlers();
    goToPage("howtoplay");
}

void CardsGame::returnHome() {
    m_root.goToScreen("T_0");
}

void CardsGame::detachMenuHandlers() {
    detachClick(m_root.control("btnStartGame"), "gotoStartGame");
    detachClick(m_root.control("btnHowToPlay"), "gotoHowToPlay");
}

// ---- How-to-play, win and lose ----

void CardsGame::enterHowToPlay() {
    enterPanelPage("Panel_121");
}
void CardsGame::enterWin() {
    enterPanelPage("Panel_122");
}
void CardsGame::enterLose() {
    enterPanelPage("Panel_123");
    m_root.showLanguageLooks({"btnPlayAgain"});
    m_root.onControl("btnPlayAgain", PointerEventType::Click, "playAgain", [this] { playAgain(); });
}

// Shared by the three panel pages; enterLose adds its second button after this call.
void CardsGame::enterPanelPage(std::string_view panel) {
    m_root.showLanguageLooks({panel, "btnBack"});
    m_root.onControl("btnBack", PointerEventType::Click, "gotoMenu", [this] { backToMenu(); });
}

void CardsGame::backToMenu() {
    detachPanelHandlers();
    goToPage("menu");
}

// The lose page invites another go: a new deal, straight from the lose page.
void CardsGame::playAgain() {
    detachPanelHandlers();
    goToPage("game");
}

void CardsGame::detachPanelHandlers() {
    detachClick(m_root.control("btnBack"), "gotoMenu");
    detachClick(m_root.control("btnPlayAgain"), "playAgain");
}

// ---- The game page ----

void CardsGame::enterGame() {
    m_root.showLanguageLooks({"CardsScoreBoard"});
    dealNewGame();
    m_root.onControl("RETERN", PointerEventType::Click, "fl_ReTeRn2", [this] { leaveGame(); });
}

void CardsGame::dealNewGame() {
    score = 0;
    lives = kStartLife;
    mismatchCostsLife = false;
    won = false;
    lost = false;
    // Both pointers are dropped before the vector they point into is cleared.
    firstCard = nullptr;
    secondCard = nullptr;
    cards.clear();
    m_lifts.clear();
    collectCards();
    cardValues = orderedCardValues();
    shuffleCardValues(cardValues, m_root.runtime().random());
    for (std::size_t i = 0; i < cards.size(); ++i) {
        Card& card = cards[i];
        card.hiddenValue = cardValues[i];
        // The handler keeps a reference to its element of cards, so it is attached only after
        // collectCards has finished adding and trimming.
        card.picture->on(PointerEventType::Click).attach("flipCard", [this, &card](const engine::PointerEvent&) {
            flipCard(card);
        });
    }
    // The name "Update" is the key by which stopUpdate detaches this again.
    m_root.runtime().frameTick().attach("Update", [this] { update(); });
}

void CardsGame::collectCards() {
    for (const engine::DisplayPtr& piece : m_root.runtime().pageLayer().children()) {
        auto picture = std::dynamic_pointer_cast<engine::Picture>(piece);
        if (!picture || picture->def().name != kCardPicture) continue;
        // This reference holds only until the next emplace_back, which may move the elements.
        Card& card = cards.emplace_back();
        card.picture = picture;
        // Taken before any shake, so the card has an exact place to return to.
        card.homeX = picture->x();
    }
    NABIH_ASSERT(cards.size() == kCardCount && "the game page places sixteen Card pictures");
    // A layout with more cards than faces deals only the first sixteen.
    if (cards.size() > kCardCount) cards.resize(kCardCount);
}

// Handles three cases: the first card opens, a different second card opens, or a click on top of
// an open wrong pair turns both back and starts a new pair. If that third click lands on one of
// the two open cards, it turns back and face up again within the call and becomes the new first
// card.
void CardsGame::flipCard(Card& card) {
    m_root.playTap();
    if (!firstCard) {
        firstCard = &card;
        turnTo(card, card.hiddenValue);
    } else if (!secondCard) {
        // Without this, a second click on the same card would match it with itself.
        if (&card == firstCard) return;
        secondCard = &card;
        turnTo(card, card.hiddenValue);
        // Arms the penalty for this pair; applyRules spends it only if the faces differ.
        mismatchCostsLife = true;
    } else {
        clearWrongMarks(*firstCard);
        clearWrongMarks(*secondCard);
        turnTo(*firstCard, kBack);
        turnTo(*secondCard, kBack);
        secondCard = nullptr;
        firstCard = &card;
        turnTo(card, card.hiddenValue);
    }
}

void CardsGame::update() {
    // Only a way out of the game page that this game does not know could leave the update attached.
    if (!onGamePage()) {
        stopUpdate();
        return;
    }
    // Rules run before drawing, so the last score or life count is written to the page before it
    // is left. If both flags were set, the win would go first.
    applyRules();
    draw();
    if (won)
        goToWin();
    else if (lost)
        goToLose();
}

void CardsGame::applyRules() {
    if (firstCard && secondCard) {
        if (firstCard->hiddenValue == secondCard->hiddenValue) {
            // The copies read the cards' stage positions, so they are made before the cards leave
            // the page.
            liftFoundPair();
            firstCard->picture->removeFromParent();
            secondCard->picture->removeFromParent();
            score += kPairPoints;
            m_root.playRight();
            // Emptying both choices stops the next tick from scoring the same pair again and lets
            // the next click open a first card.
            firstCard = nullptr;
            secondCard = nullptr;
        } else if (mismatchCostsLife) {
            lives -= 1;
            // The wrong pair stays open over many ticks; clearing the flag makes it cost one life
            // and play one sound.
            mismatchCostsLife = false;
            m_root.playWrong();
            markWrongPair();
        }
    }
    // At 10 points a pair, the seventh pair reaches 70, so the win comes with one pair still on
    // the table.
    if (score >= kWinScore) won = true;
    if (lives <= 0) lost = true;
}

void CardsGame::draw() {
    if (auto text = m_root.control<engine::TextField>("TEXTSCO")) text->setText(std::to_string(score));
    if (auto text = m_root.control<engine::TextField>("TEXTLIFE")) text->setText(std::to_string(lives));
    for (Card& card : cards)
        stepTurn(card);
    stepFeedback();
}

// The found cards leave the page on this tick; copies of them rise and fade where they lay.
void CardsGame::liftFoundPair() {
    const double now = m_root.runtime().nowMs();
    m_lifts.push_back(std::make_unique<PairLift>(
        m_root.runtime().pieces(), m_root.catalog().picture(kCardPicture),
        std::vector<const engine::Picture*>{firstCard->picture.get(), secondCard->picture.get()}, now));
}

// A wrong pair shakes once and keeps a red edge for as long as it stays face up.
void CardsGame::markWrongPair() {
    for (Card* card : {firstCard, secondCard}) {
        card->shakeStartMs = m_root.runtime().nowMs();
        if (auto edge = card->picture->part(kWrongEdge)) edge->setVisible(true);
    }
}

void CardsGame::clearWrongMarks(Card& card) {
    card.shakeStartMs.reset();
    // A click can cut a shake short, so the card is put back on its exact place here.
    card.picture->setX(card.homeX);
    if (auto edge = card.picture->part(kWrongEdge)) edge->setVisible(false);
}

void CardsGame::stepFeedback() {
    const double now = m_root.runtime().nowMs();
    // step returns false once a lift has ended, and the lift is then dropped from the list.
    std::erase_if(m_lifts, [now](const std::unique_ptr<PairLift>& lift) { return !lift->step(now); });
    for (Card& card : cards) {
        if (!card.shakeStartMs) continue;
        const std::optional<double> offset = shakeOffset(now - *card.shakeStartMs);
        // When the shake is over there is no offset, so the card lands exactly on homeX before its
        // start time is cleared.
        card.picture->setX(card.homeX + offset.value_or(0));
        if (!offset) card.shakeStartMs.reset();
    }
}

// The look changes at once, as the rules see it; the card only widens back to full size over a few frames.
void CardsGame::turnTo(Card& card, std::string_view look) {
    card.picture->showLook(look);
    card.turnFramesLeft = turnFrames();
    card.picture->setScale(kTurnStartWidth, 1);
}

void CardsGame::stepTurn(Card& card) const {
    if (card.turnFramesLeft <= 0) return;
    --card.turnFramesLeft;
    // With 11 frames, the first step leaves 10, so t is 1/11, the eased value about 0.17 and the
    // width about 0.38. The last step has t = 1 and ends at exactly full width.
    const double t = 1.0 - static_cast<double>(card.turnFramesLeft) / turnFrames();
    const double easeOut = 1.0 - (1.0 - t) * (1.0 - t);
    card.picture->setScale(kTurnStartWidth + (1.0 - kTurnStartWidth) * easeOut, 1);
}

int CardsGame::turnFrames() const {
    // At 60 frames a second, 180 ms is 10.8 frames, rounded to 11. The minimum of 1 keeps stepTurn
    // from dividing by zero at very low rates.
    return std::max(1, static_cast<int>(std::lround(kTurnMs * m_root.runtime().fps() / 1000.0)));
}

void CardsGame::goToWin() {
    stopUpdate();
    goToPage("win");
}

void CardsGame::goToLose() {
    stopUpdate();
    goToPage("lose");
}

void CardsGame::leaveGame() {
    stopUpdate();
    // Goes to this game's own screen, whereas returnHome leaves for "T_0".
    m_root.goToScreen(kScreen);
}

// Every way off the game page ends the per-tick update and takes away the lifts still in the air.
void CardsGame::stopUpdate() {
    m_root.runtime().frameTick().detach("Update");
    m_lifts.clear();
}

bool CardsGame::onGamePage() const {
    const engine::Screens& screens = m_root.runtime().screens();
    return screens.screen() == kScreen && screens.label() == "game";
}

// ---- Helpers ----

void CardsGame::goToPage(const std::string& label) {
    m_root.runtime().screens().goToPage(label);
}

int CardsGame::pageNumber(std::string_view label) const {
    const engine::ScreenDef* screen = m_root.runtime().screens().find(kScreen);
    NABIH_ASSERT(screen && "assets/screens defines Cards_Ga");
    // Assertions vanish when NDEBUG is defined, so a missing screen then gives page number 0 here.
    if (!screen) return 0;
    auto page = std::ranges::find(screen->pages, label, &engine::PageDef::label);
    NABIH_ASSERT(page != screen->pages.end() && "Cards_Ga labels its five pages");
    return page == screen->pages.end() ? 0 : page->number;
}

void CardsGame::publishState() {
    using nlohmann::json;
    engine::Runtime& rt = m_root.runtime();
    // Publishes a chosen card as its index in cards, or null when none is chosen.
    auto position = [this](const Card* card) { return card ? json(card - cards.data()) : json(nullptr); };
    rt.publish("Score", [this] { return json(score); });
    rt.publish("Life", [this] { return json(lives); });
    rt.publish("DoLoseLife", [this] { return json(mismatchCostsLife); });
    rt.publish("Gotowin", [this] { return json(won); });
    rt.publish("GotoLose", [this] { return json(lost); });
    rt.publish("cardValues", [this] { return json(cardValues); });
    rt.publish("firstCard", [this, position] { return position(firstCard); });
    rt.publish("secondCard", [this, position] { return position(secondCard); });
    rt.publish("cards", [this] {
        json list = json::array();
        for (const Card& c : cards)
            list.push_back(
                {{"hiddenValue", c.hiddenValue}, {"look", c.picture->lookLabel()}, {"onPage", c.picture->onStage()}});
        return list;
    });
}

} // namespace cards
