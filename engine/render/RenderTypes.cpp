/*
 * Connects the render module to scene data. RegisterRenderTypes enters its enums, structs, assets
 * and components in the registry, and three custom readers handle fields whose JSON form differs
 * from the stored value: a flag or list of flags becomes a mask, a name becomes a shared mesh, and
 * a property text sets an animation track's target. The mesh and track readers report text they
 * cannot resolve through the load context.
 */
#include "engine/render/RenderTypes.h"

#include <memory>
#include <string>

#include "engine/assets/Registry.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

// Takes a single value or an array whose flags are combined, so Depth and MotionVectors in one
// array set both. An empty array gives None.
void Camera::ReadDepthTextureMode(const Json& j, DepthTextureMode& out, LoadContext& ctx) {
    if (!j.is_array()) {
        Codec<DepthTextureMode>::Read(j, out, ctx);
        return;
    }
    DepthTextureMode mode = DepthTextureMode::None;
    for (std::size_t i = 0; i < j.size(); ++i) {
        auto scope = ctx.Enter(i);
        // Starting from None keeps the previous element's flag from carrying over.
        DepthTextureMode flag = DepthTextureMode::None;
        Codec<DepthTextureMode>::Read(j[i], flag, ctx);
        mode |= flag;
    }
    out = mode;
}

void MeshRenderer::ReadMeshName(const Json& j, std::shared_ptr<const Mesh>& out, LoadContext& ctx) {
    std::string name;
    Codec<std::string>::Read(j, name, ctx);
    // The name is resolved once, while loading, so a game's own model must be registered before
    // data that uses it is read. A later Register does not change this field.
    out = Mesh::Named(name);
    if (!out) {
        ctx.Fail(
            "expected a mesh name (cube, sphere, capsule, cylinder, plane, quad or a "
            "registered model), not '" +
            name + "'");
    }
}

void AnimationTrack::ReadProperty(AnimationTrack& track, const Json& j, LoadContext& ctx) {
    std::string text;
    Codec<std::string>::Read(j, text, ctx);
    // The target is set from the whole text, object property and axis together, so a text without
    // an axis is reported as an error.
    if (!track.SetTarget(text)) {
        ctx.Fail("expected localPosition, localRotation or localScale with .x, .y or .z");
    }
}

// The quoted names are the ones data refers to, so they must stay stable even when a C++ type is
// renamed.
void RegisterRenderTypes(Registry& r) {
    r.Enum<DepthTextureMode>("DepthTextureMode",
                             {{"None", DepthTextureMode::None},
                              {"Depth", DepthTextureMode::Depth},
                              {"DepthNormals", DepthTextureMode::DepthNormals},
                              {"MotionVectors", DepthTextureMode::MotionVectors}});
    r.Struct<ViewportRect>("ViewportRect");
    r.Component<Camera>("Camera");
    r.Asset<Material>("Material");
    r.Component<MeshRenderer>("MeshRenderer");
    r.Component<ParticleSystem>("ParticleSystem");
    r.Struct<AnimationTrack>("AnimationTrack");
    r.Asset<AnimationClip>("AnimationClip");
    r.Enum<AnimatorParameterType>(
        "AnimatorParameterType",
        {{"Bool", AnimatorParameterType::Bool}, {"Trigger", AnimatorParameterType::Trigger}});
    r.Struct<AnimatorParameter>("AnimatorParameter");
    r.Struct<AnimatorState>("AnimatorState");
    r.Enum<AnimatorCondition>("AnimatorCondition", {{"Trigger", AnimatorCondition::Trigger},
                                                    {"IfTrue", AnimatorCondition::IfTrue},
                                                    {"IfFalse", AnimatorCondition::IfFalse},
                                                    {"Finished", AnimatorCondition::Finished}});
    r.Struct<AnimatorTransition>("AnimatorTransition");
    r.Asset<AnimatorController>("AnimatorController");
    r.Component<Animator>("Animator");
}

}  // namespace engine
