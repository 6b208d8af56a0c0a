/*
 * Flattens the live scene into lists ready for drawing. CollectScene empties the list, picks a
 * camera, copies its matrices and settings, then gathers the sky, the meshes and the particles.
 * The view matrix has to be in place before the meshes, whose sorting depth is measured with it. A
 * material's shader name becomes a kind through ShadeKindOf, and that kind decides which list a
 * mesh joins. Without a camera the lists stay empty and hasCamera stays false.
 */
#include "engine/render/gl/SceneDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// Stands in for renderers without a material. It is made on the first call and kept, so the
// reference stays valid.
const Material& DefaultMaterial() {
    static const Material material("toon");
    return material;
}

Color ColorOr(const Material& material, const char* property, const Color& fallback) {
    // Checking for the property first lets the caller choose what an unset one means, such as
    // white for a mesh's colour but clear for its highlight.
    return material.colors.contains(property) ? material.GetColor(property) : fallback;
}

float FloatOr(const Material& material, const char* property, float fallback) {
    return material.floats.contains(property) ? material.GetFloat(property) : fallback;
}

void SetFog(SkySettings& sky, const Material& material) {
    sky.fog = true;
    sky.fogColor = material.GetColor("_Color");
    sky.fogStart = FloatOr(material, "_FogStart", kDefaultFogStart);
    // The end is kept at least 0.01 past the start, so the fog range never shrinks to zero or
    // turns around: start 50 and end 20 give 50.01.
    sky.fogEnd = std::max(sky.fogStart + 0.01f, FloatOr(material, "_FogEnd", kDefaultFogEnd));
}

// The sky comes from the first live "sky" renderer, the fog from that sky's "_Color" or else
// from the first live "fog" material.
void CollectSky(SkySettings& sky) {
    const Material* fog = nullptr;
    for (MeshRenderer* renderer : MeshRenderer::allRenderers()) {
        if (!renderer->isActiveAndEnabled() || !renderer->sharedMaterial) {
            continue;
        }
        const Material& material = *renderer->sharedMaterial;
        const ShadeKind kind = ShadeKindOf(material.shader);
        if (kind == ShadeKind::Sky && !sky.gradient) {
            sky.gradient = true;
            sky.top = material.GetColor("_Color1");
            sky.bottom = material.GetColor("_Color2");
            if (material.colors.contains("_Color")) {
                SetFog(sky, material);
            }
        } else if (kind == ShadeKind::Fog && !fog) {
            fog = &material;
        }
    }
    // This waits until the loop is over, because a fog material may be listed before the sky whose
    // own fog takes precedence.
    if (!sky.fog && fog) {
        SetFog(sky, *fog);
    }
}

float ViewDepth(const Matrix4& view, const Matrix4& model) {
    // Measures the mesh's origin only, so a large mesh is sorted by that one point. The sorts in
    // CollectMeshes take a larger depth as farther away.
    return (view * model[3]).z;
}

void CollectMeshes(SceneDrawList& list) {
    for (MeshRenderer* renderer : MeshRenderer::allRenderers()) {
        if (!renderer->isActiveAndEnabled() || !renderer->mesh) {
            continue;
        }
        const Material& material =
            renderer->sharedMaterial ? *renderer->sharedMaterial : DefaultMaterial();
        MeshDraw draw;
        draw.kind = ShadeKindOf(material.shader);
        // CollectSky has already turned these renderers into sky settings, so they are not drawn
        // as meshes.
        if (draw.kind == ShadeKind::Sky) {
            continue;
        }
        draw.mesh = renderer->mesh;
        draw.model = renderer->transform().localToWorldMatrix();
        draw.color = ColorOr(material, "_Color", Color::White());
        draw.highlight = ColorOr(material, "_HColor", Color::Clear());
        draw.viewDepth = ViewDepth(list.view, draw.model);
        // A fog mesh is drawn as a see-through surface besides possibly setting the scene's fog.
        const bool seeThrough = draw.kind == ShadeKind::Glass || draw.kind == ShadeKind::Fog;
        // Overlay meshes are not sorted below; they keep the order of the renderers.
        if (draw.kind == ShadeKind::Overlay) {
            list.overlay.push_back(std::move(draw));
        } else {
            (seeThrough ? list.transparent : list.opaque).push_back(std::move(draw));
        }
    }
    // Near opaque meshes first, so the depth test spares the shading of what they hide.
    std::stable_sort(
        list.opaque.begin(), list.opaque.end(),
        [](const MeshDraw& a, const MeshDraw& b) { return a.viewDepth < b.viewDepth; });
    // Far meshes come first, so that nearer ones blend over them. Equal depths keep the renderers'
    // order, which stops them from swapping between frames.
    std::stable_sort(
        list.transparent.begin(), list.transparent.end(),
        [](const MeshDraw& a, const MeshDraw& b) { return a.viewDepth > b.viewDepth; });
}

// A steady turn for a particle from its sideways speed, which gravity leaves alone.
float ParticleAngle(const Particle& particle) {
    // Scrambles the speed into a number whose fraction picks the angle, so a particle keeps its
    // turn without storing one. Subtracting the floor also works below zero: -2.25 leaves 0.75,
    // which is 270 degrees.
    const float seed =
        std::sin(particle.velocity.x * 12.9898f + particle.velocity.z * 78.233f) * 43758.5453f;
    return (seed - std::floor(seed)) * 360.0f;
}

void CollectParticles(SceneDrawList& list) {
    for (ParticleSystem* system : ParticleSystem::allSystems()) {
        // Effects on a canvas live in its pixels; the UI pass draws them.
        if (!system->isActiveAndEnabled() || system->gameObject().GetComponentInParent<Canvas>()) {
            continue;
        }
        for (const Particle& particle : system->particles()) {
            // Particles with no size or no opacity would show nothing, so they are left out.
            if (particle.size <= 0 || particle.color.a <= 0) {
                continue;
            }
            list.particles.push_back(
                {particle.position, particle.size, particle.color, ParticleAngle(particle)});
        }
    }
}

}  // namespace

// Names must match exactly, case included. Any other name, "toon" among them, gives Toon.
ShadeKind ShadeKindOf(std::string_view shader) {
    if (shader == "unlit") {
        return ShadeKind::Unlit;
    }
    if (shader == "glass") {
        return ShadeKind::Glass;
    }
    if (shader == "fog") {
        return ShadeKind::Fog;
    }
    if (shader == "sky") {
        return ShadeKind::Sky;
    }
    if (shader == "overlay") {
        return ShadeKind::Overlay;
    }
    return ShadeKind::Toon;
}

// The camera's matrices, position, viewport and background are not reset, so they count only while
// hasCamera is true. Clearing the vectors keeps their storage for the next frame.
void SceneDrawList::Clear() {
    hasCamera = false;
    sky = SkySettings{};
    opaque.clear();
    transparent.clear();
    overlay.clear();
    particles.clear();
}

// Prefers the main camera, then takes the first active and enabled one; null when there is
// neither, which callers must check.
Camera* RenderingCamera() {
    if (Camera* main = Camera::main()) {
        return main;
    }
    for (Camera* camera : Camera::allCameras()) {
        if (camera->isActiveAndEnabled()) {
            return camera;
        }
    }
    return nullptr;
}

void CollectScene(SceneDrawList& list) {
    list.Clear();
    Camera* camera = RenderingCamera();
    if (!camera) {
        return;
    }
    list.hasCamera = true;
    list.view = camera->worldToCameraMatrix();
    list.projection = camera->projectionMatrix();
    list.cameraPosition = camera->transform().position();
    list.viewport = camera->pixelRect();
    list.background = camera->backgroundColor;
    CollectSky(list.sky);
    CollectMeshes(list);
    CollectParticles(list);
}

}  // namespace engine
