// ex05_colour_word.h: exercise 5, colour word: a colour word written in the ink of another colour; the player
// picks, of three answers, the word that names the ink.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/geometry.h"
#include "engine/picture.h"
#include "engine/random.h"
#include "training/exercise_frame_unit.h"

namespace app {
class AppRoot;
}

namespace exercises {

/// One of the ten colours: the picture of its word and the ink it names.
struct ColourEntry {
    const char* wordPicture;
    engine::Color ink;
};

constexpr int kColourCount = 10;
extern const std::array<ColourEntry, kColourCount> kColourTable;

/// A word on the page: which colour's word it is, and which colour's ink it is written in.
struct ShownWord {
    int word = 0;
    int ink = 0;
};

/// One question: the question word and its three answers.
struct ColourQuestion {
    ShownWord question;
    /// The word naming the question's ink.
    ShownWord right;
    /// Written in the ink the question word names.
    ShownWord inkOfMeaning;
    /// The question's own word, in another ink than it names.
    ShownWord sameWord;
};

/// Draws a question as the rules say, in their order of draws.
[[nodiscard]] ColourQuestion drawColourQuestion(engine::Random& random);

/// The order in which the three answer places take the three places' positions: 31 swaps of two drawn indices.
[[nodiscard]] std::array<int, 3> drawPlaceOrder(engine::Random& random);

class ColourWord : public training::ExerciseUnit {
public:
    explicit ColourWord(training::ExerciseHost& host);
    void introSetUp() override;
    void start() override { nextQuestion(); }
    void tidyUp() override;

    static constexpr int kRightPoints = 100;
    static constexpr int kInkOfMeaningPenalty = 50;
    static constexpr int kSameWordPenalty = 150;
    /// The hint helps only while the score is below this.
    static constexpr int kHintBelow = 400;

private:
    enum class Answer { Right, InkOfMeaning, SameWord };
    void nextQuestion();
    void permutePlaces();
    void showWord(const ShownWord& word, const char* place, std::optional<Answer> answer, double scale);
    void pick(Answer answer);
    void removeWords();
    void updateHint();
    void publishState();

    training::ExerciseHost& m_host;
    app::AppRoot& m_root;
    std::optional<ColourQuestion> m_question;
    std::vector<std::shared_ptr<engine::Picture>> m_words;
};

} // namespace exercises
