#pragma once
// One colour scheme of a level's look (sky, fog, buildings and highlight) and the data asset
// that holds it. Applying it writes into the shared materials, so every object drawn with them
// changes at once.
#include <cstdint>
#include <memory>

#include "engine/assets/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace Velmora::Level {

/// An authored colour with 8-bit channels; it becomes a float colour only when applied.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    engine::Color ToColor() const { return engine::Color::FromBytes(r, g, b, a); }
    bool operator==(const Color32&) const = default;
};

}  // namespace Velmora::Level

namespace engine {
/// "#RRGGBB", "#RRGGBBAA", or [r, g, b] / [r, g, b, a] with whole channels 0..255.
template <>
struct Codec<Velmora::Level::Color32> {
    static void Read(const Json& j, Velmora::Level::Color32& out, LoadContext& ctx);
};
}  // namespace engine

namespace Velmora::Level {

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

    template <class F>
    static void Fields(F& f) {
        f("skyMaterial", &ColorScheme::skyMaterial);
        f("fogMaterial", &ColorScheme::fogMaterial);
        f("fogMaterial1", &ColorScheme::fogMaterial1);
        f("buildingsMaterial", &ColorScheme::buildingsMaterial);
        f("skyColor1", &ColorScheme::skyColor1);
        f("skyColor2", &ColorScheme::skyColor2);
        f("fogColor", &ColorScheme::fogColor);
        f("fogColor1", &ColorScheme::fogColor1);
        f("buildingsColor", &ColorScheme::buildingsColor);
        f("highlightColor", &ColorScheme::highlightColor);
    }
};

class ColorSchemeObject {
public:
    ColorScheme colorScheme;

    void ApplyScheme() const { colorScheme.ApplyScheme(); }

    template <class F>
    static void Fields(F& f) {
        f("colorScheme", &ColorSchemeObject::colorScheme);
    }
};

}  // namespace Velmora::Level
