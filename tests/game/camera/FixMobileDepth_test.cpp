/*
 * Checks that adding the component to a camera switches its depth texture on by OR-ing in one
 * flag, so modes that were already set survive.
 */
#include "game/camera/FixMobileDepth.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace {

using engine::DepthTextureMode;

TEST(FixMobileDepthTest, AddsTheDepthFlagAndKeepsTheOthers) {
    struct Case {
        DepthTextureMode before, after;
    };
    const Case cases[] = {
        {DepthTextureMode::None, DepthTextureMode::Depth},
        {DepthTextureMode::Depth, DepthTextureMode::Depth},
        {DepthTextureMode::DepthNormals | DepthTextureMode::MotionVectors,
         DepthTextureMode::Depth | DepthTextureMode::DepthNormals |
             DepthTextureMode::MotionVectors},
    };
    engine::Engine world;
    for (const Case& c : cases) {
        engine::GameObject* object = world.CreateObject("Camera");
        auto* camera = object->AddComponent<engine::Camera>();
        // Must be set before the component is added, which is when the flag is merged; no frame
        // runs before the check.
        camera->depthTextureMode = c.before;
        object->AddComponent<Velmora::Utils::FixMobileDepth>();
        EXPECT_EQ(camera->depthTextureMode, c.after);
    }
}

}  // namespace
