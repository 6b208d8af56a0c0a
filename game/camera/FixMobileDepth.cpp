/*
 * Adds the depth flag to the sibling camera's texture mode on waking; without a camera it does
 * nothing.
 */
#include "game/camera/FixMobileDepth.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace Velmora::Utils {

void FixMobileDepth::Awake() {
    if (auto* camera = GetComponent<engine::Camera>()) {
        camera->depthTextureMode |= engine::DepthTextureMode::Depth;
    }
}

}  // namespace Velmora::Utils
