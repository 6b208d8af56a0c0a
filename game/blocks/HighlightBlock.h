#pragma once
// The marker a dragged block draws on the grid for each of its cells: where the cell would land
// and whether it fits there. The two kinds may differ in shape as well as colour (a mesh of
// their own each), so they read apart in greyscale and for colour-blind players.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/blocks/Grid.h"

enum class HighlightType { Right = 0, Wrong = 1 };

class HighlightBlock : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> MeshRenderer;
    engine::Color HighlightColor = engine::Color::FromBytes(96, 220, 120, 200);
    engine::Color WrongHighlightColor = engine::Color::FromBytes(235, 80, 70, 200);
    /// Registered meshes for a cell that fits and one that does not; empty keeps the
    /// renderer's own mesh for that kind.
    std::string RightMesh;
    std::string WrongMesh;

    /// Places the marker just above the floor of a cell centred at `position` with cell size
    /// `scale`, a tenth of the cell's size.
    void SetPosition(const engine::Vector3& position, const engine::Vector3& scale);
    /// Shows the marker in the colour of `type`, or hides it.
    void Highlight(bool on, HighlightType type);
    /// Drawn at the moment.
    bool Shown() const;
    /// Shows the "does not fit" kind (when shown).
    bool ShowsWrong() const { return wrong_; }
    /// The grid position it marks (a cell that may not exist, for a block hanging off the grid).
    const GridPosition& MarkedCell() const { return cell_; }
    void SetMarkedCell(const GridPosition& cell) { cell_ = cell; }

    /// Markers stay hidden until the first preview draws them.
    void Awake() override;

private:
    std::shared_ptr<const engine::Mesh> rightMesh_, wrongMesh_;
    bool wrong_ = false;
    GridPosition cell_;

public:
    template <class F>
    static void Fields(F& f) {
        f("MeshRenderer", &HighlightBlock::MeshRenderer);
        f("HighlightColor", &HighlightBlock::HighlightColor);
        f("WrongHighlightColor", &HighlightBlock::WrongHighlightColor);
        f("RightMesh", &HighlightBlock::RightMesh);
        f("WrongMesh", &HighlightBlock::WrongMesh);
    }
};
