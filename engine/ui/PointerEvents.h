#pragma once
// Pointer events the UI sends to components. A component takes part by also deriving from one
// of the handler interfaces below (class BlockButton : public Component, public
// IPointerDownHandler). See UISystem.h for who receives what.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

struct PointerEventData {
    /// Where the pointer is now, screen pixels from the bottom left.
    Vector2 position{0, 0};
    /// Where it went down.
    Vector2 pressPosition{0, 0};
    /// The finger (the mouse is finger 0).
    int fingerId = 0;
    /// The object whose graphic the press hit.
    Ref<GameObject> pressedObject;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

}  // namespace engine
