/*
 * Rewrites positions in a state snapshot or drop plan from drawable pixels, counted up from the
 * bottom left, to CSS pixels, counted down from the top left. ToCssPixels holds the formula, and
 * the helpers apply it to the different JSON shapes, changing the values in place. Both public
 * functions take their JSON by value, so the caller's copy stays as it was. Nothing marks a
 * document as converted, so each one must be passed through once only; a second pass would scale
 * and flip it again.
 */
#include "app/web/CssPixels.h"

#include "engine/assets/Json.h"

namespace web {
namespace {

void ConvertPoint(engine::Json& point, const engine::PointerSpace& space) {
    if (!point.is_object() || !point.contains("x") || !point.contains("y")) {  // null: nowhere
        return;
    }
    engine::Vector2 css = ToCssPixels({point["x"].get<float>(), point["y"].get<float>()}, space);
    point["x"] = css.x;
    point["y"] = css.y;
}

/// [x, y, width, height] from its bottom left corner, the first of its numbers at `at`, as
/// [left, top, width, height] in CSS pixels.
void ConvertRect(engine::Json& rect, const engine::PointerSpace& space, std::size_t at = 0) {
    // Anything too short to hold a rectangle at this offset is left as it is.
    if (!rect.is_array() || rect.size() < at + 4) {
        return;
    }
    // All four numbers are read before any is written, since the results overwrite the same
    // elements.
    const float x = rect[at].get<float>(), y = rect[at + 1].get<float>();
    const float width = rect[at + 2].get<float>(), height = rect[at + 3].get<float>();
    // Upwards, the top edge is y + height, so the corners are converted and the size is taken from
    // their difference. For a 400x800 window with an 800x1600 drawable, [100, 200, 300, 400] has
    // its top left at (100, 600), which becomes (50, 500), and its bottom right at (400, 200),
    // which becomes (200, 700), giving [50, 500, 150, 200].
    const engine::Vector2 topLeft = ToCssPixels({x, y + height}, space);
    const engine::Vector2 bottomRight = ToCssPixels({x + width, y}, space);
    rect[at] = topLeft.x;
    rect[at + 1] = topLeft.y;
    rect[at + 2] = bottomRight.x - topLeft.x;
    rect[at + 3] = bottomRight.y - topLeft.y;
}

/// [row, column, x, y]: a grid cell's drop point.
void ConvertDropPoint(engine::Json& point, const engine::PointerSpace& space) {
    if (!point.is_array() || point.size() < 4) {
        return;
    }
    // Row and column are grid indices, not positions, so elements 0 and 1 stay untouched.
    const engine::Vector2 css = ToCssPixels({point[2].get<float>(), point[3].get<float>()}, space);
    point[2] = css.x;
    point[3] = css.y;
}

void ConvertGrid(engine::Json& grid, const engine::PointerSpace& space) {
    if (!grid.is_object()) {
        return;
    }
    if (grid.contains("screenRect")) {
        ConvertRect(grid["screenRect"], space);
    }
    if (grid.contains("dropPoints")) {
        for (auto& point : grid["dropPoints"]) {
            ConvertDropPoint(point, space);
        }
    }
    if (grid.contains("cellRects")) {
        for (auto& rect : grid["cellRects"]) {
            ConvertRect(rect, space, 2);  // [row, column, x, y, width, height]
        }
    }
}

}  // namespace

engine::Vector2 ToCssPixels(engine::Vector2 screen, const engine::PointerSpace& space) {
    // A drawable without a size would mean dividing by zero, so the point is returned unconverted.
    if (space.drawableWidth <= 0 || space.drawableHeight <= 0) {
        return screen;
    }
    // Where the drawable has twice the window's pixels this is 0.5.
    const float sx =
        static_cast<float>(space.windowWidth) / static_cast<float>(space.drawableWidth);
    const float sy =
        static_cast<float>(space.windowHeight) / static_cast<float>(space.drawableHeight);
    // The flip is done in drawable pixels, before scaling. With a drawable height of 1600 and a
    // scale of 0.5, y = 1200 becomes (1600 - 1200) * 0.5 = 200.
    return {screen.x * sx, (static_cast<float>(space.drawableHeight) - screen.y) * sy};
}

engine::Json StateInCssPixels(engine::Json state, const engine::PointerSpace& space) {
    // Every section is optional, and one that is absent is skipped.
    if (state.contains("controls")) {
        for (auto& control : state["controls"]) {
            // A control can carry both a point and a rectangle, and each is converted separately.
            ConvertPoint(control, space);
            if (control.contains("rect")) {
                ConvertRect(control["rect"], space);
            }
        }
    }
    if (state.contains("buttons")) {
        for (auto& button : state["buttons"]) {
            if (button.contains("rect")) {
                ConvertRect(button["rect"], space);
            }
        }
    }
    if (state.contains("blocks")) {
        for (auto& block : state["blocks"]) {
            ConvertPoint(block["screen"], space);
        }
    }
    if (state.contains("fingers")) {
        for (auto& finger : state["fingers"]) {
            ConvertPoint(finger, space);
        }
    }
    if (state.contains("grid")) {
        ConvertGrid(state["grid"], space);
    }
    if (state.contains("view")) {
        ConvertRect(state["view"], space);
    }
    return state;
}

engine::Json PlanInCssPixels(engine::Json plan, const engine::PointerSpace& space) {
    for (engine::Json& step : plan) {
        // A step whose end is not an object with x and y keeps that end as it was.
        ConvertPoint(step["from"], space);
        ConvertPoint(step["to"], space);
    }
    return plan;
}

}  // namespace web
