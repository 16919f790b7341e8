// sounds.cpp: which asset each sound operation starts, and which of them first silence everything else.
#include "media/sounds.h"

#include "media/sound_bank.h"

namespace media {

PremadeSound::PremadeSound(engine::Runtime& runtime, std::string asset)
    : m_runtime(runtime), m_asset(std::move(asset)) {}

void PremadeSound::play() {
    if (m_made) m_runtime.playSound(m_asset);
}

Sounds::Sounds(engine::Runtime& runtime)
    : button_sound(runtime, "Button_Sound"), teck(runtime, "Teck_02"), word_is_correct(runtime, "Word_is_correct"),
      word_R(runtime, "Word_R"), m_runtime(runtime) {
    registerSoundBank(runtime.audio());
}

void Sounds::start(std::string_view asset, StopFirst stop) {
    if (stop == StopFirst::Yes) m_runtime.stopAllSounds();
    m_runtime.playSound(std::string(asset));
}

// The effects that end or open a moment of the game cut off whatever still sounds.
void Sounds::sound_Button() { start("SButton", StopFirst::Yes); }
void Sounds::sound_time_end() { start("time_end", StopFirst::Yes); }
void Sounds::sound_Clock_Secand() { start("SECAND", StopFirst::No); }
void Sounds::sound_click1() { start("click1", StopFirst::No); }
void Sounds::sound_click3() { start("click3", StopFirst::No); }
void Sounds::sound_true1() { start("true1", StopFirst::No); }
void Sounds::sound_false1() { start("false1", StopFirst::No); }
void Sounds::sound_True() { start("True", StopFirst::No); }
void Sounds::sound_BEEL2() { start("BELL2", StopFirst::No); }
void Sounds::sound_SbuttonShot() { start("SbuttonShot", StopFirst::Yes); }
void Sounds::sound_Hexa() { start("HexaSound", StopFirst::No); }
void Sounds::sound_Hexa_change() { start("click4", StopFirst::No); }
void Sounds::good_sound() { start("Good_End", StopFirst::Yes); }
void Sounds::Bell_sound() { start("Bell", StopFirst::Yes); }
void Sounds::Wheel_sound() { start("Wheel", StopFirst::No); }

void Sounds::createPremade() {
    button_sound.make();
    teck.make();
    word_is_correct.make();
    word_R.make();
}

void Sounds::playNote(int pad) {
    if (pad >= 1 && pad <= 6) start("Note" + std::to_string(pad), StopFirst::No);
}

} // namespace media
