#include "game/ui/SettingsAndSoundRegistration.h"

#include "engine/assets/Registry.h"
#include "engine/audio/AudioClip.h"
#include "game/ui/ComfortSettings.h"
#include "game/ui/Settings.h"
#include "game/ui/SoundManager.h"

void RegisterSettingsAndSoundTypes(engine::Registry& r) {
    r.Struct<Settings::HideUI>("HideUI");
    r.Component<Settings>("Settings");
    r.Component<ComfortSettings>("ComfortSettings");
    // The two channels are made at start; the clips name entries of the clip library.
    r.Component<SoundManager>("SoundManager");
}
