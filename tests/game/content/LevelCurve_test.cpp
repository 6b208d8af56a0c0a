// The shipped levels as a collection: each one findable, none a copy of another, and the measured
// difficulty climbing in a saw-tooth a group of five at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/assets/JsonFile.h"
#include "game/content/BarFit.h"
#include "game/content/LevelDesigns.h"
#include "game/content/LevelDifficulty.h"
#include "game/content/LevelPictures.h"

namespace {

constexpr std::size_t kLevels = 60;
constexpr std::size_t kHandMade = 10;  // kept as they first shipped
constexpr std::size_t kGroup = 5;

std::vector<std::vector<GridPosition>> ShapesOf(const LevelDesign& level) {
    std::vector<std::vector<GridPosition>> shapes;
    for (const BlockDesign& block : level.blocks) {
        shapes.push_back(block.cells);
    }
    return shapes;
}

const std::vector<LevelMeasure>& Measures() {
    static const std::vector<LevelMeasure> measures = [] {
        std::vector<LevelMeasure> all;
        for (const LevelDesign& level : LevelDesigns()) {
            all.push_back(MeasureLevel(level.grid().ActivePositions(), ShapesOf(level)));
        }
        return all;
    }();
    return measures;
}

}  // namespace

TEST(LevelCurve, SixtyLevelsEachSolvableAndFromTheEleventhOnAtMostThreeSolutions) {
    ASSERT_EQ(Measures().size(), kLevels);
    for (std::size_t i = 0; i < kLevels; ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        const LevelMeasure& m = Measures()[i];
        EXPECT_FALSE(m.capped);
        EXPECT_GE(m.solutions, 1);
        if (i >= kHandMade) {
            EXPECT_LE(m.solutions, 3);
        }
    }
}

TEST(LevelCurve, NoTwoLevelsShareALayoutAndBlockSetEvenMirrored) {
    std::map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < LevelDesigns().size(); ++i) {
        const LevelDesign& level = LevelDesigns()[i];
        auto [where, fresh] = seen.emplace(MirrorFreeKey(level.layout, ShapesOf(level)), i);
        EXPECT_TRUE(fresh) << "level " << i << " repeats level " << where->second;
    }
}

// Each group of five ends harder than anything in the group before, and (from the third group,
// the first ten being fixed) opens easier than the previous group ended: a breather after a peak.
TEST(LevelCurve, DifficultyRisesInASawToothOfFives) {
    ASSERT_EQ(Measures().size() % kGroup, 0u);
    auto nodes = [](std::size_t i) { return Measures()[i].searchNodes; };
    for (std::size_t start = kGroup; start < Measures().size(); start += kGroup) {
        SCOPED_TRACE("group from level " + std::to_string(start));
        const std::size_t last = start + kGroup - 1;
        for (std::size_t before = start - kGroup; before < start; ++before) {
            EXPECT_GT(nodes(last), nodes(before));
        }
        if (start >= kHandMade) {
            EXPECT_LT(nodes(start), nodes(start - 1));
        }
    }
}

// Every bar fits its rows at a size a finger hits (the level canvas's bar: two rows of 700 px,
// 120 px buttons 16 px apart). Grids keep to 7 x 7, which shows whole on a portrait screen above
// a two-row bar; and to a size the hint search answers at once.
TEST(LevelCurve, GridsAndBarsStayWithinWhatTheScreenShows) {
    for (std::size_t i = 0; i < LevelDesigns().size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        const LevelDesign& level = LevelDesigns()[i];
        EXPECT_TRUE(FitBar(static_cast<int>(level.blocks.size()), BarMetrics{}).fits);
        EXPECT_LE(level.layout.size(), 7u);
        for (const std::string& row : level.layout) {
            EXPECT_LE(row.size(), 7u);
        }
        EXPECT_LE(level.grid().ActivePositions().size(), 60u);
    }
}

TEST(LevelCurve, TheGamePlaysEveryLevelInOrderBeforeTheRandomReplay) {
    const engine::Json systems =
        engine::ReadJsonFile(std::string(CELLMATES_ASSETS_DIR) + "/resources/Level/Systems.json");
    int unique = -1;
    for (const engine::Json& component : systems.at("components")) {
        if (component.value("type", "") == "StaticManager") {
            unique = component.at("uniqueLevelsCount").get<int>();
        }
    }
    EXPECT_EQ(unique, static_cast<int>(LevelDesigns().size()));
}
