// timer.h: timers with a period in milliseconds, repeating or one-shot, on the runner's logic time.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/signal.h"

namespace engine {

class TimerScheduler;

enum class Repeat { Forever, Once };

/// A timer fires at most once per logic frame: a period shorter than a frame ticks once a frame,
/// a longer one keeps its phase exactly (1000 ms at 30 frames per second is every 30th frame).
class Timer {
public:
    /// repeatCount 0 means forever.
    Timer(TimerScheduler& scheduler, double periodMs, int repeatCount = 0);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    /// Starts counting a period from now; starting a running timer does nothing.
    void start();
    void stop();
    /// Stops and sets the count back to 0.
    void reset();
    [[nodiscard]] bool running() const { return m_running; }
    [[nodiscard]] int currentCount() const { return m_count; }
    [[nodiscard]] double period() const { return m_period; }
    void setPeriod(double periodMs) { m_period = periodMs; }
    [[nodiscard]] int repeatCount() const { return m_repeatCount; }
    /// A polling timer only looks for a change nobody waits to see: a resting runner may run its ticks late,
    /// in a batch, on the same logic frames as ever.
    void setPolling(bool polling) { m_polling = polling; }

    Signal<>& onTick() { return m_tick; }
    Signal<>& onComplete() { return m_complete; }

private:
    friend class TimerScheduler;
    void fire(double now);

    TimerScheduler& m_scheduler;
    double m_period;
    int m_repeatCount;
    int m_count = 0;
    bool m_running = false;
    bool m_polling = false;
    double m_due = 0;
    std::uint64_t m_order = 0;
    Signal<> m_tick;
    Signal<> m_complete;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

class TimerScheduler {
public:
    [[nodiscard]] double now() const { return m_now; }
    /// Moves logic time on without firing: a frame's own time, for what runs before its timers.
    void setNow(double nowMs) { m_now = nowMs; }
    /// Moves logic time on and fires every timer that fell due, in order of due time.
    void advanceTo(double nowMs);
    [[nodiscard]] std::size_t liveTimers() const { return m_timers.size(); }
    /// Whether a running timer falls due by that time; with `Polling::Skip`, polling timers are passed over.
    enum class Polling { Count, Skip };
    [[nodiscard]] bool anyDueBy(double nowMs, Polling polling = Polling::Count) const;
    [[nodiscard]] bool anyPollingRunning() const;

private:
    friend class Timer;
    void add(Timer* timer);
    void remove(Timer* timer);

    double m_now = 0;
    std::uint64_t m_nextOrder = 0;
    std::vector<Timer*> m_timers; // not owned: each timer removes itself when it ends
};

} // namespace engine
