// exercise_frame_table.cpp: the table of differences between the twelve exercises.
#include "training/exercise_frame_table.h"

#include <array>

namespace training {

namespace {

using Pages = std::vector<std::vector<std::string>>;

// Builds a row from the exercise number and fills in names by the common pattern: 3 gives "T_3",
// "btnStartGame3", "Ret_3" and "fl_btnHow3". Fields set nowhere here keep the defaults of the
// struct, and makeTable patches the exceptions afterwards.
ExerciseFrameRow row(int n, int howToPages, std::vector<std::string> intro, Pages howTo,
                     StartedFlag flag = StartedFlag::OnStart) {
    const std::string k = std::to_string(n);
    ExerciseFrameRow r;
    r.number = n;
    r.screen = "T_" + k;
    r.startButton = "btnStartGame" + k;
    r.howButton = "btn_help" + k;
    r.returnButton = "Ret_" + k;
    r.howHandler = "fl_btnHow" + k;
    r.howToLabel = "HowToPlay" + k;
    r.howToPages = howToPages;
    r.introLanguage = std::move(intro);
    r.howToLanguage = std::move(howTo);
    // Gives every how-to page an entry, so indexing by page stays in range. Exercise 2 lists one
    // page of three, so its pages 2 and 3 get empty lists and set no pictures.
    r.howToLanguage.resize(static_cast<std::size_t>(howToPages));
    r.startedFlag = flag;
    return r;
}

std::array<ExerciseFrameRow, 12> makeTable() {
    const std::vector<std::string> g1{"BUT_G1"}, g12{"BUT_G1", "BUT_G2"};
    std::array<ExerciseFrameRow, 12> t{
        row(1, 2, {"BUT_G1"}, {g1, g1}),
        row(2, 3, {"BUT_G1", "BUT_G2"}, {g1}),
        row(3, 1, {"Panel_3"}, {g1}),
        row(4, 5, {"Panel_4"}, {{"Panel_4"}, {}, {}, {"Panel_4"}}),
        row(5, 3, {"BUT_G5"}, {g12, g12, g12}, StartedFlag::OnIntroPage),
        row(6, 4, {"Panel_6"}, {{"Panel_6"}}, StartedFlag::OnIntroPage),
        row(7, 6, {"BUT_G7"}, {{"BUT_G7"}, {}, {}, {"BUT_G7"}}),
        row(8, 6, {"BUT_G8"}, Pages(6, {"BUT_G8", "BUT_G82"})),
        row(9, 3, {"BUT_G9"}, Pages(3, {"BUT_G9"})),
        row(10, 4, {"BUT_G10"}, Pages(4, {"BUT_G10"})),
        row(11, 7, {"BUT_G11", "Your_Turn", "Computer_Turn"}, Pages(7, g12)),
        row(12, 2, {"Panel_12"}, Pages(2, {"Panel_12"}), StartedFlag::OnIntroPageWithSound),
    };
    // The index is one below the exercise number: t[4] is exercise 5, t[10] exercise 11 and t[11]
    // exercise 12.
    t[4].startBeforeClock = true;
    t[10].howButton = "btn_help";
    t[10].howHandler = "fl_btnHow";
    t[10].howToLabel = "HowToPlay";
    t[10].clock = ClockRun::CountUp;
    t[11].startSound = false;
    return t;
}

} // namespace

std::span<const ExerciseFrameRow> exerciseFrameTable() {
    // Built on the first call and kept until the program ends, so the returned span never outlives
    // its rows.
    static const std::array<ExerciseFrameRow, 12> table = makeTable();
    return table;
}

} // namespace training
