// level_builder.cpp: lays out the words of one level on its 10 × 10 grid.
#include "level_builder.h"

#include "random_source.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <tuple>

namespace wordcircle {

namespace {

// Searches for a crossword-like grid by repeated random construction. buildLayout runs up to
// kAttempts passes on one random stream, scores the results with cost and keeps the lowest,
// stopping early at a perfect score; the winner is then shifted to the middle. Within a pass,
// Attempt adds words one at a time, either crossing the grid or starting a separate piece, and
// Board decides whether a position is legal. A position has to pass Board::crossings before
// commit, since place checks nothing, and commit keeps the board, the word list and the remaining
// counts in step.
constexpr int kSize = 10;
constexpr int kAttempts = 6000;

// The letter is an index into the lexicon's letters, with -1 for an empty square. The flags tell
// which directions already run through the square; both are set on a crossing.
struct Square {
    int letter = -1;
    bool across = false;
    bool down = false;
};

struct Candidate {
    PlacedWord placed;
    int crossings = 0;
};

// Counts letters word by word, so a square shared by two words counts twice: one word of 5, two of
// 4 and one of 3 give 16 slots.
int slotsOf(const LevelShape& shape) {
    int slots = 0;
    for (int length = 2; length <= 5; ++length)
        slots += length * shape.wordsOf(length);
    return slots;
}

// The grid while a layout is being built; every maximal run on it is always exactly one placed word.
class Board {
public:
    Board(const Lexicon& lexicon) : m_lexicon(lexicon) {}

    // Across words run right to left, with letter 0 in the rightmost cell: a four-letter word at
    // column 2 has letter 0 in column 5 and letter 3 in column 2.
    static std::pair<int, int> cellOf(const PlacedWord& p, int length, int i) {
        return p.dir == 'H' ? std::pair{p.row, p.column + length - 1 - i} : std::pair{p.row + i, p.column};
    }

    // Squares off the grid count as empty, so a word may end at the edge and neighbour tests need
    // no bounds check of their own.
    bool empty(int row, int column) const {
        return row < 0 || row >= kSize || column < 0 || column >= kSize || at(row, column).letter < 0;
    }

    // Does no range check; the caller has to keep both coordinates on the grid.
    const Square& at(int row, int column) const { return m_squares[row * kSize + column]; }

    /// The number of squares the word would share with words already placed, or -1 if it cannot go there.
    int crossings(const PlacedWord& p, int* firstCrossing = nullptr) const {
        const std::vector<int>& letters = m_lexicon.words[p.word].letters;
        int length = static_cast<int>(letters.size());
        auto [r0, c0] = cellOf(p, length, 0);
        auto [r1, c1] = cellOf(p, length, length - 1);
        int dr = p.dir == 'V', dc = p.dir == 'H' ? -1 : 0;
        // The squares just before the first letter and just after the last must be free, or the
        // word would join a longer run.
        if (!empty(r0 - dr, c0 - dc) || !empty(r1 + dr, c1 + dc)) return -1;
        int shared = 0;
        for (int i = 0; i < length; ++i) {
            auto [r, c] = cellOf(p, length, i);
            if (r < 0 || r >= kSize || c < 0 || c >= kSize) return -1;
            const Square& square = at(r, c);
            if (square.letter >= 0) {
                bool sameWay = p.dir == 'H' ? square.across : square.down;
                // A filled square can be shared when the letters agree and the word already there
                // runs the other way; otherwise two words would overlap along one line.
                if (square.letter != letters[i] || sameWay) return -1;
                if (shared++ == 0 && firstCrossing) *firstCrossing = i;
            } else if (!empty(r + dc, c + dr) || !empty(r - dc, c - dr)) {
                // A new letter with a filled square at its side would form a run that is no placed
                // word. Crossed squares skip this test, because their side neighbours belong to
                // the word being crossed.
                return -1;
            }
        }
        return shared;
    }

    void place(const PlacedWord& p) {
        const std::vector<int>& letters = m_lexicon.words[p.word].letters;
        for (int i = 0; i < static_cast<int>(letters.size()); ++i) {
            auto [r, c] = cellOf(p, static_cast<int>(letters.size()), i);
            Square& square = m_squares[r * kSize + c];
            square.letter = letters[i];
            (p.dir == 'H' ? square.across : square.down) = true;
        }
    }

private:
    const Lexicon& m_lexicon;
    std::array<Square, kSize * kSize> m_squares{};
};

// One randomised greedy pass: the longest words tend to go first, and each word crosses the grid so that the
// remaining words can still make up exactly the crossings the letter-square count asks for.
class Attempt {
public:
    Attempt(const Lexicon& lexicon, const WheelPool& pool, const LevelShape& shape, RandomSource& random)
        : m_lexicon(lexicon), m_pool(pool), m_shape(shape), m_random(random), m_board(lexicon) {
        for (int length = 2; length <= 5; ++length)
            m_lengthsLeft[length] = shape.wordsOf(length);
        m_acrossLeft = shape.across;
        m_downLeft = shape.down;
        // A crossing saves one square, so slots minus target squares is the number of crossings to
        // make: 16 slots on 13 squares ask for 3.
        m_crossingsLeft = slotsOf(shape) - shape.letterSquares;
    }

    GridLayout run() {
        while (static_cast<int>(m_placed.size()) < m_shape.words()) {
            // A dead end gives up the whole pass; there is no backtracking, and buildLayout simply
            // starts another.
            if (!step()) return {m_placed, 0, 0, false};
        }
        return {m_placed, slotsOf(m_shape) - m_crossingsMade, m_pieces, true};
    }

private:
    bool step() {
        int wordsLeft = m_shape.words() - static_cast<int>(m_placed.size());
        if (m_placed.empty()) return placeAlone(true);
        int extra = m_crossingsLeft - wordsLeft;
        // With 5 words and 3 crossings left, a new piece is tried with odds of 2 in 5. If it finds
        // no free place, the step goes on to crossing placements.
        if (m_crossingsLeft < wordsLeft && m_random.chance(wordsLeft - m_crossingsLeft, wordsLeft) && placeAlone(false))
            return true;
        std::vector<Candidate> linked = linkedCandidates();
        // One crossing is held back for each later word: with 5 crossings and 3 words left, extra
        // is 2 and this word may take up to 3, leaving 2 for the other two.
        int most = std::max(1, extra + 1);
        auto fits = [&](int least, int atMost) {
            std::vector<Candidate> chosen;
            for (const Candidate& c : linked)
                if (c.crossings >= least && c.crossings <= atMost) chosen.push_back(c);
            return chosen;
        };
        std::vector<Candidate> options = extra > 0 && m_random.chance(7, 10) ? fits(2, most) : fits(1, 1);
        // The range drawn above may have no candidate, so the full range is tried before falling
        // back to a new piece.
        if (options.empty()) options = fits(1, most);
        if (options.empty()) return placeAlone(false);
        options = preferLongest(std::move(options));
        commit(options[m_random.below(static_cast<std::uint32_t>(options.size()))]);
        return true;
    }

    bool lengthWanted(int word) const { return m_lengthsLeft[m_lexicon.words[word].letters.size()] > 0; }

    bool dirWanted(char dir) const { return dir == 'H' ? m_acrossLeft > 0 : m_downLeft > 0; }

    bool used(int word) const {
        return std::any_of(m_placed.begin(), m_placed.end(), [&](const PlacedWord& p) { return p.word == word; });
    }

    std::vector<int> wordsToPlace() const {
        std::vector<int> words;
        for (int length = 2; length <= 5; ++length)
            for (int word : m_pool.wordsOfLength[length])
                if (lengthWanted(word) && !used(word)) words.push_back(word);
        return words;
    }

    std::vector<Candidate> linkedCandidates() const {
        std::vector<Candidate> out;
        for (int word : wordsToPlace()) {
            const std::vector<int>& letters = m_lexicon.words[word].letters;
            int length = static_cast<int>(letters.size());
            for (char dir : {'H', 'V'}) {
                if (!dirWanted(dir)) continue;
                for (int cell = 0; cell < kSize * kSize; ++cell) {
                    int row = cell / kSize, column = cell % kSize;
                    if (m_board.empty(row, column)) continue;
                    for (int i = 0; i < length; ++i) {
                        if (letters[i] != m_board.at(row, column).letter) continue;
                        // Inverts cellOf: letter 1 of a four-letter across word on column 6 gives
                        // leftmost column 4. The start may lie off the grid, which crossings then
                        // rejects.
                        PlacedWord p = dir == 'H' ? PlacedWord{word, dir, row, column - (length - 1 - i)}
                                                  : PlacedWord{word, dir, row - i, column};
                        int first = -1;
                        int shared = m_board.crossings(p, &first);
                        // A placement that crosses at several letters is met once per crossing.
                        // Keeping it just at its first one lists it once, so it gets no extra
                        // weight in the random draw.
                        if (shared >= 1 && first == i) out.push_back({p, shared});
                    }
                }
            }
        }
        return out;
    }

    std::vector<Candidate> preferLongest(std::vector<Candidate> options) {
        if (!m_random.chance(3, 5)) return options;
        std::size_t longest = 0;
        for (const Candidate& c : options)
            longest = std::max(longest, m_lexicon.words[c.placed.word].letters.size());
        std::erase_if(options,
                      [&](const Candidate& c) { return m_lexicon.words[c.placed.word].letters.size() != longest; });
        return options;
    }

    // A word that starts a new piece keeps clear of the others; among the free places the one nearest the centre
    // of what is already placed keeps the pieces together.
    bool placeAlone(bool first) {
        std::vector<int> words = wordsToPlace();
        if (words.empty()) return false;
        if (first || m_random.chance(3, 5)) {
            std::size_t longest = 0;
            for (int w : words)
                longest = std::max(longest, m_lexicon.words[w].letters.size());
            std::erase_if(words, [&](int w) { return m_lexicon.words[w].letters.size() != longest; });
        }
        int word = words[m_random.below(static_cast<std::uint32_t>(words.size()))];
        std::vector<char> dirs;
        for (char dir : {'H', 'V'})
            if (dirWanted(dir)) dirs.push_back(dir);
        // There is a direction to draw as long as the shape's across and down counts together
        // cover its words.
        char dir = dirs[m_random.below(static_cast<std::uint32_t>(dirs.size()))];
        std::vector<Candidate> spots;
        int bestDistance = 1 << 30;
        for (int row = 0; row < kSize; ++row) {
            for (int column = 0; column < kSize; ++column) {
                PlacedWord p{word, dir, row, column};
                // A result of 0 means legal and crossing nothing; both -1 and real crossings are
                // turned away here.
                if (m_board.crossings(p) != 0 || touches(p)) continue;
                int distance = distanceToCentre(p);
                // A strictly nearer place discards the earlier ones, while ties stay for the draw:
                // on an empty board a four-letter across word ties at rows 4 and 5 in column 3.
                if (distance < bestDistance) spots.clear();
                if (distance <= bestDistance) spots.push_back({p, 0});
                bestDistance = std::min(bestDistance, distance);
            }
        }
        if (spots.empty()) return false;
        commit(spots[m_random.below(static_cast<std::uint32_t>(spots.size()))]);
        // Counted here and not in commit, because a word that crosses the grid starts no piece.
        ++m_pieces;
        return true;
    }

    // Separate pieces may not even meet at a corner, so the grid reads as distinct clusters.
    bool touches(const PlacedWord& p) const {
        int length = static_cast<int>(m_lexicon.words[p.word].letters.size());
        for (int i = 0; i < length; ++i) {
            auto [r, c] = Board::cellOf(p, length, i);
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc)
                    if (!m_board.empty(r + dr, c + dc)) return true;
        }
        return false;
    }

    int distanceToCentre(const PlacedWord& p) const {
        int length = static_cast<int>(m_lexicon.words[p.word].letters.size());
        auto [r0, c0] = Board::cellOf(p, length, 0);
        auto [r1, c1] = Board::cellOf(p, length, length - 1);
        // Positions are doubled to stay in whole numbers, so the middle of the grid, 4.5, becomes
        // 9. A word in row 3 over columns 2 to 5 sits at 6 and 7, a distance of 3 + 2 = 5.
        int targetRow = 9, targetColumn = 9, count = 0;
        if (!m_placed.empty()) {
            targetRow = targetColumn = 0;
            for (int cell = 0; cell < kSize * kSize; ++cell) {
                if (m_board.empty(cell / kSize, cell % kSize)) continue;
                targetRow += 2 * (cell / kSize);
                targetColumn += 2 * (cell % kSize);
                ++count;
            }
            targetRow /= count;
            targetColumn /= count;
        }
        return std::abs(r0 + r1 - targetRow) + std::abs(c0 + c1 - targetColumn);
    }

    void commit(const Candidate& c) {
        m_board.place(c.placed);
        m_placed.push_back(c.placed);
        --m_lengthsLeft[m_lexicon.words[c.placed.word].letters.size()];
        --(c.placed.dir == 'H' ? m_acrossLeft : m_downLeft);
        m_crossingsLeft -= c.crossings;
        m_crossingsMade += c.crossings;
    }

    const Lexicon& m_lexicon;
    const WheelPool& m_pool;
    const LevelShape& m_shape;
    // Shared by reference with later passes, so the stream moves on and the next Attempt draws
    // different numbers.
    RandomSource& m_random;
    Board m_board;
    std::vector<PlacedWord> m_placed;
    // Indexed directly by word length, hence six entries for lengths up to 5.
    std::array<int, 6> m_lengthsLeft{};
    int m_acrossLeft = 0;
    int m_downLeft = 0;
    int m_crossingsLeft = 0;
    int m_crossingsMade = 0;
    int m_pieces = 0;
};

// Joins the letter masks of the placed words and asks for exact equality with the pool's mask, so
// a layout lacking one wheel letter fails.
bool coversWheel(const Lexicon& lexicon, const WheelPool& pool, const GridLayout& layout) {
    std::uint64_t letters = 0;
    for (const PlacedWord& p : layout.words)
        letters |= lexicon.words[p.word].mask;
    return letters == pool.mask;
}

// Smaller is better: complete, all five wheel letters on the grid, letter squares on target, fewest pieces.
std::tuple<int, int, int, int> cost(const Lexicon& lexicon, const WheelPool& pool, const LevelShape& shape,
                                    const GridLayout& layout) {
    // Tuples compare from the left, so an incomplete layout loses to any complete one, however
    // poor its other figures.
    if (!layout.complete) return {1, 0, 0, 0};
    return {0, coversWheel(lexicon, pool, layout) ? 0 : 1, std::abs(layout.letterSquares - shape.letterSquares),
            layout.pieces - fewestPieces(shape)};
}

void centre(const Lexicon& lexicon, GridLayout& layout) {
    int top = kSize, bottom = -1, left = kSize, right = -1;
    for (const PlacedWord& p : layout.words) {
        int length = static_cast<int>(lexicon.words[p.word].letters.size());
        top = std::min(top, p.row);
        left = std::min(left, p.column);
        bottom = std::max(bottom, p.dir == 'V' ? p.row + length - 1 : p.row);
        right = std::max(right, p.dir == 'H' ? p.column + length - 1 : p.column);
    }
    // Spare rows are halved and rounded down: words over rows 0 to 6 leave 3 spare, so they move
    // down by 1 to rows 1 to 7.
    int rowShift = (kSize - (bottom - top + 1)) / 2 - top;
    int columnShift = (kSize - (right - left + 1)) / 2 - left;
    for (PlacedWord& p : layout.words) {
        p.row += rowShift;
        p.column += columnShift;
    }
}

} // namespace

int fewestPieces(const LevelShape& shape) {
    int crossings = slotsOf(shape) - shape.letterSquares;
    // Six words with 4 crossings need at least 2 pieces; with 7 crossings the difference is
    // negative and the result stays 1.
    return std::max(1, shape.words() - crossings);
}

GridLayout buildLayout(const Lexicon& lexicon, const WheelPool& pool, const LevelShape& shape, std::uint64_t seed) {
    RandomSource random(seed);
    GridLayout best;
    // The default layout is incomplete and costs {1, 0, 0, 0}. Failed passes cost the same and do
    // not replace it, so if none completes, the caller gets an empty layout with complete false.
    auto bestCost = cost(lexicon, pool, shape, best);
    for (int attempt = 0; attempt < kAttempts && bestCost != std::tuple{0, 0, 0, 0}; ++attempt) {
        GridLayout layout = Attempt(lexicon, pool, shape, random).run();
        auto layoutCost = cost(lexicon, pool, shape, layout);
        // The strict comparison keeps the earliest of equally good layouts.
        if (layoutCost < bestCost) {
            best = std::move(layout);
            bestCost = layoutCost;
        }
    }
    if (best.complete) centre(lexicon, best);
    return best;
}

} // namespace wordcircle
