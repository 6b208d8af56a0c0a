/*
 * Reads the block colours from their content file and hands them out by index. BlockColors loads
 * and checks the whole table on first use, with ReadColor turning each entry into a colour, and
 * BlockColor looks up that stored table. A malformed file raises an AssetError that names the
 * place in it.
 */
#include "game/content/Palette.h"

#include <string>

#include "engine/assets/AssetError.h"
#include "engine/assets/JsonFile.h"
#include "game/content/ContentFiles.h"

namespace palette {

namespace {

constexpr const char* kColorFile = "block_colors.json";

engine::Color ReadColor(const engine::Json& entry, std::size_t index) {
    const engine::Json rgb = entry.is_object() ? entry.value("rgb", engine::Json()) : entry;
    // The checks run in order, so elements are read only from an array of three, and as int only
    // once known to be integers. [255, 128, 0] passes; 256 or 1.5 in any place fails.
    bool bytes = rgb.is_array() && rgb.size() == 3;
    for (std::size_t i = 0; bytes && i < 3; ++i) {
        bytes = rgb[i].is_number_integer() && rgb[i].get<int>() >= 0 && rgb[i].get<int>() <= 255;
    }
    if (!bytes) {
        throw engine::AssetError(std::string("content/") + kColorFile,
                                 "/colors/" + std::to_string(index), "an \"rgb\" of three bytes");
    }
    return engine::Color::FromBytes(rgb[0].get<int>(), rgb[1].get<int>(), rgb[2].get<int>());
}

}  // namespace

const std::array<engine::Color, kBlockColorCount>& BlockColors() {
    static const std::array<engine::Color, kBlockColorCount> colors = [] {
        const std::string where = std::string("content/") + kColorFile;
        const engine::Json data = engine::ParseJson(ContentFileText(kColorFile), where);
        const engine::Json list = data.is_object() ? data.value("colors", engine::Json()) : data;
        // The exact count is checked first, so the loop below can index the list freely.
        if (!list.is_array() || list.size() != kBlockColorCount) {
            throw engine::AssetError(where, "/colors",
                                     std::to_string(kBlockColorCount) + " colours");
        }
        std::array<engine::Color, kBlockColorCount> read{};
        for (std::size_t i = 0; i < kBlockColorCount; ++i) {
            read[i] = ReadColor(list[i], i);
        }
        return read;
    }();
    return colors;
}

engine::Color BlockColor(std::size_t index) {
    // Indices past the end start over: kBlockColorCount gives colour 0 again.
    return BlockColors()[index % kBlockColorCount];
}

}  // namespace palette
