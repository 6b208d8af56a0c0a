#pragma once
// Placing a label's glyphs in its rectangle: UTF-8 decoding, line breaks (explicit and word
// wrap), alignment to one of nine anchors, colour runs and kerning. Pure arithmetic over a
// FontFace, so it is the same with or without a GPU.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/gl/FontFace.h"

namespace engine {

/// A stretch of text in one colour.
struct TextSpan {
    std::string_view text;
    Color color;
};

struct TextStyle {
    /// Pixels from one baseline to the next.
    float fontSize = 36;
    /// The rectangle the text sits in; the origin is its bottom-left corner.
    Vector2 boxSize{100, 100};
    /// Where the text block sits: x 0 left .. 1 right, y 0 bottom .. 1 top.
    Vector2 anchor{0, 1};
    /// Break lines that do not fit the box's width (between words, inside a word only when
    /// it alone is too wide).
    bool wrap = true;
};

/// One glyph quad in box pixels (y up) with its atlas corners and colour.
struct PlacedGlyph {
    Vector2 min, max;
    Vector2 uvMin, uvMax;
    Color color;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    int lineCount = 0;
    /// The widest line, without trailing spaces.
    float width = 0;
    /// True when a word had to be split because it was wider than the box.
    bool splitWord = false;
};

TextLayoutResult LayoutText(const FontFace& face, std::span<const TextSpan> spans,
                            const TextStyle& style);

/// The largest whole font size from `minSize` up to style.fontSize at which the text fits the
/// box without splitting a word; `minSize` when nothing fits.
float BestFitFontSize(const FontFace& face, std::span<const TextSpan> spans, const TextStyle& style,
                      float minSize = 4);

/// Code points of a UTF-8 string; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
