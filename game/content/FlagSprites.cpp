// Flags of ten invented countries for the opponents list: stripes, crosses, discs and stars in
// colour pairs chosen to read apart from one another, with rounded corners and a soft sheen.
#include <array>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "game/content/Distance.h"
#include "game/content/GameSprites.h"
#include "game/content/SpritePainter.h"

namespace {

using distance::Vector2;
using paint::Color;

constexpr float kWide = static_cast<float>(kFlagWidth) / kFlagHeight;
constexpr Vector2 kMiddle{kWide * 0.5f, 0.5f};

Color Hex(unsigned rgb) {
    return Color::FromBytes((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

/// The design's colour at a point of the cloth (x 0 .. kWide, y 0 .. 1).
using Design = std::function<Color(Vector2)>;

Color Stripes(float t, std::initializer_list<unsigned> colours) {
    const int count = static_cast<int>(colours.size());
    const int band = std::clamp(static_cast<int>(t * count), 0, count - 1);
    return Hex(*(colours.begin() + band));
}

const std::array<Design, kFlagCount>& Designs() {
    static const std::array<Design, kFlagCount> designs{
        // A cream band at the hoist, a copper disc on the teal fly.
        [](Vector2 p) {
            Color c = p.x < kWide / 3.0f ? Hex(0xF4EBD0) : Hex(0x1D7874);
            return paint::Fill(c, distance::Circle(p, {kWide * 2.0f / 3.0f, 0.5f}, 0.22f),
                               Hex(0xC8662B));
        },
        // Violet at the hoist, gold at the fly, split by a white diagonal.
        [](Vector2 p) {
            const float across = p.x / kWide - p.y;
            Color c = across < 0 ? Hex(0x5B2A86) : Hex(0xE8B130);
            return paint::Fill(c, std::fabs(across) * 0.7f - 0.06f, Color::White());
        },
        // A navy cross off-centre on sand.
        [](Vector2 p) {
            const float cross =
                distance::Union(std::fabs(p.x - 0.5f) - 0.1f, std::fabs(p.y - 0.5f) - 0.1f);
            return paint::Fill(Hex(0xD9C49A), cross, Hex(0x1F2A5A));
        },
        // Magenta over mint, a ring of white.
        [](Vector2 p) {
            Color c = p.y > 0.5f ? Hex(0xB8336A) : Hex(0x7BD3B0);
            return paint::Fill(c, distance::Outline(distance::Circle(p, kMiddle, 0.26f), 0.05f),
                               Color::White());
        },
        // Pink with a white middle band carrying a dark green diamond.
        [](Vector2 p) {
            Color c = std::fabs(p.y - 0.5f) < 0.16f ? Color::White() : Hex(0xF29CB7);
            const float diamond = (std::fabs(p.x - kMiddle.x) + std::fabs(p.y - 0.5f)) - 0.24f;
            return paint::Fill(c, diamond, Hex(0x1E5631));
        },
        // Quartered orange and sky blue.
        [](Vector2 p) {
            const bool top = p.y > 0.5f, hoist = p.x < kWide * 0.5f;
            return top == hoist ? Hex(0xF08A24) : Hex(0x5DADE2);
        },
        // A yellow target on charcoal.
        [](Vector2 p) {
            Color c = Hex(0x2E3138);
            c = paint::Fill(c, distance::Circle(p, kMiddle, 0.36f), Hex(0xF5D547));
            c = paint::Fill(c, distance::Circle(p, kMiddle, 0.25f), Hex(0x2E3138));
            return paint::Fill(c, distance::Circle(p, kMiddle, 0.13f), Hex(0xF5D547));
        },
        // A white chevron on plum, pointing to the fly, with a gold star in its mouth.
        [star = distance::Star({0.2f, 0.49f}, 0.13f, 0.055f, 5)](Vector2 p) {
            const float bend = std::fabs(p.x - (0.55f - 1.1f * std::fabs(p.y - 0.5f))) - 0.1f;
            Color c = paint::Fill(Hex(0x6B2D5C), bend, Color::White());
            return paint::Fill(c, distance::Polygon(p, star), Hex(0xF2C14E));
        },
        // Five lime and navy bands under a white canton.
        [](Vector2 p) {
            Color c = Stripes(p.y, {0x233D7B, 0x9BC53D, 0x233D7B, 0x9BC53D, 0x233D7B});
            return paint::Fill(c, distance::Box(p, {0.3f, 0.8f}, {0.3f, 0.2f}), Color::White());
        },
        // A rayed sun rising over a green field into a pale sky.
        [](Vector2 p) {
            Color c = p.y < 0.3f ? Hex(0x2F7D4A) : Hex(0xA9D6F5);
            const Vector2 sun{kWide * 0.5f, 0.3f};
            const float angle = std::atan2(p.y - sun.y, p.x - sun.x);
            const float rays = distance::Intersect(distance::Circle(p, sun, 0.52f),
                                                   std::cos(angle * 12.0f) < 0.35f ? 1.0f : -1.0f);
            c = p.y >= 0.3f ? paint::Fill(c, rays, Hex(0xF7C948)) : c;
            return p.y >= 0.3f ? paint::Fill(c, distance::Circle(p, sun, 0.22f), Hex(0xF39C12)) : c;
        },
    };
    return designs;
}

}  // namespace

std::shared_ptr<engine::Sprite> MakeFlagSprite(int index) {
    if (index < 0 || index >= kFlagCount) {
        throw std::out_of_range("there are flags 0 to " + std::to_string(kFlagCount - 1));
    }
    const Design& design = Designs()[static_cast<std::size_t>(index)];
    return paint::Render(
        "flag/" + std::to_string(index), kFlagWidth, kFlagHeight, [&design](Vector2 p) {
            const float cloth = distance::Box(p, kMiddle, {kWide * 0.5f, 0.5f}, 0.07f);
            if (cloth >= 0) {
                return Color::Clear();
            }
            // A faint fold: lighter towards the top, darker towards the bottom.
            const float sheen = 0.94f + 0.1f * p.y;
            Color c = paint::Shade(design(p), sheen);
            return paint::Fill(c, distance::Outline(cloth, 0.012f), Color(0, 0, 0, 0.25f));
        });
}
