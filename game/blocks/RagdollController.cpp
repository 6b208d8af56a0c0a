/*
 * Swaps two bodies by copying the pose from the one that leaves to the one that arrives, and only
 * then switching which is active. The ragdoll starts inactive, Die brings it in and Dance puts it
 * away again. Dance leaves isDead set, so a later Die does nothing.
 */
#include "game/blocks/RagdollController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void RagdollController::Awake() {
    if (engine::GameObject* body = ragdoll.get()) {
        body->SetActive(false);
    }
}

void RagdollController::Die() {
    if (isDead) {
        return;
    }
    if (animatedModel && ragdoll) {
        CopyTransformData(animatedModel->transform(), ragdoll->transform());
    }
    if (ragdoll) {
        ragdoll->SetActive(true);
    }
    if (animatedModel) {
        animatedModel->SetActive(false);
    }
    isDead = true;
}

void RagdollController::Dance() {
    if (animatedModel && ragdoll) {
        CopyTransformData(ragdoll->transform(), animatedModel->transform());
    }
    if (ragdoll) {
        ragdoll->SetActive(false);
    }
    if (animatedModel) {
        animatedModel->SetActive(true);
    }
    if (animator) {
        animator->SetTrigger("Dance");
    }
}

void RagdollController::CopyTransformData(const engine::Transform& sourceTransform,
                                          engine::Transform& destinationTransform) {
    if (sourceTransform.childCount() != destinationTransform.childCount()) {
        engine::Log::Warning(kMismatchWarning);
        return;
    }
    // Children are paired by index, not by name. A parent is placed before its own children
    // because moving it carries them along; their world position and rotation are then set over
    // that.
    for (int i = 0; i < sourceTransform.childCount(); ++i) {
        const engine::Transform& source = *sourceTransform.GetChild(i);
        engine::Transform& destination = *destinationTransform.GetChild(i);
        destination.SetPosition(source.position());
        destination.SetRotation(source.rotation());
        CopyTransformData(source, destination);
    }
}
