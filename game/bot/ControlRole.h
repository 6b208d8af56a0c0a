#pragma once
// Names a control of the screen ("start", "complete", "claim", "restart", "settings-open", ...)
// so that input scripts, the auto-player and the state snapshot can find it by what it does
// rather than by where it sits in a scene.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
class Registry;
}

class ControlRole : public engine::Component {
public:
    ControlRole();
    ~ControlRole() override;

    std::string role;

    /// Where a finger presses it: the centre of its rectangle on the screen.
    engine::Vector2 ScreenCentre() const;
    /// Active, not faded out, not scaled away: a player would see and press it.
    bool Visible() const;
    /// Visible and its canvas groups let input through.
    bool Pressable() const;

    /// The first live control with this role whose object is active (or any, when none is).
    static ControlRole* Find(const std::string& role);
    /// The live controls in creation order.
    static std::vector<ControlRole*> All();

private:
    bool VisibleIn(const engine::CanvasGroup::Combined& groups) const;

public:
    template <class F>
    static void Fields(F& f) {
        f("role", &ControlRole::role);
    }
};

void RegisterControlRoleTypes(engine::Registry& r);
