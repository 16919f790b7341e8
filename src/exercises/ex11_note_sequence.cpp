// ex11_note_sequence.cpp: exercise 11: the app's turn, the player's taps, the growing sequence and the pads' light.
#include "exercises/ex11_note_sequence.h"

#include <string>

#include <nlohmann/json.hpp>

#include "app/app_root.h"

namespace exercises {

using engine::PointerEventType;

namespace {

constexpr const char* kStepTick = "fl_NoteSequenceStep";
constexpr const char* kLitLabel = "on";

std::string padName(int pad) {
    return "mcNote" + std::to_string(pad);
}

} // namespace

NoteSequence::NoteSequence(training::ExerciseHost& host) : m_host(host), m_root(host.root()) {
    publishState();
}

void NoteSequence::introSetUp() {
    resetRun();
    for (const char* sign : {"Computer_Turn", "Your_Turn"})
        if (auto picture = m_root.control(sign)) picture->setVisible(false);
    for (int pad = 1; pad <= kPads; ++pad) {
        auto picture = m_root.control(padName(pad));
        if (!picture) continue;
        // The lighting plays once through and rests on its last look, which shows the pad unlit.
        std::weak_ptr<engine::Picture> weak = picture;
        picture->setLookStep(picture->lookCount(), [weak] {
            if (auto lit = weak.lock()) lit->stop();
        });
        m_root.onControl(padName(pad), PointerEventType::Click, "fl_" + padName(pad), [this, pad] { tap(pad); });
    }
}

void NoteSequence::start() {
    m_host.attachEndCheck();
    resetRun();
    // The first note must be there before the first step: playNextNote() would take an empty
    // sequence as finished and hand the turn over with nothing to repeat.
    appendNote();
    setPadsAnswering(true);
    m_root.runtime().frameTick().attach(kStepTick, [this] { step(); });
}

void NoteSequence::resetRun() {
    m_sequence.clear();
    m_phase = Phase::Computer;
    m_delay = kNoteGap;
    m_position = 0;
    m_tapped = 0;
    m_lost = false;
}

// A tap is judged before the app's part, so the tap that completes the sequence starts the replay
// pause in the same tick: the delay goes from 60 to 59 at once.
void NoteSequence::step() {
    if (!m_root.run.playing) return;
    judgeTap();
    if (m_phase == Phase::Computer) playNextNote();
    showTurn();
    // The end check, attached before this step, sees the end on the next frame.
    if (m_lost) m_root.run.playing = false;
}

// Compares the tap that tap() stored with the note at m_position. A right tap pays at once, so
// repeating a sequence of three notes brings 300 in all.
void NoteSequence::judgeTap() {
    if (m_phase != Phase::Player || m_tapped == 0) return;
    if (m_tapped != m_sequence[m_position]) {
        m_lost = true;
        return;
    }
    m_root.run.score += kRightTap;
    m_host.showMark();
    ++m_position;
    m_tapped = 0;
    if (m_position < m_sequence.size()) return;
    // The new note joins before the replay, so the app plays the whole sequence from its first
    // note and the player then has one more to repeat.
    appendNote();
    m_phase = Phase::Computer;
    setPadsAnswering(false);
    m_position = 0;
    m_delay = kReplayPause;
}

void NoteSequence::playNextNote() {
    // Tested before the delay, so the turn passes on the tick after the last note and not after a
    // further gap.
    if (m_position >= m_sequence.size()) {
        m_phase = Phase::Player;
        setPadsAnswering(true);
        m_position = 0;
    } else if (m_delay <= 0) {
        sound(m_sequence[m_position]);
        ++m_position;
        // Twenty ticks count this down and the next one plays, so notes start 21 ticks apart.
        m_delay = kNoteGap;
    } else {
        --m_delay;
    }
}

void NoteSequence::showTurn() {
    if (auto sign = m_root.control("Computer_Turn")) sign->setVisible(m_phase == Phase::Computer);
    if (auto sign = m_root.control("Your_Turn")) sign->setVisible(m_phase == Phase::Player);
}

void NoteSequence::tap(int pad) {
    // While the app plays, a tap neither sounds nor counts.
    if (!m_root.run.playing || m_phase != Phase::Player) return;
    sound(pad);
    // Only stored here; step() judges it. A second tap before the next tick sounds too but
    // replaces the first.
    m_tapped = pad;
}

void NoteSequence::sound(int pad) {
    m_root.sounds().playNote(pad);
    // The light shows the note even with the sound off.
    if (auto picture = m_root.control(padName(pad))) picture->playFrom(kLitLabel);
}

void NoteSequence::appendNote() {
    // Pads count from 1 to 6, which leaves 0 free to mean no tap in m_tapped. A pad may follow
    // itself.
    m_sequence.push_back(1 + m_root.runtime().random().below(kPads));
}

void NoteSequence::setPadsAnswering(bool answering) {
    for (int pad = 1; pad <= kPads; ++pad)
        if (auto picture = m_root.control(padName(pad))) picture->setHandCursor(answering);
}

void NoteSequence::tidyUp() {
    m_root.runtime().frameTick().detach(kStepTick);
}

void NoteSequence::publishState() {
    using nlohmann::json;
    engine::Runtime& rt = m_root.runtime();
    rt.publish("answers", [this] { return json(m_sequence); });
    rt.publish("phase", [this] { return json(m_phase == Phase::Computer ? "computer" : "player"); });
    rt.publish("delay", [this] { return json(m_delay); });
    rt.publish("playCounter", [this] { return json(m_position); });
    // Back to 0 once a right tap is judged; a wrong tap stays here until resetRun().
    rt.publish("playerInput", [this] { return json(m_tapped); });
    rt.publish("gotoLose", [this] { return json(m_lost); });
}

} // namespace exercises
