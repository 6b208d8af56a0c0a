#pragma once
// The page's view of screen positions: CSS pixels of the canvas with the origin at the top
// left, as the browser's pointer and touch events use them, where the game counts drawable
// pixels from the bottom left.
#include "engine/assets/JsonFwd.h"
#include "engine/platform/sdl/SdlEventPump.h"

namespace web {

/// The point (x, y) in drawable pixels, origin bottom left, as CSS pixels, origin top left.
engine::Vector2 ToCssPixels(engine::Vector2 screen, const engine::PointerSpace& space);
/// The state snapshot with every screen position in CSS pixels and every screen rectangle as
/// [left, top, width, height] in CSS pixels.
engine::Json StateInCssPixels(engine::Json state, const engine::PointerSpace& space);
/// The drop plan with its press and release points in CSS pixels.
engine::Json PlanInCssPixels(engine::Json plan, const engine::PointerSpace& space);

}  // namespace web
