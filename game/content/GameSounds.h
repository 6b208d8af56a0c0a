#pragma once
// The game's sound effects, synthesised at start-up and registered in the clip library:
// "tap" (a soft click), "block_placed" (a thunk with a chime), "block_back" (a falling blip),
// "burst" (breaking glass), "win" (a rising arpeggio) and "tick" (the money count's step):
// each mono, under a second long, fading in and out, peaking below full scale. "music" is the
// calm loop under play, about ten seconds, quieter, silent where it wraps round.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

void RegisterGameSounds();

/// The names RegisterGameSounds registers.
const std::vector<std::string>& GameSoundNames();
/// One of those clips, synthesised anew.
engine::AudioClipPtr MakeGameSound(const std::string& name);
