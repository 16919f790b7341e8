// game_clock.cpp: the countdown and count-up of the game clock, and its display.
#include "media/game_clock.h"

#include <utility>

namespace media {

namespace {

constexpr const char* kCountdownTick = "UpdateTime_2";
constexpr const char* kCountUpTick = "UpdateTime";

std::string padded(int value) {
    return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

} // namespace

GameClock::GameClock(engine::Runtime& runtime, Sounds& sounds, bool& playing)
    : timer(runtime.makeTimer(kPeriodMs)), m_runtime(runtime), m_sounds(sounds), m_playing(playing) {}

void GameClock::renew() {
    // The old clock is silenced but kept until the next renewal: renewing from inside one of its own ticks
    // must not end the timer that is dispatching.
    timer->stop();
    timer->onTick().clear();
    m_retired = std::exchange(timer, m_runtime.makeTimer(kPeriodMs));
    hours = 0;
    minutes = 0;
    seconds = 0;
}

void GameClock::showTime() {
    // Seconds added to a countdown may pass 59; the display carries them into the minutes.
    const int carried = seconds >= 60 ? seconds / 60 : 0;
    hoursText = padded(hours);
    minutesText = padded(minutes + carried);
    secondsText = padded(seconds - 60 * carried);
    if (auto display = m_display.lock()) display->setText(text());
}

void GameClock::countDown() {
    seconds -= 1;
    if (seconds == 0) {
        seconds = 59;
        minutes -= 1;
    }
    if (seconds < 10 && minutes == 0) m_sounds.playLastSecondTick();
    if (seconds == 59 && minutes == -1) {
        timer->stop();
        seconds = 0;
        minutes = 0;
        m_sounds.playTimeUp();
        m_playing = false;
    }
    showTime();
}

void GameClock::countUp() {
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
    showTime();
}

void GameClock::setDisplay(const std::shared_ptr<engine::TextField>& display) {
    m_display = display;
    showTime();
}

void GameClock::startCountdown() {
    startRun(kCountdownTick, &GameClock::countDown, kRunSeconds);
}

void GameClock::startCountUp() {
    startRun(kCountUpTick, &GameClock::countUp, 0);
}

void GameClock::startRun(const char* tick, void (GameClock::*handler)(), int startSeconds) {
    // A run is driven by exactly one tick, whatever an earlier run left behind.
    endRun();
    timer->onTick().attach(tick, [this, handler] { (this->*handler)(); });
    seconds = startSeconds;
    minutes = 0;
    timer->stop();
    timer->reset();
    timer->start();
}

void GameClock::endRun() {
    timer->stop();
    timer->onTick().detach(kCountdownTick);
    timer->onTick().detach(kCountUpTick);
}

} // namespace media
