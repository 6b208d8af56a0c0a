/*
 * Registers the icons, the flags and one button icon for each block of each level design. A block
 * icon's name holds its zero-based indices, as in "block/2/0" for the third level's first block,
 * so reordering levels or blocks changes which picture a name gives.
 */
#include "game/content/GameSprites.h"

#include "game/content/LevelDesigns.h"

void RegisterGameSprites() {
    for (const std::string& name : IconSpriteNames()) {
        engine::SpriteLibrary::Register(MakeIconSprite(name));
    }
    for (int flag = 0; flag < kFlagCount; ++flag) {
        engine::SpriteLibrary::Register(MakeFlagSprite(flag));
    }
    const std::vector<LevelDesign>& levels = LevelDesigns();
    for (std::size_t level = 0; level < levels.size(); ++level) {
        for (std::size_t block = 0; block < levels[level].blocks.size(); ++block) {
            const BlockDesign& design = levels[level].blocks[block];
            engine::SpriteLibrary::Register(
                MakeShapeIcon("block/" + std::to_string(level) + "/" + std::to_string(block),
                              design.cells, design.color));
        }
    }
}
