#pragma once
// What the UI pass draws this frame: triangles in screen pixels (origin bottom left), in
// drawing order, grouped into batches that share a texture. No GPU work happens here.
#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/gl/TextLayout.h"

namespace engine {

class Sprite;

enum class UiTexture { White, Glyphs, Sprite };

struct UiVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

struct UiBatch {
    UiTexture texture = UiTexture::White;
    std::shared_ptr<Sprite> sprite;  // for UiTexture::Sprite
    std::size_t first = 0;           // first vertex
    std::size_t count = 0;           // vertices, three per triangle
};

/// Maps an element's local pixels (relative to its pivot) to screen pixels.
using UiPlacement = Matrix4;

class UiDrawList {
public:
    void Clear();
    /// A quad from corners in order bottom left, top left, top right, bottom right.
    void AddQuad(UiTexture texture, const std::shared_ptr<Sprite>& sprite,
                 const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs,
                 const Color& color);
    /// A fan of triangles around points[0]; every rim point must be in plain sight of it.
    void AddFan(UiTexture texture, const std::shared_ptr<Sprite>& sprite,
                std::span<const Vector2> points, std::span<const Vector2> uvs, const Color& color);
    /// Laid-out glyphs whose box has its bottom-left corner at `boxOrigin` in local pixels;
    /// every glyph colour is multiplied by `tint` (the canvas groups' fade).
    void AddGlyphs(const TextLayoutResult& layout, const UiPlacement& placement, Vector2 boxOrigin,
                   const Color& tint);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }

private:
    UiBatch& BatchFor(UiTexture texture, const std::shared_ptr<Sprite>& sprite);
    void Add(const Vector2& position, const Vector2& uv, const Color& color);

    std::vector<UiVertex> vertices_;
    std::vector<UiBatch> batches_;
};

/// The local point through the placement.
Vector2 PlaceOnScreen(const UiPlacement& placement, Vector2 local);

}  // namespace engine
