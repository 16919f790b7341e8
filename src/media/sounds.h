// sounds.h: the sound operations of the game and the pre-made sounds, played through the runtime.
#pragma once

#include <string>
#include <string_view>

#include "engine/runtime.h"

namespace media {

/// A sound object that is made once and then played directly, beside whatever plays already.
class PremadeSound {
public:
    PremadeSound(engine::Runtime& runtime, std::string asset);
    /// Makes the sound playable; until then playing it does nothing.
    void make() { m_made = true; }
    [[nodiscard]] bool made() const { return m_made; }
    void play();

private:
    engine::Runtime& m_runtime;
    std::string m_asset;
    bool m_made = false;
};

class Sounds {
public:
    /// Registers every asset with the runtime's audio output, which synthesises them when it can play them.
    explicit Sounds(engine::Runtime& runtime);

    void sound_Button();
    void sound_time_end();
    void sound_Clock_Secand();
    void sound_click1();
    void sound_click3();
    void sound_true1();
    void sound_false1();
    void sound_True();
    void sound_BEEL2();
    void sound_SbuttonShot();
    void sound_Hexa();
    void sound_Hexa_change();
    void good_sound();
    void Bell_sound();
    void Wheel_sound();

    /// The home page's entry step: makes the four pre-made sounds playable.
    void createPremade();
    PremadeSound button_sound;
    PremadeSound teck;
    PremadeSound word_is_correct;
    PremadeSound word_R;

    /// The note of pad 1 to 6 of the note sequence exercise; other numbers play nothing.
    void playNote(int pad);

private:
    enum class StopFirst { No, Yes };
    void start(std::string_view asset, StopFirst stop);

    engine::Runtime& m_runtime;
};

} // namespace media
