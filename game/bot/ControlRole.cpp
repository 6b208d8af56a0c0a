#include "game/bot/ControlRole.h"

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace {

// The smallest scale along the chain up to the canvas: a button tweened to 0 is gone.
float EffectiveScale(const engine::Transform& transform) {
    float scale = 1.0f;
    for (const engine::Transform* t = &transform; t; t = t->parent()) {
        const engine::Vector3& s = t->localScale();
        scale *= std::min(std::fabs(s.x), std::fabs(s.y));
    }
    return scale;
}

// Every control that exists, in creation order. The bots ask for controls between all frames;
// a search of every component of the scene for them cost more than the frames themselves.
std::vector<ControlRole*>& Controls() {
    static std::vector<ControlRole*> controls;
    return controls;
}

}  // namespace

ControlRole::ControlRole() {
    Controls().push_back(this);
}

ControlRole::~ControlRole() {
    std::erase(Controls(), this);
}

engine::Vector2 ControlRole::ScreenCentre() const {
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
        return rect->screenRect().center();
    }
    return {0, 0};
}

bool ControlRole::Visible() const {
    const engine::GameObject& object = gameObject();
    return object.activeInHierarchy() && VisibleIn(engine::CanvasGroup::For(object));
}

bool ControlRole::VisibleIn(const engine::CanvasGroup::Combined& groups) const {
    return groups.alpha > 0.5f && EffectiveScale(transform()) > 0.5f;
}

bool ControlRole::Pressable() const {
    const engine::GameObject& object = gameObject();
    if (!object.activeInHierarchy()) {
        return false;
    }
    const engine::CanvasGroup::Combined groups = engine::CanvasGroup::For(object);
    return VisibleIn(groups) && groups.interactable && groups.blocksRaycasts;
}

std::vector<ControlRole*> ControlRole::All() {
    std::vector<ControlRole*> controls;
    for (ControlRole* control : Controls()) {
        if (control->IsAlive()) {
            controls.push_back(control);
        }
    }
    return controls;
}

ControlRole* ControlRole::Find(const std::string& role) {
    // Two controls may share a role (the claim buttons of the win and lose windows): the one a
    // player sees wins, then an active one, then any.
    ControlRole* active = nullptr;
    ControlRole* any = nullptr;
    for (ControlRole* control : Controls()) {
        if (!control->IsAlive() || control->role != role) {
            continue;
        }
        if (control->Visible()) {
            return control;
        }
        if (!active && control->gameObject().activeInHierarchy()) {
            active = control;
        }
        if (!any) {
            any = control;
        }
    }
    return active ? active : any;
}

void RegisterControlRoleTypes(engine::Registry& r) {
    r.Component<ControlRole>("ControlRole");
}
