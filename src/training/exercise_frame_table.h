// exercise_frame_table.h: how the twelve exercises differ within the one exercise frame.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace training {

/// When an exercise counts as started for the day.
enum class StartedFlag { OnStart, OnIntroPage, OnIntroPageWithSound };

/// Which tick of the game clock drives a run.
enum class ClockRun { Countdown, CountUp };

struct ExerciseFrameRow {
    int number = 0;
    std::string screen;
    std::string startButton;
    std::string howButton;
    std::string returnButton;
    std::string howHandler;
    std::string howToLabel;
    int howToPages = 0;
    std::vector<std::string> introLanguage;
    /// The language pictures each how-to page sets on entry, one list per page.
    std::vector<std::vector<std::string>> howToLanguage;
    StartedFlag startedFlag = StartedFlag::OnStart;
    /// Whether the start button plays the button sound.
    bool startSound = true;
    /// Whether the exercise's own start runs before the clock and the score are set.
    bool startBeforeClock = false;
    ClockRun clock = ClockRun::Countdown;

    [[nodiscard]] std::string startHandler() const { return "fl_" + startButton; }
    [[nodiscard]] std::string returnHandler() const { return "fl_" + returnButton; }
    [[nodiscard]] std::string endCheck() const { return "F_Scor" + std::to_string(number); }
};

/// The twelve rows, exercise 1 first.
std::span<const ExerciseFrameRow> exerciseFrameTable();

} // namespace training
