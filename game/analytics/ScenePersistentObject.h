#pragma once
// Keeps its object alive across scene loads; a later copy removes its own object.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Velmora::Scripts::Tallyra {

class ScenePersistentObject : public engine::Component {
public:
    void Awake() override;

    static ScenePersistentObject* current() { return _instance.get(); }
    static void ResetStaticsForTests() { _instance.Reset(); }

private:
    static inline engine::Ref<ScenePersistentObject> _instance;
};

}  // namespace Velmora::Scripts::Tallyra
