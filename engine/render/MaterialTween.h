#pragma once
// Tweens a colour parameter of a material (the material is the tween's target).
#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/tween/Tween.h"

namespace engine {

/// From the colour the parameter has when the tween starts (after its delay) to `to`, over
/// `duration` seconds with the default easing; added to the current engine's tweens. A
/// material that is gone ends the tween silently.
TweenHandle TweenMaterialColor(const std::shared_ptr<Material>& material, const Color& to,
                               float duration, const std::string& property = "_Color");

}  // namespace engine
