#pragma once
// A running game: its services (store, haptics, analytics) installed as the current ones, the
// engine with its systems in the one frame order, the registered types and a fresh start of
// every class-wide field. The application, the tests' worlds, the benchmarks and the fuzzers all
// start the game through this, so what they run is set up the same way.
//
// The frame order, written only in RunningGame.cpp:
//   raw input -> keyboard -> UI pointers -> fingers -> physics -> audio
// The UI system runs before the finger system so that a press on a control (a block button) is
// taken by the control before a finger can pick up what lies behind it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"

namespace engine {
class AnalyticsSdk;
class AudioSystem;
class FingerInput;
class Haptics;
class Keyboard;
class PhysicsWorld;
class RawInput;
class RecordingAnalytics;
class RecordingHaptics;
class Store;
class UISystem;
}  // namespace engine

/// Which systems join the frame; whichever do, they run in the one frame order.
struct GameSystems {
    bool keyboard = true;
    bool ui = true;
    bool fingers = true;
    bool physics = true;
    bool audio = true;
    /// Raw input alone: a world whose test adds what it needs.
    static constexpr GameSystems RawInputOnly() { return {false, false, false, false, false}; }
};

/// Where the store, haptics and analytics come from.
enum class GameServices {
    None,       // none installed: the caller brings its own, or needs none
    Recording,  // an in-memory store; haptics and analytics recorded for inspection
    Desktop,    // the given store (in memory when none); the desktop haptics and analytics
};

struct RunningGameOptions {
    /// Seconds a frame advances; 0 takes the real clock.
    double fixedDeltaTime = 1.0 / 120.0;
    /// The random state's seed; none reseeds from the clock.
    std::optional<std::uint32_t> seed = 12345;
    GameSystems systems;
    GameServices services = GameServices::Recording;
    /// With Desktop services: the store to use, which must outlive the game (in memory when
    /// null), and the analytics queue file (none kept when empty).
    engine::Store* store = nullptr;
    std::filesystem::path analyticsQueue;
    /// The audio device; null plays into a silent one.
    std::unique_ptr<engine::AudioDevice> audioDevice;
    /// A physics world that outlives this game (the fuzzers keep one for the process); null
    /// gives the game its own.
    engine::PhysicsWorld* sharedPhysics = nullptr;
    /// Every scene type of engine and game; and the game's sprites, models and sounds.
    bool registerTypes = true;
    bool registerContent = false;
    /// Class-wide fields start fresh, and are reset again when the game ends.
    bool freshClassWideState = true;
};

class RunningGame {
public:
    explicit RunningGame(RunningGameOptions options = {});
    /// Objects go first, while every system and service still exists; then the systems in
    /// reverse frame order, the engine and the services.
    ~RunningGame();
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    engine::Engine& engine() { return *engine_; }
    engine::RawInput& input() { return *raw_; }
    void Frame() { engine_->Frame(); }
    /// Destroys every object now (their OnDisable/OnDestroy run while the services exist).
    void DestroyEverything();

    /// Null for a system the options left out.
    engine::Keyboard* keyboard() { return keyboard_.get(); }
    engine::UISystem* ui() { return ui_.get(); }
    engine::FingerInput* fingers() { return fingers_.get(); }
    engine::PhysicsWorld* physics() { return physics_; }
    engine::AudioSystem* audio() { return audio_.get(); }
    engine::Store* store() { return store_; }
    /// Null unless the services are Recording.
    engine::RecordingHaptics* recordingHaptics() { return recordingHaptics_; }
    engine::RecordingAnalytics* recordingAnalytics() { return recordingAnalytics_; }

    /// Every class-wide field of the game back to a fresh launch's value: managers' instances,
    /// counters, the opponents list, the frame pacing.
    static void ResetClassWideState();
    static void RegisterTypes();

private:
    void MakeServices(RunningGameOptions& options);
    void AddSystemsInFrameOrder(RunningGameOptions& options);

    bool freshClassWideState_;
    struct Services;
    std::unique_ptr<Services> services_;
    std::unique_ptr<engine::Store> ownStore_;
    engine::Store* store_ = nullptr;
    engine::RecordingHaptics* recordingHaptics_ = nullptr;
    engine::RecordingAnalytics* recordingAnalytics_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::RawInput> raw_;
    std::unique_ptr<engine::Keyboard> keyboard_;
    std::unique_ptr<engine::UISystem> ui_;
    std::unique_ptr<engine::FingerInput> fingers_;
    std::unique_ptr<engine::PhysicsWorld> ownPhysics_;
    engine::PhysicsWorld* physics_ = nullptr;
    std::unique_ptr<engine::AudioSystem> audio_;
    bool destroyed_ = false;
};
