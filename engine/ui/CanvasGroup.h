#pragma once
// A group setting over a UI subtree: opacity, whether its controls accept input, and whether
// its elements catch pointer hits. Groups nest: the opacities of every enabled group from an
// element up multiply and the two flags must all be on, up to and including the first group
// that ignores its parents.
#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup final : public Component {
public:
    /// 0..1; values outside (an overshooting tween) count as clamped.
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    struct Combined {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    /// What every group that encloses `object` (its own included) adds up to.
    static Combined For(const GameObject& object);

    template <class F>
    static void Fields(F& f) {
        f("alpha", &CanvasGroup::alpha);
        f("interactable", &CanvasGroup::interactable);
        f("blocksRaycasts", &CanvasGroup::blocksRaycasts);
        f("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    }
};

}  // namespace engine
