// ex01_missing_numbers.cpp: exercise 1: the memorise board, the recall board, picks and the trial loop.
#include "exercises/ex01_missing_numbers.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/app_root.h"

namespace exercises {

using engine::PointerEventType;

namespace {

// Runs memory trials: nine of the numbers 1 to 12 are shown, then all twelve, and the player picks
// the three that were left out. `introSetUp` must come first, as it fills the numbers and makes
// the timers. `startTrial` deals the nine; the Ok control or the memorise timer leads to
// `showRecallBoard`, and the third pick starts a pause that ends in `nextTrial`. The order of
// `m_numbers` decides the deal: the first nine go on the board, the last three are hidden.
constexpr int kNumbers = 12;
// Twelve numbers get 12 * 10 = 120 swaps.
constexpr int kShuffleRounds = 10;
constexpr double kTileSize = 88, kTileGap = 12, kBoardLeft = 96, kBoardTop = 256;
constexpr const char* kOkTick = "fl_Ok_1";
constexpr const char* kPauseTick = "F_NextTrial1";

} // namespace

NumberTile::NumberTile(std::shared_ptr<const engine::PictureDef> def, int number, std::string name)
    : Picture(std::move(def), std::move(name)), m_number(number) {
    // A picture without a `Num` text part is accepted and shows no number.
    if (auto num = std::dynamic_pointer_cast<engine::TextField>(part("Num"))) num->setText(std::to_string(number));
}

void shuffle(std::vector<int>& list, engine::Random& random) {
    const int n = static_cast<int>(list.size());
    // An empty list skips the loop, so `below` is not called with 0. Both draws may give the same
    // position, and that swap changes nothing.
    for (int k = 0; k < n * kShuffleRounds; ++k) {
        const int i = random.below(n);
        const int j = random.below(n);
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
}

MissingNumbers::MissingNumbers(training::ExerciseHost& host) : m_host(host), m_root(host.root()) {
    publishState();
}

void MissingNumbers::introSetUp() {
    m_numbers.resize(kNumbers);
    // Not shuffled yet, so the board built below shows 1 to 9 in order. Its tiles are not
    // pickable.
    std::iota(m_numbers.begin(), m_numbers.end(), 1);
    m_hiddenNumbers.clear();
    clearBoard();
    m_picks = 0;
    m_memoriseTimer = m_root.runtime().makeTimer(kMemoriseMs, 1);
    m_trialPause = m_root.runtime().makeTimer(kTrialPauseMs, 1);
    m_trialPause->onComplete().attach(kPauseTick, [this] { nextTrial(); });
    if (auto ok = m_root.control("Ok_1")) ok->setVisible(false);
    buildBoard(3, 3);
}

void MissingNumbers::startTrial() {
    m_host.attachEndCheck();
    m_picks = 0;
    // A restart during the pause after a trial must not begin a second trial when the pause ends.
    m_trialPause->stop();
    auto ok = m_root.control("Ok_1");
    if (ok) ok->setVisible(true);
    clearBoard();
    // The recall board hides Ok without detaching this handler. On the next trial the key is still
    // attached and the repeated attach does nothing, so a press runs one handler.
    if (ok) ok->on(PointerEventType::Press).attach(kOkTick, [this](const engine::PointerEvent&) { showRecallBoard(); });
    m_memoriseTimer->onComplete().attach(kOkTick, [this] { showRecallBoard(); });
    // `start` ignores a running timer; the reset gives a restarted trial its full 6000 ms.
    m_memoriseTimer->reset();
    m_memoriseTimer->start();
    // Must come before the two calls below, which have to read the same order to keep the hidden
    // numbers off the board.
    shuffle(m_numbers, m_root.runtime().random());
    setHiddenNumbers(m_numbers);
    buildBoard(3, 3);
    showInstruction(2);
}

void MissingNumbers::setHiddenNumbers(const std::vector<int>& list) {
    // Copies positions 9, 10 and 11, so the list must hold at least twelve numbers.
    m_hiddenNumbers.assign(list.begin() + 9, list.begin() + 12);
}

void MissingNumbers::buildBoard(int columns, int rows) {
    m_board.assign(static_cast<std::size_t>(columns * rows), nullptr);
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            auto tile = makeTile(c, r, columns);
            // Without the picture the remaining slots stay null, which is why users of `m_board`
            // test for it.
            if (!tile) return;
            // Slots run row by row, as in `makeTile`: column 1, row 2 of three columns is slot 7
            // and shows `m_numbers[7]`.
            m_board[static_cast<std::size_t>(r * columns + c)] = tile;
            m_tiles.push_back(tile);
        }
}

std::shared_ptr<NumberTile> MissingNumbers::makeTile(int column, int row, int columns) {
    auto def = m_root.catalog().picture("Tile_A");
    if (!def) return nullptr;
    auto tile = std::make_shared<NumberTile>(def, m_numbers[static_cast<std::size_t>(row * columns + column)]);
    // Tiles are 100 apart: column 2, row 1 lies at x = 296, y = 356.
    tile->setPosition(kBoardLeft + column * (kTileSize + kTileGap), kBoardTop + row * (kTileSize + kTileGap));
    // The tile holds this handler, so a strong pointer here would make the tile keep itself alive.
    std::weak_ptr<NumberTile> weak = tile;
    tile->on(PointerEventType::Press).attach("fl_MC_tempclip", [this, weak](const engine::PointerEvent&) {
        if (auto picked = weak.lock()) pick(*picked);
    });
    m_root.runtime().pieces().addChild(tile);
    return tile;
}

void MissingNumbers::showRecallBoard() {
    // Ends the timer's part, so that an early Ok press is not followed by a second recall board
    // when the time runs out.
    m_memoriseTimer->onComplete().detach(kOkTick);
    m_memoriseTimer->stop();
    if (auto ok = m_root.control("Ok_1")) ok->setVisible(false);
    clearBoard();
    // Safe for the answer, since `m_hiddenNumbers` is a separate copy.
    shuffle(m_numbers, m_root.runtime().random());
    buildBoard(3, 4);
    for (const auto& tile : m_board)
        if (tile) tile->pickable = true;
    showInstruction(3);
}

void MissingNumbers::pick(NumberTile& tile) {
    // A picked tile has left look 1, so pressing it again is not counted twice.
    if (!m_root.run.playing || !tile.pickable || tile.look() != 1) return;
    ++m_picks;
    auto hidden = std::find(m_hiddenNumbers.begin(), m_hiddenNumbers.end(), tile.number());
    if (hidden != m_hiddenNumbers.end()) {
        tile.showLook(2);
        m_root.run.score += kRightPick;
        m_host.showMark();
        // Leaves the hidden numbers still to be found; the published list shrinks with it.
        m_hiddenNumbers.erase(hidden);
    } else {
        tile.showLook(3);
    }
    m_root.playTap();
    checkTrialEnd();
}

void MissingNumbers::checkTrialEnd() {
    if (m_picks != 3 || !m_root.run.playing) return;
    // Locks the unpicked tiles too, or a fourth pick could be made and scored during the pause.
    for (const auto& tile : m_board)
        if (tile) tile->pickable = false;
    m_trialPause->reset();
    m_trialPause->start();
}

void MissingNumbers::nextTrial() {
    // Time may have run out during the pause: the end check takes over on the next frame.
    if (!m_root.run.playing) return;
    showInstruction(2);
    startTrial();
}

void MissingNumbers::tidyUp() {
    if (auto ok = m_root.control("Ok_1")) ok->on(PointerEventType::Press).detach(kOkTick);
    clearBoard();
    // The timers do not exist until `introSetUp` has run, hence the null checks.
    if (m_memoriseTimer) {
        m_memoriseTimer->onComplete().detach(kOkTick);
        m_memoriseTimer->stop();
    }
    if (m_trialPause) m_trialPause->stop();
}

void MissingNumbers::clearBoard() {
    // Goes through `m_tiles`, which has no null entries, unlike `m_board`.
    for (const auto& tile : m_tiles)
        tile->removeFromParent();
    m_tiles.clear();
    m_board.clear();
}

void MissingNumbers::showInstruction(int look) {
    if (auto panel = m_root.control("DekkatPanel")) panel->showLook(look);
}

void MissingNumbers::publishState() {
    using nlohmann::json;
    engine::Runtime& rt = m_root.runtime();
    rt.publish("Array_Number", [this] { return json(m_numbers); });
    rt.publish("Short_Array_Number", [this] { return json(m_hiddenNumbers); });
    // Counts right and wrong picks alike.
    rt.publish("totalmatches", [this] { return json(m_picks); });
    rt.publish("BoxArray", [this] { return json(m_tiles.size()); });
    // Reports the memorise timer, not the pause between trials, and gives false before that timer
    // exists.
    rt.publish("Pause_Timer1", [this] { return json(m_memoriseTimer && m_memoriseTimer->running()); });
}

} // namespace exercises
