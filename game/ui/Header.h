#pragma once
// The level label and the action label of a result window: recorded at rest, then slid to
// their places while their colours change.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/camera/ColorScheme.h"
#include "game/ui/CanvasGroupWindow.h"

namespace Velmora::UI {

struct Header {
    engine::Ref<engine::Text> levelLabel;
    /// Its text is authored.
    engine::Ref<engine::Text> actionLabel;
    Velmora::Level::Color32 _fromColorLevelLabel{255, 255, 255, 255};
    Velmora::Level::Color32 _fromColorActionLabel{255, 255, 255, 255};
    Velmora::Level::Color32 _toColorLevelLabel{255, 255, 255, 255};
    Velmora::Level::Color32 _toColorActionLabel{255, 255, 255, 255};
    engine::Ease _ease = engine::Ease::OutQuad;
    float _baseDuration = 0.5f;
    /// The level label's; the action label waits 1.5 times as long.
    float _delay = 0.2f;
    // Positions at rest, in the labels' parents: the canvas is rescaled with the window, so
    // positions on the screen would go stale.
    engine::Vector3 _startLevelLabelPos{0, 0, 0};
    engine::Vector3 _startActionLabelPos{0, 0, 0};

    /// Records where the labels rest.
    void Init();
    /// Slides both labels to x = 0 and tweens their colours; onCompleted runs when the action
    /// label's colour is done.
    void PlayAnimation(WindowCallback onCompleted);
    /// Back to the recorded places and the rest colours at once.
    void ResetValues();

private:
    void KillTweens();

    std::vector<engine::TweenHandle> tweens_;

public:
    template <class F>
    static void Fields(F& f) {
        f("levelLabel", &Header::levelLabel);
        f("actionLabel", &Header::actionLabel);
        f("_fromColorLevelLabel", &Header::_fromColorLevelLabel);
        f("_fromColorActionLabel", &Header::_fromColorActionLabel);
        f("_toColorLevelLabel", &Header::_toColorLevelLabel);
        f("_toColorActionLabel", &Header::_toColorActionLabel);
        f("_ease", &Header::_ease);
        f("_baseDuration", &Header::_baseDuration);
        f("_delay", &Header::_delay);
    }
};

}  // namespace Velmora::UI
