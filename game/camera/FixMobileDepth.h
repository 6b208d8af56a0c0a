#pragma once
// Makes the camera on the same object render a depth texture, keeping the buffers it already
// asks for.
#include "engine/core/Component.h"

namespace Velmora::Utils {

class FixMobileDepth : public engine::Component {
public:
    void Awake() override;
};

}  // namespace Velmora::Utils
