#pragma once
// Field tables of the camera rig, the screen fitting and the colour schemes for scene data.

namespace engine {
class Registry;
}

void RegisterCameraTypes(engine::Registry& r);
