/*
 * Registers three component types with the engine's registry, each under a string equal to its
 * class name.
 */
#include "game/content/ContentRegistration.h"

#include "engine/assets/Registry.h"
#include "game/content/BarRows.h"
#include "game/content/BlockBody.h"
#include "game/content/LevelColorScheme.h"

void RegisterContentTypes(engine::Registry& r) {
    r.Component<BlockBody>("BlockBody");
    r.Component<BarRows>("BarRows");
    r.Component<LevelColorScheme>("LevelColorScheme");
}
