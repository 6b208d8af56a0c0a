#pragma once
// Shows "n/N" (this scene's number of the build's scenes) on a label and switches on one child
// marker per level reached.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Velmora::Level {

class ProgressBar : public engine::Component {
public:
    /// Its text's "%NUM%" placeholders become "n/N".
    engine::Ref<engine::Text> LevelLabel;

    void Start() override;

    template <class F>
    static void Fields(F& f) {
        f("LevelLabel", &ProgressBar::LevelLabel);
    }
};

}  // namespace Velmora::Level
