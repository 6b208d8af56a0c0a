#pragma once
// The game's sound effects, synthesised at start-up and registered in the clip library:
// "tap" (a soft click), "block_placed" (a thunk with a chime), "block_back" (a falling blip),
// "burst" (breaking glass) and "win" (a rising arpeggio). Each is mono, under a second long,
// fades in and out, and peaks below full scale.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

void RegisterGameSounds();

/// The names RegisterGameSounds registers.
const std::vector<std::string>& GameSoundNames();
/// One of those clips, synthesised anew.
engine::AudioClipPtr MakeGameSound(const std::string& name);
