// sounds.cpp: which asset each sound operation starts, and which of them first silence everything else.
#include "media/sounds.h"

#include "media/sound_bank.h"

namespace media {

// Each play operation hands start one asset name and says whether to silence everything first. The
// pre-made sounds take a separate way: they go straight to the runtime, play nothing until
// createPremade has run, and do not stop other sounds. Constructing Sounds registers the bank
// before any operation can be called.
PremadeSound::PremadeSound(engine::Runtime& runtime, std::string asset)
    : m_runtime(runtime), m_asset(std::move(asset)) {}

void PremadeSound::play() {
    if (m_made) m_runtime.playSound(m_asset);
}

// The pre-made sounds take the parameter, not m_runtime, which is declared after them and so is
// not yet bound here.
Sounds::Sounds(engine::Runtime& runtime)
    : letterPick(runtime, "Button_Sound"), levelButton(runtime, "Teck_02"), wordFound(runtime, "Word_is_correct"),
      nextLevel(runtime, "Word_R"), m_runtime(runtime) {
    registerSoundBank(runtime.audio());
}

void Sounds::start(std::string_view asset, StopFirst stop) {
    // The stop comes first; after playSound it would cut off the new sound too.
    if (stop == StopFirst::Yes) m_runtime.stopAllSounds();
    m_runtime.playSound(std::string(asset));
}

// The effects that end or open a moment of the game cut off whatever still sounds.
void Sounds::playButton() {
    start("SButton", StopFirst::Yes);
}
void Sounds::playTimeUp() {
    start("time_end", StopFirst::Yes);
}
void Sounds::playLastSecondTick() {
    start("SECAND", StopFirst::No);
}
void Sounds::playTap() {
    start("click1", StopFirst::No);
}
void Sounds::playSoftTap() {
    start("click3", StopFirst::No);
}
void Sounds::playRight() {
    start("true1", StopFirst::No);
}
void Sounds::playWrong() {
    start("false1", StopFirst::No);
}
void Sounds::playChime() {
    start("True", StopFirst::No);
}
void Sounds::playSmallBell() {
    start("BELL2", StopFirst::No);
}
void Sounds::playSwipe() {
    start("SbuttonShot", StopFirst::Yes);
}
void Sounds::playMerge() {
    start("HexaSound", StopFirst::No);
}
void Sounds::playToolClick() {
    start("click4", StopFirst::No);
}
void Sounds::playLevelFinished() {
    start("Good_End", StopFirst::Yes);
}
void Sounds::playBell() {
    start("Bell", StopFirst::Yes);
}
void Sounds::playWheelTurning() {
    start("Wheel", StopFirst::No);
}

void Sounds::createPremade() {
    letterPick.make();
    levelButton.make();
    wordFound.make();
    nextLevel.make();
}

void Sounds::playNote(int pad) {
    // Pad 3 plays "Note3". A note does not stop the one before it, so quick notes overlap.
    if (pad >= 1 && pad <= 6) start("Note" + std::to_string(pad), StopFirst::No);
}

} // namespace media
