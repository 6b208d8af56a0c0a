#include "engine/render/MaterialTween.h"

#include "engine/tween/TweenRunner.h"

namespace engine {

TweenHandle TweenMaterialColor(const std::shared_ptr<Material>& material, const Color& to,
                               float duration, const std::string& property) {
    struct State {
        std::weak_ptr<Material> material;
        std::string property;
        Color from, to;
        bool started = false;
    };
    auto state = std::make_shared<State>(State{material, property, {}, to});
    auto apply = [state](float eased) {
        std::shared_ptr<Material> target = state->material.lock();
        if (!target) {
            return;
        }
        // The start colour is read at the first step so a delayed tween starts from the colour
        // the material has by then.
        if (!state->started) {
            state->started = true;
            state->from = target->GetColor(state->property);
        }
        const Color& a = state->from;
        const Color& b = state->to;
        target->SetColor(state->property, {a.r + (b.r - a.r) * eased, a.g + (b.g - a.g) * eased,
                                           a.b + (b.b - a.b) * eased, a.a + (b.a - a.a) * eased});
    };
    return Tweens().Add(std::make_shared<Tween>(material.get(), duration, apply));
}

}  // namespace engine
