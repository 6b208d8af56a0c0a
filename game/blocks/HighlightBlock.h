#pragma once
// The marker a dragged block draws on the grid for each of its cells: where the cell would land
// and whether it fits there.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

enum class HighlightType { Right = 0, Wrong = 1 };

class HighlightBlock : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> MeshRenderer;
    engine::Color HighlightColor = engine::Color::FromBytes(96, 220, 120, 200);
    engine::Color WrongHighlightColor = engine::Color::FromBytes(235, 80, 70, 200);

    /// Places the marker just above the floor of a cell centred at `position` with cell size
    /// `scale`, a tenth of the cell's size.
    void SetPosition(const engine::Vector3& position, const engine::Vector3& scale);
    /// Shows the marker in the colour of `type`, or hides it.
    void Highlight(bool on, HighlightType type);

    /// Markers stay hidden until the first preview draws them.
    void Awake() override;
};
