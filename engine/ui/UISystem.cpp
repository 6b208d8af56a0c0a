#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/RawInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
namespace {

std::vector<Canvas*> RootCanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : Canvas::LiveCanvases()) {
        if (canvas->isRootCanvas()) {
            roots.push_back(canvas);
        }
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder != b->sortOrder) {
            return a->sortOrder < b->sortOrder;
        }
        return a->instanceId() < b->instanceId();
    });
    return roots;
}

void CollectGraphics(const Transform& t, std::vector<Graphic*>& out) {
    const GameObject& object = t.gameObject();
    if (!object.activeSelf()) {
        return;
    }
    if (const Canvas* canvas = FindExactComponent<Canvas>(object); canvas && !canvas->enabled()) {
        return;  // a switched-off canvas hides everything on it
    }
    for (const auto& component : object.components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component.get());
            graphic && graphic->isActiveAndEnabled()) {
            out.push_back(graphic);
        }
    }
    for (const Transform* child : t.children()) {
        CollectGraphics(*child, out);
    }
}

void LayOutSubtree(const Transform& t) {
    const GameObject& object = t.gameObject();
    if (!object.activeSelf()) {
        return;
    }
    std::vector<HorizontalOrVerticalLayoutGroup*> groups;
    object.GetComponents(groups);
    for (HorizontalOrVerticalLayoutGroup* group : groups) {
        if (group->isActiveAndEnabled()) {
            group->SetLayout();
        }
    }
    for (const Transform* child : t.children()) {
        LayOutSubtree(*child);
    }
}

/// The first object from `from` up the hierarchy with a live component of this handler type.
template <class Handler>
GameObject* FindHandler(GameObject* from) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            if (component->isActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) {
                return &t->gameObject();
            }
        }
    }
    return nullptr;
}

/// Calls every live handler of this type on the object, in component order. Handlers may add
/// components or switch things off: the list is taken first and each is checked before its call.
template <class Handler, class Call>
void Send(GameObject* target, Call call) {
    if (!target || !target->IsAlive()) {
        return;
    }
    std::vector<Ref<Component>> handlers;
    for (const auto& component : target->components()) {
        if (dynamic_cast<Handler*>(component.get())) {
            handlers.emplace_back(component.get());
        }
    }
    for (const Ref<Component>& ref : handlers) {
        Component* component = ref.get();
        if (component && component->isActiveAndEnabled()) {
            call(*dynamic_cast<Handler*>(component));
        }
    }
}

}  // namespace

void UISystem::RefreshLayout() {
    for (Canvas* canvas : RootCanvasesInDrawOrder()) {
        canvas->Refresh();
        LayOutSubtree(canvas->transform());
    }
}

std::vector<Graphic*> UISystem::GraphicsInDrawOrder() {
    std::vector<Graphic*> graphics;
    for (Canvas* canvas : RootCanvasesInDrawOrder()) {
        CollectGraphics(canvas->transform(), graphics);
    }
    return graphics;
}

Graphic* UISystem::Raycast(Vector2 screenPoint) {
    const std::vector<Graphic*> graphics = GraphicsInDrawOrder();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        if ((*it)->CatchesPointer(screenPoint)) {
            return *it;
        }
    }
    return nullptr;
}

void UISystem::Input() {
    RefreshLayout();
    RawInput* raw = RawInput::Current();
    if (!raw) {
        return;
    }
    const std::vector<RawEvent>& events = raw->frameEvents();
    for (std::size_t i = 0; i < events.size(); ++i) {
        const RawEvent event = events[i];
        if (event.type == RawEventType::FingerDown) {
            PointerDown(event.finger, event.position);
        } else if (event.type == RawEventType::FingerUp) {
            PointerUp(event.finger, event.position);
        }
    }
}

void UISystem::Render() {
    RefreshLayout();
}

void UISystem::PointerDown(int finger, Vector2 position) {
    std::erase_if(presses_, [finger](const Press& p) { return p.finger == finger; });
    Graphic* hit = Raycast(position);
    if (!hit) {
        return;
    }
    GameObject* pressed = &hit->gameObject();
    Press press;
    press.finger = finger;
    press.position = position;
    press.pressed = Ref<GameObject>(pressed);
    press.upTarget = Ref<GameObject>(FindHandler<IPointerUpHandler>(pressed));
    press.clickTarget = Ref<GameObject>(FindHandler<IPointerClickHandler>(pressed));
    presses_.push_back(press);

    PointerEventData data;
    data.position = position;
    data.pressPosition = position;
    data.fingerId = finger;
    data.pressedObject = press.pressed;
    Send<IPointerDownHandler>(FindHandler<IPointerDownHandler>(pressed),
                              [&data](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void UISystem::PointerUp(int finger, Vector2 position) {
    auto it = std::find_if(presses_.begin(), presses_.end(),
                           [finger](const Press& p) { return p.finger == finger; });
    if (it == presses_.end()) {
        return;
    }
    const Press press = *it;
    presses_.erase(it);
    Graphic* hit = Raycast(position);
    GameObject* clickNow = hit ? FindHandler<IPointerClickHandler>(&hit->gameObject()) : nullptr;

    PointerEventData data;
    data.position = position;
    data.pressPosition = press.position;
    data.fingerId = finger;
    data.pressedObject = press.pressed;
    Send<IPointerUpHandler>(press.upTarget.get(),
                            [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (press.clickTarget && press.clickTarget.get() == clickNow) {
        Send<IPointerClickHandler>(clickNow,
                                   [&data](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
}

}  // namespace engine
