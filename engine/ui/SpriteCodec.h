#pragma once
// Scene data and data assets name a sprite by its name in the sprite library ("StarFilled");
// null means no sprite. Include this header wherever a field of sprite type is registered, so
// that such fields read names rather than data-asset paths.
#include <memory>
#include <string>

#include "engine/assets/Registry.h"
#include "engine/ui/Sprite.h"

namespace engine {

template <>
struct Codec<std::shared_ptr<Sprite>> {
    static void Read(const Json& j, std::shared_ptr<Sprite>& out, LoadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) {
            ctx.Fail("a sprite name (a string) or null");
        }
        const std::string name = j.get<std::string>();
        std::shared_ptr<Sprite> sprite = SpriteLibrary::Find(name);
        if (!sprite) {
            ctx.Fail("the name of a registered sprite, but no sprite is called '" + name + "'");
        }
        out = std::move(sprite);
    }
};

}  // namespace engine
