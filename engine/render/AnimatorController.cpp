/*
 * Looks up states and parameters by name with a linear scan; the first match wins when names
 * repeat.
 */
#include "engine/render/AnimatorController.h"

namespace engine {

int AnimatorController::FindState(const std::string& stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const AnimatorParameter* AnimatorController::FindParameter(const std::string& parameterName) const {
    for (const AnimatorParameter& parameter : parameters) {
        if (parameter.name == parameterName) {
            // Points into parameters, so it is valid only until that vector changes.
            return &parameter;
        }
    }
    return nullptr;
}

}  // namespace engine
