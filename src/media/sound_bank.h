// sound_bank.h: every sound effect of the game, synthesised from a table of recipes at start-up.
#pragma once

#include <string>
#include <vector>

#include "engine/audio.h"

namespace media {

/// The level every effect peaks at (-6 dBFS), so that two effects at once stay clear of clipping.
inline constexpr float kPeakLevel = 0.5f;

using NamedSound = engine::NamedSound;

/// Synthesises every asset: the effects of the sound operations, the pre-made sounds and the six notes.
std::vector<NamedSound> synthesiseSoundBank();

/// Makes every asset playable on the audio output under its name; the output decides when it is synthesised.
void registerSoundBank(engine::AudioOut& audio);

} // namespace media
