// The game's entry point: the command line, then a windowed or headless run, or --validate.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "app/AppOptions.h"
#include "app/FrameStats.h"
#include "app/GameRuntime.h"
#include "app/StopSignals.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Validate.h"
#include "engine/core/Log.h"
#include "engine/input/RawInput.h"
#include "game/bot/AutoPlayer.h"
#include "game/bot/InputScript.h"
#include "game/bot/ScriptPlayer.h"
#include "game/bot/StateSnapshot.h"
#include "game/content/GameContent.h"
#include "game/content/LevelCheck.h"
#include "game/runtime/GameTypes.h"

#if CELLMATES_HAS_WINDOW
#include "engine/audio/sdl/SdlAudioDevice.h"
#include "engine/platform/sdl/SdlInputInjector.h"
#include "engine/platform/sdl/WindowedHost.h"
#endif

namespace {

// Checks the assets without building a GameRuntime, so no data folder is locked and no store is
// opened. Types and content are registered first, before anything is validated. Returns 1 when
// there is any error, else 0.
int RunValidate(const AppOptions& options) {
    RegisterAllTypes();
    RegisterGameContent();
    if (options.assetsDir) {
        engine::Assets::SetRoot(*options.assetsDir);
    }
    std::vector<std::string> errors = engine::ValidateAssets(engine::Assets::Root());
    // The puzzle check runs only when the assets have no errors, so a run reports asset errors or
    // puzzle errors, not both.
    if (errors.empty()) {
        // Every level must also be a puzzle that can be finished.
        std::vector<std::string> puzzleErrors = CheckLevelPuzzles(std::cout);
        errors.insert(errors.end(), puzzleErrors.begin(), puzzleErrors.end());
    }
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

// Tested after a frame has run, so a run has at least one frame. With both limits given, the first
// one reached ends it; with neither, this is false.
bool ReachedLimit(const AppOptions& options, const engine::Engine& engine) {
    const auto& clock = engine.clock();
    if (options.frames && clock.frameCount >= *options.frames) {
        return true;
    }
    // The small allowance absorbs rounding in summed frame times. Ten steps of 0.1 add up to
    // 0.9999999999999999 as doubles, and a limit of 1 second should count as reached there, not
    // one frame later.
    return options.seconds && clock.time + 1e-9 >= *options.seconds;
}

// A script plays through `scriptInput` (the window's event pump in a windowed run, so it
// arrives as a player's input does); the bot feeds the raw input directly.
std::unique_ptr<FrameDriver> MakeDriver(const AppOptions& options, engine::InputSink& scriptInput,
                                        engine::RawInput& input, const ScriptParseResult& script) {
    // A script wins when both --script and --autoplay are given.
    if (options.script) {
        return std::make_unique<ScriptPlayer>(scriptInput, script.commands);
    }
    if (options.autoplay > 0) {
        return std::make_unique<AutoPlayer>(input, options.autoplay);
    }
    // No driver is a normal case: a person plays, or the run ends by its limits. Run tests the
    // pointer before each use.
    return nullptr;
}

// Without --script the result is an empty script, not nullopt, so nullopt means just one thing to
// the caller: the script was asked for and could not be used, with the reason already printed.
std::optional<ScriptParseResult> ReadScript(const AppOptions& options) {
    if (!options.script) {
        return ScriptParseResult{};
    }
    // A folder opens as a stream on this platform and only fails when read.
    std::error_code error;
    std::ifstream in;
    // The error_code form does not throw. A missing path is not a directory, so it goes on to
    // open, fails there and gets the same message as a folder, for which the stream stays
    // unopened.
    if (!std::filesystem::is_directory(*options.script, error)) {
        in.open(*options.script, std::ios::binary);
    }
    if (!in.is_open() || !in) {
        std::cerr << *options.script << ": the input script cannot be read\n";
        return std::nullopt;
    }
    std::stringstream text;
    // An empty file sets the fail bit on text, not on in, so it reaches the parser as an empty
    // string.
    text << in.rdbuf();
    if (in.bad()) {
        std::cerr << *options.script << ": the input script cannot be read\n";
        return std::nullopt;
    }
    ScriptParseResult parsed = ParseInputScript(text.str());
    if (!parsed.ok()) {
        std::cerr << *options.script << ": " << parsed.error << "\n";
        return std::nullopt;
    }
    return parsed;
}

// Null for a headless run, and for any run of a build without window support.
std::unique_ptr<engine::AudioDevice> MakeAudioDevice(bool windowed) {
#if CELLMATES_HAS_WINDOW
    if (windowed) {
        return std::make_unique<engine::SdlAudioDevice>();
    }
#endif
    (void)windowed;
    return nullptr;
}

// --debug-level must name a scene of the build list; said before the first frame, since a
// run on a level that does not exist would never end.
std::optional<std::string> DebugLevelProblem(const AppOptions& options,
                                             const engine::Engine& engine) {
    // The runtime refuses to start on an empty build list, so count is at least 1 and the range in
    // the message is never upside down. With 12 scenes, 11 is the last accepted level and 12 is
    // refused.
    const int count = static_cast<int>(engine.buildList().size());
    if (!options.debugLevel || (*options.debugLevel >= 0 && *options.debugLevel < count)) {
        return std::nullopt;
    }
    return "--debug-level " + std::to_string(*options.debugLevel) +
           " is outside the build list: the levels are 0 to " + std::to_string(count - 1);
}

// Sets up in order of dependency, loops over frames, then collects results before taking things
// down. Status 2 means a bad script or debug level, 3 a window that cannot open; a failed runtime
// supplies its own status, and failures during or after the loop give 1.
int Run(const AppOptions& options, bool windowed, FrameStats::Clock::time_point processStart) {
    // Read before the runtime is built, so an unusable script ends the run before the data folder
    // is touched.
    std::optional<ScriptParseResult> script = ReadScript(options);
    if (!script) {
        return 2;
    }
    GameRuntime runtime(options, windowed, MakeAudioDevice(windowed));
    if (!runtime.ok()) {
        engine::Log::Error(runtime.error());
        return runtime.failureStatus();
    }
    engine::Engine& engine = runtime.engine();
    if (std::optional<std::string> problem = DebugLevelProblem(options, engine)) {
        std::cerr << *problem << "\n";
        return 2;
    }
#if CELLMATES_HAS_WINDOW
    // Declared after the runtime, so on an early return it is destroyed first, while the engine it
    // was opened with still exists. A headless run leaves it unopened.
    engine::WindowedHost host;
    if (windowed) {
        engine::WindowedHostOptions hostOptions;
        if (options.window) {
            hostOptions.window.width = options.window->first;
            hostOptions.window.height = options.window->second;
            hostOptions.window.exactSize = true;
        }
        hostOptions.window.fullscreen = options.fullscreen;
        // The screenshot is saved after the loop has ended, so the host must be told up front to
        // keep the last frame.
        hostOptions.keepLastFrame = options.screenshot.has_value();
        if (!host.Open(engine, hostOptions)) {
            std::cerr << "The window cannot be opened: " << host.error()
                      << "\nRun with --headless to play without a window.\n";
            return 3;
        }
    }
#endif
#if CELLMATES_HAS_WINDOW
    // Must outlive the driver, which may send its input here; being declared earlier, it is
    // destroyed later.
    std::optional<engine::SdlInputInjector> injector;
    if (windowed) {
        injector.emplace(host.window());
    }
    // The cast gives both branches one common type, which the conditional needs to yield a
    // reference.
    engine::InputSink& scriptInput =
        injector ? static_cast<engine::InputSink&>(*injector) : runtime.input();
#else
    engine::InputSink& scriptInput = runtime.input();
#endif
    std::unique_ptr<FrameDriver> driver =
        MakeDriver(options, scriptInput, runtime.input(), *script);
    // True when something other than closing the window or a signal can end the run.
    bool bounded = options.frames || options.seconds || driver;
    if (!windowed && !bounded) {
        engine::Log::Info(
            "A headless run without --frames, --seconds, --autoplay or --script "
            "stops after 60 seconds of game time");
    }
    // Made after loading and opening the window, so wall time leaves those out, while the first
    // frame's time, counted from processStart, includes them.
    FrameStats stats(processStart);
    // Stays null for a script and for no driver at all, which turns off the per-level memory lines
    // below.
    const auto* autoPlayer = dynamic_cast<const AutoPlayer*>(driver.get());
    int levelsReported = 0;
    runtime.OpenFirstScene();
    int exitCode = 0;
    while (true) {
        // Before the pump: scripted events queued on the window are drained in this frame.
        if (driver) {
            driver->BeforeFrame();
        }
#if CELLMATES_HAS_WINDOW
        // A false result ends the run before this pass has a frame, so nothing is recorded for it.
        if (windowed && !host.PumpEvents()) {
            break;
        }
#endif
        engine.Frame();
        stats.Record(engine.lastFrameWorkSeconds());
        // Measured from the last report, not in fixed multiples. With --stats-every 5, a count
        // that jumps from 4 to 6 within one frame is reported as 6, and the next report comes at
        // 11.
        if (autoPlayer && options.statsEvery > 0 &&
            autoPlayer->claims() >= levelsReported + options.statsEvery) {
            levelsReported = autoPlayer->claims();
            std::printf("stats: levels=%d rss_mb=%.1f\n", levelsReported,
                        FrameStats::CurrentRssMegabytes());
            // Output to a pipe or file is buffered, so without the flush these lines could appear
            // only at the end.
            std::fflush(stdout);
        }
#if CELLMATES_HAS_WINDOW
        if (windowed) {
            host.Present();
        }
#endif
        stats.FrameShown();
        // Checked ahead of the normal endings, so a frame that both fails and reaches a limit
        // still exits with 1.
        if (!engine.fatalError().empty()) {
            exitCode = 1;
            break;
        }
        if (StopRequested()) {
            engine::Log::Info("Stop signal received; saving and quitting");
            break;
        }
        // The 60 second cap is only for a headless run with no other end; an unbounded windowed
        // run goes on until it is closed or signalled.
        if (ReachedLimit(options, engine) || (driver && driver->finished()) ||
            (!windowed && !bounded && engine.clock().time >= 60.0)) {
            break;
        }
    }
    // Copied now because Shutdown destroys the engine that the reference points to, and the
    // statistics are printed after that.
    double gameSeconds = engine.clock().time;
#if CELLMATES_HAS_WINDOW
    // Must come before host.Close, since the picture is taken from the host.
    if (windowed && options.screenshot &&
        !host.SaveScreenshot(*options.screenshot, options.screenshotWidth)) {
        engine::Log::Error("The screenshot cannot be written to " + *options.screenshot);
        exitCode = exitCode ? exitCode : 1;
    }
#endif
    if (driver && driver->failed()) {
        // This pattern keeps a status that is already set, so a later failure does not replace an
        // earlier one.
        exitCode = exitCode ? exitCode : 1;
    }
    // Must come before Shutdown, which destroys the objects the snapshot describes.
    if (options.stateOut && !WriteStateSnapshot(*options.stateOut)) {
        exitCode = exitCode ? exitCode : 1;
    }
#if CELLMATES_HAS_WINDOW
    // The window goes first, the reverse of the set-up order, while the engine is still alive.
    host.Close();
#endif
    runtime.Shutdown();
    // Printed last, so wall time and peak memory also cover the snapshot and the shutdown.
    if (options.stats) {
        std::printf("%s\n", stats.Line(gameSeconds).c_str());
    }
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    // Taken before parsing so that the first frame's time covers the whole start.
    const FrameStats::Clock::time_point processStart = FrameStats::Clock::now();
    AppOptions options;
    if (std::optional<int> exitCode = ParseAppOptions(argc, argv, options)) {
        return *exitCode;
    }
    // Validation returns before the stop handlers are installed, so a signal then has its default
    // effect.
    if (options.validate) {
        return RunValidate(options);
    }
#if CELLMATES_HAS_WINDOW
    bool windowed = !options.headless;
#else
    if (!options.headless) {
        std::cerr << "This build has no window; running headless.\n";
    }
    bool windowed = false;
#endif
    if (options.screenshot && !windowed) {
        engine::Log::Warning(
            "--screenshot needs a window; no screenshot is taken in a headless run");
    }
    // Before the start, so that a stop asked for while the game loads still ends it cleanly.
    InstallStopSignals();
    return Run(options, windowed, processStart);
}
