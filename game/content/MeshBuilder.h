#pragma once
// Assembles the game's low-poly models from boxes, rounded boxes, prisms and turned profiles.
// Every triangle is wound to face along its vertex normals (cross(b - a, c - a) points out), so
// the pieces never need hand-checked index orders. Vertex colours multiply the material's
// colour: white parts take the material's tint, dark parts (windows, tyres) stay dark.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

class MeshBuilder {
public:
    explicit MeshBuilder(std::string name);

    std::uint32_t Vertex(const engine::Vector3& position, const engine::Vector3& normal,
                         const engine::Vector2& uv, const engine::Color& color);
    /// Skips triangles with no area.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

    /// A flat face over convex `corners` given in order round it, facing away from `inside`.
    void Face(const std::vector<engine::Vector3>& corners, const engine::Vector3& inside,
              const engine::Color& color);
    /// A box of half extents `half` with sharp edges.
    void Box(const engine::Vector3& centre, const engine::Vector3& half,
             const engine::Color& color);
    /// A box whose edges and corners are rounded by `radius`, in `steps` bands per edge.
    void RoundedBox(const engine::Vector3& centre, const engine::Vector3& half, float radius,
                    int steps, const engine::Color& color);
    /// A flat polygon (x, y) pushed `halfDepth` either way along z.
    void Prism(const std::vector<engine::Vector2>& outline, float halfDepth,
               const engine::Color& color);
    /// A profile of (distance from the axis, height along it) points turned round `axis`
    /// through `centre` in `segments` steps. The profile runs from the top (largest height)
    /// down round the outside; each of its steps keeps its own normal, so the profile's corners
    /// stay sharp while the turn is smooth.
    void Lathe(const std::vector<engine::Vector2>& profile, const engine::Vector3& centre,
               const engine::Vector3& axis, int segments, const engine::Color& color);

    engine::Mesh Take();

private:
    engine::Mesh mesh_;
};
