#include "game/content/Palette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using engine::Color;

struct Lab {
    float L, a, b;
};

float Linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Colour-vision deficiency simulations on linear RGB (full-strength protanopia, deuteranopia
// and tritanopia from the physiologically based model used in accessibility tools).
using Matrix = float[3][3];
const Matrix kNormal = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
const Matrix kProtan = {{0.152286f, 1.052583f, -0.204868f},
                        {0.114503f, 0.786281f, 0.099216f},
                        {-0.003882f, -0.048116f, 1.051998f}};
const Matrix kDeutan = {{0.367322f, 0.860646f, -0.227968f},
                        {0.280085f, 0.672501f, 0.047413f},
                        {-0.011820f, 0.042940f, 0.968881f}};
const Matrix kTritan = {{1.255528f, -0.076749f, -0.178779f},
                        {-0.078411f, 0.930809f, 0.147602f},
                        {0.004733f, 0.691367f, 0.303900f}};

Lab Seen(const Color& c, const Matrix& m) {
    const float in[3] = {Linear(c.r), Linear(c.g), Linear(c.b)};
    float rgb[3];
    for (int row = 0; row < 3; ++row) {
        rgb[row] =
            std::clamp(m[row][0] * in[0] + m[row][1] * in[1] + m[row][2] * in[2], 0.0f, 1.0f);
    }
    const float x = (0.4124f * rgb[0] + 0.3576f * rgb[1] + 0.1805f * rgb[2]) / 0.95047f;
    const float y = 0.2126f * rgb[0] + 0.7152f * rgb[1] + 0.0722f * rgb[2];
    const float z = (0.0193f * rgb[0] + 0.1192f * rgb[1] + 0.9505f * rgb[2]) / 1.08883f;
    const auto f = [](float t) {
        return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

float Difference(const Lab& p, const Lab& q) {
    return std::sqrt((p.L - q.L) * (p.L - q.L) + (p.a - q.a) * (p.a - q.a) +
                     (p.b - q.b) * (p.b - q.b));
}

}  // namespace

// Any two blocks may meet on the grid, so every pair must stay apart for every kind of sight.
// A colour difference of 15 is plainly visible side by side.
TEST(Palette, BlockColoursStayApartUnderEveryColourDeficiency) {
    const auto& colors = palette::BlockColors();
    const struct {
        const char* sight;
        const Matrix& m;
    } sights[] = {
        {"normal", kNormal}, {"protan", kProtan}, {"deutan", kDeutan}, {"tritan", kTritan}};
    for (const auto& sight : sights) {
        for (std::size_t a = 0; a < colors.size(); ++a) {
            for (std::size_t b = a + 1; b < colors.size(); ++b) {
                EXPECT_GT(Difference(Seen(colors[a], sight.m), Seen(colors[b], sight.m)), 15.0f)
                    << sight.sight << ": colours " << a << " and " << b;
            }
        }
    }
    EXPECT_EQ(palette::BlockColor(0), colors[0]);
    EXPECT_EQ(palette::BlockColor(palette::kBlockColorCount + 3), colors[3]);
}

// The fit and no-fit markers must not rely on hue: they differ hugely in lightness for all.
TEST(Palette, MarkersDifferInLightnessForEverySight) {
    for (const Matrix* m : {&kNormal, &kProtan, &kDeutan, &kTritan}) {
        const Lab fit = Seen(palette::kFitMarker, *m), noFit = Seen(palette::kNoFitMarker, *m);
        EXPECT_GT(fit.L - noFit.L, 50.0f);
    }
}
