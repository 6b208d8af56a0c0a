#pragma once
// The UI's part of the frame: canvases follow the screen, layout groups place their children,
// and fingers become pointer events.
//
// Register it with the engine after RawInput (it reads the frame's latched finger events) and
// before the finger system, so that UI pointer events come before the finger events:
//   engine.AddSystem(&rawInput); engine.AddSystem(&uiSystem); engine.AddSystem(&fingers);
//
// Pointer events, per finger, in the order the fingers arrived this frame:
// - down: the topmost graphic under the finger that catches pointers (Graphic::CatchesPointer;
//   topmost = drawn last: canvases by sort order, then hierarchy order) is the pressed element.
//   The first object from it up the hierarchy with a live IPointerDownHandler gets
//   OnPointerDown (every such component on that object, in component order).
// - up: the object found the same way for IPointerUpHandler at the press gets OnPointerUp,
//   wherever the finger is lifted; then, if the IPointerClickHandler found from the element
//   under the finger now is the one found at the press, it gets OnPointerClick.
// UI events do not hold fingers back: the finger system sees every finger as well, and asks
// PressTakenByUI to leave alone what a control in front of it took.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/ServiceSlot.h"

namespace engine {

class GameObject;
class Graphic;

class UISystem final : public EngineSystem {
public:
    UISystem();
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    /// The UI system that was created last and still exists, or null.
    static UISystem* Current();

    void Input() override;
    /// Whether the finger's press (still held, or pressed and lifted in this frame) landed on
    /// an element that accepts input: a visible graphic that catches pointers, inside groups
    /// that are all interactable.
    bool PressTakenByUI(int finger) const;
    /// Layout again before drawing, so changes made during the frame are drawn where they go.
    void Render() override;

    /// Canvases follow the screen size; layout groups place their children (parents first).
    static void RefreshLayout();
    /// Every live graphic on a live root canvas, in the order it is drawn.
    static std::vector<Graphic*> GraphicsInDrawOrder();
    /// The topmost graphic that catches a pointer at this screen point, or null.
    static Graphic* Raycast(Vector2 screenPoint);
    /// Whether a pointer here would land on the UI.
    static bool IsPointerOverUI(Vector2 screenPoint) { return Raycast(screenPoint) != nullptr; }

private:
    struct Press {
        int finger = 0;
        Vector2 position{0, 0};
        Ref<GameObject> pressed;
        Ref<GameObject> upTarget;
        Ref<GameObject> clickTarget;
        bool taken = false;
    };
    void PointerDown(int finger, Vector2 position);
    void PointerUp(int finger, Vector2 position);

    std::vector<Press> presses_;
    /// Fingers whose press this frame was taken, kept past a release in the same frame.
    std::vector<int> takenThisFrame_;
    ServiceSlot<UISystem>::Scope current_{*this};  // last: installed once the rest is built
};

}  // namespace engine
