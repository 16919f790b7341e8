// ex06_swipe_sorting.h: exercise 6, swipe sorting: a column of eight pieces in the middle of the page; the
// player swipes left or right anywhere to send the bottom piece to the side whose key shows its kind.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/picture.h"
#include "exercises/swipe.h"
#include "training/exercise_frame_unit.h"

namespace app {
class AppRoot;
}

namespace exercises {

/// The kinds of the run in key order: entry 0 is the first right kind, 1 the first left, 2 the second right,
/// 3 the second left. Kinds are numbered 1 to 4.
using SortingKinds = std::array<int, 4>;

/// The side a kind of that key place belongs to: even places right, odd places left.
[[nodiscard]] Swipe sideOfPlace(int place);

/// How many of the key places pieces are drawn from at that score: two, three from 3000, four from 5000.
[[nodiscard]] int placesInPlay(int score);

class SwipeSorting : public training::ExerciseUnit {
public:
    explicit SwipeSorting(training::ExerciseHost& host);
    void introSetUp() override;
    void start() override;
    void tidyUp() override;

    static constexpr int kColumnLength = 8;
    static constexpr int kSentPoints = 50;
    static constexpr int kThirdKindFrom = 3000;
    static constexpr int kFourthKindFrom = 5000;

private:
    struct Piece {
        std::shared_ptr<engine::Picture> picture;
        /// The key place of its kind, 0 to 3.
        int place = 0;
        /// Its horizontal step per frame while it flies; 0 while it stands.
        double step = 0;
    };

    void shuffleKinds();
    void makeKeys();
    void fillColumn();
    void addTopPiece();
    /// A piece of a kind drawn from those the score has unlocked.
    Piece drawPiece();
    void swiped(Swipe swipe);
    void send(Piece& piece, Swipe side);
    void fly();
    void land();
    void showKeys();
    void clearPieces();
    [[nodiscard]] std::string kindName(int place) const;
    void publishState();

    training::ExerciseHost& m_host;
    app::AppRoot& m_root;
    SwipeReader m_swipes;
    SortingKinds m_kinds{1, 2, 3, 4};
    std::vector<std::shared_ptr<engine::Picture>> m_keys;
    /// Top piece first; the last is the one the player sorts next.
    std::vector<Piece> m_column;
};

} // namespace exercises
