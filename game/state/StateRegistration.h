#pragma once
// Scene data types of the game state: the state manager, the player record, the upgrade
// panels and the level components.
namespace engine {
class Registry;
}

void RegisterStateTypes(engine::Registry& r);
