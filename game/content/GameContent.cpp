/*
 * Runs the sprite, mesh and sound registrations one after another.
 */
#include "game/content/GameContent.h"

#include "game/content/GameMeshes.h"
#include "game/content/GameSounds.h"
#include "game/content/GameSprites.h"

void RegisterGameContent() {
    RegisterGameSprites();
    RegisterGameMeshes();
    RegisterGameSounds();
}
