#pragma once
// The particle components of the UI effects: the common base of every particle type, and the
// UI particle that flies from a start point to a target with its flight animation.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/fx/FXUIAnimation.h"

namespace Velmora::UI::FX {

/// The base of every particle type that a generator can pool.
class FXObject : public engine::Component {};

class FXUIObject : public FXObject {
public:
    /// The flight animation on the same particle.
    engine::Ref<FXUIAnimation> m_animation;
    bool randomOffsetOnStart = false;
    /// Size range of the random start offset on each of x and y.
    float offsetMin = 0.05f;
    float offsetMax = 0.1f;

    FXUIAnimation* animation() const { return m_animation.get(); }

    /// Puts the particle at the (possibly offset) start point, in world coordinates, and
    /// starts its flight to `targetPoint`.
    void Go(engine::Vector3 startPosition, engine::Transform* targetPoint);

    void Awake() override;

    template <class F>
    static void Fields(F& f) {
        // Any of the three flight variants on the referenced object.
        f("m_animation", &FXUIObject::m_animation);
        f("randomOffsetOnStart", &FXUIObject::randomOffsetOnStart);
        f("offsetMin", &FXUIObject::offsetMin);
        f("offsetMax", &FXUIObject::offsetMax);
    }
};

}  // namespace Velmora::UI::FX
