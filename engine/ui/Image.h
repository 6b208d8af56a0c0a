#pragma once
// A sprite drawn in a rectangle, tinted by its colour; optionally kept at the sprite's aspect
// ratio, and optionally filled only in part (a bar that grows from one edge, or a clock hand
// sweep).
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple, Filled };
/// Horizontal fills from the left (origin 0) or the right (1); vertical from the bottom (0) or
/// the top (1); radial sweeps a full turn starting at the bottom (0), right (1), top (2) or
/// left (3).
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image final : public Graphic {
public:
    /// Without a sprite the rectangle is drawn in plain colour.
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// 0..1; values outside count as clamped.
    float fillAmount = 1.0f;
    bool preserveAspect = false;

    /// Where the sprite is drawn, in the rectangle's local space: the whole rectangle, or with
    /// `preserveAspect` the largest part of it with the sprite's shape, shifted towards the
    /// pivot's side as far as the spare room allows.
    Rect drawRect() const;
    /// The part of drawRect() that a horizontal or vertical fill shows; the whole drawRect()
    /// for simple and radial images (a radial fill is cut by the renderer).
    Rect filledRect() const;
    float clampedFillAmount() const { return math::Clamp01(fillAmount); }

    template <class F>
    static void Fields(F& f) {
        f("color", &Graphic::color);
        f("raycastTarget", &Graphic::raycastTarget);
        f("sprite", &Image::sprite);
        f("type", &Image::type);
        f("fillMethod", &Image::fillMethod);
        f("fillOrigin", &Image::fillOrigin);
        f("fillClockwise", &Image::fillClockwise);
        f("fillAmount", &Image::fillAmount);
        f("preserveAspect", &Image::preserveAspect);
    }
};

}  // namespace engine
