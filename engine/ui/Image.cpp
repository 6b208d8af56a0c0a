/*
 * Works out the area an image covers in two steps: drawRect fits the sprite's shape into the
 * element's rectangle, and filledRect cuts that result down by the fill amount. A partial fill is
 * therefore measured on the fitted area.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace engine {

Rect Image::drawRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) {
        return {};
    }
    Rect r = rt->rect();
    if (!preserveAspect || !sprite || r.width <= 0 || r.height <= 0) {
        return r;
    }
    const Vector2 pivot = rt->pivot();
    const float spriteAspect = sprite->size().x / sprite->size().y;
    const float rectAspect = r.width / r.height;
    // A square sprite in a 200 by 100 rectangle takes the second branch: its width becomes 100,
    // and a pivot of 0.5 moves it right by 50.
    if (spriteAspect > rectAspect) {
        const float height = r.width / spriteAspect;
        r.y += (r.height - height) * pivot.y;
        r.height = height;
    } else {
        const float width = r.height * spriteAspect;
        r.x += (r.width - width) * pivot.x;
        r.width = width;
    }
    return r;
}

Rect Image::filledRect() const {
    Rect r = drawRect();
    if (type != ImageType::Filled) {
        return r;
    }
    const float amount = clampedFillAmount();
    const bool fromFarEdge = fillOrigin == 1;
    if (fillMethod == FillMethod::Horizontal) {
        const float width = r.width * amount;
        if (fromFarEdge) {
            // Keeps the far edge in place: at width 100 and amount 0.25 the start moves by 75.
            r.x += r.width - width;
        }
        r.width = width;
    } else if (fillMethod == FillMethod::Vertical) {
        const float height = r.height * amount;
        if (fromFarEdge) {
            r.y += r.height - height;
        }
        r.height = height;
    }
    return r;
}

}  // namespace engine
