#include "game/content/LevelDesigns.h"

#include <stdexcept>

#include "game/content/Palette.h"

namespace {

using Picture = std::vector<std::string>;

struct LevelSketch {
    std::vector<std::string> layout;
    std::vector<Picture> blocks;
    std::optional<TutorialHint> hint;
};

LevelDesign FromSketch(const LevelSketch& sketch) {
    LevelDesign level{sketch.layout, {}, sketch.hint};
    for (std::size_t i = 0; i < sketch.blocks.size(); ++i) {
        level.blocks.push_back({ShapeFromPicture(sketch.blocks[i]), palette::BlockColor(i)});
    }
    return level;
}

// Difficulty grows by block count first: rectangles on rectangles, then corners and bends,
// then holes in the grid, and from the fifth level on layouts with one answer or two.
// Blocks are listed largest first so the bar reads from big to small.
// The layouts are kept as pictures, one grid row a line.
// clang-format off
std::vector<LevelSketch> Sketches() {
    return {
        // 0: two blocks on six cells; the hint puts the square on the left.
        {{"###",
          "###"},
         {{"##", "##"}, {"#", "#"}},
         TutorialHint{0, {1, 0, 0}}},
        // 1: a bar, a square and a post; the hint lays the bar along the near edge.
        {{"###",
          "###",
          "###"},
         {{"###"}, {"##", "##"}, {"#", "#"}},
         TutorialHint{0, {2, 0, 0}}},
        // 2: four rectangles.
        {{"####",
          "####",
          "####"},
         {{"##", "##"}, {"###"}, {"#", "#", "#"}, {"#", "#"}},
         std::nullopt},
        // 3: the first bends.
        {{"####",
          "####",
          "####",
          "####"},
         {{"###", "#.."}, {"..#", "###"}, {"#.", "##"}, {"##", ".#"}, {"#", "#"}},
         std::nullopt},
        // 4: a notched grid with a hole.
        {{".####",
          "#####",
          "##.##",
          "#####"},
         {{".#.", "###"}, {"##", "##"}, {"..#", "###"}, {"###"}, {"##", "#."}},
         std::nullopt},
        // 5: two holes side by side and a gap in the far edge.
        {{"###.##",
          "######",
          "##..##",
          "######"},
         {{"###", "#.."}, {".##", "##."}, {".#.", "###"}, {"###"}, {"#", "#", "#"},
          {".#", "##"}},
         std::nullopt},
        // 6: an octagon with two holes on a diagonal.
        {{".####.",
          "######",
          "##.###",
          "###.##",
          "######",
          ".####."},
         {{".#", "##", "##"}, {"###", "##."}, {".#", "##", ".#"}, {"##", "##"},
          {"#.", "##", ".#"}, {"#.", "##", "#."}, {"##.", ".##"}},
         std::nullopt},
        // 7: a waist and notches top and bottom; one answer.
        {{"##..##",
          "######",
          "######",
          ".####.",
          "######",
          "##..##"},
         {{"##.", ".##"}, {".##", "##."}, {"#.", "##", ".#"}, {"..#", "###"},
          {".#", ".#", "##"}, {"##", "##"}, {"##", "#."}, {"#.", "##"}},
         std::nullopt},
        // 8: four scattered holes; one answer.
        {{"#.####",
          "######",
          "###.##",
          "##.###",
          "######",
          "####.#"},
         {{".#", "##", "##"}, {"..#", "###", "..#"}, {"##", "#.", "#."}, {".##", "##."},
          {".#.", "###"}, {".#", "##"}, {"##", "#."}, {"#", "#"}, {"##"}},
         std::nullopt},
        // 9: ten blocks round four holes, the corner piece in all four turns; one answer.
        {{".####.",
          "######",
          "#.##.#",
          "######",
          "##..##",
          "######",
          ".####."},
         {{"..#", "###"}, {"#.", "##", "#."}, {"##", "##"}, {".#.", "###"}, {"#", "#", "#"},
          {"###"}, {"#.", "##"}, {"##", "#."}, {"##", ".#"}, {".#", "##"}},
         std::nullopt},
    };
}
// clang-format on

}  // namespace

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
    static const std::vector<LevelDesign> levels = [] {
        std::vector<LevelDesign> built;
        for (const LevelSketch& sketch : Sketches()) {
            built.push_back(FromSketch(sketch));
        }
        return built;
    }();
    return levels;
}

std::vector<GridPosition> ShapeFromPicture(const std::vector<std::string>& picture) {
    if (picture.empty() || picture.back().find('#') == std::string::npos) {
        throw std::invalid_argument("a block picture needs a cell in its bottom line");
    }
    const int bottom = static_cast<int>(picture.size()) - 1;
    const int originColumn = static_cast<int>(picture.back().find('#'));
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
            if (mark == '#' && !(offset == GridPosition{})) {
                cells.push_back(offset);
            }
        }
    }
    return cells;
}
