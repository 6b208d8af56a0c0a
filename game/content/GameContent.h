#pragma once
// Everything the game draws and plays that it makes itself, registered once at start-up before
// any scene loads: sprites (GameSprites.h), models (GameMeshes.h) and sounds (GameSounds.h).
void RegisterGameContent();
