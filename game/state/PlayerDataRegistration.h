#pragma once
// Field tables of the player record, so a scene can configure the start record.
namespace engine {
class Registry;
}

void RegisterPlayerDataTypes(engine::Registry& r);
