#include "engine/render/gl/PngWriter.h"

#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace engine {

bool WritePng(const std::string& path, const FramePixels& frame) {
    const std::size_t rowBytes = static_cast<std::size_t>(frame.width) * 4;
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

}  // namespace engine
