// ex11_note_sequence.h: exercise 11, the note sequence: the app plays a growing sequence on six sounding pads and
// the player repeats it; the first wrong tap ends the run, and the clock counts up meanwhile.
#pragma once

#include <cstddef>
#include <vector>

#include "training/exercise_frame_unit.h"

namespace app {
class AppRoot;
}

namespace exercises {

class NoteSequence : public training::ExerciseUnit {
public:
    explicit NoteSequence(training::ExerciseHost& host);
    void introSetUp() override;
    void start() override;
    void tidyUp() override;

    static constexpr int kPads = 6;
    static constexpr int kRightTap = 100;
    /// Frame ticks of waiting before the first note, and between two notes.
    static constexpr int kNoteGap = 20;
    /// Frame ticks of waiting before a longer sequence is played again.
    static constexpr int kReplayPause = 60;

private:
    enum class Phase { Computer, Player };

    void resetRun();
    void step();
    void judgeTap();
    void playNextNote();
    void showTurn();
    void tap(int pad);
    void sound(int pad);
    void appendNote();
    void setPadsAnswering(bool answering);
    void publishState();

    training::ExerciseHost& m_host;
    app::AppRoot& m_root;
    std::vector<int> m_sequence;
    Phase m_phase = Phase::Computer;
    int m_delay = 0;
    /// The note to play next, or the note the next tap must repeat.
    std::size_t m_position = 0;
    /// The pad tapped since the last tick, 0 for none.
    int m_tapped = 0;
    bool m_lost = false;
};

} // namespace exercises
