// ex10_colour_pairs.cpp: exercise 10: the deal, turning two tiles, judging the pair and dealing again.
#include "exercises/ex10_colour_pairs.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/app_root.h"

namespace exercises {

using engine::PointerEventType;

namespace {

// Four by four cells take exactly the sixteen cards deal() makes, two for each of kColours.
// Changing one without the other would leave cards over or draw from an empty deck.
constexpr int kSide = 4;
constexpr double kBoardLeft = 75, kBoardTop = 260, kPitch = 82;
constexpr const char* kTile = "S_colors";

} // namespace

ColourTile::ColourTile(std::shared_ptr<const engine::PictureDef> def, int colour, std::string name)
    : Picture(std::move(def), std::move(name)), m_colour(colour) {}

ColourPairs::ColourPairs(training::ExerciseHost& host) : m_host(host), m_root(host.root()) {
    publishState();
}

// Makes the pause timer that deal() and tap() use without a null check, so it must run before
// start().
void ColourPairs::introSetUp() {
    clearBoard();
    m_deck.clear();
    m_pauseTimer = m_root.runtime().makeTimer(kShowPairMs, 1);
    m_pauseTimer->onComplete().attach("pause_timer", [this] { judgePair(); });
    // The preview shows the board's backs; its tiles take no taps.
    for (int column = 0; column < kSide; ++column)
        for (int row = 0; row < kSide; ++row)
            if (auto tile = placeTile(1, column, row)) tile->setPointerEnabled(false);
}

void ColourPairs::deal() {
    m_host.attachEndCheck();
    // A restart while a pair waits must not judge tiles of the board it replaces.
    m_pauseTimer->reset();
    m_deck.clear();
    for (int colour = 1; colour <= kColours; ++colour)
        m_deck.insert(m_deck.end(), 2, colour);
    clearBoard();
    engine::Random& random = m_root.runtime().random();
    for (int column = 0; column < kSide; ++column)
        for (int row = 0; row < kSide; ++row) {
            // Drawing without replacement: the range shrinks from sixteen cards to one, and each
            // card leaves the deck as its cell is filled.
            const auto card = m_deck.begin() + random.below(static_cast<int>(m_deck.size()));
            const int colour = *card;
            m_deck.erase(card);
            auto tile = placeTile(colour, column, row);
            if (!tile) continue;
            // The handler is stored in the tile itself, so a shared pointer in it would keep the
            // tile alive for good.
            std::weak_ptr<ColourTile> weak = tile;
            tile->on(PointerEventType::Click).attach("fl_S_colors", [this, weak](const engine::PointerEvent&) {
                if (auto tapped = weak.lock()) tap(tapped);
            });
        }
}

std::shared_ptr<ColourTile> ColourPairs::placeTile(int colour, int column, int row) {
    auto def = m_root.catalog().picture(kTile);
    if (!def) return nullptr;
    auto tile = std::make_shared<ColourTile>(def, colour, kTile);
    tile->showBack();
    tile->setPosition(kBoardLeft + kPitch * column, kBoardTop + kPitch * row);
    m_root.runtime().pieces().addChild(tile);
    m_tiles.push_back(tile);
    return tile;
}

void ColourPairs::tap(const std::shared_ptr<ColourTile>& tile) {
    // A second tile waiting for its verdict blocks further taps, and tapping the first tile again
    // must not pair it with itself.
    if (!m_root.run.playing || m_secondTile || tile == m_firstTile) return;
    m_root.playTap();
    tile->showFace();
    if (!m_firstTile) {
        m_firstTile = tile;
        return;
    }
    m_secondTile = tile;
    m_pauseTimer->reset();
    m_pauseTimer->start();
}

void ColourPairs::judgePair() {
    // Time may run out while the pair shows: the run ends without judging it.
    if (!m_root.run.playing || !m_firstTile || !m_secondTile) return;
    // Both members are emptied before the verdict, which lets the next pair be turned; the local
    // copies keep the tiles alive while they are taken off the board.
    const auto first = std::exchange(m_firstTile, nullptr);
    const auto second = std::exchange(m_secondTile, nullptr);
    if (first->colour() == second->colour()) {
        removeTile(first);
        removeTile(second);
        m_root.playRight();
        m_root.run.score += kPairPoints;
        m_host.showMark();
        if (m_tiles.empty()) deal();
        return;
    }
    first->showBack();
    second->showBack();
    m_root.run.lose(kMismatchCost);
    m_host.showMark();
    m_root.playWrong();
}

// Compares pointers, not colours, so the partner tile stays until its own call. The argument must
// not refer to an element of m_tiles, because the removal shifts those elements while it still
// compares with it.
void ColourPairs::removeTile(const std::shared_ptr<ColourTile>& tile) {
    tile->removeFromParent();
    m_tiles.erase(std::remove(m_tiles.begin(), m_tiles.end(), tile), m_tiles.end());
}

void ColourPairs::tidyUp() {
    clearBoard();
    if (m_pauseTimer) m_pauseTimer->stop();
}

// Also forgets the turned tiles, so a pause that ends after this finds no pair and judgePair()
// returns at once.
void ColourPairs::clearBoard() {
    for (const auto& tile : m_tiles)
        tile->removeFromParent();
    m_tiles.clear();
    m_firstTile.reset();
    m_secondTile.reset();
}

void ColourPairs::publishState() {
    using nlohmann::json;
    engine::Runtime& rt = m_root.runtime();
    // Gives null for no tile. The publishers below take this lambda by value because they outlive
    // this call.
    auto colourOf = [](const std::shared_ptr<ColourTile>& tile) { return tile ? json(tile->colour()) : json(); };
    rt.publish("first_tile", [this, colourOf] { return colourOf(m_firstTile); });
    rt.publish("second_tile", [this, colourOf] { return colourOf(m_secondTile); });
    rt.publish("number_tile", [this] { return json(m_tiles.size()); });
    rt.publish("colordeck", [this] { return json(m_deck); });
    rt.publish("BoxArray10", [this] {
        json colours = json::array();
        for (const auto& tile : m_tiles)
            colours.push_back(tile->colour());
        return colours;
    });
}

} // namespace exercises
