// ex02_number_comparison.cpp: exercise 2: the level table, the pair draw, the answers, the level ladder and the
// hint.
#include "exercises/ex02_number_comparison.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <span>

#include <nlohmann/json.hpp>

#include "app/app_root.h"
#include "engine/assert.h"

namespace exercises {

using engine::PointerEventType;

// Reduces to lowest terms and moves any minus sign to the numerator, so equal values have equal
// fields. The defaulted operator== depends on this: 30/4 becomes 15/2, and 6/-4 becomes -3/2.
Fraction::Fraction(std::int64_t numerator, std::int64_t denominator) {
    NABIH_ASSERT(denominator != 0 && "a fraction needs a denominator other than 0");
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    // The gcd of 0 and d is d, so zero is always stored as 0/1. std::gcd gives 0 only for 0 and 0,
    // and the lower bound of 1 keeps the divisions below defined even then.
    const std::int64_t common = std::max<std::int64_t>(std::gcd(numerator, denominator), 1);
    m_numerator = numerator / common;
    m_denominator = denominator / common;
}

Fraction Fraction::quotient(std::int64_t numerator, std::int64_t denominator) {
    return {numerator, denominator};
}

double Fraction::toDouble() const {
    return static_cast<double>(m_numerator) / static_cast<double>(m_denominator);
}

// Brings both values to the common denominator and leaves the reducing to the constructor: 1/2 +
// 1/6 is 8/12, stored as 2/3. The products are not checked for overflow; the level table's
// operands of at most 100 keep them small.
Fraction operator+(Fraction a, Fraction b) {
    return {a.m_numerator * b.m_denominator + b.m_numerator * a.m_denominator, a.m_denominator * b.m_denominator};
}

Fraction operator-(Fraction a, Fraction b) {
    return a + Fraction(-b.m_numerator, b.m_denominator);
}

Fraction operator*(Fraction a, Fraction b) {
    return {a.m_numerator * b.m_numerator, a.m_denominator * b.m_denominator};
}

// Multiplies by the reciprocal. A zero `b` puts 0 in the denominator and fails the constructor's
// assertion; a negative `b` only moves the sign, so 1/2 divided by -3 is stored as -1/6.
Fraction operator/(Fraction a, Fraction b) {
    return {a.m_numerator * b.m_denominator, a.m_denominator * b.m_numerator};
}

std::strong_ordering operator<=>(const Fraction& a, const Fraction& b) {
    // Both denominators are positive, so cross multiplying keeps the order.
    return a.m_numerator * b.m_denominator <=> b.m_numerator * a.m_denominator;
}

Comparison compare(const ComparisonPair& pair) {
    const auto order = pair.upper.value <=> pair.lower.value;
    if (order > 0) return Comparison::Greater;
    if (order < 0) return Comparison::Smaller;
    return Comparison::Equal;
}

namespace {

enum class ItemKind {
    /// n in 1..x.
    Plain,
    /// Level 2's second item: the first item's number f with s in 1..x added, or the distance between them.
    OffsetOfFirst,
    /// (x+y), or (x-y) written larger first.
    SumOrDifference,
    /// (xXy).
    Product,
    /// (x/y) or (x*y).
    QuotientOrProduct,
    /// x/y or x*y.
    BareQuotientOrProduct,
    /// (x+y)+z, (x+y)-z, (x-y)+z or (x-y)-z, the bracket's difference written larger first; z in 1..y.
    BracketAndThird,
};

/// How one item is drawn: its kind, the range of its first operand and of its second.
struct ItemRule {
    ItemKind kind;
    int x;
    int y = 0;
};

// FirstOnTop keeps the drawing order on the page; Drawn lets a further draw decide which item goes
// on top.
enum class Sides { FirstOnTop, Drawn };
enum class Closeness { Any, AtMostFive };

struct LevelRule {
    // Both ends are inclusive.
    int fromLevel, toLevel;
    ItemRule first, second;
    Sides sides;
    Closeness closeness;
};

using enum ItemKind;
// The rows must cover 1 to kComparisonLevels without a gap, because levelRule() dereferences its
// search result without testing for the end. Levels 5 to 9 share one row, so moving from 5 to 6
// changes nothing in how pairs are drawn.
constexpr std::array<LevelRule, 10> kLevels{{
    {1, 1, {Plain, 10}, {Plain, 10}, Sides::FirstOnTop, Closeness::Any},
    {2, 2, {Plain, 20}, {OffsetOfFirst, 10}, Sides::FirstOnTop, Closeness::Any},
    {3, 3, {SumOrDifference, 10, 10}, {Plain, 10}, Sides::Drawn, Closeness::Any},
    {4, 4, {SumOrDifference, 10, 10}, {Plain, 10}, Sides::Drawn, Closeness::AtMostFive},
    {5, 9, {SumOrDifference, 20, 20}, {SumOrDifference, 20, 20}, Sides::Drawn, Closeness::AtMostFive},
    {10, 14, {SumOrDifference, 40, 40}, {SumOrDifference, 40, 40}, Sides::Drawn, Closeness::AtMostFive},
    {15, 19, {Product, 10, 10}, {SumOrDifference, 50, 50}, Sides::Drawn, Closeness::AtMostFive},
    {20, 20, {QuotientOrProduct, 50, 10}, {SumOrDifference, 50, 50}, Sides::Drawn, Closeness::AtMostFive},
    {21, 21, {QuotientOrProduct, 100, 10}, {SumOrDifference, 50, 50}, Sides::Drawn, Closeness::AtMostFive},
    {22, 22, {BareQuotientOrProduct, 100, 10}, {BracketAndThird, 50, 10}, Sides::FirstOnTop, Closeness::AtMostFive},
}};
constexpr Fraction kClose = 5;

// Out-of-range levels take the nearest end: 0 is treated as 1 and 30 as 22.
const LevelRule& levelRule(int level) {
    const int clamped = std::clamp(level, 1, kComparisonLevels);
    return *std::find_if(kLevels.begin(), kLevels.end(),
                         [clamped](const LevelRule& r) { return r.fromLevel <= clamped && clamped <= r.toLevel; });
}

int oneTo(int n, engine::Random& random) {
    return 1 + random.below(n);
}

std::string str(int n) {
    return std::to_string(n);
}

/// A difference is never negative: the larger operand is written first.
ComparisonItem difference(int x, int y) {
    // Equal operands fall through to the second return and give 0, as in (7-7). Operands 3 and 8
    // are written (8-3) and give 5.
    if (x - y > 0) return {"(" + str(x) + "-" + str(y) + ")", x - y};
    return {"(" + str(y) + "-" + str(x) + ")", y - x};
}

ComparisonItem sumOrDifference(const ItemRule& rule, engine::Random& random) {
    const bool plus = random.below(2) == 0;
    // The two draws run left to right because they are separate declarators. As arguments of one
    // call their order would be unspecified, and the same random sequence could give different
    // pairs.
    const int x = oneTo(rule.x, random), y = oneTo(rule.y, random);
    if (plus) return {"(" + str(x) + "+" + str(y) + ")", x + y};
    return difference(x, y);
}

ComparisonItem quotientOrProduct(const ItemRule& rule, const char* open, const char* close, engine::Random& random) {
    const bool quotient = random.below(2) == 0;
    const int x = oneTo(rule.x, random), y = oneTo(rule.y, random);
    // The text keeps the operands as drawn while the value is exact and reduced: 30/4 is shown as
    // such and held as 15/2. `y` is at least 1, so the denominator is never 0.
    if (quotient) return {open + str(x) + "/" + str(y) + close, Fraction::quotient(x, y)};
    return {open + str(x) + "*" + str(y) + close, x * y};
}

ComparisonItem bracketAndThird(const ItemRule& rule, engine::Random& random) {
    // Forms 0 and 1 put a sum in the bracket, 2 and 3 a difference; even forms add z and odd ones
    // subtract it. Form 3 with x 4, y 9 and z 7 gives (9-4)-7, which is -2: only the bracket is
    // kept from going negative, not the whole item.
    const int form = random.below(4);
    // Both bracket operands use the rule's first range; its second range is for z alone.
    const int x = oneTo(rule.x, random), y = oneTo(rule.x, random), z = oneTo(rule.y, random);
    const ComparisonItem bracket =
        form < 2 ? ComparisonItem{"(" + str(x) + "+" + str(y) + ")", x + y} : difference(x, y);
    if (form % 2 == 0) return {bracket.text + "+" + str(z), bracket.value + z};
    return {bracket.text + "-" + str(z), bracket.value - z};
}

ComparisonItem drawItem(const ItemRule& rule, engine::Random& random) {
    switch (rule.kind) {
    case Plain: {
        const int n = oneTo(rule.x, random);
        return {str(n), n};
    }
    case SumOrDifference:
        return sumOrDifference(rule, random);
    case Product: {
        const int x = oneTo(rule.x, random), y = oneTo(rule.y, random);
        return {"(" + str(x) + "X" + str(y) + ")", x * y};
    }
    case QuotientOrProduct:
        return quotientOrProduct(rule, "(", ")", random);
    case BareQuotientOrProduct:
        return quotientOrProduct(rule, "", "", random);
    case BracketAndThird:
        return bracketAndThird(rule, random);
    case OffsetOfFirst:
        // drawOnce() sends this kind to numberAndOffset() before drawItem() is reached, since the
        // item can't be drawn without the first number.
        break;
    }
    NABIH_ASSERT(false && "level 2's second item is drawn with its first");
    return {};
}

/// Level 2 draws its operator before both numbers, and shows both as plain numbers.
ComparisonPair numberAndOffset(const LevelRule& rule, engine::Random& random) {
    const bool plus = random.below(2) == 0;
    const int f = oneTo(rule.first.x, random), s = oneTo(rule.second.x, random);
    // With f 6 and s 9 the second number is 15 or 3. When f and s are equal, the minus branch
    // gives 0.
    const int second = plus ? f + s : (s - f > 0 ? s - f : f - s);
    return {{str(f), f}, {str(second), second}};
}

ComparisonPair drawOnce(const LevelRule& rule, engine::Random& random) {
    if (rule.second.kind == OffsetOfFirst) return numberAndOffset(rule, random);
    ComparisonItem first = drawItem(rule.first, random);
    ComparisonItem second = drawItem(rule.second, random);
    // The swap is drawn after both items, and only for rows that ask for it, so the other rows use
    // up no random number here.
    const bool swapped = rule.sides == Sides::Drawn && random.below(2) == 1;
    if (swapped) return {std::move(second), std::move(first), true};
    return {std::move(first), std::move(second), false};
}

// Tests the gap in both directions with 5 itself included. 15/2 against 3 is 9/2 apart and passes;
// 15/2 against 2 is 11/2 apart and is drawn again.
bool closeEnough(const ComparisonPair& pair) {
    const Fraction gap = pair.upper.value - pair.lower.value;
    return gap <= kClose && gap >= 0 - kClose;
}

// Both arrays follow the order of Comparison: Greater, Equal, Smaller. introSetUp() turns an index
// into an answer and updateHint() turns an answer into an index, so reordering the enum or either
// array alone would mismatch buttons and answers.
constexpr std::array<const char*, 3> kAnswerButtons{"Check_T2_yes", "Check_T2_eq", "Check_T2_no"};
constexpr std::array<const char*, 3> kAnswerHandlers{"fl_Check_T2_yes", "fl_Check_T2_eq", "fl_Check_T2_no"};
constexpr const char* kHint = "green_Arow";
constexpr const char* kHintTick = "update_green_Arow";

} // namespace

ComparisonPair drawComparisonPair(int level, engine::Random& random) {
    const LevelRule& rule = levelRule(level);
    ComparisonPair pair = drawOnce(rule, random);
    // A pair that is too far apart is thrown away whole, with its operators and its swap, rather
    // than adjusted.
    while (rule.closeness == Closeness::AtMostFive && !closeEnough(pair))
        pair = drawOnce(rule, random);
    return pair;
}

NumberComparison::NumberComparison(training::ExerciseHost& host) : m_host(host), m_root(host.root()) {
    publishState();
}

void NumberComparison::introSetUp() {
    m_level = 0;
    // Without a pair answer() ignores clicks, so the buttons can be wired here before the run
    // starts.
    m_pair.reset();
    m_root.runtime().frameTick().attach(kHintTick, [this] { updateHint(); });
    for (std::size_t i = 0; i < kAnswerButtons.size(); ++i) {
        const auto given = static_cast<Comparison>(i);
        m_root.onControl(kAnswerButtons[i], PointerEventType::Click, kAnswerHandlers[i],
                         [this, given] { answer(given); });
    }
    updateHint();
}

void NumberComparison::start() {
    // Starting again starts the ladder over too, as it does the score.
    m_level = 0;
    // The first pair is of level 1 while m_level is still 0. A right first answer therefore raises
    // m_level to 1 and shows level 1 once more; the second right answer brings level 2.
    showPair(1);
}

void NumberComparison::showPair(int level) {
    // This also runs when wrong answers bring the ladder back to level 1, not just at the start.
    if (level == 1) m_host.attachEndCheck();
    // The pair is stored before the texts are set, and stays the current question even if a
    // control is missing and its text is skipped.
    m_pair = drawComparisonPair(level, m_root.runtime().random());
    if (auto upper = m_root.control("N1"))
        if (auto num = upper->part<engine::TextField>("Num")) num->setText(m_pair->upper.text);
    if (auto lower = m_root.control("N2"))
        if (auto num = lower->part<engine::TextField>("Num")) num->setText(m_pair->lower.text);
}

void NumberComparison::answer(Comparison given) {
    // Clicks outside a run, or before the first pair, change neither score nor level.
    if (!m_root.run.playing || !m_pair) return;
    if (given == compare(*m_pair)) {
        m_root.run.score += kAnswerPoints;
        m_root.playRight();
        m_level = std::min(m_level + 1, kComparisonLevels);
    } else {
        m_root.run.lose(kAnswerPoints);
        m_root.playWrong();
        // The floor is 1, so a wrong first answer also moves m_level from 0 to 1.
        m_level = std::max(m_level - 1, 1);
    }
    m_host.showMark();
    // The flag is read again because the calls above may have ended the run; in that case the last
    // pair stays in place.
    if (m_root.run.playing) showPair(m_level);
}

// Runs on every frame tick and works out the right answer afresh, so a new pair needs no call of
// its own. From a score of 0, three right answers reach 300 and hide the hint.
void NumberComparison::updateHint() {
    auto hint = m_root.control(kHint);
    if (!hint) return;
    // Before the first pair there is nothing to point at.
    hint->setVisible(m_pair && m_root.run.score < kHintBelow);
    if (!m_pair) return;
    if (auto button = m_root.control(kAnswerButtons[static_cast<std::size_t>(compare(*m_pair))]))
        hint->setX(button->x());
}

void NumberComparison::tidyUp() {
    // The tick callback holds `this`, so it is detached under the same name it was attached with.
    m_root.runtime().frameTick().detach(kHintTick);
}

// Each callback reads the members when it is called, not when it is published, and gives null
// while there is no pair. The two numbers go out as doubles, so a value such as 1/3 is rounded
// here although compare() uses it exactly.
void NumberComparison::publishState() {
    using nlohmann::json;
    engine::Runtime& rt = m_root.runtime();
    rt.publish("NEW_LEVEL", [this] { return json(m_level); });
    rt.publish("first_number", [this] { return m_pair ? json(m_pair->upper.value.toDouble()) : json(); });
    rt.publish("second_number", [this] { return m_pair ? json(m_pair->lower.value.toDouble()) : json(); });
    rt.publish("Up_or_Down", [this] { return m_pair ? json(m_pair->swapped ? 1 : 0) : json(); });
}

} // namespace exercises
