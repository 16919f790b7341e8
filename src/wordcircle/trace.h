// trace.h: the letters a trace over the wheel has chosen, by wheel position, and how they grow and shrink.
#pragma once

#include <string>
#include <vector>

namespace wordcircle {

/// What entering a letter did to the trace.
enum class TraceStep { Nothing, Added, TookBack };

/// A trace starts with a press on a letter; entering a letter not yet chosen adds it, entering the letter before
/// the last takes the last one back, and entering any other chosen letter does nothing. So each wheel position is
/// used at most once and the trace shortens only from its end.
class Trace {
public:
    explicit Trace(std::vector<std::string> wheelLetters) : m_letters(std::move(wheelLetters)) {}

    void start(std::size_t position);
    TraceStep enter(std::size_t position);
    /// Ends the trace and returns what it spelled, first letter first.
    std::string finish();

    [[nodiscard]] bool underWay() const { return m_underWay; }
    [[nodiscard]] const std::vector<std::size_t>& chosen() const { return m_chosen; }
    [[nodiscard]] bool isChosen(std::size_t position) const;
    [[nodiscard]] std::string spelled() const;

private:
    std::vector<std::string> m_letters;
    std::vector<std::size_t> m_chosen;
    bool m_underWay = false;
};

} // namespace wordcircle
