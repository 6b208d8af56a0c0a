#pragma once
// The settings panel: sound and vibration switches, remembered in the store.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Settings : public engine::Component {
public:
    /// Raised with the new state when a switch is pressed.
    static inline engine::Event<bool> OnTurnAudio;
    static inline engine::Event<bool> OnTurnVibrate;

    static void ResetStaticsForTests() {
        OnTurnAudio.Clear();
        OnTurnVibrate.Clear();
    }
};
