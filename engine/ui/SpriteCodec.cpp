/*
 * Reads a sprite field from JSON by looking its name up in the sprite library, so a sprite must be
 * registered before the data that names it is read; null clears the field.
 */
#include <memory>
#include <string>

#include "engine/assets/Registry.h"
#include "engine/ui/Sprite.h"

namespace engine {

void Codec<std::shared_ptr<Sprite>>::Read(const Json& j, std::shared_ptr<Sprite>& out,
                                          LoadContext& ctx) {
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

}  // namespace engine
