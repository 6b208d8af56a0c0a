#pragma once
// One kind of block a level offers: the picture on its button and the block it spawns.
#include <memory>

#include "engine/assets/Template.h"
#include "engine/ui/Sprite.h"

struct BlockPreset {
    std::shared_ptr<engine::Sprite> Icon;
    /// A template whose root carries a Block.
    engine::ObjectTemplate BlockPrefab;

    template <class F>
    static void Fields(F& f) {
        f("Icon", &BlockPreset::Icon);
        f("BlockPrefab", &BlockPreset::BlockPrefab);
    }
};
