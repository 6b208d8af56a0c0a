#pragma once
// A control that raises onClick when a press is released over it, while it is interactable.
// It needs a graphic on its object (or below it) to be hit at all.
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button final : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData& eventData) override;

    template <class F>
    static void Fields(F& f) {
        f("interactable", &Selectable::interactable);
    }
};

}  // namespace engine
