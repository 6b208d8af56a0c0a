/*
 * Checks the built-in mesh shapes, the lookup of meshes by name and the recalculation of normals.
 * Each shape is compared with its expected bounds, then walked triangle by triangle to see that
 * its winding agrees with its normals and faces away from the centre. Meshes obtained by name are
 * shared and const, so tests that need one to change or register take a copy first.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct PrimitiveCase {
    const char* name;
    Vector3 low, high;
};

TEST(MeshTest, PrimitivesAreClosedOverTheirBoundsAndFaceOutwards) {
    const PrimitiveCase cases[] = {
        {"cube", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"plane", {-5, 0, -5}, {5, 0, 5}},
        {"quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
    };
    for (const PrimitiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<const Mesh> mesh = Mesh::Primitive(c.name);
        ASSERT_NE(mesh, nullptr);
        ASSERT_GT(mesh->triangleCount(), 0u);
        ASSERT_EQ(mesh->indices.size() % 3, 0u);
        ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
        ASSERT_EQ(mesh->uv.size(), mesh->vertices.size());
        auto [low, high] = mesh->Bounds();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(low[axis], c.low[axis], 1e-4f);
            EXPECT_NEAR(high[axis], c.high[axis], 1e-4f);
        }
        const Vector3 centre = (c.low + c.high) * 0.5f;
        int wrongWay = 0, pointingIn = 0;
        for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
            const std::uint32_t a = mesh->indices[i], b = mesh->indices[i + 1],
                                cc = mesh->indices[i + 2];
            // This must hold before the indices are used to read vertices and normals below.
            ASSERT_LT(std::max({a, b, cc}), mesh->vertices.size());
            const auto& v = mesh->vertices;
            Vector3 face = glm::cross(v[b] - v[a], v[cc] - v[a]);
            // The winding order sets the direction of the cross product, which must agree with the
            // stored normal. Counting zero as wrong also catches triangles with no area.
            wrongWay += glm::dot(face, mesh->normals[a]) <= 0 ? 1 : 0;
            Vector3 middle = (v[a] + v[b] + v[cc]) / 3.0f;
            // This works because the shapes are convex. The test is strictly below zero since the
            // plane and quad contain their own centre, which makes the product 0 for them.
            pointingIn += glm::dot(face, middle - centre) < 0 ? 1 : 0;
        }
        EXPECT_EQ(wrongWay, 0);
        EXPECT_EQ(pointingIn, 0);
    }
}

TEST(MeshTest, PrimitivesAreSharedAndNamesCanBeRegistered) {
    // Comparing shared pointers compares addresses, so this asks for the same mesh object, not
    // just equal contents.
    EXPECT_EQ(Mesh::Primitive("cube"), Mesh::Primitive("cube"));
    EXPECT_EQ(Mesh::Primitive("teapot"), nullptr);
    EXPECT_EQ(Mesh::Named("cube"), Mesh::Primitive("cube"));

    auto model = std::make_shared<Mesh>(*Mesh::Primitive("quad"));
    Mesh::Register("test-model", model);
    EXPECT_EQ(Mesh::Named("test-model"), model);
    EXPECT_EQ(Mesh::Named("no-such-model"), nullptr);
}

TEST(MeshTest, RecalculatedNormalsPointOutOfTheSurface) {
    Mesh sphere = *Mesh::Primitive("sphere");
    sphere.RecalculateNormals();
    // Going through the indices checks just the vertices that triangles use.
    for (std::uint32_t i : sphere.indices) {
        EXPECT_NEAR(glm::length(sphere.normals[i]), 1.0f, 1e-4f);
        // The sphere is centred on the origin, so a vertex's own direction is the true outward
        // normal. Averaged flat faces only come close to it, and 0.95 allows about 18 degrees of
        // difference.
        EXPECT_GT(glm::dot(sphere.normals[i], glm::normalize(sphere.vertices[i])), 0.95f) << i;
    }
}

}  // namespace
}  // namespace engine
