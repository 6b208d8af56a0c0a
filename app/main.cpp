// The game's entry point: command line, then a windowed or headless run, or --validate.
#include <cstdio>
#include <iostream>

#include "app/AppOptions.h"
#include "app/FrameStats.h"
#include "app/GameRuntime.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Validate.h"
#include "engine/core/Log.h"
#include "game/content/GameTypes.h"

namespace {

int RunValidate(const AppOptions& options) {
    RegisterAllTypes();
    if (options.assetsDir) {
        engine::Assets::SetRoot(*options.assetsDir);
    }
    std::vector<std::string> errors = engine::ValidateAssets(engine::Assets::Root());
    for (const std::string& error : errors) {
        std::cerr << error << "\n";
    }
    if (!errors.empty()) {
        std::cerr << errors.size() << " error(s) in " << engine::Assets::Root() << "\n";
        return 1;
    }
    std::cout << "assets ok: " << engine::Assets::Root() << "\n";
    return 0;
}

bool ShouldStop(const AppOptions& options, engine::Engine& engine) {
    const auto& clock = engine.clock();
    if (options.frames && clock.frameCount >= *options.frames) {
        return true;
    }
    if (options.seconds && clock.time + 1e-9 >= *options.seconds) {
        return true;
    }
    return false;
}

int RunHeadless(const AppOptions& options) {
    GameRuntime runtime(options, false, nullptr);
    if (!runtime.ok()) {
        engine::Log::Error(runtime.error());
        return 1;
    }
    FrameStats stats;
    runtime.OpenFirstScene();
    engine::Engine& engine = runtime.engine();
    bool bounded = options.frames || options.seconds || options.autoplay > 0 || options.script;
    if (!bounded) {
        engine::Log::Info("A headless run without --frames, --seconds, --autoplay or --script "
                          "stops after 10 seconds of game time");
    }
    while (true) {
        engine.Frame();
        stats.Record(engine.lastFrameWorkSeconds());
        if (!engine.fatalError().empty()) {
            return 1;
        }
        if (ShouldStop(options, engine) || (!bounded && engine.clock().time >= 10.0)) {
            break;
        }
    }
    double gameSeconds = engine.clock().time;
    runtime.Shutdown();
    if (options.stats) {
        std::printf("%s\n", stats.Line(gameSeconds).c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    AppOptions options;
    if (std::optional<int> exitCode = ParseAppOptions(argc, argv, options)) {
        return *exitCode;
    }
    if (options.validate) {
        return RunValidate(options);
    }
    return RunHeadless(options);
}
