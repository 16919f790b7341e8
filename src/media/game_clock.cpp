// game_clock.cpp: the countdown and count-up of the game clock, and its display.
#include "media/game_clock.h"

#include <utility>

namespace media {

namespace {

constexpr const char* kCountdownTick = "UpdateTime_2";
constexpr const char* kCountUpTick = "UpdateTime";

std::string padded(int value) { return value < 10 ? "0" + std::to_string(value) : std::to_string(value); }

} // namespace

GameClock::GameClock(engine::Runtime& runtime, Sounds& sounds, bool& you_can_play)
    : MY_CLOCK(runtime.makeTimer(kPeriodMs)), m_runtime(runtime), m_sounds(sounds), m_youCanPlay(you_can_play) {}

void GameClock::renew() {
    // The old clock is silenced but kept until the next renewal: renewing from inside one of its own ticks
    // must not end the timer that is dispatching.
    MY_CLOCK->stop();
    MY_CLOCK->onTick().clear();
    m_retired = std::exchange(MY_CLOCK, m_runtime.makeTimer(kPeriodMs));
    hours = 0;
    minutes = 0;
    seconds = 0;
}

void GameClock::doClock() {
    hourStr = padded(hours);
    minStr = padded(minutes);
    secStr = padded(seconds);
    if (auto display = m_display.lock()) display->setText(text());
}

void GameClock::UpdateTime_2() {
    seconds -= 1;
    if (seconds == 0) {
        seconds = 59;
        minutes -= 1;
    }
    if (seconds < 10 && minutes == 0) m_sounds.sound_Clock_Secand();
    if (seconds == 59 && minutes == -1) {
        MY_CLOCK->stop();
        seconds = 0;
        minutes = 0;
        m_sounds.sound_time_end();
        m_youCanPlay = false;
    }
    doClock();
}

void GameClock::UpdateTime() {
    seconds += 1;
    if (seconds == 60) {
        seconds = 0;
        minutes += 1;
    }
    if (minutes == 60) {
        minutes = 0;
        hours += 1;
    }
    if (hours == 24) hours = 0;
    doClock();
}

void GameClock::setDisplay(const std::shared_ptr<engine::TextField>& display) {
    m_display = display;
    doClock();
}

void GameClock::startCountdown() { startRun(kCountdownTick, &GameClock::UpdateTime_2, kRunSeconds); }

void GameClock::startCountUp() { startRun(kCountUpTick, &GameClock::UpdateTime, 0); }

void GameClock::startRun(const char* tick, void (GameClock::*handler)(), int startSeconds) {
    // A run is driven by exactly one tick, whatever an earlier run left behind.
    endRun();
    MY_CLOCK->onTick().attach(tick, [this, handler] { (this->*handler)(); });
    seconds = startSeconds;
    minutes = 0;
    MY_CLOCK->stop();
    MY_CLOCK->reset();
    MY_CLOCK->start();
}

void GameClock::endRun() {
    MY_CLOCK->stop();
    MY_CLOCK->onTick().detach(kCountdownTick);
    MY_CLOCK->onTick().detach(kCountUpTick);
}

} // namespace media
