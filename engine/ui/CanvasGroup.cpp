#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

CanvasGroup::Combined CanvasGroup::For(const GameObject& object) {
    Combined result;
    std::vector<CanvasGroup*> groups;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        groups.clear();
        t->gameObject().GetComponents(groups);
        bool stop = false;
        for (const CanvasGroup* group : groups) {
            if (!group->enabled()) {
                continue;
            }
            result.alpha *= math::Clamp01(group->alpha);
            result.interactable = result.interactable && group->interactable;
            result.blocksRaycasts = result.blocksRaycasts && group->blocksRaycasts;
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) {
            break;
        }
    }
    return result;
}

}  // namespace engine
