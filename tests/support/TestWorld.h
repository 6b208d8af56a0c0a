#pragma once
// A headless world for tests: a running game (by default only an engine on a fixed step with raw
// input; the game's worlds ask for its systems and services), a captured log, scenes and
// templates from JSON, and a home for the services that other parts of the engine add.
//
//   TestWorld world;
//   world.LoadScene(R"({"objects": [{"name": "Grid", "components": [{"type": "GridManager"}]}]})");
//   world.Step(10);
//   world.FingerDown({360, 640});
//   world.Step();
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/RawInput.h"
#include "game/runtime/RunningGame.h"

struct TestWorldOptions {
    double fixedDeltaTime = 1.0 / 120.0;
    /// Templates and data assets come from here; tests/data by default.
    std::string assetRoot = CELLMATES_TEST_DATA_DIR;
    std::uint32_t seed = 12345;
    /// What of the running game the world has besides raw input; see RunningGame.h.
    GameSystems systems = GameSystems::RawInputOnly();
    GameServices services = GameServices::None;
    bool freshClassWideState = false;
};

class TestWorld {
public:
    explicit TestWorld(TestWorldOptions options = {});
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    RunningGame& game() { return game_; }
    engine::Engine& engine() { return engine_; }
    engine::RawInput& input() { return input_; }

    // Scenes -----------------------------------------------------------------------------------
    /// Builds a scene document into the active scene now; AssetError (naming `name`) on bad data.
    std::vector<engine::GameObject*> LoadScene(std::string_view json,
                                               const std::string& name = "TestScene.json");
    /// A scene file; a relative path is taken under the asset root's scenes/ folder.
    std::vector<engine::GameObject*> LoadSceneFile(const std::string& file);
    /// The build list for SceneManager::LoadScene: scene names in build order with their JSON.
    void SetBuildList(std::vector<std::pair<std::string, std::string>> scenes);
    /// Asks for a scene of the build list and runs the frame that builds it.
    void OpenScene(int buildIndex);

    // Objects ----------------------------------------------------------------------------------
    /// Instantiates the template at resources/<path>.json under the asset root; throws
    /// AssetError on bad data.
    engine::GameObject* Instantiate(const std::string& resourcePath,
                                    engine::Transform* parent = nullptr);
    /// An object by its path of names from a root of the active or persistent scene
    /// ("Canvas/Bar/Button"), or null.
    engine::GameObject* Find(std::string_view path);

    // Time -------------------------------------------------------------------------------------
    void Step(int frames = 1);
    /// Enough frames for `seconds` of unscaled time to pass (rounded up to whole frames).
    void StepSeconds(double seconds);
    /// Steps until `done()` holds, at most `maxFrames`; true when it came to hold.
    template <class Predicate>
    bool StepUntil(Predicate done, int maxFrames = 10000) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Step();
        }
        return done();
    }

    // Fingers (screen pixels, origin bottom left; delivered at the next frame's input step) -----
    void FingerDown(engine::Vector2 position, int finger = 0) {
        input_.FingerDown(finger, position);
    }
    void FingerMove(engine::Vector2 position, int finger = 0) {
        input_.FingerMove(finger, position);
    }
    void FingerUp(engine::Vector2 position, int finger = 0) { input_.FingerUp(finger, position); }

    // Log --------------------------------------------------------------------------------------
    const std::vector<engine::LogEntry>& log() const { return engine::Log::Captured(); }
    bool Logged(engine::LogLevel level, std::string_view message) const {
        return engine::Log::HasCaptured(level, message);
    }
    /// The texts of the error lines logged so far.
    std::vector<std::string> Errors() const;

    // Services ---------------------------------------------------------------------------------
    /// Makes a service that lives as long as the world and outlives every scene object; an
    /// EngineSystem also takes part in the frame, after those added before it.
    template <class S, class... Args>
    S& Add(Args&&... args) {
        auto service = std::make_shared<S>(std::forward<Args>(args)...);
        if constexpr (std::is_base_of_v<engine::EngineSystem, S>) {
            engine_.AddSystem(service.get());
            systems_.push_back(service.get());
        }
        services_.push_back(service);
        return *service;
    }

private:
    TestWorldOptions options_;
    std::string previousAssetRoot_;
    RunningGame game_;
    engine::Engine& engine_;
    engine::RawInput& input_;
    std::vector<engine::EngineSystem*> systems_;
    std::vector<std::shared_ptr<void>> services_;
};
