/*
 * Flattens quads, fans and glyphs into one triangle list and records which stretch of it uses
 * which texture. Each adder first asks BatchFor for the batch to extend, then appends vertices and
 * raises that batch's count by the same number, so the batches cover the vertex array in order
 * without gaps.
 */
#include "engine/render/gl/UiDrawList.h"

namespace engine {

// With w at 1 the placement's translation applies; depth is dropped.
Vector2 PlaceOnScreen(const UiPlacement& placement, Vector2 local) {
    const Vector4 p = placement * Vector4(local.x, local.y, 0.0f, 1.0f);
    return {p.x, p.y};
}

void UiDrawList::Clear() {
    vertices_.clear();
    batches_.clear();
}

// Only the last batch can grow: joining an earlier one would change what is painted over what.
// White, white, glyphs, white therefore makes three batches. The returned reference holds until
// the next batch is pushed.
UiBatch& UiDrawList::BatchFor(UiTexture texture, const std::shared_ptr<Sprite>& sprite) {
    if (batches_.empty() || batches_.back().texture != texture ||
        (texture == UiTexture::Sprite && batches_.back().sprite != sprite)) {
        UiBatch batch;
        batch.texture = texture;
        if (texture == UiTexture::Sprite) {
            batch.sprite = sprite;
        }
        batch.first = vertices_.size();
        batches_.push_back(std::move(batch));
    }
    return batches_.back();
}

void UiDrawList::Add(const Vector2& position, const Vector2& uv, const Color& color) {
    vertices_.push_back({position, uv, color});
}

void UiDrawList::AddQuad(UiTexture texture, const std::shared_ptr<Sprite>& sprite,
                         const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs,
                         const Color& color) {
    UiBatch& batch = BatchFor(texture, sprite);
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    for (int i : {0, 1, 2, 0, 2, 3}) {
        Add(corners[i], uvs[i], color);
    }
    batch.count += 6;
}

void UiDrawList::AddFan(UiTexture texture, const std::shared_ptr<Sprite>& sprite,
                        std::span<const Vector2> points, std::span<const Vector2> uvs,
                        const Color& color) {
    // Checked before BatchFor, so a rejected fan leaves no empty batch behind.
    if (points.size() < 3 || uvs.size() != points.size()) {
        return;
    }
    UiBatch& batch = BatchFor(texture, sprite);
    // The fan is not closed from the last point back to the first: four points give two triangles,
    // six vertices.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        Add(points[0], uvs[0], color);
        Add(points[i], uvs[i], color);
        Add(points[i + 1], uvs[i + 1], color);
        batch.count += 3;
    }
}

void UiDrawList::AddGlyphs(const TextLayoutResult& layout, const UiPlacement& placement,
                           Vector2 boxOrigin, const Color& tint) {
    for (const PlacedGlyph& glyph : layout.glyphs) {
        // The box offset is added before the placement, so it turns and scales with the label.
        const Vector2 min = boxOrigin + glyph.min, max = boxOrigin + glyph.max;
        const std::array<Vector2, 4> corners = {
            PlaceOnScreen(placement, min), PlaceOnScreen(placement, {min.x, max.y}),
            PlaceOnScreen(placement, max), PlaceOnScreen(placement, {max.x, min.y})};
        const std::array<Vector2, 4> uvs = {glyph.uvMin, Vector2(glyph.uvMin.x, glyph.uvMax.y),
                                            glyph.uvMax, Vector2(glyph.uvMax.x, glyph.uvMin.y)};
        const Color color{glyph.color.r * tint.r, glyph.color.g * tint.g, glyph.color.b * tint.b,
                          glyph.color.a * tint.a};
        AddQuad(UiTexture::Glyphs, nullptr, corners, uvs, color);
    }
}

}  // namespace engine
