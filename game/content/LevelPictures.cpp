/*
 * Turns level designs into text: pictures of block shapes, whole level files, and a key for
 * comparing levels. Pictures are lists of lines, top line first, which the mirror helpers flip by
 * value and Joined flattens into one string. MirrorFreeKey builds on PictureOfShape and these
 * helpers, while LevelFileText writes pictures it is handed.
 */
#include "game/content/LevelPictures.h"

#include <algorithm>
#include <climits>

#include "engine/assets/Json.h"

namespace {

using Picture = std::vector<std::string>;

Picture MirrorLeftRight(Picture picture) {
    for (std::string& line : picture) {
        std::reverse(line.begin(), line.end());
    }
    return picture;
}

Picture MirrorTopBottom(Picture picture) {
    std::reverse(picture.begin(), picture.end());
    return picture;
}

// The slash after each line keeps the line breaks in the key: one line "##" gives "##/", two lines
// "#" give "#/#/".
std::string Joined(const Picture& picture) {
    std::string text;
    for (const std::string& line : picture) {
        text += line + "/";
    }
    return text;
}

// Going through Json escapes quotes, backslashes and control characters, so free text such as
// `about` cannot break the file.
std::string Quoted(const std::string& text) {
    return engine::Json(text).dump();
}

}  // namespace

std::vector<std::string> PictureOfShape(const std::vector<GridPosition>& cells) {
    if (cells.empty()) {
        return {};
    }
    int lowRow = INT_MAX, highRow = INT_MIN, lowColumn = INT_MAX, highColumn = INT_MIN;
    for (const GridPosition& cell : cells) {
        lowRow = std::min(lowRow, cell.row);
        highRow = std::max(highRow, cell.row);
        lowColumn = std::min(lowColumn, cell.column);
        highColumn = std::max(highColumn, cell.column);
    }
    // Sized from the bounding box, so where the shape lies relative to its origin is lost. Cells
    // (0, 0), (1, 0) and (1, 1) give "##" over "#.".
    Picture picture(static_cast<std::size_t>(highRow - lowRow + 1),
                    std::string(static_cast<std::size_t>(highColumn - lowColumn + 1), '.'));
    for (const GridPosition& cell : cells) {
        // Rows count upward, the picture's lines downward.
        picture[static_cast<std::size_t>(highRow - cell.row)]
               [static_cast<std::size_t>(cell.column - lowColumn)] = '#';
    }
    return picture;
}

std::string LevelFileText(const std::string& about, const std::vector<std::string>& layout,
                          const std::vector<std::vector<std::string>>& pictures,
                          const std::optional<TutorialHint>& hint) {
    std::string text = "{\n  \"about\": " + Quoted(about) + ",\n  \"layout\": [\n";
    for (std::size_t i = 0; i < layout.size(); ++i) {
        text += "    " + Quoted(layout[i]) + (i + 1 < layout.size() ? ",\n" : "\n");
    }
    text += "  ],\n  \"blocks\": [\n";
    for (std::size_t b = 0; b < pictures.size(); ++b) {
        text += "    [";
        for (std::size_t line = 0; line < pictures[b].size(); ++line) {
            text += (line > 0 ? ",\n     " : "") + Quoted(pictures[b][line]);
        }
        text += b + 1 < pictures.size() ? "],\n" : "]\n";
    }
    // JSON allows no trailing comma, so the blocks list is followed by one only when a hint comes
    // after it.
    text += hint ? "  ],\n" : "  ]\n";
    if (hint) {
        text += "  \"hint\": {\"block\": " + std::to_string(hint->blockId) + ", \"cell\": [" +
                std::to_string(hint->cell.row) + ", " + std::to_string(hint->cell.column) + "]}\n";
    }
    return text + "}\n";
}

std::string MirrorFreeKey(const std::vector<std::string>& layout,
                          const std::vector<std::vector<GridPosition>>& blocks) {
    std::vector<Picture> pictures;
    for (const auto& block : blocks) {
        pictures.push_back(PictureOfShape(block));
    }
    // Rows of a layout may end early; mirrored, they must still line up.
    std::size_t width = 0;
    for (const std::string& row : layout) {
        width = std::max(width, row.size());
    }
    // Padding with holes leaves the level unchanged: "##" over "#" becomes "##" over "#.", which
    // mirrors to "##" over ".#".
    Picture grid = layout;
    for (std::string& row : grid) {
        row.resize(width, '.');
    }
    std::string best;
    // The two bits of `turn` choose the flips: 0 none, 1 left to right, 2 top to bottom, 3 both.
    // Mirror images run through the same four variants, so the smallest key is the same for them.
    for (int turn = 0; turn < 4; ++turn) {
        const bool leftRight = (turn & 1) != 0, topBottom = (turn & 2) != 0;
        // Takes its picture by value, so the originals stay unflipped for the next turn.
        auto mirrored = [&](Picture picture) {
            picture = leftRight ? MirrorLeftRight(std::move(picture)) : picture;
            return topBottom ? MirrorTopBottom(std::move(picture)) : picture;
        };
        std::vector<std::string> shapes;
        for (const Picture& picture : pictures) {
            shapes.push_back(Joined(mirrored(picture)));
        }
        // Sorted after mirroring, because a flip changes the texts and with them their order.
        std::sort(shapes.begin(), shapes.end());
        std::string key = Joined(mirrored(grid)) + "|";
        for (const std::string& shape : shapes) {
            key += shape + "|";
        }
        if (best.empty() || key < best) {
            best = key;
        }
    }
    return best;
}
