/*
 * Turns a pointer click into onClick, dropping it while the control is not interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData& /*eventData*/) {
    if (IsInteractable()) {
        onClick.Raise();
    }
}

}  // namespace engine
