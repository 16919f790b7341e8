// ex03_number_order.cpp: exercise 3: the board, presses in order and the run of boards.
#include "exercises/ex03_number_order.h"

#include <algorithm>
#include <numeric>

#include <nlohmann/json.hpp>

#include "app/app_root.h"

namespace exercises {

using engine::PointerEventType;

namespace {

// Serves as the row count too, so its square must equal kNumbers: the last tile reads index 3 * 4
// + 3 = 15.
constexpr int kColumns = 4;
constexpr double kTileSize = 80, kTileGap = 8, kBoardLeft = 68, kBoardTop = 288;
constexpr const char* kTile = "Tile_A3";
constexpr const char* kFoundDisplay = "Current_Number";

} // namespace

NumberOrder::NumberOrder(training::ExerciseHost& host) : m_host(host), m_root(host.root()) {
    publishState();
}

void NumberOrder::introSetUp() {
    // The numbers must be filled in before buildBoard(), which reads them by index. The intro
    // board shows 1 to 16 in order; shuffling begins with startBoard().
    m_numbers.resize(kNumbers);
    std::iota(m_numbers.begin(), m_numbers.end(), 1);
    clearBoard();
    m_boards = 0;
    if (auto found = m_root.control(kFoundDisplay)) found->layOutParts(m_root.runtime().screens().readingDirection());
    buildBoard(1);
}

void NumberOrder::start() {
    showFound("");
    startBoard();
}

void NumberOrder::startBoard() {
    m_host.attachEndCheck();
    clearBoard();
    m_found = 0;
    // Shuffling reorders the same sixteen numbers, so every board holds each of them once.
    shuffle(m_numbers, m_root.runtime().random());
    buildBoard(m_boards + 1);
}

void NumberOrder::buildBoard(int look) {
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kColumns; ++r)
            if (auto tile = makeTile(c, r)) {
                // Past the last look, every further board keeps the last one.
                tile->showLook(std::min(look, tile->lookCount()));
                m_tiles.push_back(tile);
            }
}

// Returns null when the catalog lacks the picture, and buildBoard() then leaves the place empty.
// Column 2, row 1 takes m_numbers[6] and sits at x 68 + 2 * 88 = 244, y 288 + 88 = 376.
std::shared_ptr<NumberTile> NumberOrder::makeTile(int column, int row) {
    auto def = m_root.catalog().picture(kTile);
    if (!def) return nullptr;
    auto tile = std::make_shared<NumberTile>(def, m_numbers[static_cast<std::size_t>(row * kColumns + column)], kTile);
    tile->setPosition(kBoardLeft + column * (kTileSize + kTileGap), kBoardTop + row * (kTileSize + kTileGap));
    // The tile owns this handler, so capturing a shared pointer would make the tile keep itself
    // alive. The locked pointer also holds the tile until press() returns, even when press()
    // clears the board.
    std::weak_ptr<NumberTile> weak = tile;
    tile->on(PointerEventType::Press).attach("fl_MC_tempclip3", [this, weak](const engine::PointerEvent&) {
        if (auto pressed = weak.lock()) press(*pressed);
    });
    m_root.runtime().pieces().addChild(tile);
    return tile;
}

void NumberOrder::press(const NumberTile& tile) {
    if (!m_root.run.playing) return;
    // After 4 only 5 is accepted. A wrong press, including a repeat of 4, leaves the score and
    // m_found as they were.
    if (tile.number() - m_found != 1) {
        m_root.playWrong();
        return;
    }
    m_root.playRight();
    m_root.run.score += kRightPress;
    m_host.showMark();
    m_found = tile.number();
    showFound(std::to_string(m_found));
    if (m_found != kNumbers) return;
    // Counted before startBoard(), which builds look m_boards + 1: the first finished board leads
    // to look 2.
    ++m_boards;
    showFound("0");
    // The pressed tile goes with its board; nothing of it is touched after this.
    startBoard();
}

void NumberOrder::showFound(const std::string& text) {
    if (auto found = m_root.control(kFoundDisplay))
        if (auto num = found->part<engine::TextField>("NUM")) num->setText(text);
}

void NumberOrder::tidyUp() {
    clearBoard();
}

void NumberOrder::clearBoard() {
    // Emptying the vector alone would not take the tiles out of the runtime's pieces.
    for (const auto& tile : m_tiles)
        tile->removeFromParent();
    m_tiles.clear();
}

void NumberOrder::publishState() {
    using nlohmann::json;
    engine::Runtime& rt = m_root.runtime();
    rt.publish("Array_Number3", [this] { return json(m_numbers); });
    rt.publish("Current_number", [this] { return json(m_found); });
    rt.publish("LEVEL3", [this] { return json(m_boards); });
    rt.publish("BoxArray3", [this] { return json(m_tiles.size()); });
}

} // namespace exercises
