#include "game/blocks/HighlightBlock.h"

#include "engine/core/GameObject.h"

namespace {

// The marker sits 0.475 cell heights below the cell centre: just above the cell's floor.
constexpr float kHeightBelowCentre = 0.5f * 0.95f;
constexpr float kMarkerScale = 0.1f;

}  // namespace

void HighlightBlock::Awake() {
    if (engine::MeshRenderer* renderer = MeshRenderer.get()) {
        renderer->SetEnabled(false);
        // The marker's own copy of its material is made with the block, not on the first frame
        // of the drag that recolours it: dragging allocates nothing.
        renderer->material();
        rightMesh_ = RightMesh.empty() ? renderer->mesh : engine::Mesh::Named(RightMesh);
        wrongMesh_ = WrongMesh.empty() ? renderer->mesh : engine::Mesh::Named(WrongMesh);
    }
}

void HighlightBlock::SetPosition(const engine::Vector3& position, const engine::Vector3& scale) {
    transform().SetPosition({position.x, position.y - kHeightBelowCentre * scale.y, position.z});
    transform().SetLocalScale(kMarkerScale * scale);
}

void HighlightBlock::Highlight(bool on, HighlightType type) {
    engine::MeshRenderer* renderer = MeshRenderer.get();
    if (!renderer) {
        return;
    }
    renderer->SetEnabled(on);
    if (on) {
        const bool wrong = type == HighlightType::Wrong;
        wrong_ = wrong;
        renderer->material().SetColor(wrong ? WrongHighlightColor : HighlightColor);
        if (const auto& mesh = wrong ? wrongMesh_ : rightMesh_) {
            renderer->mesh = mesh;
        }
    }
}

bool HighlightBlock::Shown() const {
    const engine::MeshRenderer* renderer = MeshRenderer.get();
    return renderer && renderer->enabled();
}
