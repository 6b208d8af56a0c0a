#include "game/fx/FXObject.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/fx/Math.h"

namespace Velmora::UI::FX {

void FXUIObject::Awake() {
    // A particle authored without the link flies with the animation on its own object.
    if (!m_animation) {
        m_animation = GetComponent<FXUIAnimation>();
    }
}

void FXUIObject::Go(engine::Vector3 startPosition, engine::Transform* targetPoint) {
    if (!m_animation) {
        throw std::runtime_error("The particle '" + gameObject().name +
                                 "' has no FXUIAnimation to fly with");
    }
    if (randomOffsetOnStart) {
        // Four draws in this order: a size and its sign for x, then for y.
        const float a = engine::Random::Range(offsetMin, offsetMax);
        const int signA = Math::RandomSign();
        const float b = engine::Random::Range(offsetMin, offsetMax);
        const int signB = Math::RandomSign();
        startPosition.x += a * static_cast<float>(signA);
        startPosition.y += b * static_cast<float>(signB);
    }
    transform().SetPosition(startPosition);
    m_animation->Play(startPosition, targetPoint);
}

}  // namespace Velmora::UI::FX
