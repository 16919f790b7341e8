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

constexpr int kNumbers = 12;
constexpr int kShuffleRounds = 10;
constexpr double kTileSize = 88, kTileGap = 12, kBoardLeft = 96, kBoardTop = 256;
constexpr const char* kOkTick = "fl_Ok_1";
constexpr const char* kPauseTick = "F_NextTrial1";

} // namespace

Tile_A::Tile_A(std::shared_ptr<const engine::PictureDef> def, int number)
    : Picture(std::move(def), "Tile_A"), m_number(number) {
    if (auto num = std::dynamic_pointer_cast<engine::TextField>(part("Num"))) num->setText(std::to_string(number));
}

void Max1(std::vector<int>& list, engine::Random& random) {
    const int n = static_cast<int>(list.size());
    for (int k = 0; k < n * kShuffleRounds; ++k) {
        const int i = random.below(n);
        const int j = random.below(n);
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
}

MissingNumbers::MissingNumbers(training::ExerciseHost& host) : m_host(host), m_root(host.root()) { publishState(); }

void MissingNumbers::introSetUp() {
    Array_Number.resize(kNumbers);
    std::iota(Array_Number.begin(), Array_Number.end(), 1);
    Short_Array_Number.clear();
    clearBoard();
    totalmatches = 0;
    Pause_Timer1 = m_root.runtime().makeTimer(kMemoriseMs, 1);
    m_trialPause = m_root.runtime().makeTimer(kTrialPauseMs, 1);
    m_trialPause->onComplete().attach(kPauseTick, [this] { nextTrial(); });
    if (auto ok = m_root.control("Ok_1")) ok->setVisible(false);
    F_Building(3, 3);
}

void MissingNumbers::Start_1() {
    m_host.attachEndCheck();
    totalmatches = 0;
    // A restart during the pause after a trial must not begin a second trial when the pause ends.
    m_trialPause->stop();
    auto ok = m_root.control("Ok_1");
    if (ok) ok->setVisible(true);
    clearBoard();
    if (ok) ok->on(PointerEventType::Press).attach(kOkTick, [this](const engine::PointerEvent&) { fl_Ok_1(); });
    Pause_Timer1->onComplete().attach(kOkTick, [this] { fl_Ok_1(); });
    Pause_Timer1->reset();
    Pause_Timer1->start();
    Max1(Array_Number, m_root.runtime().random());
    Make_Short_A_N(Array_Number);
    F_Building(3, 3);
    showDekkat(2);
}

void MissingNumbers::Make_Short_A_N(const std::vector<int>& list) {
    Short_Array_Number.assign(list.begin() + 9, list.begin() + 12);
}

void MissingNumbers::F_Building(int columns, int rows) {
    tileArray.assign(static_cast<std::size_t>(columns * rows), nullptr);
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            auto tile = makeChild(c, r, columns);
            if (!tile) return;
            tileArray[static_cast<std::size_t>(r * columns + c)] = tile;
            BoxArray.push_back(tile);
        }
}

std::shared_ptr<Tile_A> MissingNumbers::makeChild(int column, int row, int columns) {
    auto def = m_root.catalog().picture("Tile_A");
    if (!def) return nullptr;
    auto tile = std::make_shared<Tile_A>(def, Array_Number[static_cast<std::size_t>(row * columns + column)]);
    tile->setPosition(kBoardLeft + column * (kTileSize + kTileGap), kBoardTop + row * (kTileSize + kTileGap));
    std::weak_ptr<Tile_A> weak = tile;
    tile->on(PointerEventType::Press).attach("fl_MC_tempclip", [this, weak](const engine::PointerEvent&) {
        if (auto picked = weak.lock()) fl_MC_tempclip(*picked);
    });
    m_root.runtime().pieces().addChild(tile);
    return tile;
}

void MissingNumbers::fl_Ok_1() {
    Pause_Timer1->onComplete().detach(kOkTick);
    Pause_Timer1->stop();
    if (auto ok = m_root.control("Ok_1")) ok->setVisible(false);
    clearBoard();
    Max1(Array_Number, m_root.runtime().random());
    F_Building(3, 4);
    for (const auto& tile : tileArray)
        if (tile) tile->Step = 2;
    showDekkat(3);
}

void MissingNumbers::fl_MC_tempclip(Tile_A& tile) {
    if (!m_root.you_can_play || tile.Step != 2 || tile.look() != 1) return;
    ++totalmatches;
    auto hidden = std::find(Short_Array_Number.begin(), Short_Array_Number.end(), tile.number());
    if (hidden != Short_Array_Number.end()) {
        tile.showLook(2);
        m_root.MARK += kRightPick;
        m_host.showMark();
        Short_Array_Number.erase(hidden);
    } else {
        tile.showLook(3);
    }
    m_root.sound_click1();
    Check_End();
}

void MissingNumbers::Check_End() {
    if (totalmatches != 3 || !m_root.you_can_play) return;
    for (const auto& tile : tileArray)
        if (tile) tile->Step = 1;
    m_trialPause->reset();
    m_trialPause->start();
}

void MissingNumbers::nextTrial() {
    // Time may have run out during the pause: the end check takes over on the next frame.
    if (!m_root.you_can_play) return;
    showDekkat(2);
    Start_1();
}

void MissingNumbers::tidyUp() {
    if (auto ok = m_root.control("Ok_1")) ok->on(PointerEventType::Press).detach(kOkTick);
    clearBoard();
    if (Pause_Timer1) {
        Pause_Timer1->onComplete().detach(kOkTick);
        Pause_Timer1->stop();
    }
    if (m_trialPause) m_trialPause->stop();
}

void MissingNumbers::clearBoard() {
    for (const auto& tile : BoxArray) tile->removeFromParent();
    BoxArray.clear();
    tileArray.clear();
}

void MissingNumbers::showDekkat(int look) {
    if (auto panel = m_root.control("DekkatPanel")) panel->showLook(look);
}

void MissingNumbers::publishState() {
    using nlohmann::json;
    engine::Runtime& rt = m_root.runtime();
    rt.publish("Array_Number", [this] { return json(Array_Number); });
    rt.publish("Short_Array_Number", [this] { return json(Short_Array_Number); });
    rt.publish("totalmatches", [this] { return json(totalmatches); });
    rt.publish("BoxArray", [this] { return json(BoxArray.size()); });
    rt.publish("Pause_Timer1", [this] { return json(Pause_Timer1 && Pause_Timer1->running()); });
}

} // namespace exercises
