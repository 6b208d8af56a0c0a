/*
 * Checks the generated models for the properties drawing relies on: complete vertex data, valid
 * indices, outward winding and the expected placement. One test goes through the registry that
 * RegisterGameMeshes fills, while the others build models directly with MakeGameMesh. The
 * closed-surface check matches triangle edges by position, so vertices duplicated for different
 * normals still join up.
 */
#include "game/content/GameMeshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>
#include <tuple>

namespace {

using engine::Mesh;
using engine::Vector3;

using Key = std::tuple<long, long, long>;

// Rounds a position to steps of 0.0001, so corners that differ only by float error become the same
// key. The tuple also supplies the ordering that std::map needs.
Key Weld(const Vector3& v) {
    return {std::lround(v.x * 1e4f), std::lround(v.y * 1e4f), std::lround(v.z * 1e4f)};
}

// Edges between welded positions: a closed surface wound one way uses every edge once in each
// direction.
std::string ClosedProblem(const Mesh& mesh) {
    std::map<std::pair<Key, Key>, int> directed;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        for (int k = 0; k < 3; ++k) {
            const Key from = Weld(mesh.vertices[mesh.indices[i + k]]);
            // The modulo closes the triangle: after corner 2 the edge runs back to corner 0.
            const Key to = Weld(mesh.vertices[mesh.indices[i + (k + 1) % 3]]);
            ++directed[{from, to}];
        }
    }
    // A hole leaves an edge without its reverse, while a flipped triangle runs along an edge in
    // the same direction as its neighbour and brings the count to 2.
    for (const auto& [edge, count] : directed) {
        auto back = directed.find({edge.second, edge.first});
        if (count != 1 || back == directed.end() || back->second != 1) {
            return "an edge is open or wound twice the same way";
        }
    }
    return "";
}

}  // namespace

TEST(GameMeshes, EveryModelIsRegisteredWithOutwardFacingTriangles) {
    // Has to come before the lookups through Mesh::Named below.
    RegisterGameMeshes();
    ASSERT_EQ(GameMeshNames().size(), 7u + kBuildingCount);
    for (const std::string& name : GameMeshNames()) {
        SCOPED_TRACE(name);
        std::shared_ptr<const Mesh> mesh = Mesh::Named(name);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->name, name);
        ASSERT_GT(mesh->triangleCount(), 0u);
        ASSERT_EQ(mesh->indices.size() % 3, 0u);
        ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
        ASSERT_EQ(mesh->uv.size(), mesh->vertices.size());
        ASSERT_EQ(mesh->colors.size(), mesh->vertices.size());
        for (const Vector3& n : mesh->normals) {
            ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
        }
        int against = 0;
        for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
            const std::uint32_t a = mesh->indices[i], b = mesh->indices[i + 1],
                                c = mesh->indices[i + 2];
            // Guards the vertex and normal reads that follow, since a bad index would read out of
            // bounds.
            ASSERT_LT(std::max({a, b, c}), mesh->vertices.size());
            const auto& v = mesh->vertices;
            const Vector3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
            for (std::uint32_t corner : {a, b, c}) {
                // Using <= also counts triangles without area, whose cross product is zero.
                against += glm::dot(face, mesh->normals[corner]) <= 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(against, 0);
    }
    EXPECT_THROW(MakeGameMesh("teapot"), std::invalid_argument);
}

TEST(GameMeshes, ModelsSitWhereTheirTemplatesExpectThem) {
    struct Case {
        const char* name;
        Vector3 low, high;
    };
    // The glass cell is a unit cube about its origin. The tile has its top at y = 0 and is 0.94
    // wide, leaving 0.03 free on each side of a unit square.
    const Case cases[] = {
        {"glass_cell", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"cell_tile", {-0.47f, -0.1f, -0.47f}, {0.47f, 0.0f, 0.47f}},
        {"coin", {-0.5f, -0.5f, -0.06f}, {0.5f, 0.5f, 0.06f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto [low, high] = MakeGameMesh(c.name).Bounds();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(low[axis], c.low[axis], 1e-3f);
            EXPECT_NEAR(high[axis], c.high[axis], 1e-3f);
        }
    }
    // Standing models rest on the ground.
    for (const std::string& name :
         {std::string("prop_car"), std::string("building_0"),
          std::string("building_" + std::to_string(kBuildingCount - 1))}) {
        SCOPED_TRACE(name);
        auto [low, high] = MakeGameMesh(name).Bounds();
        EXPECT_NEAR(low.y, 0.0f, 1e-3f);
        EXPECT_GT(high.y, 0.3f);
    }
    auto [carLow, carHigh] = MakeGameMesh("prop_car").Bounds();
    EXPECT_GT(carHigh.z - carLow.z, carHigh.x - carLow.x);  // longer than wide, nose along z
}

TEST(GameMeshes, SolidBodiesAreClosedAndFaceAwayFromTheirMiddle) {
    for (const char* name : {"glass_cell", "cell_tile", "shard", "coin"}) {
        SCOPED_TRACE(name);
        const Mesh mesh = MakeGameMesh(name);
        EXPECT_EQ(ClosedProblem(mesh), "");
        auto [low, high] = mesh.Bounds();
        const Vector3 middle = (low + high) * 0.5f;
        int inward = 0;
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const auto& v = mesh.vertices;
            const Vector3 a = v[mesh.indices[i]], b = v[mesh.indices[i + 1]],
                          c = v[mesh.indices[i + 2]];
            // Compares the face direction with the line from the middle of the bounds to the
            // triangle's centre. This suits only shapes whose whole surface faces away from that
            // middle, so a model with deep hollows does not belong in this list.
            inward += glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - middle) < 0 ? 1 : 0;
        }
        EXPECT_EQ(inward, 0);
    }
}

// The glass body's rounding: its edges are pulled in, its faces stay flat in the middle.
TEST(GameMeshes, GlassCellHasRoundedEdgesAndFlatFaces) {
    const Mesh cell = MakeGameMesh("glass_cell");
    float nearestCorner = 1e9f;
    int flatTop = 0;
    for (std::size_t i = 0; i < cell.vertices.size(); ++i) {
        // Distance to the cube's corner at (0.5, 0.5, 0.5); a sharp cube would have a vertex there
        // and give 0.
        nearestCorner = std::min(nearestCorner, glm::length(cell.vertices[i] - Vector3(0.5f)));
        const Vector3& v = cell.vertices[i];
        // Picks vertices on the top face away from its rounded rim. Their normals must be within
        // about 0.8 degrees of straight up to count as flat.
        if (std::fabs(v.x) < 0.41f && std::fabs(v.z) < 0.41f && v.y > 0.49f) {
            flatTop += glm::dot(cell.normals[i], Vector3(0, 1, 0)) > 0.9999f ? 1 : 0;
        }
    }
    EXPECT_GT(nearestCorner, 0.05f);
    EXPECT_GT(flatTop, 0);
}
