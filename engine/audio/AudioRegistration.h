#pragma once
// Scene data types of the audio module.
namespace engine {

class Registry;

/// Registers AudioSource. Clip fields name clips of AudioClips, so the game's clips must be
/// registered before any scene that names them is loaded or validated.
void RegisterAudioTypes(Registry& registry);

}  // namespace engine
