// Block button icons drawn from a block's cells.
#include <algorithm>
#include <climits>

#include "game/content/Distance.h"
#include "game/content/GameSprites.h"
#include "game/content/SpritePainter.h"

namespace {

using distance::Vector2;
using paint::Color;

constexpr float kMargin = 0.08f;

struct Layout {
    int lowRow = INT_MAX, highRow = INT_MIN, lowColumn = INT_MAX, highColumn = INT_MIN;
    float pitch = 1.0f;
    Vector2 firstCentre{0.5f, 0.5f};
};

// The cells' bounding box, fitted into the icon with its longer side filling the margins.
Layout Fit(const std::vector<GridPosition>& cells) {
    Layout layout;
    for (const GridPosition& cell : cells) {
        layout.lowRow = std::min(layout.lowRow, cell.row);
        layout.highRow = std::max(layout.highRow, cell.row);
        layout.lowColumn = std::min(layout.lowColumn, cell.column);
        layout.highColumn = std::max(layout.highColumn, cell.column);
    }
    const int rows = layout.highRow - layout.lowRow + 1;
    const int columns = layout.highColumn - layout.lowColumn + 1;
    layout.pitch = (1.0f - 2.0f * kMargin) / static_cast<float>(std::max(rows, columns));
    const Vector2 size(columns * layout.pitch, rows * layout.pitch);
    layout.firstCentre = Vector2(0.5f) - size * 0.5f + Vector2(layout.pitch * 0.5f);
    return layout;
}

}  // namespace

std::shared_ptr<engine::Sprite> MakeShapeIcon(const std::string& name,
                                              const std::vector<GridPosition>& cells,
                                              engine::Color color) {
    if (cells.empty()) {
        return paint::Render(name, kIconSize, kIconSize, [](Vector2) { return Color::Clear(); });
    }
    const Layout layout = Fit(cells);
    const int rows = layout.highRow - layout.lowRow + 1;
    const int columns = layout.highColumn - layout.lowColumn + 1;
    std::vector<bool> filled(static_cast<std::size_t>(rows * columns), false);
    for (const GridPosition& cell : cells) {
        filled[static_cast<std::size_t>((cell.row - layout.lowRow) * columns + cell.column -
                                        layout.lowColumn)] = true;
    }
    const float half = layout.pitch * 0.44f;
    const float corner = layout.pitch * 0.16f;
    const float rim = layout.pitch * 0.07f;
    const Color edge = paint::Shade(color, 0.62f);
    return paint::Render(name, kIconSize, kIconSize, [=](Vector2 p) {
        // Each square lies inside its own pitch, so only the slot under the point can hold it.
        const Vector2 slot = glm::round((p - layout.firstCentre) / layout.pitch);
        const int column = static_cast<int>(slot.x), row = static_cast<int>(slot.y);
        if (column < 0 || row < 0 || column >= columns || row >= rows ||
            !filled[static_cast<std::size_t>(row * columns + column)]) {
            return Color::Clear();
        }
        const Vector2 centre = layout.firstCentre + slot * layout.pitch;
        const float nearest = distance::Box(p, centre, Vector2(half), corner);
        if (nearest >= 0) {
            return Color::Clear();
        }
        // Lit from the top left like the glass in the world: a dark rim parts neighbours, and
        // a bevel inside it is light along the top and left edges, dark along the others.
        if (nearest > -rim) {
            return edge;
        }
        const Vector2 local = (p - centre) / half;
        Color c = paint::Shade(color, 1.0f + 0.08f * (local.y - local.x));
        if (nearest > -2.2f * rim) {
            const bool lit = local.y - local.x > 0;
            c = lit ? paint::Over(c, paint::Faded(Color::White(), 0.3f)) : paint::Shade(c, 0.85f);
        }
        return c;
    });
}
