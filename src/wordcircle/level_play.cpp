// level_play.cpp: one word-circle level being played: board, letter wheel, tracing, flying tiles, scoring, help.
#include "wordcircle/level_play.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/app_root.h"
#include "engine/assert.h"
#include "wordcircle/arabic_letters.h"

namespace wordcircle {

using engine::Point;
using engine::PointerEventType;

namespace {
// Distance in pixels between the origins of neighbouring cells, the same across and down.
constexpr int kPitch = 45;
constexpr double kWheelRadius = 100;
// With the factor below, place 0 lies about 16.5 degrees above the horizontal on the right, and
// each step of 145 adds about 72.5 degrees, so five places go once round the wheel.
constexpr double kStartAngle = -33;
constexpr double kAngleStep = 145;
// Wheel places are a little over 72 degrees apart: the angle is taken in units of 360 / 3.14 per turn.
constexpr double kAngleToRadians = 3.14 / 360;
constexpr double kSlotAbove = 160;
// Pixels per timer tick, not per second; the same holds for kHelpTileSpeed.
constexpr double kTileSpeed = 10;
constexpr double kHelpTileSpeed = 20;
constexpr double kLandedWidth = 15;
constexpr double kLineWidth = 12;
constexpr engine::Color kLineColour{0xF5, 0xA6, 0x23, 0xFF};
// Position first, then size: the pointer has to be strictly between x 100 and 400 and y 500 and
// 750 for the line to follow it.
constexpr engine::Rect kRubberBandArea{100, 500, 300, 250};
// The mark has to exceed this: 6 of 8 cells give exactly 75 and open nothing, while 7 of 9 give 77
// and do.
constexpr int kMarkOpeningNextLevel = 75;
constexpr double kMessageMs = 1400;
constexpr std::size_t kFoundWordsPerColumn = 10;
constexpr std::size_t kFoundWordsPerPage = 2 * kFoundWordsPerColumn;
constexpr double kPopMs = 200;
constexpr double kPopScale = 1.3;
constexpr double kShakeMs = 300;
constexpr double kShakeWidth = 8;
constexpr double kShakeTurns = 3;

const std::string kCellPicture = "CharacterBox";
const std::string kLetterPicture = "Circal_Harf";
const std::string kTilePicture = "Panel_Harf";
const std::string kFoundWordsPicture = "FoundWords";

Point whole(Point p) {
    return {std::trunc(p.x), std::trunc(p.y)};
}

// Returns a step of the given length towards the target. When both points coincide there is no
// direction, so it returns an upward step instead of dividing by zero. stepFlights can then divide
// by the step's length, and its test for passing the target ends such a flight on the first tick.
Point stepTowards(Point from, Point to, double length) {
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double distance = std::hypot(dx, dy);
    if (distance == 0) return {0, -length};
    return {dx / distance * length, dy / distance * length};
}

// A picture without the named text field is left as it is, so callers need not test for the part.
void setText(const engine::Picture& picture, std::string_view part, const std::string& text) {
    if (auto field = picture.part<engine::TextField>(part)) field->setText(text);
}
} // namespace

// m_root is read from m_services, not from the parameter, which has been moved from by then. The
// order in the body matters too: the line layers go in before the pieces that must cover them, and
// the open cells can be restored only once buildBoard has filled m_board.
LevelPlay::LevelPlay(LevelServices services, const LevelDefinition& level)
    : m_services(std::move(services)), m_root(m_services.root), m_level(level), m_trace(level.wheel) {
    engine::Runtime& rt = m_root.runtime();
    m_toSlotTimer = rt.makeTimer(1);
    m_toCellTimer = rt.makeTimer(1);
    m_shrinkTimer = rt.makeTimer(80);
    m_messageTimer = rt.makeTimer(kMessageMs, 1);
    m_toSlotTimer->onTick().attach("Move_Panel", [this] { stepFlights(Flight::Leg::ToSlot, kTileSpeed); });
    m_toCellTimer->onTick().attach("Move_All_Panel", [this] { stepFlights(Flight::Leg::ToCell, kTileSpeed); });
    m_shrinkTimer->onTick().attach("shrink", [this] { shrinkLanded(); });
    m_messageTimer->onTick().attach("hideMessage", [this] {
        if (auto message = m_root.control("WordMessage")) message->setVisible(false);
    });
    // The lines lie under everything the level adds later: cells, wheel letters and tiles.
    m_rubberBand = std::make_shared<engine::VectorLayer>("line");
    m_joins = std::make_shared<engine::VectorLayer>("Array_my_shape");
    for (const auto& layer : {m_rubberBand, m_joins}) {
        layer->setPointerEnabled(false);
        rt.pieces().addChild(layer);
    }
    buildWheel();
    buildBoard();
    restoreOpenCells();
    attachControls();
    showHelpsLeft();
}

// The frame tick and the stage belong to the runtime and outlive the level. Their handlers capture
// this, so they have to be detached here or they would call into a destroyed object. The pieces
// were added to the runtime's layer and would likewise stay on screen if they were not removed.
LevelPlay::~LevelPlay() {
    m_helpWheel.reset();
    m_root.runtime().frameTick().detach("feedbackMotion");
    engine::Stage& stage = m_root.runtime().stage();
    stage.on(PointerEventType::Move).detach("movement");
    stage.on(PointerEventType::Release).detach("fl_circal_harf_UP");
    for (const BoardCellPiece& cell : m_board)
        cell.picture->removeFromParent();
    for (const engine::PicturePtr& letter : m_wheel)
        letter->removeFromParent();
    for (const Flight& flight : m_flights)
        flight.tile->removeFromParent();
    m_rubberBand->removeFromParent();
    m_joins->removeFromParent();
    if (m_foundPanel) m_foundPanel->removeFromParent();
}

void LevelPlay::attachControls() {
    m_root.onControl("Ret_C", PointerEventType::Press, "fl_Ret_C", [this] { pressReturn(); });
    m_root.onControl("S_H", PointerEventType::Press, "fl_MOR_HELP_Circle", [this] { pressHelp(); });
    m_root.onControl("Shuffle_C", PointerEventType::Click, "fl_Shuffle_C", [this] { shuffleWheel(); });
    m_root.onControl("Words_C", PointerEventType::Click, "fl_Words_C", [this] { showFoundWords("list"); });
    engine::Stage& stage = m_root.runtime().stage();
    // Listens on the stage and not on the letters, because a trace may end anywhere on the screen.
    stage.on(PointerEventType::Release).attach("fl_circal_harf_UP", [this](const engine::PointerEvent&) { release(); });
}

// ---- Board ----

void LevelPlay::buildBoard() {
    engine::Runtime& rt = m_root.runtime();
    // On a stage of 480 by 800 the origin is (40, 50), which puts cell 0 there and cell 1 at (85,
    // 50). The cast drops fractions, so cells sit on whole pixels.
    const int originX = static_cast<int>(rt.stage().width() / 2 - 200);
    const int originY = static_cast<int>(rt.stage().height() / 2 - 200 - 150);
    auto def = m_root.catalog().picture(kCellPicture);
    NABIH_ASSERT(def && "assets/pictures defines the board cell");
    for (const BoardCell& square : boardList(m_level)) {
        BoardCellPiece& cell = m_board.emplace_back();
        cell.square = square;
        cell.place = {static_cast<double>(originX + kPitch * (square.number % kGridSize)),
                      static_cast<double>(originY + kPitch * (square.number / kGridSize))};
        cell.picture = std::make_shared<engine::Picture>(def, kCellPicture);
        cell.picture->setPosition(cell.place.x, cell.place.y);
        cell.picture->setPointerEnabled(false);
        rt.pieces().addChild(cell.picture);
    }
}

// Only the state and the look are restored. No score is computed and no pop is played, as the
// cells were opened in earlier play.
void LevelPlay::restoreOpenCells() {
    for (BoardCellPiece& cell : m_board) {
        if (!m_services.progress.cellOpen(m_level.STAG, cell.square.number)) continue;
        cell.open = true;
        showCell(cell, "open");
    }
}

// Changes only what is seen. The caller sets cell.open itself, because a cell shown as "revealed"
// carries its letter without counting as open.
void LevelPlay::showCell(BoardCellPiece& cell, std::string_view look) {
    cell.picture->showLook(look);
    setText(*cell.picture, "TEXT", look == "closed" ? std::string() : cell.square.letter);
}

int LevelPlay::openCount() const {
    return static_cast<int>(std::ranges::count_if(m_board, &BoardCellPiece::open));
}

// ---- Wheel and tracing ----

void LevelPlay::buildWheel() {
    auto disc = m_root.control("Big_C");
    // The centre is rounded to whole pixels, with a fixed point in case the disc control is
    // absent.
    m_wheelCentre = disc ? whole(disc->position()) : Point{240, 620};
    auto def = m_root.catalog().picture(kLetterPicture);
    NABIH_ASSERT(def && "assets/pictures defines the wheel letter");
    for (std::size_t i = 0; i < m_level.wheel.size(); ++i) {
        auto letter = std::make_shared<engine::Picture>(def, kLetterPicture);
        letter->showLook(static_cast<int>(i) + 1);
        letter->setHandCursor(true);
        setText(*letter, "TEXT", m_level.wheel[i]);
        // A chosen letter's glow grows once and then holds until the letter is let go.
        if (auto glow = letter->part<engine::Picture>("DP")) {
            // The callback holds a raw pointer because it is stored in the very picture it stops;
            // a shared pointer there would keep the picture alive through itself.
            engine::Picture* held = glow.get();
            held->setLookStep(held->lookCount(), [held] { held->stop(); });
        }
        // The captured i is the letter's index in the wheel, not its place on the circle, so it
        // stays right after a shuffle.
        letter->on(PointerEventType::Press).attach("fl_circal_harf_DOWN", [this, i](const engine::PointerEvent&) {
            pressLetter(i);
        });
        letter->on(PointerEventType::Enter).attach("fl_circal_harf_OVER", [this, i](const engine::PointerEvent&) {
            // Without the held pointer a mere hover would pick letters.
            if (m_root.runtime().pointerHeld()) enterLetter(i);
        });
        m_root.runtime().pieces().addChild(letter);
        m_wheel.push_back(letter);
        // Letter i starts at place i. shuffleWheel permutes this list and leaves m_wheel and
        // m_level.wheel alone.
        m_wheelPlaces.push_back(i);
    }
    placeWheelLetters();
}

// Recomputes each position from the centre and the letter's place, so calling it again also
// removes a shift left by the shake.
void LevelPlay::placeWheelLetters() {
    for (std::size_t i = 0; i < m_wheel.size(); ++i) {
        const double a = (kStartAngle + kAngleStep * static_cast<double>(m_wheelPlaces[i])) * kAngleToRadians;
        m_wheel[i]->setPosition(m_wheelCentre.x + kWheelRadius * std::cos(a),
                                m_wheelCentre.y + kWheelRadius * std::sin(a));
    }
}

// Starts a trace. m_trace, m_chosenPoints and m_traceTiles grow and shrink together from here on,
// one element for each chosen letter, until release ends the trace.
void LevelPlay::pressLetter(std::size_t position) {
    if (!m_inputEnabled) return;
    m_trace.start(position);
    m_chosenPoints.assign(1, m_wheel[position]->position());
    // Look 1 is the resting state of the glow, which release and takeBackLast return to, so the
    // growth is played from look 2.
    m_wheel[position]->part<engine::Picture>("DP")->playFrom(2);
    addTile(position);
    m_joins->clear();
    // The pointer is followed only during a trace; release detaches this handler by the same name.
    m_root.runtime().stage().on(PointerEventType::Move).attach("movement", [this](const engine::PointerEvent& e) {
        drawRubberBand(e.stagePoint);
    });
    m_root.sounds().letterPick.play();
}

void LevelPlay::enterLetter(std::size_t position) {
    // m_trace decides what entering a letter means. Results other than Added and TookBack change
    // nothing on screen.
    const TraceStep step = m_trace.enter(position);
    if (step == TraceStep::Added) {
        m_wheel[position]->part<engine::Picture>("DP")->playFrom(2);
        m_chosenPoints.push_back(m_wheel[position]->position());
        addTile(position);
        // Two points are sure to exist here, since pressLetter stored the first one and the line
        // above added the second.
        m_joins->addLine(m_chosenPoints[m_chosenPoints.size() - 2], m_chosenPoints.back(), kLineWidth, kLineColour);
        m_root.sounds().letterPick.play();
    } else if (step == TraceStep::TookBack) {
        takeBackLast();
    }
}

void LevelPlay::addTile(std::size_t position) {
    auto tile = std::make_shared<engine::Picture>(m_root.catalog().picture(kTilePicture), kTilePicture);
    const Point start = whole(m_wheel[position]->position());
    tile->setPosition(start.x, start.y);
    tile->setPointerEnabled(false);
    setText(*tile, "TE", m_level.wheel[position]);
    m_root.runtime().pieces().addChild(tile);
    // The order of m_traceTiles is the order of the letters in the word; sendTilesToCells uses
    // letterPosition as an index into it.
    m_traceTiles.push_back(tile);
    const double k = static_cast<double>(m_traceTiles.size());
    // Slots fill from right to left, as Arabic is read: the first tile goes to x 400, the second
    // to 320 and the fifth to 80.
    const Point slot{480 - 80 * k, m_wheelCentre.y - kSlotAbove};
    fly({tile, Flight::Leg::ToSlot, stepTowards(start, slot, kTileSpeed), slot, std::nullopt});
}

// The taken-back letter's highlight goes out with it, so the wheel shows only the letters still chosen.
void LevelPlay::takeBackLast() {
    // The tile has to be dropped before pop_back, because dropTile receives a reference to the
    // element itself.
    dropTile(m_traceTiles.back());
    m_traceTiles.pop_back();
    m_chosenPoints.pop_back();
    for (std::size_t i = 0; i < m_wheel.size(); ++i)
        if (!m_trace.isChosen(i)) m_wheel[i]->part<engine::Picture>("DP")->showLook(1);
    // The layer is cleared and the remaining lines are drawn again from the points still chosen.
    m_joins->clear();
    for (std::size_t i = 1; i < m_chosenPoints.size(); ++i)
        m_joins->addLine(m_chosenPoints[i - 1], m_chosenPoints[i], kLineWidth, kLineColour);
    m_root.sounds().levelButton.play();
}

void LevelPlay::drawRubberBand(Point pointer) {
    if (!m_trace.underWay() || m_chosenPoints.empty()) return;
    const engine::Rect& area = kRubberBandArea;
    // Outside the area the last line stays as drawn; it is not cleared.
    if (!(pointer.x > area.x && pointer.x < area.x + area.w && pointer.y > area.y && pointer.y < area.y + area.h))
        return;
    m_rubberBand->clear();
    m_rubberBand->addLine(m_chosenPoints.back(), pointer, kLineWidth, kLineColour);
}

// Ends the trace and picks one of four outcomes: a grid word sends its tiles to the board, a
// single letter vanishes without a message, a bonus word is noted, and anything else shakes the
// wheel. The guard also covers releases that belong to no trace, since the handler sees each one
// on the stage.
void LevelPlay::release() {
    if (!m_inputEnabled || !m_trace.underWay()) return;
    for (const engine::PicturePtr& letter : m_wheel)
        letter->part<engine::Picture>("DP")->showLook(1);
    const std::string word = m_trace.finish();
    const auto found = std::ranges::find(m_level.acceptedWords, word);
    m_rubberBand->clear();
    m_joins->clear();
    m_chosenPoints.clear();
    m_root.runtime().stage().on(PointerEventType::Move).detach("movement");
    if (found != m_level.acceptedWords.end()) {
        m_root.sounds().wordFound.play();
        sendTilesToCells(static_cast<std::size_t>(found - m_level.acceptedWords.begin()));
        // The tiles now belong to sendTilesToCells, which has already emptied m_traceTiles, so the
        // code below must not run for a grid word.
        return;
    }
    for (const engine::PicturePtr& tile : m_traceTiles)
        dropTile(tile);
    // Read before the list is cleared, as the number of tiles is the length of the word.
    const bool longEnough = m_traceTiles.size() > 1;
    m_traceTiles.clear();
    if (!longEnough) return;
    if (std::ranges::find(m_level.bonus, word) != m_level.bonus.end()) {
        // A bonus word traced again still gets its chime and message, but is listed once.
        if (std::ranges::find(m_bonusFound, word) == m_bonusFound.end()) m_bonusFound.push_back(word);
        m_root.sounds().playChime();
        showMessage("bonus");
    } else {
        m_root.sounds().playWrong();
        showMessage("miss");
        shakeWheel();
    }
}

// Only between words, so that a shuffle never moves a letter under a trace.
void LevelPlay::shuffleWheel() {
    // With fewer than two letters no different order exists, and the loop below would never end.
    if (!m_inputEnabled || m_trace.underWay() || m_wheelPlaces.size() < 2) return;
    const std::vector<std::size_t> before = m_wheelPlaces;
    engine::Random& random = m_root.runtime().random();
    const int count = static_cast<int>(m_wheelPlaces.size());
    // Random swaps can bring back the order they started from, so the round is repeated until
    // something has visibly changed. Five letters get 50 swaps a round.
    while (m_wheelPlaces == before)
        for (int swap = 0; swap < 10 * count; ++swap)
            std::swap(m_wheelPlaces[random.below(count)], m_wheelPlaces[random.below(count)]);
    placeWheelLetters();
    m_root.sounds().playSoftTap();
}

// ---- Words ----

std::vector<BoardCell> LevelPlay::squares() const {
    std::vector<BoardCell> list;
    for (const BoardCellPiece& cell : m_board)
        list.push_back(cell.square);
    return list;
}

void LevelPlay::sendTilesToCells(std::size_t entry) {
    // An entry without a head or direction gets neutral values instead of a read past the end of
    // the list.
    const int head = entry < m_level.Head.size() ? m_level.Head[entry] : 0;
    const std::string dir = entry < m_level.Dir.size() ? m_level.Dir[entry] : ".";
    const std::vector<FilledCell> cells = cellsOfAcceptedWord(squares(), head, dir, m_traceTiles.size());
    // Tests for an empty list first, because all_of is true for one and would call a word without
    // cells already known.
    const bool known = !cells.empty() &&
                       std::ranges::all_of(cells, [this](const FilledCell& c) { return m_board[c.boardIndex].open; });
    showMessage(known ? "again" : "found");
    if (known)
        for (const FilledCell& c : cells)
            pop(m_board[c.boardIndex].picture);
    std::vector<bool> used(m_traceTiles.size(), false);
    for (const FilledCell& target : cells) {
        if (target.letterPosition >= m_traceTiles.size()) continue;
        used[target.letterPosition] = true;
        const engine::PicturePtr& tile = m_traceTiles[target.letterPosition];
        // The tile may still be on its way to its slot. Without this it would have two flights
        // pulling it to different targets.
        std::erase_if(m_flights, [&tile](const Flight& f) { return f.tile == tile; });
        const Point start = whole(tile->position());
        const Point goal = m_board[target.boardIndex].place;
        fly({tile, Flight::Leg::ToCell, stepTowards(start, goal, kTileSpeed), goal, target.boardIndex});
        ++m_wordTilesFlying;
    }
    // Tiles that no target claimed are removed at once, since no flight would ever take them off
    // the screen.
    for (std::size_t i = 0; i < m_traceTiles.size(); ++i)
        if (!used[i]) dropTile(m_traceTiles[i]);
    m_traceTiles.clear();
    // Input stays off until the last of these tiles lands and landTile turns it on again. If none
    // took off it must stay on, because no landing would follow.
    m_inputEnabled = m_wordTilesFlying == 0;
}

// Finishes a flight once its tile has shrunk away. Only word tiles open and store the cell and
// lower m_wordTilesFlying; a help tile just shows its letter, so it neither scores nor affects
// input.
void LevelPlay::landTile(Flight& flight) {
    flight.tile->removeFromParent();
    if (!flight.cell) return;
    BoardCellPiece& cell = m_board[*flight.cell];
    if (flight.help) {
        // A word may have opened the cell while its help letter flew: it stays open.
        if (!cell.open) showCell(cell, "revealed");
        return;
    }
    cell.open = true;
    showCell(cell, "open");
    pop(cell.picture);
    m_services.progress.storeOpenCell(m_level.STAG, cell.square.number);
    // The level is scored once for each word, after its last tile has opened its cell, and not
    // after every letter.
    if (--m_wordTilesFlying == 0) {
        m_inputEnabled = true;
        scoreLevel();
    }
}

// Completion is checked before the next level opens, so a word that finishes a level outright only plays the
// level's end.
void LevelPlay::scoreLevel() {
    const int total = static_cast<int>(m_board.size());
    const int open = openCount();
    // Whole-number percentage, rounded down, so 100 is reached only when every cell is open. An
    // empty board gives 0 instead of a division by zero.
    const int mark = total == 0 ? 0 : 100 * open / total;
    Progress& progress = m_services.progress;
    const int level = m_level.STAG;
    progress.storeMark(level, mark);
    // The state test keeps the closing sound and panel from coming back when a word of a finished
    // level is traced again.
    if (open == total && progress.state(level) != LevelState::Completed) {
        m_root.sounds().playLevelFinished();
        progress.storeState(level, LevelState::Completed);
        showFoundWords("won");
    }
    if (mark > kMarkOpeningNextLevel && progress.state(level) == LevelState::Playing) {
        m_root.sounds().nextLevel.play();
        progress.storeState(level, LevelState::NextOpen);
    }
}

void LevelPlay::showMessage(std::string_view look) {
    auto message = m_root.control("WordMessage");
    if (!message) return;
    message->showLook(look);
    message->setVisible(true);
    pop(message);
    // Restarting the timer gives a second message its full time, even when the first is still
    // showing.
    m_messageTimer->reset();
    m_messageTimer->start();
}

// Works the list out from the open cells instead of keeping a record, so a word whose cells were
// all opened by crossing words counts as found, and so do words restored from earlier play. Bonus
// words open no cells and are taken from m_bonusFound.
std::vector<std::string> LevelPlay::foundWords() const {
    const std::vector<BoardCell> board = squares();
    std::vector<std::string> words;
    for (std::size_t k = 0; k < m_level.acceptedWords.size(); ++k) {
        const std::string& word = m_level.acceptedWords[k];
        if (isPlaceholder(word) || k >= m_level.Head.size() || k >= m_level.Dir.size()) continue;
        // The length must be in letters; word.size() would count two bytes for each Arabic letter
        // and ask for too many cells.
        const auto cells = cellsOfAcceptedWord(board, m_level.Head[k], m_level.Dir[k], splitLetters(word).size());
        if (!cells.empty() &&
            std::ranges::all_of(cells, [this](const FilledCell& c) { return m_board[c.boardIndex].open; }))
            words.push_back(word);
    }
    words.insert(words.end(), m_bonusFound.begin(), m_bonusFound.end());
    return words;
}

// The list lies above the board and the wheel, and takes their taps until it is closed.
void LevelPlay::showFoundWords(std::string_view title) {
    // The panel is built on first use and kept. Closing it only takes it off the screen, so its
    // buttons are attached once.
    if (!m_foundPanel) {
        m_foundPanel = std::make_shared<engine::Picture>(m_root.catalog().picture(kFoundWordsPicture), "FoundWords");
        m_foundPanel->setPosition(16, 96);
        attachFoundPanelButton("FoundClose", [this] { m_foundPanel->removeFromParent(); });
        attachFoundPanelButton("FoundNext", [this] { turnFoundPage(1); });
        attachFoundPanelButton("FoundBack", [this] { turnFoundPage(-1); });
    }
    m_foundPage = 0;
    showFoundPage();
    m_foundPanel->showLook(title);
    m_root.runtime().pieces().addChild(m_foundPanel);
}

void LevelPlay::attachFoundPanelButton(std::string_view part, std::function<void()> action) {
    if (auto button = m_foundPanel->part(part))
        button->on(PointerEventType::Click)
            .attach("fl_" + std::string(part), [action = std::move(action)](const engine::PointerEvent&) { action(); });
}

void LevelPlay::turnFoundPage(int by) {
    // Computed as int because m_foundPage is unsigned: one page back from 0 would wrap round to a
    // huge number. showFoundPage limits the upper end.
    m_foundPage = static_cast<std::size_t>(std::max(0, static_cast<int>(m_foundPage) + by));
    showFoundPage();
    m_root.sounds().playSoftTap();
}

// Two columns a page in reading order, the right one first; each word with the first sense of its gloss.
void LevelPlay::showFoundPage() {
    const std::vector<std::string> words = foundWords();
    // Rounds up: 20 words fill one page and 21 need two. With no words the division gives 0, and
    // max still leaves one empty page to show.
    const std::size_t pages = std::max<std::size_t>(1, (words.size() + kFoundWordsPerPage - 1) / kFoundWordsPerPage);
    m_foundPage = std::min(m_foundPage, pages - 1);
    std::array<std::string, 2> columns;
    const std::size_t first = m_foundPage * kFoundWordsPerPage;
    for (std::size_t i = first; i < std::min(words.size(), first + kFoundWordsPerPage); ++i) {
        // The word at position 13 of a page goes to 13 / 10 = 1, the second column.
        std::string& column = columns[(i - first) / kFoundWordsPerColumn];
        if (!column.empty()) column += "\n";
        column += words[i];
        const auto gloss = m_services.glosses.find(words[i]);
        // The English gloss is isolated, so its own punctuation keeps its order inside the Arabic line.
        if (gloss != m_services.glosses.end())
            column += "  \u2066" + gloss->second.substr(0, gloss->second.find(';')) + "\u2069";
    }
    setText(*m_foundPanel, "FoundList", columns[0]);
    setText(*m_foundPanel, "FoundList2", columns[1]);
    setText(*m_foundPanel, "FoundPage", std::to_string(m_foundPage + 1) + " / " + std::to_string(pages));
    const auto show = [this](std::string_view part, bool visible) {
        if (auto piece = m_foundPanel->part(part)) piece->setVisible(visible);
    };
    show("FoundPage", pages > 1);
    show("FoundNext", m_foundPage + 1 < pages);
    show("FoundBack", m_foundPage > 0);
}

// ---- Flights ----

void LevelPlay::dropTile(const engine::PicturePtr& tile) {
    tile->removeFromParent();
    std::erase_if(m_flights, [&tile](const Flight& f) { return f.tile == tile; });
}

void LevelPlay::fly(Flight flight) {
    // The leg is copied before the flight is moved into the list and may no longer be read.
    const Flight::Leg leg = flight.leg;
    m_flights.push_back(std::move(flight));
    if (leg == Flight::Leg::ToSlot) m_toSlotTimer->start();
    if (leg == Flight::Leg::ToCell) m_toCellTimer->start();
}

// A tile flies straight at its target and stops on the first tick that carries it past the target.
void LevelPlay::stepFlights(Flight::Leg leg, double pixelsPerTick) {
    for (Flight& flight : m_flights) {
        if (flight.leg != leg) continue;
        // Help tiles share the ToCell leg with word tiles, so their higher speed is chosen for
        // each flight and not for each timer.
        const double speed = flight.help ? kHelpTileSpeed : pixelsPerTick;
        const double length = std::hypot(flight.step.x, flight.step.y);
        const Point step{flight.step.x / length * speed, flight.step.y / length * speed};
        const Point at{flight.tile->x() + step.x, flight.tile->y() + step.y};
        // The dot product is positive while the target still lies ahead. For a target 25 pixels
        // away at speed 10 the tile would be at 10, 20 and 30; at 30 the product turns negative,
        // and the tile is put exactly on 25.
        const bool passed = (flight.target.x - at.x) * step.x + (flight.target.y - at.y) * step.y <= 0;
        if (!passed) {
            flight.tile->setPosition(at.x, at.y);
            continue;
        }
        flight.tile->setPosition(flight.target.x, flight.target.y);
        if (leg == Flight::Leg::ToSlot) {
            // A tile at rest in its slot keeps its entry in m_flights but needs no timer. The
            // entry goes when the tile is dropped or sent to a cell.
            flight.leg = Flight::Leg::AtSlot;
        } else {
            flight.leg = Flight::Leg::Shrinking;
            m_shrinkTimer->start();
        }
    }
    stopIdleTimers();
}

// Halves each landed tile on every tick until it is narrower than kLandedWidth. A tile 60 pixels
// wide goes to 30, 15 and 7.5 and lands on the third tick, as 15 is not below the limit.
void LevelPlay::shrinkLanded() {
    std::vector<Flight> landed;
    for (Flight& flight : m_flights) {
        if (flight.leg != Flight::Leg::Shrinking) continue;
        flight.tile->setScale(flight.tile->scaleX() / 2, flight.tile->scaleY() / 2);
        if (flight.tile->stageBounds().w < kLandedWidth) landed.push_back(flight);
    }
    // The finished flights were copied, and leave the list before landTile runs. Its effects, such
    // as turning input on and scoring, thus see a list without them, and no loop over m_flights is
    // under way.
    std::erase_if(m_flights, [&landed](const Flight& f) {
        return std::ranges::any_of(landed, [&f](const Flight& l) { return l.tile == f.tile; });
    });
    for (Flight& flight : landed)
        landTile(flight);
    stopIdleTimers();
}

// The timers run only while a tile needs them, so a level at rest wakes nothing.
void LevelPlay::stopIdleTimers() {
    auto any = [this](Flight::Leg leg) {
        return std::ranges::any_of(m_flights, [leg](const Flight& f) { return f.leg == leg; });
    };
    if (!any(Flight::Leg::ToSlot)) m_toSlotTimer->stop();
    if (!any(Flight::Leg::ToCell)) m_toCellTimer->stop();
    if (!any(Flight::Leg::Shrinking)) m_shrinkTimer->stop();
}

// ---- Feedback motion ----

void LevelPlay::pop(const engine::DisplayPtr& piece) {
    // A piece popped again starts afresh; with two entries the older one would keep overwriting
    // its scale.
    std::erase_if(m_pops, [&piece](const Pop& p) { return p.piece == piece; });
    m_pops.push_back({piece, m_root.runtime().nowMs()});
    piece->setScale(kPopScale);
    m_root.runtime().frameTick().attach("feedbackMotion", [this] { stepMotion(); });
}

// Records only the start time. stepMotion does the moving under the same handler name that pop
// uses, so one handler serves both motions.
void LevelPlay::shakeWheel() {
    m_shakeStartMs = m_root.runtime().nowMs();
    m_root.runtime().frameTick().attach("feedbackMotion", [this] { stepMotion(); });
}

// Eased out over a few frames; the motion never changes what the rules see.
void LevelPlay::stepMotion() {
    const double now = m_root.runtime().nowMs();
    for (const Pop& p : m_pops) {
        const double t = std::min(1.0, (now - p.startMs) / kPopMs);
        // Fast at first, then slowing: halfway through, t = 0.5 gives 0.75, and the scale has
        // already come down from 1.3 to 1.075.
        const double easeOut = 1 - (1 - t) * (1 - t);
        p.piece->setScale(kPopScale + (1 - kPopScale) * easeOut);
    }
    // Removed after the loop and not before, so that each pop gets a last step with t = 1, which
    // sets its scale to exactly 1.
    std::erase_if(m_pops, [now](const Pop& p) { return now - p.startMs >= kPopMs; });
    if (m_shakeStartMs) {
        const double t = std::min(1.0, (now - *m_shakeStartMs) / kShakeMs);
        // The letters go back to their true places before the offset is added; otherwise the
        // offsets would pile up from frame to frame.
        placeWheelLetters();
        // Three full swings that fade out: after 25 ms the sine is at its first peak and the shift
        // is 8 * 11 / 12, about 7.3 pixels.
        const double offset = kShakeWidth * (1 - t) * std::sin(t * kShakeTurns * 2 * 3.14159265358979);
        for (const engine::PicturePtr& letter : m_wheel)
            letter->setX(letter->x() + offset);
        if (t >= 1) {
            m_shakeStartMs.reset();
            placeWheelLetters();
        }
    }
    // Detached only when both motions are over, since either may still need the handler.
    if (m_pops.empty() && !m_shakeStartMs) m_root.runtime().frameTick().detach("feedbackMotion");
}

// ---- Help ----

void LevelPlay::pressHelp() {
    if (m_helpWheel && m_helpWheel->shown()) return;
    for (BoardCellPiece& cell : m_board)
        if (cell.picture->lookLabel() == "revealed") showCell(cell, "closed");
    // Must come before chooseCellToReveal, whose search would not end without a closed cell. An
    // empty board stops here as well, as 0 equals 0.
    if (openCount() == static_cast<int>(m_board.size())) return;
    if (m_services.helpsLeft == 0) {
        for (BoardCellPiece& cell : m_board)
            cell.revealed = false;
        openHelpWheel();
        return;
    }
    const std::size_t chosen = chooseCellToReveal();
    // Marked when the tile takes off, not when it lands, so a further press during the flight
    // picks another letter.
    m_board[chosen].revealed = true;
    --m_services.helpsLeft;
    showHelpsLeft();
    auto tile = std::make_shared<engine::Picture>(m_root.catalog().picture(kTilePicture), kTilePicture);
    auto button = m_root.control("S_H");
    const Point start = button ? whole(button->stageBounds().centre()) : Point{44, 524};
    tile->setPosition(start.x, start.y);
    tile->setPointerEnabled(false);
    setText(*tile, "TE", m_board[chosen].square.letter);
    m_root.runtime().pieces().addChild(tile);
    const Point goal = m_board[chosen].place;
    Flight flight{tile, Flight::Leg::ToCell, stepTowards(start, goal, kHelpTileSpeed), goal, chosen};
    // Tells landTile to show the letter without opening the cell, and stepFlights to use the
    // faster speed.
    flight.help = true;
    fly(std::move(flight));
}

void LevelPlay::openHelpWheel() {
    m_helpWheel = std::make_unique<helpwheel::HelpWheel>(m_root, helpwheel::Variant::WordCircle, *this);
    m_helpWheel->open([this] { collectHelps(); });
}

void LevelPlay::collectHelps() {
    // The wheel is taken off but not destroyed. The object stays in m_helpWheel until the next
    // openHelpWheel replaces it or the destructor resets it.
    if (m_helpWheel) m_helpWheel->takeOff();
    showHelpsLeft();
}

// Replaces the number of helps and does not add to it.
void LevelPlay::setReward(int helps) {
    m_services.helpsLeft = helps;
    showHelpsLeft();
}

// Letters are revealed in random order without repeats until every closed cell has had its turn.
std::size_t LevelPlay::chooseCellToReveal() {
    const bool anyLeft = std::ranges::any_of(m_board, [](const BoardCellPiece& c) { return !c.open && !c.revealed; });
    // Once every closed cell has had its turn, a new round begins with all flags cleared.
    if (!anyLeft)
        for (BoardCellPiece& cell : m_board)
            cell.revealed = false;
    engine::Random& random = m_root.runtime().random();
    const int count = static_cast<int>(m_board.size());
    // Draws until a suitable cell comes up. This ends only if some cell is still closed, which
    // pressHelp has made sure of; the reset above then leaves at least one to find.
    for (;;) {
        const auto index = static_cast<std::size_t>(random.below(count));
        if (!m_board[index].open && !m_board[index].revealed) return index;
    }
}

void LevelPlay::showHelpsLeft() {
    if (auto button = m_root.control("S_H")) setText(*button, "Help_T", std::to_string(m_services.helpsLeft));
}

void LevelPlay::pressReturn() {
    // While word tiles are flying their cells are not yet stored and the mark is not yet updated,
    // as landTile does both, so leaving has to wait.
    if (!m_inputEnabled) return;
    m_services.leave();
}

} // namespace wordcircle
