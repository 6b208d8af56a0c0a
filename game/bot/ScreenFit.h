#pragma once
// What the open level looks like on the screen, measured from the live scene in window pixels:
// where the grid's cells are drawn, where every control and bar button is, and the layout's
// rules checked against them (every visible control inside the game's view; no control of the
// in-game HUD or the bar over a grid cell). The state snapshot reports it, the e2e tests read
// it at many window shapes, and a test can load any level at any window size and ask it.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include "game/blocks/Grid.h"

struct ScreenItem {
    std::string name;   // a control's role, or "button N" for block button N
    engine::Rect rect;  // window pixels
    bool visible = false;
    bool inside = false;  // wholly inside the game's view (and so the window)
    bool hud = false;     // part of the in-game HUD or the bar, which must keep off the grid
};

struct ScreenFitReport {
    engine::Rect window;              // 0, 0, width, height
    engine::Rect view;                // where the game draws inside the window
    std::vector<engine::Rect> cells;  // each grid cell's projection
    engine::Rect grid;                // the bounds of the cells
    std::vector<ScreenItem> items;
    /// One line per broken rule, naming the control; empty when the screen is right.
    std::vector<std::string> problems;
    bool fits() const { return problems.empty(); }
};

/// Measures the open level's screen now. Without a grid or camera the cells stay empty.
ScreenFitReport MeasureScreenFit();

/// Where, in window pixels, a finger dragging a block with this offset must be lifted for the
/// block's origin cell to land on `cell`; nothing without a grid or a camera.
std::optional<engine::Vector2> DropPoint(const GridPosition& cell, const engine::Vector3& offset);

/// A rectangle of the game's view in window pixels.
engine::Rect ViewRectToWindow(const engine::Rect& r);
