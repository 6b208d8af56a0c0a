// Writes a libFuzzer dictionary of every registered component type and its field names, and of
// the game's sound, sprite and model names, each as a quoted JSON string, so mutations spell
// the names the loader knows. The hand-written format words (scene_loader.dict) are added by
// the run script.
#include <iostream>
#include <set>
#include <string>

#include "engine/assets/Registry.h"
#include "game/content/GameMeshes.h"
#include "game/content/GameSounds.h"
#include "game/content/GameSprites.h"
#include "game/runtime/GameTypes.h"

namespace {

// A dictionary entry holding "name" (with its JSON quotes), escaped for the dictionary format.
std::string Entry(const std::string& name) {
    std::string out = "\"\\\"";
    for (char c : name) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\\\"\"";
}

}  // namespace

int main() {
    RegisterAllTypes();
    const engine::Registry& registry = engine::Registry::Instance();
    std::set<std::string> words;
    for (const std::string& component : registry.ComponentNames()) {
        words.insert(component);
        if (const engine::TypeInfo* info = registry.Find(component)) {
            for (const engine::FieldInfo& field : info->fields) {
                words.insert(field.name);
            }
        }
    }
    for (const auto* names : {&GameSoundNames(), &IconSpriteNames(), &GameMeshNames()}) {
        words.insert(names->begin(), names->end());
    }
    words.insert("flag/0");
    for (const std::string& word : words) {
        std::cout << Entry(word) << '\n';
    }
    return 0;
}
