#pragma once
// Gathers the UI pass from the live canvases: images (plain, sprite, filled bars and radial
// sweeps) and labels, in the order the UI draws them, faded by their canvas groups.
#include <span>
#include <vector>

#include "engine/render/gl/GlyphAtlas.h"
#include "engine/render/gl/TextLayout.h"
#include "engine/render/gl/UiDrawList.h"
#include "engine/ui/Rect.h"

namespace engine {

class Image;
class Text;

/// Fills `list` from every live graphic (UISystem's draw order). Labels use `style`.
void CollectUi(UiDrawList& list, const GlyphAtlas& atlas, FontStyle style);

void AddImage(UiDrawList& list, const Image& image);
void AddText(UiDrawList& list, const Text& text, const GlyphAtlas& atlas, FontStyle style);
/// How a label's runs are laid out in its rectangle. With best fit the text keeps the lines it
/// is written in and shrinks until they fit.
TextStyle LabelStyle(const Text& text, const FontFace& face, std::span<const TextSpan> spans);

/// The outline of a radial fill of `rect` (centre first, then the rim in sweep order), for a
/// fill starting at the bottom (origin 0), right (1), top (2) or left (3). Empty when nothing
/// shows.
std::vector<Vector2> RadialFillOutline(const Rect& rect, int origin, bool clockwise, float amount);

}  // namespace engine
