// hexagon_board.cpp: the board on the play page: placed pieces, the waiting tile, dragging and placing, merges
// with their flight, the board's colour, and the destruction tool's marking.
#include "hexagon/hexagon_game.h"

#include <algorithm>
#include <cmath>

#include "app/app_root.h"

namespace hexagon {

using engine::PointerEventType;

namespace {
const std::string kPiecePicture = "HexPiece";
// The name a placed piece goes by, as scripts see it.
const std::string kPieceName = "Sekiz_Cozum";
// A placed piece shows number n on look n + 1, and in the destruction tool's marked look 20 looks on.
constexpr int kMarkedLookShift = 20;
constexpr int kHighlightedCellLook = 2;
constexpr engine::Point kPairHome{240, 550};
constexpr engine::Point kSingleHome{203, 550};
// The dragged tile rides above the finger, a single piece centred over it.
constexpr double kLiftAboveFinger = 80;
constexpr double kSingleLeftOfFinger = 35;

std::string cellName(int cell) {
    return "hex_" + std::to_string(cell);
}

int plainLook(int number) {
    return number + 1;
}
} // namespace

// Undoes plainLook() and the marking shift. Number 4 shows look 5, or look 25 when marked, and
// both read as 4. Plain looks end at 9, so a look above 20 is always a marked one.
int HexagonGame::pieceNumber(const engine::Picture& piece) {
    const int look = piece.look();
    return (look > kMarkedLookShift ? look - kMarkedLookShift : look) - 1;
}

void HexagonGame::setBoard(const Board& wanted) {
    // Refused while the board is unsettled, since replacing the pieces would pull them out from
    // under a running merge.
    if (!settled() || !m_tile) return;
    clearBoard();
    // Values outside 1 to 8 leave the cell empty. No merge scan follows, so touching equal numbers
    // stay put until the next one.
    for (int cell = 0; cell < kCellCount; ++cell)
        if (wanted[cell] >= 1 && wanted[cell] <= kTopNumber) putPiece(cell, wanted[cell]);
    topNumber = highestDrawable(board);
    markCellsUnderTile();
}

void HexagonGame::setTile(TileNumbers numbers, int turned) {
    if (!m_tile || m_dragging) return;
    tile = numbers;
    // A single tile keeps orientation 1, because its home and its drag offset are both set for a
    // piece lying 36 to the right of the tile's centre.
    orientation = tile.pair() ? std::clamp(turned, 1, kOrientations) : 1;
    showTile();
    placeTileAtHome();
    markCellsUnderTile();
}

void HexagonGame::clearBoard() {
    for (engine::PicturePtr& piece : m_pieces) {
        if (piece) piece->removeFromParent();
        piece.reset();
    }
    board.fill(0);
    m_marks.fill(0);
    m_placementArmed = false;
    for (int cell = 0; cell < kCellCount; ++cell)
        if (auto shown = m_root.control(cellName(cell))) shown->showLook(1);
}

// Writes the picture and the number together, as m_pieces and board must agree for a resting
// piece. The cell has to be empty beforehand: an older picture would lose its pointer here but
// stay on the layer.
void HexagonGame::putPiece(int cell, int number) {
    auto piece = std::make_shared<engine::Picture>(m_root.catalog().picture(kPiecePicture), kPieceName);
    piece->showLook(plainLook(number));
    piece->setPointerEnabled(false);
    const engine::Point at = cellCentre(cell);
    piece->setPosition(at.x, at.y);
    // Pieces lie on the board, under the waiting tile that is dragged over them.
    if (m_layer) m_layer->addChildAt(piece, m_tile ? m_layer->childIndex(*m_tile) : m_layer->children().size());
    m_pieces[cell] = piece;
    board[cell] = number;
}

// ---- The waiting tile ----

void HexagonGame::dealTile() {
    tile = drawTileNumbers(topNumber, m_root.runtime().random());
    orientation = 1;
    showTile();
    // Added again so that the tile lies above the pieces just placed.
    if (m_layer && m_tile) m_layer->addChild(m_tile);
    placeTileAtHome();
    markCellsUnderTile();
}

void HexagonGame::showTile() {
    if (!m_tile) return;
    m_tile->showLook(orientation);
    auto first = m_tile->part<engine::Picture>("H1");
    auto second = m_tile->part<engine::Picture>("H2");
    if (first) {
        // Pieces in the tile show number n on look n, unlike placed pieces, which use n + 1.
        first->showLook(tile.first);
        const engine::Point at = pieceOffset(orientation, true);
        first->setPosition(at.x, at.y);
    }
    if (second) {
        second->setVisible(tile.pair());
        // A single tile has second == 0, which is no look of the piece, so the hidden part keeps
        // its old one.
        if (tile.pair()) second->showLook(tile.second);
        const engine::Point at = pieceOffset(orientation, false);
        second->setPosition(at.x, at.y);
    }
    m_tile->setPointerEnabled(settled());
}

void HexagonGame::placeTileAtHome() {
    const engine::Point home = tile.pair() ? kPairHome : kSingleHome;
    m_tile->setPosition(home.x, home.y);
}

void HexagonGame::rotateTile() {
    if (!tile.pair()) return;
    orientation = nextOrientation(orientation);
    showTile();
    markCellsUnderTile();
}

void HexagonGame::pickTile(engine::Point at) {
    if (!settled() || m_dragging) return;
    m_dragging = true;
    // Brings the tile to the front for the drag.
    if (m_layer) m_layer->addChild(m_tile);
    m_tapStart = engine::Point{std::trunc(at.x), std::trunc(at.y)};
    engine::Stage& stage = m_root.runtime().stage();
    // Attached to the stage and not the tile, so the drag goes on when the finger leaves the
    // tile's picture. dropTile() detaches both handlers by the same names.
    stage.on(PointerEventType::Move).attach(std::string(kMoveTile), [this](const engine::PointerEvent& e) {
        if (onPlayPage()) moveTile(e.stagePoint);
    });
    stage.on(PointerEventType::Release).attach(std::string(kDropTile), [this](const engine::PointerEvent&) {
        if (onPlayPage()) dropTile();
    });
}

void HexagonGame::moveTile(engine::Point at) {
    // The single piece lies 36 right of the tile's centre. With the finger at (300, 400) the
    // centre goes to (265, 320) and the piece to (301, 320).
    const double x = tile.pair() ? at.x : at.x - kSingleLeftOfFinger;
    m_tile->setPosition(x, at.y - kLiftAboveFinger);
    markCellsUnderTile();
}

void HexagonGame::dropTile() {
    engine::Stage& stage = m_root.runtime().stage();
    stage.on(PointerEventType::Move).detach(kMoveTile);
    stage.on(PointerEventType::Release).detach(kDropTile);
    m_dragging = false;
    const bool armed = m_placementArmed;
    // Moves the picture only. m_marks still describes the place of the drop, and placeTile() needs
    // it, so markCellsUnderTile() may run here only when nothing is to be placed.
    placeTileAtHome();
    if (armed)
        placeTile();
    else
        markCellsUnderTile();
}

// Marks the empty cells each piece of the tile would fill. A pair places only when both pieces are over empty
// cells; a single piece whenever it is over one.
void HexagonGame::markCellsUnderTile() {
    // Rebuilt from nothing on every call, so call it after any change to the board, the tile or
    // its position. With the tile at home no piece reaches a cell: the bottom row lies at y 420
    // and the nearest piece at 520, so the call just clears the highlights.
    m_marks.fill(0);
    const engine::Point centre = m_tile ? m_tile->position() : engine::Point{};
    auto markFor = [&](bool first, int number) {
        const engine::Point anchor = pieceAnchor(centre, orientation, first);
        for (int cell = 0; cell < kCellCount; ++cell)
            if (board[cell] == 0 && m_marks[cell] == 0 && inDropArea(anchor, cellCentre(cell))) m_marks[cell] = number;
    };
    // The first piece marks before the second, and a marked cell is not taken again, so the two
    // can never claim one cell. Each mark is the number that placeTile() will put there.
    markFor(true, tile.first);
    if (tile.pair()) markFor(false, tile.second);
    const auto marked = std::ranges::count_if(m_marks, [](int number) { return number != 0; });
    m_placementArmed = m_tile && (tile.pair() ? marked == 2 : marked >= 1);
    // A pair with only one piece over an empty cell shows no highlight at all, so what is lit is
    // exactly what a drop would fill.
    if (!m_placementArmed) m_marks.fill(0);
    for (int cell = 0; cell < kCellCount; ++cell)
        if (auto shown = m_root.control(cellName(cell))) shown->showLook(m_marks[cell] != 0 ? kHighlightedCellLook : 1);
}

void HexagonGame::placeTile() {
    const std::array<int, kCellCount> marks = m_marks;
    m_placementArmed = false;
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (marks[cell] == 0) continue;
        putPiece(cell, marks[cell]);
        m_root.playTap();
    }
    // The scan comes before the deal, so a merge is already under way when showTile() asks
    // settled() whether the new tile may be picked up.
    scanForMerge();
    dealTile();
}

// ---- Merges ----

void HexagonGame::scanForMerge() {
    if (!settled()) return;
    if (std::optional<Merge> merge = findMerge(board)) startMerge(*merge);
}

void HexagonGame::startMerge(const Merge& merge) {
    m_merge = merge;
    // The merged piece lands on one of the merging cells, drawn at random.
    m_mergeTarget =
        merge.cells[static_cast<std::size_t>(m_root.runtime().random().below(static_cast<int>(merge.cells.size())))];
    std::vector<engine::PicturePtr> flying;
    // The numbers leave the board at once, while the pictures stay in m_pieces until landMerge()
    // removes them. The score is the sum of the merged numbers: three 4s give 12.
    for (int cell : merge.cells) {
        board[cell] = 0;
        flying.push_back(m_pieces[cell]);
    }
    // Scored once for the whole merge, so a new best score is written to the device once.
    addScore(merge.number * static_cast<int>(merge.cells.size()));
    m_flight = std::make_unique<MergeFlight>(std::move(flying), cellCentre(m_mergeTarget));
    // No tile can be picked up during the flight; landMerge() allows it again.
    if (m_tile) m_tile->setPointerEnabled(false);
    m_root.runtime().frameTick().attach(std::string(kFlightTick), [this] { stepFlight(); });
}

void HexagonGame::stepFlight() {
    // When the player has left the page, the visit ends and the merge does not land.
    if (!onPlayPage()) {
        endVisit();
        return;
    }
    if (m_flight && !m_flight->step()) return;
    // Detached before landing, because landMerge() may start a follow-up merge that attaches a
    // handler under this same name. Detaching afterwards would stop the new flight.
    m_root.runtime().frameTick().detach(kFlightTick);
    landMerge();
}

void HexagonGame::landMerge() {
    if (!m_merge) return;
    // Copied and cleared first, since the scan at the end may store the next merge in m_merge and
    // choose a new m_mergeTarget.
    const Merge merge = *m_merge;
    m_merge.reset();
    m_flight.reset();
    // All merging cells are emptied, the target too, so that putPiece() finds it free.
    for (int cell : merge.cells) {
        if (m_pieces[cell]) m_pieces[cell]->removeFromParent();
        m_pieces[cell].reset();
    }
    const int made = merge.number + 1;
    putPiece(m_mergeTarget, made);
    // Needs the piece that putPiece() has just stored. The pop runs on its own tick handler, apart
    // from the flight's, so it can go on while a follow-up merge flies.
    m_pop = std::make_unique<MergePop>(m_pieces[m_mergeTarget], m_root.runtime().nowMs());
    m_root.runtime().frameTick().attach(std::string(kPopTick), [this] { stepPop(); });
    if (made == kTopNumber) {
        auto stars = std::make_shared<StarBurst>(m_root.catalog().picture("HexStars"));
        const engine::Point at = cellCentre(m_mergeTarget);
        stars->setPosition(at.x, at.y);
        if (m_layer) m_layer->addChild(stars);
        m_root.sounds().playTimeUp();
    } else {
        tintBoard(made);
        m_root.sounds().playMerge();
    }
    // Counts the new piece, so the next tile may hold its number; a new 8 is left out.
    topNumber = highestDrawable(board);
    // Must come before the scan: a follow-up merge disables the tile again in startMerge(), and
    // enabling it later would undo that.
    if (m_tile) m_tile->setPointerEnabled(true);
    scanForMerge();
    markCellsUnderTile();
}

void HexagonGame::stepPop() {
    // Stays attached while the pop is unsettled. Resetting it afterwards runs its destructor,
    // which sets the piece to its exact size.
    if (m_pop && m_pop->step(m_root.runtime().nowMs())) return;
    m_pop.reset();
    m_root.runtime().frameTick().detach(kPopTick);
}

// The board glows in the new number's colour until the next tick of the one-second timer.
void HexagonGame::tintBoard(int number) {
    if (auto glow = m_root.control("HexBoard")) glow->showLook(number + 1);
    // Number 0 shows look 1, the board without a glow, and needs no timer to end it.
    if (number != 0 && m_tintTimer) m_tintTimer->start();
}

// ---- Destroy mode ----

void HexagonGame::enterDestroyMode() {
    m_destroyMode = true;
    for (int cell = 0; cell < kCellCount; ++cell) {
        // Empty cells and top pieces stay unmarked, and endDestroyMode() goes by the marked look
        // alone, so this line decides what can be destroyed. A 3 goes from look 4 to look 24.
        if (board[cell] == 0 || board[cell] == kTopNumber || !m_pieces[cell]) continue;
        m_pieces[cell]->showLook(plainLook(board[cell]) + kMarkedLookShift);
        m_pieces[cell]->setHandCursor(true);
    }
}

void HexagonGame::endDestroyMode(engine::Point touch) {
    // Any touch ends the mode. A miss, or a touch on an unmarked piece, costs no use of the tool.
    m_destroyMode = false;
    const std::optional<int> cell = cellAt(touch);
    // Pieces take no pointer events, so the cell is found from the touch point. The checks run in
    // this order because cell and picture may each be missing.
    const bool hitsMarked = cell && m_pieces[*cell] && m_pieces[*cell]->look() > kMarkedLookShift;
    if (hitsMarked) {
        m_pieces[*cell]->removeFromParent();
        m_pieces[*cell].reset();
        board[*cell] = 0;
        --tools.destruction;
        showCounters();
        // Destroying the only piece of the highest number lowers what new tiles may hold; the
        // waiting tile keeps its numbers.
        topNumber = highestDrawable(board);
        markCellsUnderTile();
    }
    // Runs after a hit and a miss alike and returns the remaining marked pieces to their plain
    // looks, 24 back to 4.
    for (int c = 0; c < kCellCount; ++c) {
        if (!m_pieces[c] || m_pieces[c]->look() <= kMarkedLookShift) continue;
        m_pieces[c]->showLook(m_pieces[c]->look() - kMarkedLookShift);
        m_pieces[c]->setHandCursor(false);
    }
}

} // namespace hexagon
