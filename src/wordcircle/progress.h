// progress.h: the word-circle game's four records: marks, open cells, level states and the list position.
#pragma once

#include <string>

#include "store/local_store.h"

namespace wordcircle {

/// A level's stored state: it only ever rises.
enum class LevelState { Playing = 0, NextOpen = 2, Completed = 3 };

/// The list position a first run, or a stored 0, starts from.
inline constexpr double kDefaultListPosition = 120;

/// The records as the level select finds them, with their first-run defaults in place. A record whose field cannot
/// be used (a wrong shape, a value out of range, a level number beyond 40) is kept aside by the store and that
/// record alone starts afresh.
class Progress {
public:
    /// Opens the four records (once per run, shared) and checks them.
    explicit Progress(store::LocalStore& store);

    /// The level's mark, 0 to 100: the percentage of its cells that are open.
    [[nodiscard]] int mark(int level) const;
    /// Stores the mark and writes the record back.
    void storeMark(int level, int mark);

    [[nodiscard]] bool cellOpen(int level, int cell) const;
    /// Marks the cell open and writes the record back.
    void storeOpenCell(int level, int cell);

    [[nodiscard]] LevelState state(int level) const;
    /// Stores the state of every level and writes the record back.
    void storeState(int level, LevelState state);

    [[nodiscard]] double listPosition() const;
    void storeListPosition(double y);

private:
    void checkAndFill();
    store::List& marks();
    store::List& openCells();
    store::List& states();
    [[nodiscard]] const store::List& marks() const;
    [[nodiscard]] const store::List& openCells() const;
    [[nodiscard]] const store::List& states() const;

    store::LocalStore& m_store;
    store::LocalRecord& m_marks;
    store::LocalRecord& m_openCells;
    store::LocalRecord& m_states;
    store::LocalRecord& m_position;
};

/// Why a stored field cannot be used, or "" when it can (a missing field can: it gets its default).
std::string marksProblem(const store::LocalRecord& record);
std::string openCellsProblem(const store::LocalRecord& record);
std::string statesProblem(const store::LocalRecord& record);
std::string listPositionProblem(const store::LocalRecord& record);

} // namespace wordcircle
