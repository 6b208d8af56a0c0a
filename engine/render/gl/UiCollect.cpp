/*
 * Walks the live UI and turns what it shows into triangles in a UiDrawList. CollectUi empties the
 * list, sends images and labels through AddImage and AddText, and adds canvas particles last; the
 * order of these calls is the order of painting. Images and labels are shaped in their own local
 * pixels and moved to the screen by their placement, while particles are taken as screen pixels
 * already.
 */
#include "engine/render/gl/UiCollect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

constexpr float kFullTurn = 360.0f;

UiPlacement PlacementOf(const Graphic& graphic) {
    return graphic.transform().localToWorldMatrix();
}

// The point as a fraction of the sprite's rectangle. A side without length gives 0 instead of a
// division by zero.
Vector2 UvIn(const Rect& sprite, Vector2 point) {
    return {sprite.width > 0 ? (point.x - sprite.x) / sprite.width : 0.0f,
            sprite.height > 0 ? (point.y - sprite.y) / sprite.height : 0.0f};
}

// Follows a ray from the centre to whichever pair of edges it meets first. In a 200 by 100
// rectangle, 0 degrees stops after 100 and 90 degrees after 50. A ray almost parallel to one pair
// gets a huge distance for it, so the other pair decides.
Vector2 RimPoint(const Rect& rect, float degrees) {
    const float radians = degrees * math::kDeg2Rad;
    const Vector2 direction{std::cos(radians), std::sin(radians)};
    const Vector2 half = rect.size() * 0.5f;
    const float tx = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : 1e30f;
    const float ty = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : 1e30f;
    return rect.center() + direction * std::min(tx, ty);
}

}  // namespace

// The rim needs a point at each corner the sweep passes, or the fill would cut straight across it.
// For a 100 by 100 square filled clockwise from the top by 0.25, the sweep is 90 degrees and the
// top right corner lies 45 into it, so the outline is centre, top middle, top right corner, right
// middle.
std::vector<Vector2> RadialFillOutline(const Rect& rect, int origin, bool clockwise, float amount) {
    const float sweep = math::Clamp01(amount) * kFullTurn;
    if (sweep <= 0 || rect.width <= 0 || rect.height <= 0) {
        return {};
    }
    static constexpr float kStartAngle[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    // Wraps every origin into 0..3, negative ones too: -1 becomes 3.
    const float start = kStartAngle[((origin % 4) + 4) % 4];
    const float turn = clockwise ? -1.0f : 1.0f;
    const Vector2 half = rect.size() * 0.5f;
    const float cornerAngles[4] = {std::atan2(half.y, half.x) * math::kRad2Deg,
                                   std::atan2(half.y, -half.x) * math::kRad2Deg,
                                   std::atan2(-half.y, -half.x) * math::kRad2Deg,
                                   std::atan2(-half.y, half.x) * math::kRad2Deg};
    // Each corner by how far into the sweep it lies.
    std::vector<float> offsets;
    for (float corner : cornerAngles) {
        const float offset = math::Repeat360((corner - start) * turn);
        // A corner exactly at the start or end is left out, because the rim points added there
        // already cover it.
        if (offset > 0 && offset < sweep) {
            offsets.push_back(offset);
        }
    }
    // The corners are listed from the top right one, not from the start of the sweep; out of order
    // they would fold the fan over itself.
    std::sort(offsets.begin(), offsets.end());
    std::vector<Vector2> outline = {rect.center(), RimPoint(rect, start)};
    for (float offset : offsets) {
        outline.push_back(RimPoint(rect, start + turn * offset));
    }
    outline.push_back(RimPoint(rect, start + turn * sweep));
    return outline;
}

void AddImage(UiDrawList& list, const Image& image) {
    const Color color = image.drawColor();
    if (color.a <= 0) {
        return;
    }
    const UiTexture texture = image.sprite ? UiTexture::Sprite : UiTexture::White;
    const Rect spriteRect = image.drawRect();
    const UiPlacement placement = PlacementOf(image);
    const bool radial =
        image.type == ImageType::Filled && image.fillMethod == FillMethod::Radial360;
    // A full sweep goes on to the plain quad below. A zero amount gives an empty outline, which
    // AddFan ignores.
    if (radial && image.clampedFillAmount() < 1.0f) {
        const std::vector<Vector2> outline = RadialFillOutline(
            spriteRect, image.fillOrigin, image.fillClockwise, image.clampedFillAmount());
        std::vector<Vector2> points, uvs;
        for (const Vector2& p : outline) {
            points.push_back(PlaceOnScreen(placement, p));
            uvs.push_back(UvIn(spriteRect, p));
        }
        list.AddFan(texture, image.sprite, points, uvs, color);
        return;
    }
    const Rect shown = radial ? spriteRect : image.filledRect();
    if (shown.width <= 0 || shown.height <= 0) {
        return;
    }
    const std::array<Vector2, 4> local = {shown.min(), Vector2(shown.xMin(), shown.yMax()),
                                          shown.max(), Vector2(shown.xMax(), shown.yMin())};
    std::array<Vector2, 4> corners, uvs;
    for (int i = 0; i < 4; ++i) {
        corners[i] = PlaceOnScreen(placement, local[i]);
        // Measured against the whole sprite rectangle, so a partial fill crops the picture instead
        // of squeezing it: a sprite 100 wide from x -50, shown up to -20, ends at u 0.3.
        uvs[i] = UvIn(spriteRect, local[i]);
    }
    list.AddQuad(texture, image.sprite, corners, uvs, color);
}

void AddText(UiDrawList& list, const Text& text, const GlyphAtlas& atlas, FontStyle style) {
    if (!atlas.baked() || text.text.empty()) {
        return;
    }
    const float groupAlpha = CanvasGroup::For(text.gameObject()).alpha;
    if (groupAlpha <= 0 || text.fontSize <= 0) {
        return;
    }
    const std::vector<TextRun> runs = text.runs();
    // A TextSpan only views its text, so `runs` stays in scope until the layout is done.
    std::vector<TextSpan> spans;
    spans.reserve(runs.size());
    for (const TextRun& run : runs) {
        spans.push_back({run.text, run.color});
    }
    const RectTransform* rectTransform = text.rectTransform();
    const Rect box = rectTransform ? rectTransform->rect() : Rect();
    const FontFace& face = atlas.face(style);
    const TextLayoutResult layout = LayoutText(face, spans, LabelStyle(text, face, spans));
    // Layout positions count from the box's bottom-left corner, so box.min() shifts them into the
    // label's local pixels. The runs carry their own colours, so the tint changes alpha only.
    list.AddGlyphs(layout, PlacementOf(text), box.min(), Color(1, 1, 1, groupAlpha));
}

TextStyle LabelStyle(const Text& text, const FontFace& face, std::span<const TextSpan> spans) {
    const RectTransform* rectTransform = text.rectTransform();
    TextStyle style;
    style.fontSize = static_cast<float>(text.fontSize);
    style.boxSize = rectTransform ? rectTransform->rect().size() : Vector2();
    style.anchor = AnchorFraction(text.alignment);
    if (text.bestFit) {
        // Shrinking is the way a fitted label meets its box; breaking it as well would let a
        // tall box take "+ 90" as two lines.
        style.wrap = false;
        // Comes after the box and the wrap flag are set, because each trial copies this style.
        // Without wrapping no word is split, so only the lines' width and total height decide.
        style.fontSize = BestFitFontSize(face, spans, style);
    }
    return style;
}

namespace {

// Effects on a canvas (confetti, sparks) are authored in its pixels: below a root canvas world
// space is screen pixels, so each particle is a square of its size there, over the windows.
void AddCanvasParticles(UiDrawList& list) {
    const std::array<Vector2, 4> uvs = {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)};
    for (ParticleSystem* system : ParticleSystem::allSystems()) {
        // A system with no canvas above it is not laid out in screen pixels, so this pass leaves
        // it out.
        if (!system->isActiveAndEnabled() || !system->gameObject().GetComponentInParent<Canvas>()) {
            continue;
        }
        const float alpha = CanvasGroup::For(system->gameObject()).alpha;
        for (const Particle& particle : system->particles()) {
            Color color = particle.color;
            color.a *= alpha;
            if (particle.size <= 0 || color.a <= 0) {
                continue;
            }
            const float half = particle.size * 0.5f;
            const Vector2 centre(particle.position.x, particle.position.y);
            list.AddQuad(UiTexture::White, nullptr,
                         {centre + Vector2(-half, -half), centre + Vector2(-half, half),
                          centre + Vector2(half, half), centre + Vector2(half, -half)},
                         uvs, color);
        }
    }
}

}  // namespace

void CollectUi(UiDrawList& list, const GlyphAtlas& atlas, FontStyle style) {
    list.Clear();
    for (Graphic* graphic : UISystem::GraphicsInDrawOrder()) {
        // A graphic that is neither an image nor a text adds nothing here.
        if (const auto* image = dynamic_cast<const Image*>(graphic)) {
            AddImage(list, *image);
        } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
            AddText(list, *text, atlas, style);
        }
    }
    AddCanvasParticles(list);
}

}  // namespace engine
