/*
 * Works out an element's final colour and whether a pointer stops on it, from its own fields, its
 * rectangle and the groups around it. The group settings are gathered anew on each call, so a
 * change to a group shows at once.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) {
        gameObject().AddComponent<RectTransform>();
    }
}

RectTransform* Graphic::rectTransform() const {
    return FindExactComponent<RectTransform>(gameObject());
}

Canvas* Graphic::canvas() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->rootCanvas() : nullptr;
}

Color Graphic::drawColor() const {
    Color c = color;
    c.a *= CanvasGroup::For(gameObject()).alpha;
    return c;
}

bool Graphic::CatchesPointer(Vector2 screenPoint) const {
    if (!raycastTarget || !isActiveAndEnabled()) {
        return false;
    }
    RectTransform* rt = rectTransform();
    // The walk up the parents comes last, so a point outside the rectangle never pays for it.
    return rt && rt->ContainsScreenPoint(screenPoint) &&
           CanvasGroup::For(gameObject()).blocksRaycasts;
}

}  // namespace engine
