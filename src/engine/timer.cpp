// timer.cpp: firing timers as logic time moves on.
#include "engine/timer.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kEpsilon = 1e-6; // frame times are sums of thirds of milliseconds
}

Timer::Timer(TimerScheduler& scheduler, double periodMs, int repeatCount)
    : m_scheduler(scheduler), m_period(periodMs), m_repeatCount(repeatCount) {
    m_scheduler.add(this);
}

Timer::~Timer() {
    m_scheduler.remove(this);
}

void Timer::start() {
    if (m_running) return;
    if (m_repeatCount > 0 && m_count >= m_repeatCount) m_count = 0;
    m_running = true;
    m_due = m_scheduler.now() + std::max(m_period, 0.0);
    m_order = ++m_scheduler.m_nextOrder;
}

void Timer::stop() {
    m_running = false;
}

void Timer::reset() {
    m_running = false;
    m_count = 0;
}

void Timer::fire(double now) {
    ++m_count;
    m_due += std::max(m_period, 0.0);
    if (m_due <= now + kEpsilon) m_due = now + std::max(m_period, 0.0); // too far behind: drop the missed ticks
    const bool last = m_repeatCount > 0 && m_count >= m_repeatCount;
    if (last) m_running = false;
    // A handler may end this timer's life: dispatch on copies, which share the handlers but not the timer.
    const std::weak_ptr<bool> alive = m_alive;
    Signal<> tick = m_tick;
    tick.emit();
    if (!last || alive.expired()) return;
    Signal<> complete = m_complete;
    complete.emit();
}

void TimerScheduler::add(Timer* timer) {
    m_timers.push_back(timer);
}

void TimerScheduler::remove(Timer* timer) {
    std::erase(m_timers, timer);
}

bool TimerScheduler::anyDueBy(double nowMs, Polling polling) const {
    return std::any_of(m_timers.begin(), m_timers.end(), [&](const Timer* t) {
        return t->m_running && t->m_due <= nowMs + kEpsilon && (polling == Polling::Count || !t->m_polling);
    });
}

bool TimerScheduler::anyPollingRunning() const {
    return std::any_of(m_timers.begin(), m_timers.end(), [](const Timer* t) { return t->m_running && t->m_polling; });
}

void TimerScheduler::advanceTo(double nowMs) {
    m_now = nowMs;
    // Collect first: handlers may start, stop, create or destroy timers.
    std::vector<std::pair<double, std::uint64_t>> due;
    for (Timer* t : m_timers)
        if (t->m_running && t->m_due <= nowMs + kEpsilon) due.emplace_back(t->m_due, t->m_order);
    std::sort(due.begin(), due.end());
    for (const auto& [when, order] : due) {
        auto it = std::find_if(m_timers.begin(), m_timers.end(), [&](Timer* t) { return t->m_order == order; });
        if (it == m_timers.end()) continue;
        Timer* t = *it;
        if (t->m_running && t->m_due <= nowMs + kEpsilon) t->fire(nowMs);
    }
}

} // namespace engine
