// level_shapes.h: the shape of each of the forty word-circle levels.
#pragma once

#include "wordcircle/level_set.h"

#include <array>

namespace wordcircle {

/// How a level looks: its letter squares, its across and down words, its placeholders and its word lengths.
struct LevelShape {
    int letterSquares = 0;
    int across = 0;
    int down = 0;
    int placeholders = 0;
    /// Words on the grid of two, three, four and five letters.
    std::array<int, 4> wordsOfLength{};

    int words() const { return across + down; }
    int wordsOf(int letters) const { return wordsOfLength[letters - 2]; }
};

/// Row k is level k + 1.
inline constexpr std::array<LevelShape, kLevelCount> kLevelShapes{{
    {24, 5, 5, 5, {2, 4, 3, 1}}, {35, 6, 8, 0, {0, 10, 4, 0}}, {28, 5, 6, 0, {1, 5, 4, 1}},
    {35, 6, 7, 2, {1, 3, 8, 1}}, {29, 6, 6, 2, {0, 7, 4, 1}},  {31, 5, 5, 0, {0, 3, 4, 3}},
    {35, 6, 6, 2, {0, 4, 7, 1}}, {44, 7, 8, 0, {1, 2, 10, 2}}, {29, 6, 5, 3, {0, 6, 4, 1}},
    {38, 6, 7, 1, {0, 5, 5, 3}}, {35, 5, 6, 3, {0, 3, 4, 4}},  {36, 6, 7, 1, {0, 6, 5, 2}},
    {34, 5, 6, 3, {1, 1, 7, 2}}, {41, 6, 6, 1, {0, 0, 9, 3}},  {38, 6, 8, 0, {0, 6, 6, 2}},
    {35, 6, 7, 1, {0, 7, 4, 2}}, {34, 6, 5, 3, {0, 2, 7, 2}},  {34, 6, 6, 2, {0, 4, 6, 2}},
    {37, 7, 8, 0, {0, 9, 5, 1}}, {36, 6, 7, 1, {1, 4, 6, 2}},  {37, 7, 7, 0, {0, 7, 5, 2}},
    {32, 6, 6, 2, {1, 4, 4, 3}}, {23, 5, 4, 5, {0, 6, 2, 1}},  {40, 8, 8, 0, {2, 6, 7, 1}},
    {39, 7, 7, 0, {0, 5, 7, 2}}, {35, 7, 4, 2, {1, 1, 5, 4}},  {25, 5, 4, 5, {0, 4, 4, 1}},
    {30, 7, 4, 3, {2, 3, 4, 2}}, {35, 5, 6, 3, {0, 2, 6, 3}},  {31, 6, 6, 2, {1, 5, 5, 1}},
    {39, 7, 7, 0, {1, 2, 8, 3}}, {38, 8, 8, 0, {3, 6, 6, 1}},  {34, 5, 7, 2, {1, 3, 6, 2}},
    {33, 5, 7, 1, {2, 3, 3, 4}}, {37, 7, 8, 0, {3, 5, 5, 2}},  {45, 9, 9, 0, {5, 2, 7, 4}},
    {32, 7, 7, 0, {3, 5, 6, 0}}, {32, 6, 7, 3, {2, 4, 6, 1}},  {39, 9, 8, 0, {2, 9, 5, 1}},
    {35, 6, 6, 2, {1, 3, 5, 3}},
}};

} // namespace wordcircle
