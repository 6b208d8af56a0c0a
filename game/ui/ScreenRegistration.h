#pragma once
// Field tables of the windows, the UI manager and the screens for scene data.
namespace engine {
class Registry;
}

void RegisterScreenTypes(engine::Registry& r);
