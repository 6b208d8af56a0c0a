/*
 * Computes normals and bounds of triangle meshes and resolves mesh names to shared, read-only
 * instances. A lookup by name tries the map filled by Register first and then falls back to
 * Primitive, which builds a built-in shape on its first request and caches it. The two maps are
 * separate, so registering a mesh under a primitive's name hides the primitive from Named but not
 * from Primitive.
 */
#include "engine/render/Mesh.h"

#include <functional>
#include <map>

#include "engine/render/MeshPrimitives.h"

namespace engine {
namespace {

using MeshMap = std::map<std::string, std::shared_ptr<const Mesh>, std::less<>>;

// The map is constructed on first use, so a Register call made during another file's static
// initialisation still finds it ready.
MeshMap& RegisteredMeshes() {
    static MeshMap meshes;
    return meshes;
}

std::shared_ptr<const Mesh> BuildPrimitive(std::string_view name) {
    static const std::pair<const char*, Mesh (*)()> kBuilders[] = {
        {"cube", primitives::Cube},       {"sphere", primitives::Sphere},
        {"capsule", primitives::Capsule}, {"cylinder", primitives::Cylinder},
        {"plane", primitives::Plane},     {"quad", primitives::Quad},
    };
    for (const auto& [builderName, build] : kBuilders) {
        if (name == builderName) {
            return std::make_shared<const Mesh>(build());
        }
    }
    return nullptr;
}

}  // namespace

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0));
    // Writing the test as i + 2 skips an incomplete last triangle: with 7 indices, i takes 0 and 3
    // and the seventh index is ignored.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // The cross product's length is twice the area: larger faces weigh more.
        Vector3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& n : normals) {
        float length = glm::length(n);
        // A vertex in no triangle, or whose faces cancel out, sums to zero; dividing by that
        // length would give NaN.
        n = length > 0 ? n / length : kVectorUp;
    }
}

std::pair<Vector3, Vector3> Mesh::Bounds() const {
    if (vertices.empty()) {
        return {Vector3(0), Vector3(0)};
    }
    Vector3 low = vertices.front(), high = vertices.front();
    for (const Vector3& v : vertices) {
        low = glm::min(low, v);
        high = glm::max(high, v);
    }
    return {low, high};
}

std::shared_ptr<const Mesh> Mesh::Primitive(std::string_view primitiveName) {
    static MeshMap cache;
    if (auto found = cache.find(primitiveName); found != cache.end()) {
        return found->second;
    }
    std::shared_ptr<const Mesh> built = BuildPrimitive(primitiveName);
    // Unknown names are not stored, so repeated misses do not grow the cache.
    if (built) {
        cache.emplace(std::string(primitiveName), built);
    }
    return built;
}

std::shared_ptr<const Mesh> Mesh::Named(std::string_view meshName) {
    const MeshMap& registered = RegisteredMeshes();
    if (auto found = registered.find(meshName); found != registered.end()) {
        return found->second;
    }
    return Primitive(meshName);
}

void Mesh::Register(const std::string& meshName, std::shared_ptr<const Mesh> mesh) {
    RegisteredMeshes()[meshName] = std::move(mesh);
}

}  // namespace engine
