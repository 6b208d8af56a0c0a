/*
 * Builds meshes by appending vertices and triangles to mesh_, which Take hands over at the end.
 * The shape methods work out positions and outward normals and pass them to Vertex, then join the
 * returned indices through Triangle, which settles the winding from the stored normals. Box and
 * Prism are made of Face calls, while RoundedBox and Lathe lay out their own vertex grids. Several
 * shapes can go into one mesh, as each counts its indices from the vertices it adds itself.
 */
#include "game/content/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

constexpr float kPi = 3.14159265358979323846f;

// Coordinates across one face of a rounded box: a band of `steps` at each end spaced so the
// normals turn by even angles, and one flat span between.
std::vector<float> FaceCoordinates(float half, float radius, int steps) {
    // With half 1, radius 0.5 and 2 steps, inner is 0.5 and the band is 0.5, 0.707, 1, for
    // tangents of 0, 22.5 and 45 degrees. Mirrored, this gives six coordinates: -1, -0.707, -0.5,
    // 0.5, 0.707, 1.
    const float inner = half - radius;
    std::vector<float> band;
    for (int i = 0; i <= steps; ++i) {
        band.push_back(inner + radius * std::tan(0.25f * kPi * static_cast<float>(i) / steps));
    }
    std::vector<float> coordinates;
    for (auto it = band.rbegin(); it != band.rend(); ++it) {
        coordinates.push_back(-*it);
    }
    if (inner > 0) {
        coordinates.insert(coordinates.end(), band.begin(), band.end());
    } else {
        // With no flat span both bands start at 0, so the second drops its first value to avoid a
        // doubled middle line.
        coordinates.insert(coordinates.end(), band.begin() + 1, band.end());
    }
    return coordinates;
}

// Two unit vectors at right angles to `axis` and to each other.
std::pair<Vector3, Vector3> Across(const Vector3& axis) {
    // A helper nearly parallel to the axis would give a cross product close to zero, which
    // normalises badly, so steep axes use x instead of y. `axis` must have unit length for the
    // second vector to have it too.
    const Vector3 helper = std::fabs(axis.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    const Vector3 first = glm::normalize(glm::cross(helper, axis));
    return {first, glm::cross(axis, first)};
}

}  // namespace

MeshBuilder::MeshBuilder(std::string name) {
    mesh_.name = std::move(name);
}

// Appends to all four arrays together, so one index fits them all. The normal may have any length
// but zero.
std::uint32_t MeshBuilder::Vertex(const Vector3& position, const Vector3& normal, const Vector2& uv,
                                  const Color& color) {
    mesh_.vertices.push_back(position);
    mesh_.normals.push_back(glm::normalize(normal));
    mesh_.uv.push_back(uv);
    mesh_.colors.push_back(color);
    return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
}

// The three vertices must already be added, since both their positions and normals are read here.
void MeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& v = mesh_.vertices;
    const Vector3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
    // The cross product is twice the area long, so this drops triangles with an area below about
    // 5e-8. Collapsed pieces from RoundedBox and Lathe end here.
    if (glm::dot(face, face) < 1e-14f) {
        return;
    }
    const auto& n = mesh_.normals;
    // Swapping two corners reverses the winding. The sum of the three normals decides, so callers
    // may pass the corners in either order.
    if (glm::dot(face, n[a] + n[b] + n[c]) < 0) {
        std::swap(b, c);
    }
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshBuilder::Face(const std::vector<Vector3>& corners, const Vector3& inside,
                       const Color& color) {
    Vector3 centre(0);
    for (const Vector3& c : corners) {
        centre += c / static_cast<float>(corners.size());
    }
    // The first three corners must not lie on one line, or there is no direction to normalise. The
    // sign is then settled by `inside`, whichever way round the corners run.
    Vector3 normal = glm::normalize(glm::cross(corners[1] - corners[0], corners[2] - corners[0]));
    if (glm::dot(normal, centre - inside) < 0) {
        normal = -normal;
    }
    const auto [u, v] = Across(normal);
    std::vector<std::uint32_t> ids;
    for (const Vector3& c : corners) {
        // Texture coordinates are distances along the face in model units, so they are not limited
        // to 0 to 1.
        ids.push_back(Vertex(c, normal, {glm::dot(c, u), glm::dot(c, v)}, color));
    }
    // A fan from the first corner: four corners give (0, 1, 2) and (0, 2, 3). This is why the
    // outline must be convex.
    for (std::size_t i = 1; i + 1 < ids.size(); ++i) {
        Triangle(ids[0], ids[i], ids[i + 1]);
    }
}

void MeshBuilder::Box(const Vector3& centre, const Vector3& half, const Color& color) {
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            // The other two axes in cyclic order: axis 1 gives u = 2 and w = 0. Each face adds its
            // own four vertices, so neighbouring faces share no normals and the edges stay sharp.
            const int u = (axis + 1) % 3, w = (axis + 2) % 3;
            std::vector<Vector3> corners;
            for (const Vector2 s :
                 {Vector2(-1, -1), Vector2(1, -1), Vector2(1, 1), Vector2(-1, 1)}) {
                Vector3 offset(0);
                offset[axis] = side * half[axis];
                offset[u] = s.x * half[u];
                offset[w] = s.y * half[w];
                corners.push_back(centre + offset);
            }
            Face(corners, centre, color);
        }
    }
}

// Each face is a grid over the box's surface; every grid point is pulled onto the rounded
// surface by moving it to its nearest point of the inner box and out again by the radius.
void MeshBuilder::RoundedBox(const Vector3& centre, const Vector3& half, float radius, int steps,
                             const Color& color) {
    // A radius above the smallest half extent would turn the inner box inside out.
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    steps = std::max(steps, 1);
    const Vector3 inner = half - Vector3(radius);
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, w = (axis + 2) % 3;
        const std::vector<float> us = FaceCoordinates(half[u], radius, steps);
        const std::vector<float> ws = FaceCoordinates(half[w], radius, steps);
        for (float side : {-1.0f, 1.0f}) {
            const std::uint32_t first = static_cast<std::uint32_t>(mesh_.vertices.size());
            for (float wc : ws) {
                for (float uc : us) {
                    Vector3 surface(0);
                    surface[axis] = side * half[axis];
                    surface[u] = uc;
                    surface[w] = wc;
                    // With half 1 and radius 0.25, the surface point (1, 1, 0) has its core at
                    // (0.75, 0.75, 0). The normal is (0.707, 0.707, 0) and the vertex lands at
                    // about (0.927, 0.927, 0).
                    const Vector3 core = glm::clamp(surface, -inner, inner);
                    Vector3 normal = surface - core;
                    normal = glm::length(normal) > 0 ? glm::normalize(normal) : Vector3(0);
                    // Without rounding the surface and core points coincide and leave no
                    // direction, so the face's own axis serves as the normal. The bands then have
                    // no width, and Triangle drops their pieces.
                    if (radius == 0) {
                        normal[axis] = side;
                    }
                    const Vector2 uv((uc / half[u] + 1) * 0.5f, (wc / half[w] + 1) * 0.5f);
                    Vertex(centre + core + normal * radius, normal, uv, color);
                }
            }
            // Vertices were added row by row, us.size() to a row, counted from this side's first
            // one.
            const auto at = [&](std::size_t i, std::size_t j) {
                return first + static_cast<std::uint32_t>(j * us.size() + i);
            };
            for (std::size_t j = 0; j + 1 < ws.size(); ++j) {
                for (std::size_t i = 0; i + 1 < us.size(); ++i) {
                    Triangle(at(i, j), at(i + 1, j), at(i + 1, j + 1));
                    Triangle(at(i, j), at(i + 1, j + 1), at(i, j + 1));
                }
            }
        }
    }
}

void MeshBuilder::Prism(const std::vector<Vector2>& outline, float halfDepth, const Color& color) {
    // The mean of the outline points at z = 0 lies inside a convex outline, so Face can turn both
    // caps and every side wall away from it.
    Vector3 inside(0);
    for (const Vector2& p : outline) {
        inside += Vector3(p, 0) / static_cast<float>(outline.size());
    }
    std::vector<Vector3> front, back;
    for (const Vector2& p : outline) {
        front.emplace_back(p.x, p.y, halfDepth);
        back.emplace_back(p.x, p.y, -halfDepth);
    }
    Face(front, inside, color);
    Face(back, inside, color);
    for (std::size_t i = 0; i < outline.size(); ++i) {
        // Wraps round, so the last wall joins the last point to the first.
        const std::size_t j = (i + 1) % outline.size();
        Face({front[i], front[j], back[j], back[i]}, inside, color);
    }
}

void MeshBuilder::Lathe(const std::vector<Vector2>& profile, const Vector3& centre,
                        const Vector3& axis, int segments, const Color& color) {
    const Vector3 along = glm::normalize(axis);
    const auto across = Across(along);
    const Vector3 side = across.first, up = across.second;
    const auto around = [&](float angle) { return side * std::cos(angle) + up * std::sin(angle); };
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        const Vector2 p0 = profile[k], p1 = profile[k + 1];
        const Vector2 step = p1 - p0;
        // The profile runs from the top down round the outside, so outward is the step turned
        // a quarter to its left.
        const Vector2 outward = glm::normalize(Vector2(-step.y, step.x));
        const std::uint32_t first = static_cast<std::uint32_t>(mesh_.vertices.size());
        // One more ring position than segments: the last lies on the first but carries u = 1, so
        // the texture does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            const float angle = 2.0f * kPi * static_cast<float>(s) / segments;
            const Vector3 radial = around(angle);
            const Vector3 normal = radial * outward.x + along * outward.y;
            const float u = static_cast<float>(s) / segments;
            Vertex(centre + radial * p0.x + along * p0.y, normal, {u, 0}, color);
            Vertex(centre + radial * p1.x + along * p1.y, normal, {u, 1}, color);
        }
        for (int s = 0; s < segments; ++s) {
            // Vertices come in pairs, upper then lower: a and b at this angle, c and d at the
            // next. Where a profile point lies on the axis, one of the two triangles collapses and
            // is skipped.
            const std::uint32_t a = first + 2 * s, b = a + 1, c = a + 2, d = a + 3;
            Triangle(a, c, d);
            Triangle(a, d, b);
        }
    }
}

engine::Mesh MeshBuilder::Take() {
    // Moves the mesh out along with its name, so this is the builder's last call.
    return std::move(mesh_);
}
