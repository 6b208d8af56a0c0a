/*
 * Keeps GPU copies of meshes, uploading each on first request and reusing it afterwards. Get finds
 * an entry by the mesh's address, replaces it when stale and stamps it with the current frame.
 * EndFrame frees entries whose mesh is gone or that have been unused for more than kKeepFrames
 * frames, then advances the frame counter. Entries hold the mesh weakly, so the cache does not
 * keep it alive. The destructor frees GL objects, so the context must still be current.
 */
#include "engine/render/gl/GlMeshCache.h"

#include <cstddef>
#include <vector>

namespace engine {
namespace {

// One vertex as laid out in the buffer: 12 floats, 48 bytes, with the attributes at byte offsets
// 0, 12, 24 and 40. A field added or resized here needs a matching Attribute call in Upload.
struct Vertex {
    float position[3];
    float normal[3];
    float color[4];
    float uv[2];
};

std::vector<Vertex> Interleave(const Mesh& mesh) {
    // A mesh made without normals still gets lit sensibly.
    Mesh withNormals;
    // Points at the caller's mesh, or at the copy above when normals must be computed; the copy is
    // declared outside the branch so that it outlives the pointer's use.
    const Mesh* source = &mesh;
    if (mesh.normals.size() != mesh.vertices.size()) {
        withNormals = mesh;
        withNormals.RecalculateNormals();
        source = &withNormals;
    }
    // A list that does not have exactly one entry per vertex is ignored as a whole, giving white
    // or (0, 0).
    const bool hasColors = source->colors.size() == source->vertices.size();
    const bool hasUv = source->uv.size() == source->vertices.size();
    std::vector<Vertex> vertices(source->vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vector3& p = source->vertices[i];
        const Vector3& n = source->normals[i];
        const Color c = hasColors ? source->colors[i] : Color::White();
        const Vector2 uv = hasUv ? source->uv[i] : Vector2(0, 0);
        vertices[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {c.r, c.g, c.b, c.a}, {uv.x, uv.y}};
    }
    return vertices;
}

void Attribute(GLuint slot, GLint components, std::size_t offset) {
    glEnableVertexAttribArray(slot);
    // With a buffer bound to GL_ARRAY_BUFFER, the pointer argument is read as a byte offset into
    // that buffer.
    glVertexAttribPointer(slot, components, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [key, entry] : entries_) {
        Free(entry.gpu);
    }
}

GlMesh GlMeshCache::Upload(const Mesh& mesh) {
    GlMesh gpu;
    const std::vector<Vertex> vertices = Interleave(mesh);
    glGenVertexArrays(1, &gpu.vertexArray);
    glBindVertexArray(gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &gpu.indexBuffer);
    // The vertex array is bound at this point and records the index buffer, so it must be unbound
    // before any other index buffer is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    Attribute(kAttribPosition, 3, offsetof(Vertex, position));
    Attribute(kAttribNormal, 3, offsetof(Vertex, normal));
    Attribute(kAttribColor, 4, offsetof(Vertex, color));
    Attribute(kAttribUv, 2, offsetof(Vertex, uv));
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    return gpu;
}

void GlMeshCache::Free(GlMesh& gpu) {
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
    glDeleteVertexArrays(1, &gpu.vertexArray);
    gpu = GlMesh{};
}

// Use the returned pointer within the frame: EndFrame, or a later Get that finds the entry stale,
// can erase what it points to.
const GlMesh* GlMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh || mesh->indices.empty() || mesh->vertices.empty()) {
        return nullptr;
    }
    auto it = entries_.find(mesh.get());
    // The same address may belong to a newer mesh once the old one is gone; the weak pointer
    // tells them apart, and a changed size means the mesh was rebuilt in place.
    if (it != entries_.end() &&
        (it->second.source.lock() != mesh || it->second.vertexCount != mesh->vertices.size() ||
         it->second.indexCount != mesh->indices.size())) {
        Free(it->second.gpu);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        Entry entry{mesh, Upload(*mesh), mesh->vertices.size(), mesh->indices.size(), frame_};
        it = entries_.emplace(mesh.get(), std::move(entry)).first;
    }
    it->second.lastUsed = frame_;
    return &it->second.gpu;
}

void GlMeshCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired() || frame_ - it->second.lastUsed > kKeepFrames) {
            Free(it->second.gpu);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    // Advancing after the sweep means an entry used in this frame is compared at age zero and kept
    // while its mesh lives.
    ++frame_;
}

}  // namespace engine
