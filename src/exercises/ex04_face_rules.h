// ex04_face_rules.h: exercise 4, face rules: a child's face in the upper place asks "is the child smiling?", in
// the lower place "is it a boy?"; the player answers yes or no.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/picture.h"
#include "training/exercise_frame_unit.h"

namespace app {
class AppRoot;
}

namespace exercises {

enum class FacePlace { Upper, Lower };

/// One question: where the face shows and what it shows.
struct FaceQuestion {
    FacePlace place = FacePlace::Upper;
    bool smiling = false;
    bool boy = false;
    /// Which of the four pictures of its kind, 1 to 4.
    int variant = 1;
};

/// The upper place asks for a smile, the lower one for a boy.
[[nodiscard]] bool yesIsRight(const FaceQuestion& question);

/// The name of the question's face picture, such as "P3_Sad_Girl".
[[nodiscard]] std::string facePicture(const FaceQuestion& question);

class FaceRules : public training::ExerciseUnit {
public:
    explicit FaceRules(training::ExerciseHost& host);
    void introSetUp() override;
    void beforeCountdown() override;
    void start() override { nextQuestion(); }
    void tidyUp() override;

    static constexpr int kAnswerPoints = 100;
    /// The hint helps only while the score is below this.
    static constexpr int kHintBelow = 500;

private:
    void nextQuestion();
    void answer(bool yes);
    void removeFace();
    void updateHint();
    void publishState();

    training::ExerciseHost& m_host;
    app::AppRoot& m_root;
    std::optional<FaceQuestion> m_question;
    std::shared_ptr<engine::Picture> m_face;
};

} // namespace exercises
