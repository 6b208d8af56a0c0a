#pragma once
// Scene-data registration of the render module's components, structs and data assets.
// Defined in the header so that only the program that calls it links the asset loader.
#include <map>
#include <memory>
#include <string>

#include "engine/assets/Registry.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace render_types {

/// {"asset": path} for a shared asset, an object of the asset's fields for one of its own, or
/// null for none.
template <class T>
std::shared_ptr<T> ReadAssetOrInline(const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        return nullptr;
    }
    if (j.is_object() && j.contains("asset")) {
        return std::static_pointer_cast<T>(ctx.LoadAsset(j, typeid(T)));
    }
    if (!j.is_object()) {
        ctx.Fail("expected {\"asset\": path} or an object of " +
                 Registry::Instance().NameOf(typeid(T)) + " fields");
    }
    auto made = std::make_shared<T>();
    Registry::Instance().Find(typeid(T))->ReadFields(made.get(), j, ctx);
    return made;
}

/// An object of named values: {"_Color": "#FF8800", "_HColor": [1, 1, 1, 1]}.
template <class V>
void ReadNamedValues(const Json& j, std::map<std::string, V>& out, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected an object of named values");
    }
    for (const auto& [name, value] : j.items()) {
        auto scope = ctx.Enter(name);
        Codec<V>::Read(value, out[name], ctx);
    }
}

inline void RegisterCamera(Registry& r) {
    r.Enum<DepthTextureMode>("DepthTextureMode",
                             {{"None", DepthTextureMode::None},
                              {"Depth", DepthTextureMode::Depth},
                              {"DepthNormals", DepthTextureMode::DepthNormals},
                              {"MotionVectors", DepthTextureMode::MotionVectors}});
    r.Struct<ViewportRect>("ViewportRect")
        .Field("x", &ViewportRect::x)
        .Field("y", &ViewportRect::y)
        .Field("width", &ViewportRect::width)
        .Field("height", &ViewportRect::height);
    r.Component<Camera>("Camera")
        .Field("orthographic", &Camera::orthographic)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("rect", &Camera::rect)
        .Field("backgroundColor", &Camera::backgroundColor)
        // One flag, or an array of flags to combine.
        .Field("depthTextureMode", [](Camera& camera, const Json& j, LoadContext& ctx) {
            if (!j.is_array()) {
                Codec<DepthTextureMode>::Read(j, camera.depthTextureMode, ctx);
                return;
            }
            DepthTextureMode mode = DepthTextureMode::None;
            for (std::size_t i = 0; i < j.size(); ++i) {
                auto scope = ctx.Enter(i);
                DepthTextureMode flag = DepthTextureMode::None;
                Codec<DepthTextureMode>::Read(j[i], flag, ctx);
                mode |= flag;
            }
            camera.depthTextureMode = mode;
        });
}

inline void RegisterMaterialAndRenderer(Registry& r) {
    r.Asset<Material>("Material")
        .Field("name", &Material::name)
        .Field("shader", &Material::shader)
        .Field("colors", [](Material& m, const Json& j,
                            LoadContext& ctx) { ReadNamedValues(j, m.colors, ctx); })
        .Field("floats", [](Material& m, const Json& j, LoadContext& ctx) {
            ReadNamedValues(j, m.floats, ctx);
        });
    r.Component<MeshRenderer>("MeshRenderer")
        .Field(
            "mesh",
            [](MeshRenderer& renderer, const Json& j, LoadContext& ctx) {
                std::string name;
                Codec<std::string>::Read(j, name, ctx);
                renderer.mesh = Mesh::Named(name);
                if (!renderer.mesh) {
                    ctx.Fail(
                        "expected a mesh name (cube, sphere, capsule, cylinder, plane, quad or a "
                        "registered model), not '" +
                        name + "'");
                }
            })
        .Field("sharedMaterial", [](MeshRenderer& renderer, const Json& j, LoadContext& ctx) {
            renderer.sharedMaterial = ReadAssetOrInline<Material>(j, ctx);
        });
}

inline void RegisterParticles(Registry& r) {
    r.Component<ParticleSystem>("ParticleSystem")
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("lifetime", &ParticleSystem::lifetime)
        .Field("startSpeedMin", &ParticleSystem::startSpeedMin)
        .Field("startSpeedMax", &ParticleSystem::startSpeedMax)
        .Field("spread", &ParticleSystem::spread)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("loop", &ParticleSystem::loop)
        .Field("duration", &ParticleSystem::duration);
}

inline void RegisterAnimation(Registry& r) {
    r.Struct<AnimationTrack>("AnimationTrack")
        .Field("path", &AnimationTrack::path)
        .Field("property",
               [](AnimationTrack& track, const Json& j, LoadContext& ctx) {
                   std::string text;
                   Codec<std::string>::Read(j, text, ctx);
                   if (!track.SetTarget(text)) {
                       ctx.Fail(
                           "expected localPosition, localRotation or localScale with .x, .y or .z");
                   }
               })
        .Field("curve", &AnimationTrack::curve);
    r.Asset<AnimationClip>("AnimationClip")
        .Field("name", &AnimationClip::name)
        .Field("length", &AnimationClip::length)
        .Field("tracks", &AnimationClip::tracks);

    r.Enum<AnimatorParameterType>(
        "AnimatorParameterType",
        {{"Bool", AnimatorParameterType::Bool}, {"Trigger", AnimatorParameterType::Trigger}});
    r.Struct<AnimatorParameter>("AnimatorParameter")
        .Field("name", &AnimatorParameter::name)
        .Field("type", &AnimatorParameter::type)
        .Field("default", &AnimatorParameter::defaultBool);
    r.Struct<AnimatorState>("AnimatorState")
        .Field("name", &AnimatorState::name)
        .Field("clip",
               [](AnimatorState& state, const Json& j, LoadContext& ctx) {
                   state.clip = ReadAssetOrInline<AnimationClip>(j, ctx);
               })
        .Field("loop", &AnimatorState::loop)
        .Field("speed", &AnimatorState::speed);
    r.Enum<AnimatorCondition>("AnimatorCondition", {{"Trigger", AnimatorCondition::Trigger},
                                                    {"IfTrue", AnimatorCondition::IfTrue},
                                                    {"IfFalse", AnimatorCondition::IfFalse},
                                                    {"Finished", AnimatorCondition::Finished}});
    r.Struct<AnimatorTransition>("AnimatorTransition")
        .Field("from", &AnimatorTransition::from)
        .Field("to", &AnimatorTransition::to)
        .Field("condition", &AnimatorTransition::condition)
        .Field("parameter", &AnimatorTransition::parameter);
    r.Asset<AnimatorController>("AnimatorController")
        .Field("parameters", &AnimatorController::parameters)
        .Field("states", &AnimatorController::states)
        .Field("transitions", &AnimatorController::transitions)
        .Field("defaultState", &AnimatorController::defaultState);
    r.Component<Animator>("Animator")
        .Field("controller",
               [](Animator& animator, const Json& j, LoadContext& ctx) {
                   animator.controller = ReadAssetOrInline<AnimatorController>(j, ctx);
               })
        .Field("useUnscaledTime", &Animator::useUnscaledTime);
}

}  // namespace render_types

inline void RegisterRenderTypes(Registry& registry) {
    render_types::RegisterCamera(registry);
    render_types::RegisterMaterialAndRenderer(registry);
    render_types::RegisterParticles(registry);
    render_types::RegisterAnimation(registry);
}

}  // namespace engine
