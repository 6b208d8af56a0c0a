/*
 * Connects tween data to scene files: the name tables map words to enum values, and the animation
 * component is registered under its own name. An end value arrives as loose JSON, and its type
 * alone decides which field of the component receives it.
 */
#include "engine/tween/TweenRegistration.h"

#include "engine/assets/Registry.h"
#include "engine/tween/TweenAnimation.h"

namespace engine {
void TweenAnimation::ReadEndValue(TweenAnimation& animation, const Json& value, LoadContext& ctx) {
    // The animation kind is not consulted: a plain 0.5 goes to endFloat, while a value that is not
    // a number is handed to the vector codec. The field not chosen keeps what it held.
    if (value.is_number()) {
        Codec<float>::Read(value, animation.endFloat, ctx);
    } else {
        Codec<Vector3>::Read(value, animation.endValue, ctx);
    }
}

void RegisterTweenTypes(Registry& registry) {
    registry.Enum<Ease>("Ease", {{"Linear", Ease::Linear},
                                 {"InQuad", Ease::InQuad},
                                 {"OutQuad", Ease::OutQuad},
                                 {"InOutQuad", Ease::InOutQuad},
                                 {"OutBack", Ease::OutBack},
                                 {"OutBounce", Ease::OutBounce}});
    registry.Enum<LoopType>("LoopType", {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}});
    registry.Enum<TweenAnimationKind>("TweenAnimationKind",
                                      {{"Move", TweenAnimationKind::Move},
                                       {"LocalMove", TweenAnimationKind::LocalMove},
                                       {"Scale", TweenAnimationKind::Scale},
                                       {"Rotate", TweenAnimationKind::Rotate},
                                       {"Fade", TweenAnimationKind::Fade}});
    registry.Component<TweenAnimation>("TweenAnimation");
}

}  // namespace engine
