#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"

namespace engine {

Transform::~Transform() {
    if (parent_) {
        std::erase(parent_->children_, this);
    }
    for (Transform* child : children_) {
        child->parent_ = nullptr;
        child->InvalidateWorld();
    }
}

void Transform::InvalidateSubtree() {
    ++worldStamp_;
    worldMatrixValid_ = false;
    worldInverseValid_ = false;
    worldRotationValid_ = false;
    for (Transform* child : children_) {
        child->InvalidateWorld();
    }
}

// Why a stamp bumped only on the valid -> stale edge sees every change after a WatchWorld():
// - A transform with a valid cache has valid ancestors: its matrix is computed from its
//   parent's matrix and its rotation from its parent's rotation, each validating the parent,
//   and going stale takes the whole subtree with it.
// - WatchWorld() leaves this transform valid, so this transform and all its ancestors are.
// - Any later change of a local value, of the parent (SetParent, or the parent's destruction)
//   of this transform or of an ancestor invalidates that transform; it is valid, so the
//   invalidation walks down the subtree through valid transforms only (all ancestors of this
//   one) and reaches this one while it is still valid: the stamp goes up.
// - Changes while this transform is stale bump nothing, but the stamp already differs from the
//   one handed out; the next WatchWorld() validates again before anyone relies on it.
// Scale is a local value like the others, so the lossy scale is covered too.
std::uint64_t Transform::WatchWorld() const {
    const std::uint64_t stamp = worldStamp_;
    if (!worldMatrixValid_ && !worldRotationValid_) {
        rotation();
    }
    return stamp;
}

Matrix4 Transform::localToWorldMatrix() const {
    if (!worldMatrixValid_) {
        Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) *
                        glm::mat4_cast(localRotation_) * glm::scale(Matrix4(1.0f), localScale_);
        worldMatrix_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldMatrixValid_ = true;
    }
    return worldMatrix_;
}

Matrix4 Transform::worldToLocalMatrix() const {
    if (!worldInverseValid_) {
        worldInverse_ = glm::inverse(localToWorldMatrix());
        worldInverseValid_ = true;
    }
    return worldInverse_;
}

Vector3 Transform::position() const {
    return parent_ ? Vector3(parent_->localToWorldMatrix() * Vector4(localPosition_, 1.0f))
                   : localPosition_;
}

void Transform::SetPosition(const Vector3& worldPosition) {
    SetLocalPosition(parent_ ? Vector3(parent_->worldToLocalMatrix() * Vector4(worldPosition, 1.0f))
                             : worldPosition);
}

Quaternion Transform::rotation() const {
    if (!worldRotationValid_) {
        worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
        worldRotationValid_ = true;
    }
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& worldRotation) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * worldRotation : worldRotation);
}

Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& localPoint) const {
    return Vector3(localToWorldMatrix() * Vector4(localPoint, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
    return Vector3(worldToLocalMatrix() * Vector4(worldPoint, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& localDirection) const {
    return rotation() * localDirection;
}

void Transform::UnlinkFreedTogether(const std::function<bool(const Transform&)>& freedTogether) {
    if (parent_ && freedTogether(*parent_)) {
        parent_ = nullptr;
    }
    std::erase_if(children_, [&](Transform* child) { return freedTogether(*child); });
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) {
        return;
    }
    assert(!(newParent && newParent->IsChildOf(*this)) &&
           "a transform cannot become its own child");
    if (newParent && newParent->IsChildOf(*this)) {
        return;
    }
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = gameObject().activeInHierarchy();
    if (parent_) {
        std::erase(parent_->children_, this);
    }
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    InvalidateWorld();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3(1.0f);
        Vector3 scale;
        for (int i = 0; i < 3; ++i) {
            scale[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : 0.0f;
        }
        SetLocalScale(scale);
    }
    gameObject().OnParentChanged(wasActive);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        return 0;
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->gameObject().name == name) {
                next = child;
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) {
        t = t->parent_;
    }
    return t;
}

}  // namespace engine
