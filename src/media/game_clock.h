// game_clock.h: the one-second game clock with its countdown and count-up ticks and its display.
#pragma once

#include <memory>
#include <string>

#include "engine/picture.h"
#include "engine/runtime.h"
#include "media/sounds.h"

namespace media {

class GameClock {
public:
    /// `playing` belongs to the owner, which outlives the clock; the countdown clears it.
    GameClock(engine::Runtime& runtime, Sounds& sounds, bool& playing);

    static constexpr double kPeriodMs = 1000;
    static constexpr int kRunSeconds = 60;

    std::unique_ptr<engine::Timer> timer;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    std::string hoursText = "00";
    std::string minutesText = "00";
    std::string secondsText = "00";

    /// A new clock, stopped, at 0:0:0; nothing attached to the old one runs again.
    void renew();
    /// Formats the value and shows it on the display.
    void showTime();
    /// The countdown tick: ends play on the tick that passes 00:01.
    void countDown();
    /// The count-up tick: never ends play.
    void countUp();

    /// The clock display of the exercise page that is showing; it shows the clock's value at once.
    void setDisplay(const std::shared_ptr<engine::TextField>& display);
    /// What the display shows: minutes and seconds, "00:59".
    [[nodiscard]] std::string text() const { return minutesText + ":" + secondsText; }

    /// Starts a run driven by the countdown from 60 seconds.
    void startCountdown();
    /// Starts a run driven by the count-up from 0 minutes 0 seconds.
    void startCountUp();
    /// Ends a run: stops the clock and detaches its tick.
    void endRun();

private:
    void startRun(const char* tick, void (GameClock::*handler)(), int startSeconds);

    engine::Runtime& m_runtime;
    Sounds& m_sounds;
    bool& m_playing;
    std::weak_ptr<engine::TextField> m_display;
    std::unique_ptr<engine::Timer> m_retired;
};

} // namespace media
