#include "game/content/SpritePainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Parallel.h"

namespace paint {
namespace {

constexpr int kMaxThreads = 8;

struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
};

Premultiplied Premultiply(const Color& c) {
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    return {c.r * a, c.g * a, c.b * a, a};
}

bool Close(const Premultiplied& x, const Premultiplied& y) {
    constexpr float kTolerance = 1.0f / 64.0f;
    return std::fabs(x.r - y.r) < kTolerance && std::fabs(x.g - y.g) < kTolerance &&
           std::fabs(x.b - y.b) < kTolerance && std::fabs(x.a - y.a) < kTolerance;
}

// The four corner samples first: where they nearly agree the pixel lies inside one area (no
// shape here is thinner than a pixel) and their mean is exact for a smooth gradient, so the
// full grid is only sampled across edges.
Premultiplied SamplePixel(int x, int y, float unit, const Picture& picture) {
    constexpr float kStep = 1.0f / kSamplesPerAxis;
    const auto at = [&](int sx, int sy) {
        return Premultiply(
            picture(Vector2((x + (sx + 0.5f) * kStep) * unit, (y + (sy + 0.5f) * kStep) * unit)));
    };
    constexpr int kLast = kSamplesPerAxis - 1;
    const Premultiplied corners[4] = {at(0, 0), at(kLast, 0), at(0, kLast), at(kLast, kLast)};
    if (Close(corners[0], corners[1]) && Close(corners[0], corners[2]) &&
        Close(corners[0], corners[3])) {
        Premultiplied mean;
        for (const Premultiplied& c : corners) {
            mean.r += c.r * 0.25f;
            mean.g += c.g * 0.25f;
            mean.b += c.b * 0.25f;
            mean.a += c.a * 0.25f;
        }
        return mean;
    }
    Premultiplied sum;
    constexpr float kShare = 1.0f / (kSamplesPerAxis * kSamplesPerAxis);
    for (int sy = 0; sy < kSamplesPerAxis; ++sy) {
        for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
            const Premultiplied s = at(sx, sy);
            sum.r += s.r * kShare;
            sum.g += s.g * kShare;
            sum.b += s.b * kShare;
            sum.a += s.a * kShare;
        }
    }
    return sum;
}

// Rows are shared out over a few threads: pictures are pure functions of the point, and the
// frame that first shows a sprite waits for it.
std::vector<Premultiplied> Sample(int width, int height, const Picture& picture) {
    std::vector<Premultiplied> pixels(static_cast<std::size_t>(width) * height);
    const float unit = 1.0f / static_cast<float>(height);
    const auto sampleRows = [&](int first, int step) {
        for (int y = first; y < height; y += step) {
            for (int x = 0; x < width; ++x) {
                pixels[static_cast<std::size_t>(y) * width + x] = SamplePixel(x, y, unit, picture);
            }
        }
    };
    const unsigned threads =
        engine::WorkerCount(static_cast<unsigned>(std::min(kMaxThreads, height)));
    engine::RunShares(threads, [&](unsigned share, unsigned shares) {
        sampleRows(static_cast<int>(share), static_cast<int>(shares));
    });
    return pixels;
}

Color Straight(const Premultiplied& p) {
    if (p.a <= 0) {
        return Color::Clear();
    }
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

// One ring of colour bleeding is enough: filtering reads at most one texel past an edge.
Color Bled(const std::vector<Premultiplied>& pixels, int width, int height, int x, int y) {
    Premultiplied sum;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= width || ny >= height) {
                continue;
            }
            const Premultiplied& n = pixels[static_cast<std::size_t>(ny) * width + nx];
            sum.r += n.r;
            sum.g += n.g;
            sum.b += n.b;
            sum.a += n.a;
        }
    }
    Color c = Straight(sum);
    c.a = 0.0f;
    return c;
}

}  // namespace

std::shared_ptr<engine::Sprite> Render(const std::string& name, int width, int height,
                                       const Picture& picture) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Sampling is most of what the game does before its first frame; a sprite is only worth it
    // once something draws it.
    return engine::Sprite::CreateDeferred(
        name, width, height, [width, height, picture](engine::Sprite& sprite) {
            const std::vector<Premultiplied> pixels = Sample(width, height, picture);
            sprite.Fill([&](int x, int y) {
                const Premultiplied& p = pixels[static_cast<std::size_t>(y) * width + x];
                // Below half a step of 8 bits the pixel stores as transparent anyway.
                return p.a * 255.0f < 0.5f ? Bled(pixels, width, height, x, y) : Straight(p);
            });
        });
}

Color Over(Color below, Color above) {
    const float a = above.a + below.a * (1.0f - above.a);
    if (a <= 0) {
        return Color::Clear();
    }
    const auto mix = [&](float top, float bottom) {
        return (top * above.a + bottom * below.a * (1.0f - above.a)) / a;
    };
    return {mix(above.r, below.r), mix(above.g, below.g), mix(above.b, below.b), a};
}

Color Shade(Color c, float factor) {
    return {std::clamp(c.r * factor, 0.0f, 1.0f), std::clamp(c.g * factor, 0.0f, 1.0f),
            std::clamp(c.b * factor, 0.0f, 1.0f), c.a};
}

Color Faded(Color c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

Picture Glyph(std::function<float(Vector2)> shape) {
    return [shape = std::move(shape)](Vector2 p) {
        constexpr float kDrop = 0.03f;
        constexpr float kSoftness = 0.05f;
        const float shadowDistance = shape(p + Vector2(0.0f, kDrop));
        const float shadow = 0.35f * std::clamp(1.0f - shadowDistance / kSoftness, 0.0f, 1.0f);
        Color c = Color(0.05f, 0.06f, 0.12f, shadowDistance < kSoftness ? shadow : 0.0f);
        return Fill(c, shape(p), Color::White());
    };
}

}  // namespace paint
