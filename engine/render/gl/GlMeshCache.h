#pragma once
// GPU copies of meshes, made on first draw and kept by the mesh's identity. A copy is freed
// once its mesh is gone, or when nothing has drawn it for a while.
#include <memory>
#include <unordered_map>

#include "engine/render/Mesh.h"
#include "engine/render/gl/GlApi.h"

namespace engine {

struct GlMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
};

class GlMeshCache {
public:
    /// Frames an unused copy is kept (a menu hidden for a moment keeps its meshes).
    static constexpr long long kKeepFrames = 300;

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    /// The GPU copy of the mesh, uploaded now when it has none; null for an empty mesh.
    const GlMesh* Get(const std::shared_ptr<const Mesh>& mesh);
    /// Frees the copies of meshes that are gone or long unused; call once a frame.
    void EndFrame();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Mesh> source;
        GlMesh gpu;
        std::size_t vertexCount = 0, indexCount = 0;
        long long lastUsed = 0;
    };
    static GlMesh Upload(const Mesh& mesh);
    static void Free(GlMesh& gpu);

    std::unordered_map<const Mesh*, Entry> entries_;
    long long frame_ = 0;
};

/// Vertex attribute slots shared by the mesh shaders.
enum GlMeshAttribute : GLuint {
    kAttribPosition = 0,
    kAttribNormal = 1,
    kAttribColor = 2,
    kAttribUv = 3
};

}  // namespace engine
