#pragma once
// The glyph atlas: every character the game shows, in a regular and a bold face, baked once at
// start-up into one single-channel picture of signed distances (so one bake stays sharp at
// every font size) plus the metrics each face's layout needs. No GPU work happens here.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/gl/FontFace.h"

namespace engine {

enum class FontStyle { Regular = 0, Bold = 1 };

struct GlyphAtlasOptions {
    /// Font files for the regular and the bold face.
    std::string regularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string boldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    /// Line height in atlas pixels; larger is sharper in corners and slower to bake.
    int linePixels = 40;
    /// Distance in atlas pixels over which the edge fades out.
    int spread = 5;
    int width = 1024;
};

class GlyphAtlas {
public:
    /// Reads both fonts and bakes them; false with error() when a font cannot be read (the
    /// bold face falls back to the regular one when only it is missing).
    bool Bake(const GlyphAtlasOptions& options = {});

    const FontFace& face(FontStyle style) const { return faces_[static_cast<int>(style)]; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// width * height bytes, row 0 first; 128 lies on a glyph's edge, more is inside.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    const std::string& error() const { return error_; }
    bool baked() const { return !pixels_.empty(); }

    /// The characters baked into every face (those a font lacks fall back to '?').
    static const std::vector<char32_t>& Characters();

private:
    FontFace faces_[2];
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::string error_;
};

}  // namespace engine
