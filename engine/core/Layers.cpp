/*
 * Maps layer names to numbers and back through one fixed table, and folds sets of names into bit
 * masks.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {
namespace {
// A name's index is its layer number, so inserting or reordering entries renumbers the layers
// after it.
constexpr std::array<std::string_view, 10> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "",         "Water", "UI",
    "Block",   "Car",           "Ground",         "Character"};
}

int Layers::NameToLayer(std::string_view name) {
    if (name.empty()) {
        return -1;
    }
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= static_cast<int>(kNames.size())) {
        return "";
    }
    return std::string(kNames[static_cast<std::size_t>(layer)]);
}

unsigned Layers::Mask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer >= 0) {
            // Unknown names add no bit. "Block" (6) and "Car" (7) together give 0xC0.
            mask |= 1u << layer;
        }
    }
    return mask;
}

}  // namespace engine
