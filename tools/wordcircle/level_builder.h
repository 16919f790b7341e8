// level_builder.h: lays out the words of one level on its 10 × 10 grid.
#pragma once

#include "lexicon.h"
#include "wheel_plan.h"
#include "wordcircle/level_shapes.h"

#include <cstdint>
#include <vector>

namespace wordcircle {

/// One placed word: for an across word the row and the column of its leftmost cell, for a down word the row of its
/// top cell and its column.
struct PlacedWord {
    int word = 0;
    char dir = 'H';
    int row = 0;
    int column = 0;
};

struct GridLayout {
    std::vector<PlacedWord> words;
    int letterSquares = 0;
    int pieces = 0;
    bool complete = false;
};

/// The fewest separate pieces a grid of this shape can have: every word beyond the crossings starts a new one.
int fewestPieces(const LevelShape& shape);

/// Searches deterministically from the seed for the layout closest to the shape: every word count exact, then the
/// letter-square count as close as possible, then as few pieces as possible. The layout is centred in the grid.
GridLayout buildLayout(const Lexicon& lexicon, const WheelPool& pool, const LevelShape& shape, std::uint64_t seed);

} // namespace wordcircle
