// ex12_falling_shapes.h: exercise 12, falling shapes: shapes fall one a second; the player drags each onto the lit
// slot of the same shape, for points by level and streak and a second more on the clock.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/picture.h"
#include "engine/random.h"
#include "engine/timer.h"
#include "training/exercise_frame_unit.h"

namespace app {
class AppRoot;
}

namespace exercises {

constexpr int kFallingShapeKinds = 16;

/// The scoring of a run, apart from the pieces that show it.
struct FallingShapesScore {
    static constexpr int kPointsPerLevel = 50;
    static constexpr int kLongestStreak = 5;
    static constexpr int kMatchesPerLevel = 5;

    /// 0 before play, 1 after the first lighting.
    int level = 0;
    int placed = 0;
    /// The shape of the last match, 0 for none.
    int lastMatched = 0;
    /// 0 before the first match, then 1 to 5.
    int multiplier = 0;

    /// Counts a match of a shape from 1 to 16 and returns its points.
    int match(int shape);
    /// Whether the matches so far call for a new set of lit slots.
    [[nodiscard]] bool relightDue() const { return placed > 0 && placed % kMatchesPerLevel == 0; }
};

/// The base falling speed for a score, in units per frame tick: bands of the score set it, and between the bands
/// it stays as it is.
[[nodiscard]] double baseSpeedFor(int score, double current);

/// Eight distinct lit slots out of sixteen, drawn until eight different ones have come up.
[[nodiscard]] std::array<bool, kFallingShapeKinds> drawLitSlots(engine::Random& random);

/// A falling shape: its look is its shape lit.
class FallingPiece : public engine::Picture {
public:
    FallingPiece(std::shared_ptr<const engine::PictureDef> def, int shape, double speed);
    [[nodiscard]] int shape() const { return look(); }
    /// Units per frame tick, fixed when the piece is made.
    const double speed;
    /// Matched: it eases into its slot and fades out.
    bool placed = false;
};

class FallingShapes : public training::ExerciseUnit {
public:
    explicit FallingShapes(training::ExerciseHost& host);
    void introSetUp() override;
    void start() override;
    void tidyUp() override;

    static constexpr double kSpawnMs = 1000;
    /// Pieces whose y passes this are removed, the held one too.
    static constexpr double kBottomLimit = 650;
    static constexpr double kSpeedPerMatch = 0.025;
    static constexpr double kPieceScale = 0.64;

private:
    void buildSlots(bool lit);
    void removeSlots();
    void light();
    void spawn();
    void grab(const std::shared_ptr<FallingPiece>& piece);
    void release();
    void match(FallingPiece& piece);
    void showStreak(const engine::Picture& slot);
    void step();
    void moveStreaks();
    void movePieces();
    void ease(FallingPiece& piece);
    void dropHeld();
    void removeEverything();
    void publishState();

    training::ExerciseHost& m_host;
    app::AppRoot& m_root;
    FallingShapesScore m_score;
    double m_baseSpeed = 4;
    std::vector<std::shared_ptr<engine::Picture>> m_slots;
    std::vector<std::shared_ptr<FallingPiece>> m_pieces;
    std::shared_ptr<FallingPiece> m_held;
    std::vector<std::shared_ptr<engine::Picture>> m_streaks;
    std::unique_ptr<engine::Timer> m_spawnTimer;
};

} // namespace exercises
