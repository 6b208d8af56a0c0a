/*
 * Turns a collider's geometry and its object's scale into a newly allocated Bullet shape that the
 * caller owns. BuildShape first writes where the shape sits, then picks a sphere, capsule or box.
 * The two helpers rely on it to pass absolute scales.
 */
#include "engine/physics/detail/ShapeFactory.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/BulletMath.h"

namespace engine::detail {
namespace {

// Smallest half extent or radius we hand to Bullet.
constexpr float kSliver = 1e-4f;
// Bullet's usual collision margin; thin boxes get a thinner one so the margin never eats them.
constexpr float kBoxMargin = 0.04f;

std::unique_ptr<btCollisionShape> BuildBox(const Vector3& size, const Vector3& scale) {
    Vector3 half = glm::max(glm::abs(size * scale) * 0.5f, Vector3(kSliver));
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    float thinnest = std::min({half.x, half.y, half.z});
    // The margin is at most half the thinnest half extent: a half extent of 0.02 gets 0.01, while
    // 0.5 keeps the full 0.04.
    box->setMargin(std::min(kBoxMargin, thinnest * 0.5f));
    return box;
}

std::unique_ptr<btCollisionShape> BuildCapsule(float radius, float height, int direction,
                                               const Vector3& scale) {
    // A direction outside 0 to 2 falls to the nearest axis, so 5 builds a capsule along z.
    const int axis = std::clamp(direction, 0, 2);
    // A capsule's cross-section must stay round, so the larger of the two cross-axis scales widens
    // it both ways.
    float radial = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (i != axis) {
            radial = std::max(radial, scale[i]);
        }
    }
    const float r = std::max(std::fabs(radius) * radial, kSliver);
    // Height includes both caps: height 2 with r 0.5 leaves a straight part of 1, and height 0.8
    // leaves 0, a plain ball of radius 0.5.
    const float length = std::fabs(height) * scale[axis];
    // Bullet measures the straight part between the two cap centres.
    const float straight = std::max(length - 2.0f * r, 0.0f);
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, straight);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, straight);
        default:
            return std::make_unique<btCapsuleShape>(r, straight);
    }
}

}  // namespace

std::unique_ptr<btCollisionShape> BuildShape(const ColliderGeometry& geometry, const Vector3& scale,
                                             btTransform& offset) {
    const Vector3 s = glm::abs(scale);
    offset.setIdentity();
    // The centre takes the signed scale, so mirroring moves it to the other side: centre x 1 under
    // scale -2 lands at -2.
    offset.setOrigin(ToBullet(geometry.center * scale));
    switch (geometry.shape) {
        case ColliderGeometry::Shape::Sphere: {
            // A Bullet sphere cannot stretch, so the largest axis decides: radius 0.5 under scale
            // (1, 3, 2) gives 1.5.
            float r = std::fabs(geometry.radius) * std::max({s.x, s.y, s.z});
            return std::make_unique<btSphereShape>(std::max(r, kSliver));
        }
        case ColliderGeometry::Shape::Capsule:
            return BuildCapsule(geometry.radius, geometry.height, geometry.direction, s);
        case ColliderGeometry::Shape::Box:
        default:
            return BuildBox(geometry.size, s);
    }
}

}  // namespace engine::detail
