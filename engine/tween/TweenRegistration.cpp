#include "engine/tween/TweenRegistration.h"

#include "engine/assets/Registry.h"
#include "engine/tween/TweenAnimation.h"

namespace engine {
namespace {

// "endValue" takes [x, y, z] for a move, scale or rotation, or a plain number for a fade.
void ReadEndValue(TweenAnimation& animation, const Json& value, LoadContext& ctx) {
    if (value.is_number()) {
        Codec<float>::Read(value, animation.endFloat, ctx);
    } else {
        Codec<Vector3>::Read(value, animation.endValue, ctx);
    }
}

}  // namespace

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
    registry.Component<TweenAnimation>("TweenAnimation")
        .Field("kind", &TweenAnimation::kind)
        .Field("target", &TweenAnimation::target)
        .Field("endValue", ReadEndValue)
        .Field("duration", &TweenAnimation::duration)
        .Field("delay", &TweenAnimation::delay)
        .Field("ease", &TweenAnimation::ease)
        .Field("loops", &TweenAnimation::loops)
        .Field("loopType", &TweenAnimation::loopType)
        .Field("autoPlay", &TweenAnimation::autoPlay)
        .Field("relative", &TweenAnimation::relative)
        .Field("unscaledTime", &TweenAnimation::unscaledTime);
}

}  // namespace engine
