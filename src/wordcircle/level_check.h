// level_check.h: the rules every word-circle level keeps, checked on a level definition.
#pragma once

#include "wordcircle/level_set.h"

#include <set>
#include <string>
#include <vector>

namespace wordcircle {

/// A maximal run of two or more letter squares in a row ('H') or a column ('V'), read from its head: across runs
/// from the rightmost cell leftwards, down runs from the top cell.
struct GridRun {
    char dir = 'H';
    std::vector<int> cells;
    std::string word;

    int head() const { return cells.front(); }
};

/// Every maximal run of the grid, across runs first, each group in the reading order of its head.
std::vector<GridRun> gridRuns(const LevelDefinition& level);

/// The first rule the level breaks, as a sentence without the level number; empty when it keeps them all.
std::string checkLevel(const LevelDefinition& level);

/// The first bonus word that is not one of the listed words, as a sentence; empty when all are listed.
std::string checkBonusListed(const LevelDefinition& level, const std::set<std::string>& listedWords);

} // namespace wordcircle
