/*
 * Lays out the UI and turns finger events into pointer calls on game objects. Input and Render
 * both start by refreshing the root canvases and their layout groups, so hits are tested against
 * current rectangles. A finger going down is matched to the topmost graphic that catches it and
 * leaves a press record; the finger going up removes that record, sends the up call and, if it
 * ends over the same click handler, the click. PressTakenByUI answers from these records and from
 * a list of the presses taken this frame.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/RawInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
namespace {

// Filled anew on every call; kept so that a frame's layout allocates nothing.
std::vector<Canvas*>& RootCanvasesInDrawOrder() {
    // There is one shared list: the next call overwrites what an earlier caller still holds by
    // reference.
    static std::vector<Canvas*> roots;
    roots.clear();
    for (Canvas* canvas : Canvas::LiveCanvases()) {
        if (canvas->isRootCanvas()) {
            roots.push_back(canvas);
        }
    }
    // Ids are unique, so the order is total: a plain sort (which needs no buffer, unlike a
    // stable one) gives the one answer.
    std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        // Canvases with order 0 and ids 7 and 3, and one with order 5 and id 1, come out as ids 3,
        // 7, 1.
        if (a->sortOrder != b->sortOrder) {
            return a->sortOrder < b->sortOrder;
        }
        return a->instanceId() < b->instanceId();
    });
    return roots;
}

// Adds an object's own graphics before those of its children, so children land later in the list
// and count as drawn over their parent. Returning early leaves out the whole subtree.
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

int Depth(const Transform* t) {
    int depth = 0;
    for (; t->parent(); t = t->parent()) {
        ++depth;
    }
    return depth;
}

// `t` must have a parent; the root of a tree has no siblings to search.
int SiblingIndex(const Transform& t) {
    const std::vector<Transform*>& siblings = t.parent()->children();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), &t) - siblings.begin());
}

int ComponentIndex(const Component& component) {
    const auto& components = component.gameObject().components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (components[i].get() == &component) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(components.size());
}

// True when `a` comes before `b` in a depth-first walk of their common tree that visits an
// object before its children and an object's components in order.
bool WalkedBefore(const HorizontalOrVerticalLayoutGroup* a,
                  const HorizontalOrVerticalLayoutGroup* b) {
    const Transform* x = &a->transform();
    const Transform* y = &b->transform();
    if (x == y) {
        return ComponentIndex(*a) < ComponentIndex(*b);
    }
    // The deeper object climbs until both stand at the same depth. If it meets the other on the
    // way, that one encloses it and comes first in the walk.
    int dx = Depth(x), dy = Depth(y);
    for (; dx > dy; --dx) {
        x = x->parent();
        if (x == y) {
            return false;  // b's object holds a's
        }
    }
    for (; dy > dx; --dy) {
        y = y->parent();
        if (y == x) {
            return true;
        }
    }
    // Here x and y are different objects at equal depth. Both climb together until they are
    // children of one parent, whose child order decides. This relies on the two groups being in
    // the same tree, as those under one canvas are.
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    return SiblingIndex(*x) < SiblingIndex(*y);
}

// The root counts as below itself, so a group on the canvas's own object is included.
bool IsBelow(const Transform& t, const Transform& root) {
    for (const Transform* p = &t; p; p = p->parent()) {
        if (p == &root) {
            return true;
        }
    }
    return false;
}

// The live groups on the canvas, outer ones before those inside them: an outer group sizes the
// rectangles the inner ones fill. Only active, enabled groups are laid out.
void LayOutGroupsOn(const Canvas& canvas) {
    // Kept between calls to reuse its memory. Laying out a group must not lead back into this
    // function, as that would refill the list during the loop below.
    static std::vector<HorizontalOrVerticalLayoutGroup*> groups;
    groups.clear();
    for (HorizontalOrVerticalLayoutGroup* group : HorizontalOrVerticalLayoutGroup::All()) {
        if (group->isActiveAndEnabled() && IsBelow(group->transform(), canvas.transform())) {
            groups.push_back(group);
        }
    }
    // A handful of groups per canvas: an insertion sort needs no buffer.
    for (std::size_t i = 1; i < groups.size(); ++i) {
        for (std::size_t j = i; j > 0 && WalkedBefore(groups[j], groups[j - 1]); --j) {
            std::swap(groups[j], groups[j - 1]);
        }
    }
    for (HorizontalOrVerticalLayoutGroup* group : groups) {
        group->SetLayoutIfChanged();
    }
}

/// The first object from `from` up the hierarchy with a live component of this handler type.
template <class Handler>
GameObject* FindHandler(GameObject* from) {
    // The search starts at `from` itself. An object whose handlers are all switched off is passed
    // over, and the search goes on to its parent.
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

UISystem::UISystem() : current_(*this) {}

UISystem::~UISystem() = default;

UISystem* UISystem::Current() {
    return ServiceSlot<UISystem>::installed();
}

bool UISystem::PressTakenByUI(int finger) const {
    // A press that began and ended within this frame is already gone from presses_, but stays in
    // this list until the next Input.
    if (std::find(takenThisFrame_.begin(), takenThisFrame_.end(), finger) !=
        takenThisFrame_.end()) {
        return true;
    }
    return std::any_of(presses_.begin(), presses_.end(),
                       [finger](const Press& p) { return p.finger == finger && p.taken; });
}

void UISystem::RefreshLayout() {
    // The loop walks the shared list, so nothing called inside it may ask for the root canvases
    // again.
    for (Canvas* canvas : RootCanvasesInDrawOrder()) {
        canvas->Refresh();
        LayOutGroupsOn(*canvas);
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
    // Goes from back to front, since the graphic drawn last lies on top.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        if ((*it)->CatchesPointer(screenPoint)) {
            return *it;
        }
    }
    return nullptr;
}

void UISystem::Input() {
    // Cleared before the early return below, so last frame's presses do not linger when there is
    // no raw input.
    takenThisFrame_.clear();
    RefreshLayout();
    RawInput* raw = RawInput::Current();
    if (!raw) {
        return;
    }
    const std::vector<RawEvent>& events = raw->frameEvents();
    for (std::size_t i = 0; i < events.size(); ++i) {
        // Handlers run inside this loop. The index and the copy stay valid even if one of them
        // causes the event list to grow.
        const RawEvent event = events[i];
        if (event.type == RawEventType::FingerDown) {
            PointerDown(event.finger, event.position);
        } else if (event.type == RawEventType::FingerUp) {
            PointerUp(event.finger, event.position);
        }
    }
}

void UISystem::Render() {
    // Handlers called from Input may have changed the UI after it was laid out there.
    RefreshLayout();
}

void UISystem::PointerDown(int finger, Vector2 position) {
    // Drops an older press of this finger whose release never came, so there is at most one record
    // per finger for PointerUp to find.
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
    // The up and click targets are fixed now, so the up call reaches the object that was pressed
    // even if the finger is lifted somewhere else.
    press.upTarget = Ref<GameObject>(FindHandler<IPointerUpHandler>(pressed));
    press.clickTarget = Ref<GameObject>(FindHandler<IPointerClickHandler>(pressed));
    const CanvasGroup::Combined groups = CanvasGroup::For(*pressed);
    // A press on a group that is not interactable, or has an alpha of 0, is still recorded and
    // sent to its handlers; it just does not count as taken by the UI.
    press.taken = groups.interactable && groups.alpha > 0.0f;
    if (press.taken) {
        takenThisFrame_.push_back(finger);
    }
    // Stored before the handlers are called, so one that asks PressTakenByUI already sees this
    // press.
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
    // Copied and erased before any handler runs, because a handler that changes presses_ would
    // leave the iterator invalid.
    const Press press = *it;
    presses_.erase(it);
    // Looked up before the up handlers run, so whatever they move or hide does not change where
    // the finger was lifted.
    Graphic* hit = Raycast(position);
    GameObject* clickNow = hit ? FindHandler<IPointerClickHandler>(&hit->gameObject()) : nullptr;

    PointerEventData data;
    data.position = position;
    data.pressPosition = press.position;
    data.fingerId = finger;
    data.pressedObject = press.pressed;
    Send<IPointerUpHandler>(press.upTarget.get(),
                            [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // Both ends must lead to the same handler object, not the same graphic: pressing a button's
    // label and releasing on its background still clicks. The first test keeps two missing
    // handlers from counting as a match.
    if (press.clickTarget && press.clickTarget.get() == clickNow) {
        Send<IPointerClickHandler>(clickNow,
                                   [&data](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
}

}  // namespace engine
