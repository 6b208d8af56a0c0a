/*
 * Applies the component's scheme on waking, and skips a null one.
 */
#include "game/content/LevelColorScheme.h"

void LevelColorScheme::Awake() {
    if (Scheme) {
        Scheme->ApplyScheme();
    }
}
