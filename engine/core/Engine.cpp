// The engine's frame loop: one frame's passes in order, and the clock they run on. Objects'
// lifetime lives in ObjectLifetime.cpp, scene loading in SceneManager.cpp.
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
Engine* g_current = nullptr;

void ReportRoutineError(std::string_view message) {
    Log::Error(message);
}

/// Counts a pass that walks the component lists by index, also when a callback throws.
struct WalkScope {
    explicit WalkScope(int& depth) : depth_(depth) { ++depth_; }
    ~WalkScope() { --depth_; }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;
    int& depth_;
};
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(options),
      activeScene_(std::make_unique<Scene>()),
      persistentScene_(std::make_unique<Scene>()),
      routines_(RoutineClock{&clock_.time, &clock_.unscaledTime, &clock_.frameCount,
                             &ReportRoutineError}),
      startTime_(std::chrono::steady_clock::now()),
      previous_(g_current) {
    persistentScene_->name = "DontDestroyOnLoad";
    g_current = this;
}

Engine::~Engine() {
    DestroyEverything();
    tweens_.reset();
    g_current = previous_;
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    if (!g_current) {
        throw std::logic_error("no engine is running");
    }
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

double Engine::realtimeSinceStartup() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - startTime_).count();
}

void Engine::Frame() {
    auto workStart = std::chrono::steady_clock::now();
    AdvanceTime();
    if (pendingScene_ >= 0) {
        PerformSceneLoad();
    }
    for (EngineSystem* system : systems_) {
        system->Input();
    }
    RunStarts();
    clock_.physicsAccumulator += clock_.deltaTime;
    while (clock_.physicsAccumulator >= kPhysicsStep - 1e-9) {
        clock_.physicsAccumulator -= kPhysicsStep;
        for (EngineSystem* system : systems_) {
            system->FixedStep(static_cast<float>(kPhysicsStep));
        }
    }
    for (EngineSystem* system : systems_) {
        system->AfterPhysics();
    }
    RunUpdates(false);
    routines_.ResumeDue();
    if (tweens_) {
        tweens_->Advance(static_cast<float>(clock_.deltaTime),
                         static_cast<float>(clock_.unscaledDeltaTime), clock_.frameCount);
    }
    RunUpdates(true);
    FlushDestroyed();
    for (EngineSystem* system : systems_) {
        system->Render();
    }
    lastFrameWork_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - workStart).count();
}

void Engine::AdvanceTime() {
    auto now = std::chrono::steady_clock::now();
    double frameTime;
    if (nextFrameTime_) {
        frameTime = std::max(0.0, *std::exchange(nextFrameTime_, std::nullopt));
    } else if (options_.fixedDeltaTime > 0) {
        frameTime = options_.fixedDeltaTime;
    } else {
        frameTime =
            firstFrame_ ? 0.0 : std::chrono::duration<double>(now - lastFrameStart_).count();
    }
    firstFrame_ = false;
    lastFrameStart_ = now;
    frameTime = std::min(frameTime, kMaxFrameTime);
    clock_.unscaledDeltaTime = frameTime;
    clock_.deltaTime = frameTime * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    clock_.unscaledTime += frameTime;
    ++clock_.frameCount;
}

void Engine::RunStarts() {
    // Components created by a Start are started in the same pass, so repeat until none waits.
    // Both lists are members so that steady frames, where only inactive components wait,
    // reuse their storage instead of allocating.
    WalkScope walk(walkingComponents_);
    while (!pendingStart_.empty()) {
        startBatch_.clear();
        startBatch_.swap(pendingStart_);
        bool anyStarted = false;
        for (std::size_t i = 0; i < startBatch_.size(); ++i) {
            Component* c = startBatch_[i];
            if (c == nullptr || c->started_) {
                continue;
            }
            if (c->destroyPending_ || InDestroyedSubtree(c->gameObject())) {
                // Going at the frame's end: a Start now would act for an object already gone
                // (a block refused in the frame it was made would hide its button for good).
                continue;
            }
            if (!c->live_) {
                pendingStart_.push_back(c);  // waits for its activation
                continue;
            }
            c->started_ = true;
            anyStarted = true;
            c->Start();
        }
        startBatch_.clear();
        if (!anyStarted) {
            break;
        }
        std::erase(pendingStart_, nullptr);
        // Those still waiting and those created during this pass go on in creation order.
        if (!pendingStart_.empty()) {
            std::stable_sort(
                pendingStart_.begin(), pendingStart_.end(),
                [](Component* a, Component* b) { return a->instanceId() < b->instanceId(); });
        }
    }
}

bool Engine::InDestroyedSubtree(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (t->gameObject().destroyPending_) {
            return true;
        }
    }
    return false;
}

void Engine::RunUpdates(bool late) {
    std::vector<Component*>& list = late ? lateUpdaters_ : updaters_;
    bool dropped = false;
    {
        WalkScope walk(walkingComponents_);
        const std::size_t count = list.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = list[i];
            if (c == nullptr || !c->live_ || !c->started_) {
                continue;
            }
            if (late) {
                c->LateUpdate();
                if (!c->hasLateUpdate_) {
                    list[i] = nullptr;
                    dropped = true;
                }
            } else {
                c->Update();
                if (!c->hasUpdate_) {
                    list[i] = nullptr;
                    dropped = true;
                }
            }
        }
    }
    if (dropped && walkingComponents_ == 0) {
        std::erase(list, nullptr);
    }
}

}  // namespace engine
