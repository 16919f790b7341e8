// trace.cpp: the letters a trace over the wheel has chosen.
#include "wordcircle/trace.h"

#include <algorithm>

namespace wordcircle {

void Trace::start(std::size_t position) {
    m_chosen.assign(1, position);
    m_underWay = true;
}

TraceStep Trace::enter(std::size_t position) {
    if (!m_underWay || position >= m_letters.size()) return TraceStep::Nothing;
    if (!isChosen(position)) {
        m_chosen.push_back(position);
        return TraceStep::Added;
    }
    // Letters are compared, not positions: the five letters of a wheel are all different.
    if (m_chosen.size() > 1 && m_letters[m_chosen[m_chosen.size() - 2]] == m_letters[position]) {
        m_chosen.pop_back();
        return TraceStep::TookBack;
    }
    return TraceStep::Nothing;
}

std::string Trace::finish() {
    std::string word = spelled();
    m_chosen.clear();
    m_underWay = false;
    return word;
}

bool Trace::isChosen(std::size_t position) const {
    return std::ranges::find(m_chosen, position) != m_chosen.end();
}

std::string Trace::spelled() const {
    std::string word;
    for (std::size_t position : m_chosen)
        word += m_letters[position];
    return word;
}

} // namespace wordcircle
