#pragma once
// One colour scheme of a level's look (sky, fog, buildings and highlight) and the data asset
// that holds it. Applying it writes into the shared materials, so every object drawn with them
// changes at once.
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace Velmora::Level {

/// An authored colour with 8-bit channels; it becomes a float colour only when applied.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    engine::Color ToColor() const { return engine::Color::FromBytes(r, g, b, a); }
    bool operator==(const Color32&) const = default;
};

class ColorScheme {
public:
    std::shared_ptr<engine::Material> skyMaterial;
    std::shared_ptr<engine::Material> fogMaterial;
    std::shared_ptr<engine::Material> fogMaterial1;
    std::shared_ptr<engine::Material> buildingsMaterial;
    // Sky colors
    Color32 skyColor1;
    Color32 skyColor2;
    // Fog color
    Color32 fogColor;
    Color32 fogColor1;
    // Buildings color
    Color32 buildingsColor;
    Color32 highlightColor;

    /// Writes the six colours; a material left empty in the scheme is skipped.
    void ApplyScheme() const;
};

class ColorSchemeObject {
public:
    ColorScheme colorScheme;

    void ApplyScheme() const { colorScheme.ApplyScheme(); }
};

}  // namespace Velmora::Level
