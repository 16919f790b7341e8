// ex02_number_comparison.h: exercise 2, number comparison: is the upper value greater than, equal to or smaller
// than the lower one, over a ladder of 22 levels of numbers and short calculations.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/random.h"
#include "training/exercise_frame_unit.h"

namespace app {
class AppRoot;
}

namespace exercises {

/// An exact value: quotients such as 30/4 compare without rounding, and none of them equals a whole number by
/// accident.
class Fraction {
public:
    constexpr Fraction(std::int64_t whole = 0) : m_numerator(whole) {}
    /// `denominator` must not be 0.
    static Fraction quotient(std::int64_t numerator, std::int64_t denominator);
    [[nodiscard]] std::int64_t numerator() const { return m_numerator; }
    [[nodiscard]] std::int64_t denominator() const { return m_denominator; }
    [[nodiscard]] double toDouble() const;
    friend Fraction operator+(Fraction a, Fraction b);
    friend Fraction operator-(Fraction a, Fraction b);
    friend Fraction operator*(Fraction a, Fraction b);
    friend Fraction operator/(Fraction a, Fraction b);
    friend std::strong_ordering operator<=>(const Fraction& a, const Fraction& b);
    friend bool operator==(const Fraction& a, const Fraction& b) = default;

private:
    Fraction(std::int64_t numerator, std::int64_t denominator);
    std::int64_t m_numerator;
    std::int64_t m_denominator = 1; ///< always positive, and the fraction in lowest terms
};

/// One value as the page shows it: a number or a short calculation, and what it comes to.
struct ComparisonItem {
    std::string text;
    Fraction value;
};

struct ComparisonPair {
    ComparisonItem upper; ///< shown first, in `N1`
    ComparisonItem lower; ///< shown second, in `N2`
    /// Whether the second generated item went to the upper place.
    bool swapped = false;
};

enum class Comparison { Greater, Equal, Smaller };

/// What the upper value is against the lower one.
[[nodiscard]] Comparison compare(const ComparisonPair& pair);

constexpr int kComparisonLevels = 22;

/// Draws the pair of a level from 1 to 22.
[[nodiscard]] ComparisonPair drawComparisonPair(int level, engine::Random& random);

class NumberComparison : public training::ExerciseUnit {
public:
    explicit NumberComparison(training::ExerciseHost& host);
    void introSetUp() override;
    void start() override;
    void tidyUp() override;

    static constexpr int kAnswerPoints = 100;
    /// The hint helps only while the score is below this.
    static constexpr int kHintBelow = 300;

private:
    void showPair(int level);
    void answer(Comparison given);
    void updateHint();
    void publishState();

    training::ExerciseHost& m_host;
    app::AppRoot& m_root;
    /// 0 until the run's first answer, then 1 to 22.
    int m_level = 0;
    std::optional<ComparisonPair> m_pair;
};

} // namespace exercises
