#pragma once
// What the 3D pass draws this frame, gathered from the scene's components: the main camera's
// view, the sky and fog, lit meshes, translucent meshes back to front, and particles. No GPU
// work happens here.
//
// Materials speak to the renderer through their shader kind and named parameters:
//   "toon"   (the default) lit in two bands of "_Color"; "_HColor" is the rim highlight.
//   "unlit"  flat "_Color".
//   "glass"  lit like toon, see-through by the alpha of "_Color", drawn after opaque meshes.
//   "fog"    flat, see-through "_Color"; the first live one also colours the distance fog
//            unless the sky material has a "_Color" of its own.
//   "overlay" flat, see-through "_Color", drawn last with no depth test: over everything of the
//            scene (markers that must never hide behind what stands in front of them).
//   "sky"    not drawn as a mesh: the background becomes a vertical gradient from "_Color1"
//            at the top to "_Color2" at the bottom; its "_Color", when set, is the fog colour.
// The fog's material may set "_FogStart" and "_FogEnd" (distances from the camera).
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

class Camera;
class Material;

enum class ShadeKind { Toon, Unlit, Glass, Fog, Sky, Overlay };

/// The kind for a material's shader name; names the renderer does not know draw as toon.
ShadeKind ShadeKindOf(std::string_view shader);

inline constexpr float kDefaultFogStart = 35.0f;
inline constexpr float kDefaultFogEnd = 120.0f;

struct SkySettings {
    bool gradient = false;
    Color top, bottom;
    bool fog = false;
    Color fogColor;
    float fogStart = kDefaultFogStart, fogEnd = kDefaultFogEnd;
};

struct MeshDraw {
    std::shared_ptr<const Mesh> mesh;
    Matrix4 model{1.0f};
    ShadeKind kind = ShadeKind::Toon;
    Color color = Color::White();
    /// Rim highlight; alpha 0 when the material has none.
    Color highlight = Color::Clear();
    /// Distance along the camera's view axis, for ordering translucent meshes.
    float viewDepth = 0;
};

struct ParticleDraw {
    Vector3 position{0, 0, 0};
    float size = 1;
    Color color;
    /// Turn of the particle's quad in degrees, steady over its life.
    float angle = 0;
};

struct SceneDrawList {
    bool hasCamera = false;
    Matrix4 view{1.0f}, projection{1.0f};
    Vector3 cameraPosition{0, 0, 0};
    /// Pixels: x, y of the bottom-left corner, width, height.
    Vector4 viewport{0, 0, 0, 0};
    Color background;
    SkySettings sky;
    /// Nearest first.
    std::vector<MeshDraw> opaque;
    /// Farthest first.
    std::vector<MeshDraw> transparent;
    /// In the order their renderers were made.
    std::vector<MeshDraw> overlay;
    std::vector<ParticleDraw> particles;

    void Clear();
};

/// The camera the game is seen through: the main camera, else the first live one, else null.
Camera* RenderingCamera();

/// Fills `list` from every live camera, renderer and particle system.
void CollectScene(SceneDrawList& list);

}  // namespace engine
