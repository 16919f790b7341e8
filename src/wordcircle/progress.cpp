// progress.cpp: the word-circle records: their checks, their first-run defaults and their write-backs.
#include "wordcircle/progress.h"

#include <cmath>
#include <functional>

#include "store/records.h"
#include "wordcircle/level_set.h"

namespace wordcircle {

namespace {

// Levels count from 1, so index 40 must exist and slot 0 stands for no level.
constexpr std::size_t kLevelSlots = kLevelCount + 1;
constexpr std::size_t kCellSlots = 101;
constexpr double kLowestListPosition = -350;

const std::string kMarksField = store::kWordCircleMarks.field;
const std::string kOpenCellsField = store::kWordCircleOpenCells.field;
const std::string kStatesField = store::kWordCircleLevelStates.field;
const std::string kPositionField = store::kWordCircleListPosition.field;

// Only a stored boolean true counts; a stored number 1 does not.
bool isTrue(const store::Value& v) {
    const auto* flag = std::get_if<bool>(&v.data);
    return flag && *flag;
}

/// A list indexed by level: index 0 and entries past 40 would name no level.
std::string levelListProblem(const store::LocalRecord& record, const std::string& field,
                             const std::function<bool(const store::Value&)>& entryOk) {
    if (record.missing(field)) return {};
    const store::Value& v = record.get(field);
    if (!v.isList()) return "field " + field + " is not a list";
    const store::List& list = v.list();
    if (list.size() > kLevelSlots) return "field " + field + " holds a level beyond " + std::to_string(kLevelCount);
    // Starts at 1, so whatever slot 0 holds never condemns the record. A list shorter than 41
    // passes too, because checkAndFill lengthens it.
    for (std::size_t level = 1; level < list.size(); ++level)
        if (!entryOk(list[level]))
            return "field " + field + " holds an unusable entry for level " + std::to_string(level);
    return {};
}

// A cell may be empty, true, false or the whole number 0; a 1 or a text makes the entire list
// unusable. Short lists pass and are padded later.
bool isCellList(const store::Value& v) {
    if (!v.isList() || v.list().size() > kCellSlots) return false;
    for (const store::Value& cell : v.list())
        if (!cell.isEmpty() && !isTrue(cell) && cell.wholeIn(0, 0) == std::nullopt &&
            !std::holds_alternative<bool>(cell.data))
            return false;
    return true;
}

// Fills with the number 0, which isTrue reads as not open.
store::List closedCells() {
    return store::List(kCellSlots, store::Value{0});
}

} // namespace

std::string marksProblem(const store::LocalRecord& record) {
    return levelListProblem(record, kMarksField,
                            [](const store::Value& v) { return v.isEmpty() || v.wholeIn(0, 100).has_value(); });
}

std::string openCellsProblem(const store::LocalRecord& record) {
    return levelListProblem(record, kOpenCellsField,
                            [](const store::Value& v) { return v.isEmpty() || isCellList(v); });
}

std::string statesProblem(const store::LocalRecord& record) {
    return levelListProblem(record, kStatesField, [](const store::Value& v) {
        if (v.isEmpty()) return true;
        const auto state = v.wholeIn(0, 3);
        // LevelState has no value 1, so 1 is refused although it lies within the range.
        return state.has_value() && *state != 1;
    });
}

std::string listPositionProblem(const store::LocalRecord& record) {
    if (record.missing(kPositionField)) return {};
    const store::Value& v = record.get(kPositionField);
    const double y = v.number();
    // The finite test is needed for NaN, which would slip through both range comparisons because
    // they are false for it. Both ends, -350 and 120, are accepted.
    if ((!v.isWhole() && !v.isReal()) || !std::isfinite(y) || y < kLowestListPosition || y > kDefaultListPosition)
        return "field " + kPositionField + " is not a list position";
    return {};
}

// The members are references to records the store hands out, so the store must outlive this
// object.
Progress::Progress(store::LocalStore& store)
    : m_store(store), m_marks(store.openRecord(store::kWordCircleMarks.record)),
      m_openCells(store.openRecord(store::kWordCircleOpenCells.record)),
      m_states(store.openRecord(store::kWordCircleLevelStates.record)),
      m_position(store.openRecord(store::kWordCircleListPosition.record)) {
    checkAndFill();
}

// The order matters: unusable records are set aside first, then absent fields get defaults, and
// only then are the lists resized, since the list accessors need a list in the field. No writeBack
// is called here.
void Progress::checkAndFill() {
    const std::pair<store::LocalRecord*, std::string (*)(const store::LocalRecord&)> checks[] = {
        {&m_marks, marksProblem},
        {&m_openCells, openCellsProblem},
        {&m_states, statesProblem},
        {&m_position, listPositionProblem}};
    // Each record is judged by itself, so damaged marks do not cost the player the open cells or
    // the states.
    for (const auto& [record, problem] : checks)
        if (const std::string why = problem(*record); !why.empty()) m_store.setAside(*record, why);
    m_marks.setDefault(kMarksField, store::List{});
    m_openCells.setDefault(kOpenCellsField, store::List{});
    m_states.setDefault(kStatesField, store::List{store::Value{0}});
    m_position.setDefault(kPositionField, kDefaultListPosition);
    // Lists indexed by level grow to hold every level, so that a level's entry can always be set.
    if (marks().size() < kLevelSlots) marks().resize(kLevelSlots);
    if (states().size() < kLevelSlots) states().resize(kLevelSlots);
    store::List& cells = openCells();
    if (cells.size() < kLevelSlots) cells.resize(kLevelSlots);
    // After this loop levels 1 to 40 each have a list of at least 101 cells, which lets cellOpen
    // and storeOpenCell index without a size test. An empty entry becomes a closed list; a short
    // one keeps its open cells and is padded with 0.
    for (std::size_t level = 1; level < kLevelSlots; ++level) {
        if (!cells[level].isList()) cells[level] = closedCells();
        if (cells[level].list().size() < kCellSlots) cells[level].list().resize(kCellSlots, store::Value{0});
    }
}

// The reference leads into the record itself, so an assignment through it changes the record at
// once, but storing it takes a separate writeBack.
store::List& Progress::marks() {
    return m_marks.at(kMarksField).list();
}
store::List& Progress::openCells() {
    return m_openCells.at(kOpenCellsField).list();
}
store::List& Progress::states() {
    return m_states.at(kStatesField).list();
}
const store::List& Progress::marks() const {
    return m_marks.get(kMarksField).list();
}
const store::List& Progress::openCells() const {
    return m_openCells.get(kOpenCellsField).list();
}
const store::List& Progress::states() const {
    return m_states.get(kStatesField).list();
}

// An empty entry reads as 0. The level is not range-checked here or in the other accessors;
// callers must pass 1 to 40.
int Progress::mark(int level) const {
    return static_cast<int>(marks()[level].wholeIn(0, 100).value_or(0));
}

// The mark must lie in 0 to 100: marksProblem refuses the whole record over a single entry outside
// that range, which would lose every level's mark.
void Progress::storeMark(int level, int mark) {
    marks()[level] = store::Value{mark};
    m_store.writeBack(m_marks);
}

bool Progress::cellOpen(int level, int cell) const {
    // The range test comes first, so a cell such as -1 or 100 answers false without touching the
    // list.
    return cell >= 0 && cell < 100 && isTrue(openCells()[level].list()[cell]);
}

void Progress::storeOpenCell(int level, int cell) {
    // A cell outside the grid is ignored, and nothing is written back.
    if (cell < 0 || cell >= 100) return;
    openCells()[level].list()[cell] = store::Value{true};
    m_store.writeBack(m_openCells);
}

LevelState Progress::state(int level) const {
    // An empty entry counts as 0 and so reads as Playing.
    switch (states()[level].wholeIn(0, 3).value_or(0)) {
    case 2:
        return LevelState::NextOpen;
    case 3:
        return LevelState::Completed;
    default:
        return LevelState::Playing;
    }
}

void Progress::storeState(int level, LevelState state) {
    // The state is stored as given, without a comparison with the old one, so a caller must not
    // pass a lower one. The cast yields 0, 2 or 3, the values statesProblem accepts.
    states()[level] = store::Value{static_cast<int>(state)};
    m_store.writeBack(m_states);
}

double Progress::listPosition() const {
    const double y = m_position.get(kPositionField).number();
    // A stored 0 means that no position was kept, so a list left at exactly 0 comes back at 120.
    return y == 0 ? kDefaultListPosition : y;
}

// The position must stay within -350 to 120, or listPositionProblem refuses the record when it is
// next checked.
void Progress::storeListPosition(double y) {
    m_position.set(kPositionField, y);
    m_store.writeBack(m_position);
}

} // namespace wordcircle
