#pragma once
// Named object layers. A layer is a number 0..31 on the object; physics queries take masks of
// layers. The game's layers: "Default", "UI", "Block" (draggable blocks), "Car" (props the
// bursts throw).
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    /// The layer's number, or -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    /// The layer's name, or "" for an unnamed number.
    static std::string LayerToName(int layer);
    /// A mask with the named layers' bits set.
    static unsigned Mask(std::initializer_list<std::string_view> names);
    static constexpr unsigned kAll = 0xFFFFFFFFu;
};

}  // namespace engine
