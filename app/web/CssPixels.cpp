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

}  // namespace

engine::Vector2 ToCssPixels(engine::Vector2 screen, const engine::PointerSpace& space) {
    if (space.drawableWidth <= 0 || space.drawableHeight <= 0) {
        return screen;
    }
    const float sx =
        static_cast<float>(space.windowWidth) / static_cast<float>(space.drawableWidth);
    const float sy =
        static_cast<float>(space.windowHeight) / static_cast<float>(space.drawableHeight);
    return {screen.x * sx, (static_cast<float>(space.drawableHeight) - screen.y) * sy};
}

engine::Json StateInCssPixels(engine::Json state, const engine::PointerSpace& space) {
    if (state.contains("controls")) {
        for (auto& control : state["controls"]) {
            ConvertPoint(control, space);
        }
    }
    if (state.contains("blocks")) {
        for (auto& block : state["blocks"]) {
            ConvertPoint(block["screen"], space);
        }
    }
    return state;
}

engine::Json PlanInCssPixels(engine::Json plan, const engine::PointerSpace& space) {
    for (engine::Json& step : plan) {
        ConvertPoint(step["from"], space);
        ConvertPoint(step["to"], space);
    }
    return plan;
}

}  // namespace web
