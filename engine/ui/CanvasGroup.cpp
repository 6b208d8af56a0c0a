#include "engine/ui/CanvasGroup.h"

#include <typeinfo>

#include "engine/core/GameObject.h"

namespace engine {

// Asked for every graphic drawn and every control a bot looks at, so the chain is walked
// without collecting the groups anywhere and matched by exact type (the class is final).
CanvasGroup::Combined CanvasGroup::For(const GameObject& object) {
    Combined result;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const auto& component : t->gameObject().components()) {
            const Component& held = *component;
            if (typeid(held) != typeid(CanvasGroup) || !held.enabled()) {
                continue;
            }
            const auto& group = static_cast<const CanvasGroup&>(held);
            result.alpha *= math::Clamp01(group.alpha);
            result.interactable = result.interactable && group.interactable;
            result.blocksRaycasts = result.blocksRaycasts && group.blocksRaycasts;
            stop = stop || group.ignoreParentGroups;
        }
        if (stop) {
            break;
        }
    }
    return result;
}

}  // namespace engine
