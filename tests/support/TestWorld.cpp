/*
 * Sets up a running game for a test, steps it frame by frame and takes it down so that the next
 * test finds the asset root as it was. Scenes come from JSON, either built at once or registered
 * in a build list and built during a frame. Teardown order matters: scene objects go before the
 * systems and services they may use, and those go in reverse order of being added.
 */
#include "support/TestWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace {

RunningGameOptions GameOptionsOf(const TestWorldOptions& options) {
    RunningGameOptions game;
    game.fixedDeltaTime = options.fixedDeltaTime;
    game.seed = options.seed;
    game.systems = options.systems;
    game.services = options.services;
    game.registerTypes = false;  // each test registers the types it loads
    game.freshClassWideState = options.freshClassWideState;
    return game;
}

}  // namespace

// Members are built in declaration order, which this relies on: the game needs options_, the
// references need the game, and the old asset root is read before the body replaces it.
TestWorld::TestWorld(TestWorldOptions options)
    : options_(std::move(options)),
      previousAssetRoot_(engine::Assets::Root()),
      game_(GameOptionsOf(options_)),
      engine_(game_.engine()),
      input_(game_.input()) {
    engine::Assets::SetRoot(options_.assetRoot);
    engine::Log::StartCapture(true);
    engine::Screen::SetSize(720, 1280);
}

TestWorld::~TestWorld() {
    // Scene objects go first: their OnDisable/OnDestroy may still talk to the services.
    engine_.DestroyEverything();
    // The engine holds plain pointers to these systems, so they are taken out before the services
    // that own them are released below.
    for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) {
        engine_.RemoveSystem(*it);
    }
    // Popping from the back fixes the order of destruction, last added first, so a later service
    // may still use an earlier one.
    while (!services_.empty()) {
        services_.pop_back();
    }
    engine::Log::StopCapture();
    engine::Assets::SetRoot(previousAssetRoot_);
}

std::vector<engine::GameObject*> TestWorld::LoadScene(std::string_view json,
                                                      const std::string& name) {
    return engine::LoadSceneJson(json, name);
}

std::vector<engine::GameObject*> TestWorld::LoadSceneFile(const std::string& file) {
    // The empty check comes first because front() on an empty string is undefined. "a.json"
    // becomes <assetRoot>/scenes/a.json.
    const bool absolute = !file.empty() && file.front() == '/';
    return engine::LoadSceneFile(absolute ? file : options_.assetRoot + "/scenes/" + file);
}

void TestWorld::SetBuildList(std::vector<std::pair<std::string, std::string>> scenes) {
    std::vector<engine::BuildEntry> entries;
    std::map<std::string, std::string> texts;
    for (auto& [name, json] : scenes) {
        entries.push_back({name, name + ".json"});
        texts[name] = std::move(json);
    }
    engine_.SetBuildList(std::move(entries));
    // The builder owns the texts, so they outlive this call. The path serves only as the name
    // given to LoadSceneJson; no such file is opened.
    engine_.SetSceneBuilder([texts = std::move(texts)](const engine::BuildEntry& entry) {
        engine::LoadSceneJson(texts.at(entry.name), entry.path);
    });
}

void TestWorld::OpenScene(int buildIndex) {
    engine_.RequestSceneLoad(buildIndex);
    Step();
}

engine::GameObject* TestWorld::Instantiate(const std::string& resourcePath,
                                           engine::Transform* parent) {
    engine::LoadContext ctx("TestWorld::Instantiate(\"" + resourcePath + "\")");
    return engine::InstantiateOrThrow(ctx.LoadTemplatePath(resourcePath), parent);
}

engine::GameObject* TestWorld::Find(std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (engine::Scene* scene : {&engine_.activeScene(), &engine_.persistentScene()}) {
        for (engine::GameObject* root : scene->RootObjects()) {
            if (root->name != first) {
                continue;
            }
            // A root with the right name but without the rest of the path does not end the search,
            // so a later root of the same name can still match.
            engine::Transform* found =
                rest.empty() ? &root->transform() : root->transform().Find(rest);
            if (found) {
                return &found->gameObject();
            }
        }
    }
    return nullptr;
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine_.Frame();
    }
}

void TestWorld::StepSeconds(double seconds) {
    assert(options_.fixedDeltaTime > 0 && "StepSeconds needs a fixed frame time");
    // Long frames count only up to the engine's cap, so dividing by the raw step would give too
    // few frames.
    const double frameTime = std::min(options_.fixedDeltaTime, engine::kMaxFrameTime);
    // The 1e-9 keeps a quotient that lands just above a whole number, such as 60.0000000001, from
    // costing a frame.
    Step(static_cast<int>(std::ceil(seconds / frameTime - 1e-9)));
}

std::vector<std::string> TestWorld::Errors() const {
    std::vector<std::string> errors;
    for (const engine::LogEntry& entry : engine::Log::Captured()) {
        if (entry.level == engine::LogLevel::Error) {
            errors.push_back(entry.message);
        }
    }
    return errors;
}
