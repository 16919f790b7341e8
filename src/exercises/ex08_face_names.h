// ex08_face_names.h: exercise 8, faces and names: three faces with their names show for three seconds, then one
// face comes back alone and the player taps the name it had.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/picture.h"
#include "engine/random.h"
#include "engine/timer.h"
#include "training/exercise_frame_unit.h"

namespace app {
class AppRoot;
}

namespace exercises {

constexpr int kFaceCount = 9;
/// Faces or names by number, 1 to 9, in the order the page takes them.
using FaceOrder = std::array<int, kFaceCount>;

/// Ten times the list's length swaps of two positions, each drawn on its own.
void shuffleFaces(FaceOrder& order, engine::Random& random);

class FaceNames : public training::ExerciseUnit {
public:
    explicit FaceNames(training::ExerciseHost& host);
    void introSetUp() override;
    void start() override;
    void tidyUp() override;

    static constexpr int kRightPoints = 250;
    static constexpr double kShowMs = 3000;

private:
    struct Shown {
        std::shared_ptr<engine::Picture> picture;
        /// The column, 0 to 2, the face or name stood in when the pairs showed.
        int column;
    };
    void nextQuestion();
    void showPairs();
    void bringOneFaceBack();
    void answer(int column);
    void addFace(int number, int column, double x, double y);
    void addName(int number, int column);
    void removeAll();
    [[nodiscard]] double columnX(int column) const;
    void publishState();

    training::ExerciseHost& m_host;
    app::AppRoot& m_root;
    FaceOrder m_faces{};
    FaceOrder m_names{};
    std::vector<Shown> m_shownFaces;
    std::vector<Shown> m_shownNames;
    /// Whether the lone face is back and a name is awaited.
    bool m_awaitingName = false;
    std::unique_ptr<engine::Timer> m_showTimer;
};

} // namespace exercises
