#include "game/content/Palette.h"

namespace palette {

// Seven widely used colour-blind-safe hues, then a pale grey, an indigo and a wine that fill the
// ends of the lightness range the others leave free.
const std::array<engine::Color, kBlockColorCount>& BlockColors() {
    static const std::array<engine::Color, kBlockColorCount> colors{
        engine::Color::FromBytes(230, 159, 0),    // orange
        engine::Color::FromBytes(86, 180, 233),   // sky blue
        engine::Color::FromBytes(0, 158, 115),    // bluish green
        engine::Color::FromBytes(240, 228, 66),   // yellow
        engine::Color::FromBytes(0, 114, 178),    // blue
        engine::Color::FromBytes(213, 94, 0),     // vermilion
        engine::Color::FromBytes(204, 121, 167),  // reddish purple
        engine::Color::FromBytes(221, 221, 221),  // pale grey
        engine::Color::FromBytes(51, 34, 136),    // indigo
        engine::Color::FromBytes(136, 34, 85),    // wine
    };
    return colors;
}

engine::Color BlockColor(std::size_t index) {
    return BlockColors()[index % kBlockColorCount];
}

}  // namespace palette
