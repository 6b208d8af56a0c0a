#pragma once
// Base of the controls a player operates. A control takes input only while it is interactable
// itself and every enclosing canvas group is interactable.
#include "engine/core/Component.h"

namespace engine {

class Selectable : public Component {
public:
    bool interactable = true;

    /// Own flag, live component and the canvas groups above all agree.
    bool IsInteractable() const;
};

}  // namespace engine
