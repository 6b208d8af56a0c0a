/*
 * Prepares frames read back from GL for saving and encodes them with stb_image_write. WritePng
 * flips the rows into a buffer of its own, while ShrinkFrame averages blocks of pixels and keeps
 * the bottom-up order, so its result can be passed to WritePng. Neither changes the frame it is
 * given.
 */
#include "engine/render/gl/PngWriter.h"

#include <algorithm>
#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace engine {

bool WritePng(const std::string& path, const FramePixels& frame) {
    const std::size_t rowBytes = static_cast<std::size_t>(frame.width) * 4;
    // The byte count must match the size exactly, as the row copies below rely on it: 2 by 3
    // pixels need 24 bytes.
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.rgba.size() != rowBytes * static_cast<std::size_t>(frame.height)) {
        return false;
    }
    std::vector<std::uint8_t> topDown(frame.rgba.size());
    for (int y = 0; y < frame.height; ++y) {
        std::memcpy(&topDown[static_cast<std::size_t>(y) * rowBytes],
                    &frame.rgba[static_cast<std::size_t>(frame.height - 1 - y) * rowBytes],
                    rowBytes);
    }
    // Blending leaves partial alpha in the framebuffer; what the player saw was opaque.
    for (std::size_t i = 3; i < topDown.size(); i += 4) {
        topDown[i] = 255;
    }
    return stbi_write_png(path.c_str(), frame.width, frame.height, 4, topDown.data(),
                          static_cast<int>(rowBytes)) != 0;
}

FramePixels ShrinkFrame(const FramePixels& frame, int width) {
    if (width <= 0 || width >= frame.width || frame.height <= 0) {
        return frame;
    }
    FramePixels out;
    out.width = width;
    // A very flat frame could round down to no rows: 2 rows shrunk from 1000 to 100 across give 0,
    // so one is kept.
    out.height =
        std::max(1, static_cast<int>(static_cast<long long>(frame.height) * width / frame.width));
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        // Neighbouring bands share their bounds, so no source row is skipped or counted twice: 10
        // rows into 4 give 0-2, 2-5, 5-7 and 7-10.
        const int y0 = y * frame.height / out.height;
        const int y1 = std::max(y0 + 1, (y + 1) * frame.height / out.height);
        for (int x = 0; x < out.width; ++x) {
            const int x0 = x * frame.width / out.width;
            const int x1 = std::max(x0 + 1, (x + 1) * frame.width / out.width);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const std::uint8_t* p = frame.At(sx, sy);
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += p[c];
                    }
                }
            }
            const auto count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            std::uint8_t* q = &out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4];
            for (int c = 0; c < 4; ++c) {
                // Adding half the count rounds to nearest: a sum of 7 over 4 pixels gives 2, not
                // 1.
                q[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
            }
        }
    }
    return out;
}

}  // namespace engine
