/*
 * Whichever component wakes first claims the class-wide reference; while it lives, later arrivals
 * destroy their whole GameObject.
 */
#include "game/analytics/ScenePersistentObject.h"

#include "engine/core/Engine.h"

namespace Velmora::Scripts::Tallyra {

void ScenePersistentObject::Awake() {
    if (_instance) {
        engine::Destroy(&gameObject());
        return;
    }
    _instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

}  // namespace Velmora::Scripts::Tallyra
