#pragma once
// Placement of a scene object: local position, rotation and scale under an optional parent.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    GameObject& gameObject() const { return *owner_; }

    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        InvalidateWorld();
    }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) {
        localRotation_ = glm::normalize(q);
        InvalidateWorld();
    }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        InvalidateWorld();
    }
    /// Local Euler angles, each in [0, 360).
    Vector3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& degrees) {
        localRotation_ = math::Euler(degrees);
        InvalidateWorld();
    }

    Vector3 position() const;
    void SetPosition(const Vector3& worldPosition);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& worldRotation);
    Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(math::Euler(degrees)); }
    /// World scale as the product of the local scales up the chain (ignores skew).
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * kVectorForward; }
    Vector3 right() const { return rotation() * kVectorRight; }
    Vector3 up() const { return rotation() * kVectorUp; }

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& localPoint) const;
    Vector3 InverseTransformPoint(const Vector3& worldPoint) const;
    Vector3 TransformDirection(const Vector3& localDirection) const;

    Transform* parent() const { return parent_; }
    /// Moves under `newParent` (null: to the root). With `worldPositionStays` the world
    /// placement is kept; otherwise the local values are kept and the world placement changes.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    /// Teardown only: forgets the parent and the children for which `freedTogether` holds,
    /// because they are freed in the same batch as this one (no world update, no callbacks).
    void UnlinkFreedTogether(const std::function<bool(const Transform&)>& freedTogether);
    int GetSiblingIndex() const;
    /// Finds a descendant by a slash-separated path of names ("Body/Head").
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform* root();

    /// A stamp of the world placement (position, rotation, lossy scale and the parent chain).
    /// Two calls return the same stamp only if none of those can have changed between them: a
    /// caller that keeps the stamp with what it read of the world may skip reading again while
    /// the stamp stays the same. Changes that restore the old values still change the stamp.
    /// Never 0, so that a caller may keep 0 for "not read yet".
    std::uint64_t WatchWorld() const;

private:
    /// Forgets the cached world placement of this transform and everything under it.
    void InvalidateWorld() {
        if (worldMatrixValid_ || worldRotationValid_) {
            InvalidateSubtree();
        }
    }
    void InvalidateSubtree();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};

    // World placement, computed on first use after a change. A transform whose cache is stale
    // has stale descendants too (a child is computed from its parent), so invalidation stops at
    // the first transform that is already stale. The results are the same products, in the same
    // order, as walking the chain each time.
    mutable Matrix4 worldMatrix_{1.0f};
    mutable Matrix4 worldInverse_{1.0f};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable bool worldMatrixValid_ = false;
    mutable bool worldInverseValid_ = false;
    mutable bool worldRotationValid_ = false;
    // Bumped when the cache goes from valid to stale. See WatchWorld() for why that suffices.
    std::uint64_t worldStamp_ = 1;
};

}  // namespace engine
