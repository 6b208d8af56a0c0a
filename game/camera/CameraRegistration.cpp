/*
 * Registers the camera components, the colour scheme and its asset under the type names used in
 * data, and reads Color32 values from JSON. A string is parsed as hex digits and an array channel
 * by channel, with the same message for every rejected form. The code after each failed check goes
 * on to use the rejected value, so it relies on ctx.Fail not returning.
 */
#include "game/camera/CameraRegistration.h"

#include <array>
#include <cctype>
#include <optional>
#include <string>

#include "engine/assets/Registry.h"
#include "game/camera/CameraConstantWidth.h"
#include "game/camera/ColorScheme.h"
#include "game/camera/FixMobileDepth.h"
#include "game/camera/MovingCamera.h"

namespace {

using Velmora::Level::Color32;

constexpr const char* kColor32Expected =
    "expected \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] with channels 0..255";

std::optional<Color32> ParseHexColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    // Every digit is checked first because std::stoi accepts signs and leading blanks and stops
    // quietly at a bad character: "1G" would read as 1.
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) {
            return std::nullopt;
        }
    }
    auto channel = [&](std::size_t at) {
        return static_cast<std::uint8_t>(std::stoi(text.substr(at, 2), nullptr, 16));
    };
    // "#FF8000" gives 255, 128, 0 and, with no fourth pair, an opaque alpha of 255.
    Color32 color{channel(1), channel(3), channel(5), 255};
    if (text.size() == 9) {
        color.a = channel(7);
    }
    return color;
}

std::uint8_t ReadChannel(const engine::Json& j, engine::LoadContext& ctx) {
    if (!j.is_number()) {
        ctx.Fail(kColor32Expected);
    }
    const double value = j.get<double>();
    // The range is tested before the cast, so the int conversion cannot overflow. The round trip
    // through int rejects fractions: 127.5 comes back as 127 and fails, while 128.0 passes.
    if (value < 0 || value > 255 || value != static_cast<double>(static_cast<int>(value))) {
        ctx.Fail(kColor32Expected);
    }
    return static_cast<std::uint8_t>(value);
}

}  // namespace

namespace engine {

void Codec<Color32>::Read(const Json& j, Color32& out, LoadContext& ctx) {
    if (j.is_string()) {
        std::optional<Color32> color = ParseHexColor(j.get<std::string>());
        if (!color) {
            ctx.Fail(kColor32Expected);
        }
        out = *color;
        return;
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4) {
        ctx.Fail(kColor32Expected);
    }
    // An array of three leaves the preset alpha of 255 in place.
    std::array<std::uint8_t, 4> channels{0, 0, 0, 255};
    for (std::size_t i = 0; i < j.size(); ++i) {
        auto scope = ctx.Enter(i);
        channels[i] = ReadChannel(j[i], ctx);
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace engine

void RegisterCameraTypes(engine::Registry& r) {
    r.Component<MovingCamera>("MovingCamera");

    using Velmora::Utils::CameraConstantWidth;
    r.Component<CameraConstantWidth>("CameraConstantWidth");
    r.Component<Velmora::Utils::FixMobileDepth>("FixMobileDepth");

    using Velmora::Level::ColorScheme;
    r.Struct<ColorScheme>("ColorScheme");
    r.Asset<Velmora::Level::ColorSchemeObject>("ColorSchemeObject");
}
