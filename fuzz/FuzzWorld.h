#pragma once
// One input's world for the loader target: a fresh engine with the services the game runs on
// (input, UI, physics, silent audio, an in-memory store, haptics and analytics that only
// record), so that loaded components wake, start and update as they would in the game. The
// game's class-wide state starts from a fresh launch's values too.
//
// The physics world is the one exception to "fresh": building a collision configuration costs
// more than everything else an input does, so one world serves the whole process. Every world
// steps it once more after its objects are gone, so an input that leaves a body behind fails
// on its own (the sanitizer sees the freed Transform) rather than in whichever input runs next.
#include <memory>

#include "engine/core/Engine.h"
#include "game/runtime/RunningGame.h"

class FuzzWorld {
public:
    FuzzWorld();
    ~FuzzWorld();
    FuzzWorld(const FuzzWorld&) = delete;
    FuzzWorld& operator=(const FuzzWorld&) = delete;

    engine::Engine& engine() { return game_->engine(); }
    /// Runs whole frames (Start, physics, Update, routines, tweens and destruction) while one
    /// finger presses, drags across the screen and lifts.
    void Run(int frames);
    /// Objects in the active and persistent scenes.
    std::size_t ObjectCount() const;

private:
    std::unique_ptr<RunningGame> game_;
};

/// Once per process: every registered type and the game's own sprites, models and sounds; the
/// asset folder the inputs' templates and data assets come from ($CELLMATES_FUZZ_ASSETS, else
/// the game's assets with the fuzz folder's few additions, gathered by the build); a quiet log;
/// a fixed screen size and the shared physics world.
void InitFuzzProcess();
