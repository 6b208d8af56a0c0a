/*
 * Turns the level files among the game's content into LevelDesign values. LevelDesigns parses them
 * on its first call, in the order ContentFiles gives, and then AddLessons attaches the hints from
 * the lessons file by position in that list. Block pictures become cell offsets through
 * ShapeFromPicture. Malformed content ends in an AssetError that names the file and the place in
 * it.
 */
#include "game/content/LevelDesigns.h"

#include <stdexcept>

#include "engine/assets/AssetError.h"
#include "engine/assets/JsonFile.h"
#include "game/content/ContentFiles.h"
#include "game/content/Palette.h"

namespace {

// Needs level.blocks to be filled already, because the block number is checked against it. Missing
// members become null values and fail the same check as wrong ones.
TutorialHint ParseHint(const engine::Json& hint, const LevelDesign& level, const std::string& where,
                       const std::string& path) {
    const engine::Json cell =
        hint.is_object() ? hint.value("cell", engine::Json()) : engine::Json();
    const engine::Json blockId =
        hint.is_object() ? hint.value("block", engine::Json()) : engine::Json();
    // Anything but an integer becomes -1, which the range check below refuses.
    const int block = blockId.is_number_integer() ? blockId.get<int>() : -1;
    if (block < 0 || block >= static_cast<int>(level.blocks.size()) || !cell.is_array() ||
        cell.size() != 2 || !cell[0].is_number_integer() || !cell[1].is_number_integer()) {
        throw engine::AssetError(where, path, "a block of the level and a [row, column]");
    }
    return TutorialHint{block, GridPosition(cell[0].get<int>(), cell[1].get<int>(), 0)};
}

// A level that brings in a new idea gets the hint its lesson names (content/lessons.json).
void AddLessons(std::vector<LevelDesign>& levels) {
    const std::string where = "content/lessons.json";
    const engine::Json data = engine::ParseJson(ContentFileText("lessons.json"), where);
    // A file whose top level is the list itself is accepted as well.
    const engine::Json lessons = data.is_object() ? data.value("lessons", engine::Json()) : data;
    if (!lessons.is_array()) {
        throw engine::AssetError(where, "/lessons", "a list of lessons");
    }
    for (std::size_t i = 0; i < lessons.size(); ++i) {
        const std::string path = "/lessons/" + std::to_string(i);
        const engine::Json& lesson = lessons[i];
        const engine::Json index =
            lesson.is_object() ? lesson.value("level", engine::Json()) : engine::Json();
        // The order matters: the number is known to be an integer, not negative and in range
        // before it indexes levels. As a level that has a hint is refused, two lessons for one
        // level are an error too.
        if (!index.is_number_integer() || index.get<int>() < 0 ||
            index.get<std::size_t>() >= levels.size() || levels[index.get<std::size_t>()].hint ||
            !lesson.contains("hint")) {
            throw engine::AssetError(where, path, "a level without a hint of its own, and a hint");
        }
        LevelDesign& level = levels[index.get<std::size_t>()];
        level.hint = ParseHint(lesson["hint"], level, where, path + "/hint");
    }
}

}  // namespace

LevelDesign ParseLevelFile(std::string_view name, std::string_view text) {
    const std::string where = "content/" + std::string(name);
    const engine::Json data = engine::ParseJson(text, where);
    if (!data.is_object()) {
        throw engine::AssetError(where, "", "an object with a layout and blocks");
    }
    // Shared by the layout and the block pictures; the path goes into the error, such as
    // "/blocks/2". An empty list is refused.
    auto strings = [&where](const engine::Json& list, const std::string& path) {
        if (!list.is_array() || list.empty()) {
            throw engine::AssetError(where, path, "a list of text rows");
        }
        std::vector<std::string> rows;
        for (const engine::Json& row : list) {
            if (!row.is_string()) {
                throw engine::AssetError(where, path, "a list of text rows");
            }
            rows.push_back(row.get<std::string>());
        }
        return rows;
    };
    LevelDesign level;
    level.layout = strings(data.value("layout", engine::Json()), "/layout");
    const engine::Json blocks = data.value("blocks", engine::Json());
    if (!blocks.is_array() || blocks.empty()) {
        throw engine::AssetError(where, "/blocks", "a list of block pictures");
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const std::string path = "/blocks/" + std::to_string(i);
        try {
            // The colour depends only on the block's position, so blocks with the same number
            // match across levels.
            level.blocks.push_back(
                {ShapeFromPicture(strings(blocks[i], path)), palette::BlockColor(i)});
        } catch (const std::invalid_argument& e) {
            throw engine::AssetError(where, path, e.what());
        }
    }
    if (data.contains("hint")) {
        // Must follow the loop above, as the hint refers to a parsed block.
        level.hint = ParseHint(data["hint"], level, where, "/hint");
    }
    return level;
}

// Moves the hinted block's offsets to the hint's cell: with the cell at (1, 2), an offset of (1,
// 0) gives (2, 2). Without a hint the result is empty.
std::vector<GridPosition> LevelDesign::HintCells() const {
    std::vector<GridPosition> cells;
    if (!hint) {
        return cells;
    }
    for (const GridPosition& offset : blocks.at(static_cast<std::size_t>(hint->blockId)).cells) {
        cells.push_back(hint->cell + offset);
    }
    return cells;
}

const std::vector<LevelDesign>& LevelDesigns() {
    // Built once and then shared. If parsing throws, the static stays unset and the next call
    // tries again.
    static const std::vector<LevelDesign> levels = [] {
        std::vector<LevelDesign> built;
        for (const ContentFile& file : ContentFiles()) {
            if (file.name.starts_with("levels/")) {
                built.push_back(ParseLevelFile(file.name, file.text));
            }
        }
        // Runs last because lessons refer to levels by index and must see which files brought a
        // hint of their own.
        AddLessons(built);
        return built;
    }();
    return levels;
}

// The origin is the leftmost '#' of the bottom line; rows count upwards from there and columns may
// be negative. The picture "##." over ".##" has its origin in column 1 and gives (0, 0), (1, -1),
// (1, 0), (0, 1).
std::vector<GridPosition> ShapeFromPicture(const std::vector<std::string>& picture) {
    if (picture.empty() || picture.back().find('#') == std::string::npos) {
        throw std::invalid_argument("a block picture needs a cell in its bottom line");
    }
    const int bottom = static_cast<int>(picture.size()) - 1;
    const int originColumn = static_cast<int>(picture.back().find('#'));
    // The origin always comes first, whatever the picture.
    std::vector<GridPosition> cells{{0, 0, 0}};
    for (int line = 0; line <= bottom; ++line) {
        const std::string& text = picture[static_cast<std::size_t>(line)];
        for (int column = 0; column < static_cast<int>(text.size()); ++column) {
            const char mark = text[static_cast<std::size_t>(column)];
            if (mark != '#' && mark != '.') {
                throw std::invalid_argument("block picture line " + std::to_string(line) +
                                            ": expected '#' or '.', found '" + mark + "'");
            }
            const GridPosition offset{bottom - line, column - originColumn, 0};
            // The origin is already in the list, so it is skipped here to avoid a duplicate.
            if (mark == '#' && !(offset == GridPosition{})) {
                cells.push_back(offset);
            }
        }
    }
    return cells;
}
