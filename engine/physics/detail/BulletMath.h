#pragma once
// Conversions between the engine's glm types and Bullet's. Only engine/physics includes this.
#include <LinearMath/btTransform.h>

#include "engine/core/Math.h"

namespace engine::detail {

inline btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBullet(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBullet(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

/// Where an object is, without its scale: Bullet bodies never scale, their shapes do.
struct Placement {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    bool operator==(const Placement&) const = default;
};

inline btTransform ToBullet(const Placement& p) {
    return btTransform(ToBullet(p.rotation), ToBullet(p.position));
}
inline Placement FromBullet(const btTransform& t) {
    return {FromBullet(t.getOrigin()), FromBullet(t.getRotation())};
}

}  // namespace engine::detail
