#pragma once
// Turns a picture (a colour for every point) into a sprite, smoothing every edge by sampling
// each pixel many times. Pictures see the sprite as y from 0 (bottom) to 1 (top) and x from 0
// to width / height, so shapes keep their proportions on any sprite shape.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace paint {

using engine::Color;
using engine::Vector2;

/// A colour with straight (not premultiplied) alpha at a point of the picture.
using Picture = std::function<Color(Vector2 p)>;

/// Samples per pixel along each axis.
inline constexpr int kSamplesPerAxis = 4;

/// The picture rendered at width x height pixels, when the sprite's pixels are first read. Fully
/// transparent pixels take the colour of their visible neighbours, so a filtered edge never darkens
/// towards black.
std::shared_ptr<engine::Sprite> Render(const std::string& name, int width, int height,
                                       const Picture& picture);

/// `above` laid over `below`.
Color Over(Color below, Color above);
/// `paint` laid over `below` where the distance is negative.
inline Color Fill(Color below, float distance, Color paint) {
    return distance < 0 ? Over(below, paint) : below;
}
/// `below` with its cover removed where the distance is negative.
inline Color Erase(Color below, float distance) {
    return distance < 0 ? Color::Clear() : below;
}
/// The colour with its red, green and blue scaled (below 1 darker, above 1 lighter, clamped).
Color Shade(Color c, float factor);
/// The colour with its alpha multiplied.
Color Faded(Color c, float alpha);

/// A white glyph with a soft drop shadow below it, for icons that images tint. `shape` is the
/// glyph's signed distance at a point.
Picture Glyph(std::function<float(Vector2)> shape);

}  // namespace paint
