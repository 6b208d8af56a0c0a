#pragma once
// Scene data types of the settings panel and the sound player.
namespace engine {
class Registry;
}

void RegisterSettingsAndSoundTypes(engine::Registry& r);
