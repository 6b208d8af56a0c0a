#pragma once
// Writing RGBA pictures as PNG files.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// RGBA8 pixels as GL reads them back: rows from the bottom up.
struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    /// The pixel at x from the left, y from the bottom: {r, g, b, a}.
    const std::uint8_t* At(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

/// Writes the frame top row first (as image files store it), fully opaque. False when the
/// file cannot be written or the frame is empty.
bool WritePng(const std::string& path, const FramePixels& frame);

/// The frame shrunk to `width` pixels across (aspect kept), each pixel the average of the ones
/// it covers; the frame as it is when it is no wider.
FramePixels ShrinkFrame(const FramePixels& frame, int width);

}  // namespace engine
