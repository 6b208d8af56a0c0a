#include "game/content/LevelPictures.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine/assets/Json.h"
#include "game/content/ContentFiles.h"

namespace {

std::set<std::tuple<int, int, int>> AsSet(const std::vector<GridPosition>& cells) {
    std::set<std::tuple<int, int, int>> set;
    for (const GridPosition& cell : cells) {
        set.insert({cell.row, cell.column, cell.tier});
    }
    return set;
}

}  // namespace

TEST(LevelPictures, AShapeDrawnIsReadBackAsTheSameCells) {
    for (const std::vector<std::string>& picture : std::vector<std::vector<std::string>>{
             {"#"}, {"##", "#."}, {"..#", "###"}, {".#.", "###", ".#."}, {"#", "#", "#", "#"}}) {
        const std::vector<GridPosition> cells = ShapeFromPicture(picture);
        EXPECT_EQ(PictureOfShape(cells), picture);
        EXPECT_EQ(AsSet(ShapeFromPicture(PictureOfShape(cells))), AsSet(cells));
    }
}

// The writer the design tool uses must write a level file the way the shipped ones are written.
TEST(LevelPictures, EveryShippedLevelFileIsWrittenBackByteForByte) {
    std::size_t levels = 0;
    for (const ContentFile& file : ContentFiles()) {
        if (!file.name.starts_with("levels/")) {
            continue;
        }
        SCOPED_TRACE(std::string(file.name));
        const engine::Json data = engine::Json::parse(file.text);
        const LevelDesign level = ParseLevelFile(file.name, file.text);
        std::vector<std::vector<std::string>> pictures;
        for (const auto& picture : data.at("blocks")) {
            pictures.push_back(picture.get<std::vector<std::string>>());
        }
        EXPECT_EQ(
            LevelFileText(data.at("about").get<std::string>(), level.layout, pictures, level.hint),
            file.text);
        ++levels;
    }
    EXPECT_EQ(levels, 60u);
}

TEST(LevelPictures, MirroredLevelsShareAKeyAndOtherBlockSetsDoNot) {
    const std::vector<std::string> layout{"###.", "####"};
    const std::vector<std::vector<GridPosition>> blocks{
        ShapeFromPicture({"##", "#."}), ShapeFromPicture({"###", "..#"}), ShapeFromPicture({"#"})};
    const std::string key = MirrorFreeKey(layout, blocks);
    // Left to right: every row reversed and every block flipped with it, listed in another order.
    EXPECT_EQ(
        MirrorFreeKey({".###", "####"}, {ShapeFromPicture({"#"}), ShapeFromPicture({"##", ".#"}),
                                         ShapeFromPicture({"###", "#.."})}),
        key);
    // Top to bottom, and a short row padded as a hole.
    EXPECT_EQ(
        MirrorFreeKey({"####", "###"}, {ShapeFromPicture({"#.", "##"}),
                                        ShapeFromPicture({"..#", "###"}), ShapeFromPicture({"#"})}),
        key);
    // The same layout with one block flipped alone is another puzzle.
    EXPECT_NE(MirrorFreeKey(layout, {ShapeFromPicture({"##", ".#"}),
                                     ShapeFromPicture({"###", "..#"}), ShapeFromPicture({"#"})}),
              key);
}
