#include "game/settings/SettingsAndSoundRegistration.h"

#include "engine/assets/Registry.h"
#include "engine/audio/AudioClip.h"
#include "game/settings/ComfortSettings.h"
#include "game/settings/Settings.h"
#include "game/settings/SoundManager.h"

void RegisterSettingsAndSoundTypes(engine::Registry& r) {
    r.Struct<Settings::HideUI>("HideUI");
    r.Component<Settings>("Settings");
    r.Component<ComfortSettings>("ComfortSettings");
    // The two channels are made at start; the clips name entries of the clip library.
    r.Component<SoundManager>("SoundManager");
}
