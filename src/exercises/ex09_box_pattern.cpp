// ex09_box_pattern.cpp: exercise 9: the level table, the grid and its lit boxes, the taps and the tally row, and
// the loop of trials.
#include "exercises/ex09_box_pattern.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/app_root.h"

namespace exercises {

using engine::PointerEventType;

namespace {

// Runs trials in which some boxes of a grid light up and are then to be tapped from memory.
// startTrial builds the grid for the current level, picks the lit boxes and starts the two timers
// that light and darken them; darkening opens the taps. tap judges them and marks the tally until
// the trial is over, and a third timer then leads to the next one. m_level carries from trial to
// trial: a trial without mistakes raises it and a wrong tap lowers it. introSetUp must run before
// start, since it makes the timers.
constexpr std::array<BoxGrid, kBoxLevels> kLevels{
    {{2, 2, 1}, {2, 2, 2}, {3, 3, 3}, {3, 4, 4}, {4, 4, 5}, {5, 4, 6}, {5, 5, 7}, {6, 5, 7}}};
constexpr BoxGrid kPreview{3, 4, 0};
constexpr double kPitch = 80;
constexpr double kTallyY = 680, kTallyPitch = 60;
/// The most boxes a trial lights; each has a published slot, 1000 when empty.
constexpr int kLitSlots = 7;
// Lies above any box index, since the largest grid has 30 boxes, numbered 0 to 29.
constexpr int kNoBox = 1000;
constexpr const char* kBox = "T_9_T";
constexpr const char* kMark = "T_9_T_Small";
constexpr const char* kIntroText = "IntroText";

/// Where the first of `count` items stands when they are centred on `middle`, `pitch` apart; cut to whole units.
double firstOfRow(double middle, int count, double pitch) {
    // Three items 80 apart around 240 start at 240 - 80 = 160, and four start at 240 - 120 = 120.
    return std::trunc(middle) - std::trunc((count - 1) * pitch / 2);
}

} // namespace

BoxGrid boxGrid(int level) {
    // A level below 1 gives the first entry and one above kBoxLevels the last, so the index stays
    // inside the table.
    return kLevels[static_cast<std::size_t>(std::clamp(level, 1, kBoxLevels) - 1)];
}

engine::Point boxCentre(const BoxGrid& grid, int index, double stageWidth, double stageHeight) {
    const int row = index / grid.columns, column = index % grid.columns;
    return {firstOfRow(stageWidth / 2, grid.columns, kPitch) + kPitch * column,
            firstOfRow(stageHeight / 2, grid.rows, kPitch) + kPitch * row - 5};
}

std::vector<int> drawLitBoxes(int count, int boxes, engine::Random& random) {
    std::vector<int> lit;
    // Repeats are thrown away, so without this cap the loop could not end when fewer boxes exist
    // than are wanted. With no boxes the list comes back empty and nothing is drawn.
    count = std::min(count, boxes);
    while (static_cast<int>(lit.size()) < count) {
        const int box = random.below(boxes);
        if (std::find(lit.begin(), lit.end(), box) == lit.end()) lit.push_back(box);
    }
    return lit;
}

PatternBox::PatternBox(std::shared_ptr<const engine::PictureDef> def, int index, std::string name)
    : Picture(std::move(def), std::move(name)), m_index(index) {}

BoxPattern::BoxPattern(training::ExerciseHost& host) : m_host(host), m_root(host.root()) {
    publishState();
}

void BoxPattern::introSetUp() {
    clearGrid();
    clearTally();
    m_level = 1;
    m_root.run.score = 0;
    m_litBoxes.clear();
    m_taps = m_rightTaps = 0;
    m_acceptingTaps = false;
    engine::Runtime& rt = m_root.runtime();
    m_lightTimer = rt.makeTimer(kLightAfterMs, 1);
    m_darkTimer = rt.makeTimer(kDarkAfterMs, 1);
    m_nextTrialTimer = rt.makeTimer(kNextTrialAfterMs, 1);
    m_lightTimer->onComplete().attach("f0_Timer", [this] { lightBoxes(); });
    m_darkTimer->onComplete().attach("fl_Timer", [this] { darkenBoxes(); });
    m_nextTrialTimer->onComplete().attach("f2_Timer", [this] { nextTrial(); });
    buildGrid(kPreview);
}

void BoxPattern::start() {
    // Starting again starts the level over too, as it does the score.
    m_level = 1;
    // The largest grids reach up to the intro line, so it makes way while the boxes play.
    if (auto text = m_root.control(kIntroText)) text->setVisible(false);
    startTrial();
}

void BoxPattern::startTrial() {
    m_host.attachEndCheck();
    for (auto* timer : {m_lightTimer.get(), m_darkTimer.get(), m_nextTrialTimer.get()})
        timer->reset();
    clearGrid();
    m_acceptingTaps = false;
    m_taps = m_rightTaps = 0;
    const BoxGrid grid = boxGrid(m_level);
    buildGrid(grid);
    // The draw is limited to the boxes really built, so the indices used below fit m_boxes.
    m_litBoxes = drawLitBoxes(grid.lit, static_cast<int>(m_boxes.size()), m_root.runtime().random());
    for (int box : m_litBoxes)
        m_boxes[static_cast<std::size_t>(box)]->lit = true;
    m_lightTimer->start();
    // Both delays count from this moment, so the boxes stay lit for the difference between the
    // two.
    m_darkTimer->start();
    showTally(static_cast<int>(m_litBoxes.size()));
}

void BoxPattern::buildGrid(const BoxGrid& grid) {
    auto def = m_root.catalog().picture(kBox);
    if (!def) return;
    const engine::Stage& stage = m_root.runtime().stage();
    for (int index = 0; index < grid.boxes(); ++index) {
        auto box = std::make_shared<PatternBox>(def, index, kBox);
        const engine::Point at = boxCentre(grid, index, stage.width(), stage.height());
        box->setPosition(at.x, at.y);
        // The handler is stored with the box itself, so a shared pointer captured there would keep
        // the box alive for good.
        std::weak_ptr<PatternBox> weak = box;
        box->on(PointerEventType::Press).attach("fl_T_9_T", [this, weak](const engine::PointerEvent&) {
            if (auto tapped = weak.lock()) tap(*tapped);
        });
        m_root.runtime().pieces().addChild(box);
        m_boxes.push_back(std::move(box));
    }
}

void BoxPattern::showTally(int marks) {
    clearTally();
    auto def = m_root.catalog().picture(kMark);
    if (!def) return;
    const double left = firstOfRow(m_root.runtime().stage().width() / 2, marks, kTallyPitch);
    for (int k = 0; k < marks; ++k) {
        auto mark = std::make_shared<engine::Picture>(def, kMark);
        mark->setPosition(left + kTallyPitch * k, kTallyY);
        mark->setPointerEnabled(false);
        m_root.runtime().pieces().addChild(mark);
        m_tally.push_back(std::move(mark));
    }
}

void BoxPattern::lightBoxes() {
    for (const auto& box : m_boxes)
        if (box->lit) {
            box->showLook(static_cast<int>(Look::Lit));
            m_root.sounds().playSoftTap();
        }
}

void BoxPattern::darkenBoxes() {
    for (const auto& box : m_boxes)
        box->showLook(static_cast<int>(Look::Plain));
    // Taps open once the boxes all look plain again, so the lit ones must be remembered. Their lit
    // flags stay set for tap to judge by.
    m_acceptingTaps = true;
}

void BoxPattern::tap(PatternBox& box) {
    // A tapped box no longer looks plain, so a second press on it does not count.
    if (!m_acceptingTaps || !m_root.run.playing || box.look() != static_cast<int>(Look::Plain)) return;
    const int k = ++m_taps;
    const bool right = box.lit;
    if (right) {
        ++m_rightTaps;
        m_root.playRight();
        m_root.run.score += kRightTap;
    } else {
        m_root.playWrong();
        m_root.run.lose(kWrongTap);
        // The level drops at once, so a trial with wrong taps goes on at the lower level.
        m_level = std::max(m_level - 1, 1);
    }
    box.showLook(static_cast<int>(right ? Look::Right : Look::Wrong));
    // Tap k changes mark k - 1 counted from the left, whichever box it hit; the row is empty if
    // its picture is missing.
    if (k <= static_cast<int>(m_tally.size())) m_tally[static_cast<std::size_t>(k - 1)]->showLook(right ? 2 : 3);
    m_host.showMark();
    const int litCount = static_cast<int>(m_litBoxes.size());
    // The trial ends after as many taps as there were lit boxes, so finding them all takes a trial
    // without a mistake. At level 3, with 3 lit, three right taps lead to level 4, while right,
    // wrong, right ends the trial at level 2.
    if (m_rightTaps == litCount) {
        m_level = std::min(m_level + 1, kBoxLevels);
        endTrial();
    } else if (k == litCount) {
        endTrial();
    }
}

void BoxPattern::endTrial() {
    // The tapped boxes keep their looks through the pause; lit boxes not found stay dark.
    m_acceptingTaps = false;
    m_nextTrialTimer->reset();
    m_nextTrialTimer->start();
}

void BoxPattern::nextTrial() {
    // Time may have run out during the pause: the end check takes over on the next frame.
    if (m_root.run.playing) startTrial();
}

void BoxPattern::tidyUp() {
    clearGrid();
    clearTally();
    m_acceptingTaps = false;
    // Stopped so that none fires after the grid is gone. The null test covers a tidy-up before any
    // intro, when no timer has been made yet.
    for (auto* timer : {m_lightTimer.get(), m_darkTimer.get(), m_nextTrialTimer.get()})
        if (timer) timer->stop();
}

void BoxPattern::clearGrid() {
    for (const auto& box : m_boxes)
        box->removeFromParent();
    m_boxes.clear();
}

void BoxPattern::clearTally() {
    for (const auto& mark : m_tally)
        mark->removeFromParent();
    m_tally.clear();
}

void BoxPattern::publishState() {
    using nlohmann::json;
    engine::Runtime& rt = m_root.runtime();
    rt.publish("Level_number_9", [this] { return json(m_level); });
    rt.publish("Number_Of_Box", [this] { return json(m_litBoxes.size()); });
    rt.publish("Box_ALL_Chose", [this] { return json(m_taps); });
    rt.publish("Box_TRUE_Chose", [this] { return json(m_rightTaps); });
    rt.publish("Choose_a_box", [this] { return json(m_acceptingTaps); });
    for (int slot = 0; slot < kLitSlots; ++slot)
        rt.publish("N" + std::to_string(slot + 1), [this, slot] {
            // At level 2, with 2 lit boxes, N1 and N2 hold their indices in the order drawn and N3
            // to N7 hold 1000.
            const auto at = static_cast<std::size_t>(slot);
            return json(at < m_litBoxes.size() ? m_litBoxes[at] : kNoBox);
        });
}

} // namespace exercises
