#pragma once
// The 3D pass: the camera's background colour, lit opaque meshes near to far, the sky gradient
// behind them, translucent meshes back to front, then particles as camera-facing quads.
#include <string>
#include <vector>

#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/SceneDrawList.h"

namespace engine {

struct LightSettings {
    /// Towards the light, in world space (normalised when drawn).
    Vector3 direction{0.45f, 1.0f, -0.6f};
    /// Brightness of the shadowed band relative to the lit one.
    float shadow = 0.62f;
};

class GlScenePass {
public:
    GlScenePass() = default;
    ~GlScenePass();
    GlScenePass(const GlScenePass&) = delete;
    GlScenePass& operator=(const GlScenePass&) = delete;

    /// Builds the shaders; false with `error` set when one does not compile.
    bool Init(bool gles, std::string& error);
    /// Draws into the bound framebuffer; the list's viewport is in its pixels.
    /// `origin` moves the camera's viewport to where the game's view sits in the window.
    void Draw(const SceneDrawList& list, GlMeshCache& meshes, const LightSettings& light,
              Vector2 origin = {0, 0});

private:
    struct MeshUniforms {
        GLint model, viewProjection, normalMatrix, color, highlight, lightDirection, cameraPosition,
            shadow, fogColor, fogRange;
    };
    /// The mesh programs, from the most light to none (see kMeshFragment).
    enum MeshVariant { kLitRim, kLit, kFlat, kMeshVariants };
    static MeshVariant VariantOf(const MeshDraw& draw);
    /// Makes `variant` the program in use; the frame's uniforms were set on every variant.
    void UseMesh(MeshVariant variant);

    void Clear(const SceneDrawList& list);
    void DrawSky(const SceneDrawList& list);
    void BeginMeshes(const SceneDrawList& list, const LightSettings& light);
    void DrawMesh(const MeshDraw& draw, const GlMesh& gpu);
    void DrawOverlay(const SceneDrawList& list, GlMeshCache& meshes);
    void DrawTransparent(const SceneDrawList& list, GlMeshCache& meshes);
    void DrawParticles(const SceneDrawList& list);
    void EnsureParticleCapacity(std::size_t count);

    GlShader meshShaders_[kMeshVariants];
    MeshUniforms meshUniforms_[kMeshVariants]{};
    int meshInUse_ = -1;  // the variant whose program is bound, -1 for another program
    GlShader skyShader_, particleShader_;
    GLint skyTop_ = -1, skyBottom_ = -1, particleViewProjection_ = -1;
    GLuint emptyVertexArray_ = 0;
    GLuint particleVertexArray_ = 0, particleVertices_ = 0, particleIndices_ = 0;
    std::size_t particleCapacity_ = 0;
    std::vector<float> particleScratch_;
};

}  // namespace engine
