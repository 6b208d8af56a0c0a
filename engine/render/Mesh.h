#pragma once
// Triangle meshes and the shared library of named meshes (the built-in primitives plus any the
// game registers). Front faces wind so that cross(b - a, c - a) points out of the surface,
// along the vertex normals; with the camera's left-handed view that is clockwise on screen.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    /// Optional: empty, or one per vertex.
    std::vector<Color> colors;
    std::vector<Vector2> uv;
    /// Three indices per triangle.
    std::vector<std::uint32_t> indices;

    std::size_t triangleCount() const { return indices.size() / 3; }
    /// Smooth normals: each vertex gets the area-weighted mean of its triangles' normals.
    void RecalculateNormals();
    /// Smallest and largest corner of the box around every vertex (zero for an empty mesh).
    std::pair<Vector3, Vector3> Bounds() const;

    /// A built-in primitive, made once and shared: "cube" (1 x 1 x 1), "sphere" (diameter 1),
    /// "capsule" and "cylinder" (radius 0.5, height 2, along Y), "plane" (10 x 10 on XZ, facing
    /// up), "quad" (1 x 1 on XY, facing -Z, towards a camera looking along +Z). Null for any
    /// other name.
    static std::shared_ptr<const Mesh> Primitive(std::string_view primitiveName);
    /// A mesh by name: one registered with Register, else a primitive, else null.
    static std::shared_ptr<const Mesh> Named(std::string_view meshName);
    /// Makes a mesh findable by name (the game's procedural models); replaces an earlier one.
    static void Register(const std::string& meshName, std::shared_ptr<const Mesh> mesh);
};

}  // namespace engine
