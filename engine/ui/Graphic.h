#pragma once
// Base of everything the UI draws: a colour, and whether pointer hits stop on it. A graphic
// needs a rectangle; one is added to its object when it wakes without one.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    /// The colour as drawn: its alpha multiplied by the enclosing canvas groups.
    Color drawColor() const;
    /// Whether a pointer at this screen point stops here: live, a raycast target, inside the
    /// rectangle and let through by every enclosing canvas group.
    bool CatchesPointer(Vector2 screenPoint) const;

    void Awake() override;
};

}  // namespace engine
