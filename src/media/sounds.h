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

    void playButton();
    void playTimeUp();
    void playLastSecondTick();
    void playTap();
    void playSoftTap();
    void playRight();
    void playWrong();
    void playChime();
    void playSmallBell();
    void playSwipe();
    void playMerge();
    void playToolClick();
    void playLevelFinished();
    void playBell();
    void playWheelTurning();

    /// The home page's entry step: makes the four pre-made sounds playable.
    void createPremade();
    PremadeSound letterPick;
    PremadeSound levelButton;
    PremadeSound wordFound;
    PremadeSound nextLevel;

    /// The note of pad 1 to 6 of the note sequence exercise; other numbers play nothing.
    void playNote(int pad);

private:
    enum class StopFirst { No, Yes };
    void start(std::string_view asset, StopFirst stop);

    engine::Runtime& m_runtime;
};

} // namespace media
