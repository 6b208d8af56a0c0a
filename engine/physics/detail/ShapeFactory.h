#pragma once
// Builds the Bullet shape of a collider at a given scale. Only engine/physics includes this.
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <LinearMath/btTransform.h>

#include <memory>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

namespace engine::detail {

/// The shape of `geometry` under `scale` (absolute values are used), and in `offset` where it
/// sits in its object's unscaled frame. Sizes never reach zero: a collider that is scaled
/// away keeps a sliver of a shape, so Bullet never sees a degenerate one.
std::unique_ptr<btCollisionShape> BuildShape(const ColliderGeometry& geometry, const Vector3& scale,
                                             btTransform& offset);

}  // namespace engine::detail
