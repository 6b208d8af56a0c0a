#include "engine/render/MeshPrimitives.h"

#include <cmath>

namespace engine::primitives {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr int kSegments = 24;  // around the Y axis
constexpr int kRings = 16;     // pole to pole on round bodies

/// Collects vertices and triangles; every triangle is wound to face along its vertices' normals,
/// so no builder has to get the winding right by hand.
class Builder {
public:
    explicit Builder(std::string name) { mesh_.name = std::move(name); }

    std::uint32_t Vertex(const Vector3& position, const Vector3& normal, const Vector2& uv) {
        mesh_.vertices.push_back(position);
        mesh_.normals.push_back(normal);
        mesh_.uv.push_back(uv);
        return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
    }

    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const auto& v = mesh_.vertices;
        Vector3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
        if (glm::dot(face, face) < 1e-12f) {
            return;  // collapsed at a pole or seam: nothing to draw
        }
        const auto& n = mesh_.normals;
        if (glm::dot(face, n[a] + n[b] + n[c]) < 0) {
            std::swap(b, c);
        }
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }

    /// Two triangles over four corners given in order around the quad.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    /// A grid of (columns + 1) x (rows + 1) vertices made into quads; `at(i, j)` gives one.
    template <class VertexAt>
    void Grid(int columns, int rows, VertexAt at) {
        const std::uint32_t first = static_cast<std::uint32_t>(mesh_.vertices.size());
        for (int j = 0; j <= rows; ++j) {
            for (int i = 0; i <= columns; ++i) {
                at(i, j);
            }
        }
        const auto index = [&](int i, int j) {
            return first + static_cast<std::uint32_t>(j * (columns + 1) + i);
        };
        for (int j = 0; j < rows; ++j) {
            for (int i = 0; i < columns; ++i) {
                Quad(index(i, j), index(i + 1, j), index(i + 1, j + 1), index(i, j + 1));
            }
        }
    }

    Mesh Take() { return std::move(mesh_); }

private:
    Mesh mesh_;
};

/// A sphere of radius 0.5 whose upper half is lifted by `halfBody` and lower half lowered by it.
Mesh RoundBody(const char* name, float halfBody) {
    Builder b(name);
    constexpr int kHalf = kRings / 2;
    // Rings 0..kHalf are the upper cap down to the equator, kHalf+1..kRings+1 the lower one
    // from the equator down; the equator appears twice so the body between can stretch.
    b.Grid(kSegments, kRings + 1, [&](int i, int j) {
        int ring = j <= kHalf ? j : j - 1;
        float latitude = kPi * 0.5f - kPi * static_cast<float>(ring) / kRings;
        float longitude = 2.0f * kPi * static_cast<float>(i) / kSegments;
        Vector3 normal(std::cos(latitude) * std::sin(longitude), std::sin(latitude),
                       std::cos(latitude) * std::cos(longitude));
        float lift = j <= kHalf ? halfBody : -halfBody;
        Vector3 position = normal * 0.5f + Vector3(0, lift, 0);
        b.Vertex(position, normal,
                 {static_cast<float>(i) / kSegments, 1.0f - static_cast<float>(j) / (kRings + 1)});
    });
    return b.Take();
}

}  // namespace

Mesh Cube() {
    Builder b("cube");
    const Vector3 axes[3] = {kVectorRight, kVectorUp, kVectorForward};
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {1.0f, -1.0f}) {
            Vector3 n = axes[axis] * side;
            Vector3 u = axes[(axis + 1) % 3];
            Vector3 v = axes[(axis + 2) % 3];
            Vector3 centre = n * 0.5f;
            std::uint32_t c0 = b.Vertex(centre - u * 0.5f - v * 0.5f, n, {0, 0});
            std::uint32_t c1 = b.Vertex(centre + u * 0.5f - v * 0.5f, n, {1, 0});
            std::uint32_t c2 = b.Vertex(centre + u * 0.5f + v * 0.5f, n, {1, 1});
            std::uint32_t c3 = b.Vertex(centre - u * 0.5f + v * 0.5f, n, {0, 1});
            b.Quad(c0, c1, c2, c3);
        }
    }
    return b.Take();
}

Mesh Sphere() {
    return RoundBody("sphere", 0.0f);
}

Mesh Capsule() {
    return RoundBody("capsule", 0.5f);
}

Mesh Cylinder() {
    Builder b("cylinder");
    const auto around = [](int i) {
        float angle = 2.0f * kPi * static_cast<float>(i) / kSegments;
        return Vector3(std::sin(angle), 0, std::cos(angle));
    };
    b.Grid(kSegments, 1, [&](int i, int j) {
        Vector3 radial = around(i);
        float y = j == 0 ? -1.0f : 1.0f;
        b.Vertex(radial * 0.5f + Vector3(0, y, 0), radial,
                 {static_cast<float>(i) / kSegments, static_cast<float>(j)});
    });
    for (float y : {1.0f, -1.0f}) {
        Vector3 n(0, y, 0);
        std::uint32_t centre = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
        std::uint32_t previousRim = 0;
        for (int i = 0; i <= kSegments; ++i) {
            Vector3 radial = around(i);
            std::uint32_t rim =
                b.Vertex(radial * 0.5f + n, n, {0.5f + radial.x * 0.5f, 0.5f + radial.z * 0.5f});
            if (i > 0) {
                b.Triangle(centre, previousRim, rim);
            }
            previousRim = rim;
        }
    }
    return b.Take();
}

Mesh Plane() {
    Builder b("plane");
    constexpr int kCells = 10;
    b.Grid(kCells, kCells, [&](int i, int j) {
        float u = static_cast<float>(i) / kCells;
        float v = static_cast<float>(j) / kCells;
        b.Vertex({(u - 0.5f) * 10.0f, 0, (v - 0.5f) * 10.0f}, kVectorUp, {u, v});
    });
    return b.Take();
}

Mesh Quad() {
    Builder b("quad");
    const Vector3 n(0, 0, -1);
    std::uint32_t c0 = b.Vertex({-0.5f, -0.5f, 0}, n, {0, 0});
    std::uint32_t c1 = b.Vertex({0.5f, -0.5f, 0}, n, {1, 0});
    std::uint32_t c2 = b.Vertex({0.5f, 0.5f, 0}, n, {1, 1});
    std::uint32_t c3 = b.Vertex({-0.5f, 0.5f, 0}, n, {0, 1});
    b.Quad(c0, c1, c2, c3);
    return b.Take();
}

}  // namespace engine::primitives
