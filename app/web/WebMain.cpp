// The game in a browser page: the same runtime as the desktop program, its frames driven by
// the browser's animation frames, its saves copied to IndexedDB after every committed write.
#include <emscripten.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "app/GameRuntime.h"
#include "app/web/CssPixels.h"
#include "app/web/WebPage.h"
#include "engine/assets/Json.h"
#include "engine/audio/sdl/SdlAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopAnalytics.h"
#include "engine/platform/sdl/SdlInputInjector.h"
#include "engine/platform/sdl/WindowedHost.h"
#include "engine/store/Store.h"
#include "game/bot/AutoPlayer.h"
#include "game/bot/DropPlan.h"
#include "game/bot/InputScript.h"
#include "game/bot/ScriptPlayer.h"
#include "game/bot/StateSnapshot.h"

namespace {

// Everything the page's run needs, held in one object because the browser calls Frame and the
// hooks separately, with no shared stack frame. End closes the host and shuts the runtime down but
// keeps this object, so the hooks can still answer.
struct WebGame {
    AppOptions options;
    std::unique_ptr<GameRuntime> runtime;
    engine::WindowedHost host;
    std::optional<engine::SdlInputInjector> injector;  // scripts play as a player's events
    std::unique_ptr<FrameDriver> driver;
    bool firstFrameShown = false;
    bool ended = false;
    std::string finalState = "null";  // the snapshot at the end of the run, as --state-out
};

// Null until main runs, so the exported hooks test it first.
WebGame* game = nullptr;

std::optional<std::vector<ScriptCommand>> ReadScript(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    ScriptParseResult parsed = ParseInputScript(text.str());
    // A file that could not be opened leaves the stream failed and the text empty, so this also
    // catches a missing script.
    if (!in || !parsed.ok()) {
        engine::Log::Error("The input script cannot be played: " +
                           (in ? parsed.error : std::string("it cannot be read")));
        return std::nullopt;
    }
    return parsed.commands;
}

// Saves go to the lasting folder, which the page mounted from IndexedDB; where that was refused
// the session folder (memory only) keeps them until the page closes, and the player is told.
void ChooseDataFolder(AppOptions& options) {
    const std::string problem = web::StorageProblem();
    // Replaces any data folder the page options gave. Start later compares this value to decide
    // whether saves need copying out.
    options.dataDir = problem.empty() ? web::kLastingFolder : web::kSessionFolder;
    if (!problem.empty()) {
        engine::Log::Warning("storage: " + problem);
    }
}

// Read from the window on each call, so a resized canvas is converted with its present size. The
// host must be open.
engine::PointerSpace CurrentPointerSpace() {
    engine::SdlWindow& window = game->host.window();
    return {window.windowWidth(), window.windowHeight(), window.drawableWidth(),
            window.drawableHeight()};
}

// Ends the run once, in a fixed order: stop the frames, take the snapshot, close the window, shut
// the runtime down, then sync and tell the page.
void End(int exitCode) {
    if (game->ended) {
        return;
    }
    game->ended = true;
    // Stops further calls of Frame; the call in progress still returns normally.
    emscripten_cancel_main_loop();
    // The snapshot needs live objects and an open window for its scale, so it comes before both
    // are closed. Otherwise the final state stays "null".
    if (game->runtime && game->host.isOpen()) {
        game->finalState = web::StateInCssPixels(CaptureState(), CurrentPointerSpace()).dump();
    }
    game->host.Close();
    game->runtime->Shutdown();
    // Asked for after Shutdown, so what the shutdown itself writes is in the folder by then.
    web::RequestSync();
    web::RunEnded(exitCode);
}

void Frame() {
    engine::Engine& engine = game->runtime->engine();
    game->host.PumpEvents();
    if (game->driver) {
        game->driver->BeforeFrame();
    }
    engine.Frame();
    game->host.Present();
    if (!game->firstFrameShown) {
        game->firstFrameShown = true;
        web::FirstFrameShown();
    }
    if (!engine.fatalError().empty()) {
        // The engine reference is dead once End returns, so nothing may use it after this point.
        End(1);
    } else if (game->driver && game->driver->finished()) {
        End(0);
    }
}

// Returns false when the game cannot run, with the reason logged; main then reports the end to the
// page. The script is read before the runtime is built, so a bad one stops the start early.
bool Start() {
    game->options = web::ReadPageOptions();
    ChooseDataFolder(game->options);
    std::vector<ScriptCommand> script;
    if (game->options.script) {
        std::optional<std::vector<ScriptCommand>> read = ReadScript(*game->options.script);
        if (!read) {
            return false;
        }
        script = std::move(*read);
    }
    game->runtime = std::make_unique<GameRuntime>(game->options, true,
                                                  std::make_unique<engine::SdlAudioDevice>());
    GameRuntime& runtime = *game->runtime;
    if (!runtime.ok()) {
        engine::Log::Error(runtime.error());
        return false;
    }
    // The session folder lives in memory only, so there is nothing to copy out after its writes.
    if (game->options.dataDir == web::kLastingFolder) {
        runtime.store().SetCommitListener(web::RequestSync);
        // The analytics queue is written apart from the store, so the store's commits would not
        // announce it. The cast gives null when another analytics service is current, and the
        // listener is then left out.
        if (auto* analytics =
                dynamic_cast<engine::DesktopAnalytics*>(&engine::AnalyticsSdk::Current())) {
            analytics->SetAppendListener(web::RequestSync);
        }
    }
    // The storage problem comes first because it explains the loss better; the store's own message
    // is shown only without one, so the player sees at most one notice.
    if (const std::string problem = web::StorageProblem(); !problem.empty()) {
        web::ShowNotice("Progress will not be kept: " + problem);
    } else if (!runtime.storeProblem().empty()) {
        web::ShowNotice(runtime.storeProblem());
    }
    engine::WindowedHostOptions hostOptions;
    hostOptions.window.preferGles = true;
    // The browser's animation frames set the pace here.
    hostOptions.window.hostPacesFrames = true;
    if (!game->host.Open(runtime.engine(), hostOptions)) {
        engine::Log::Error("The game cannot draw: " + game->host.error());
        return false;
    }
    if (game->options.script) {
        // The injector needs the window, which exists only after Open, and must be in place before
        // the player that sends events through it.
        game->injector.emplace(game->host.window());
        game->driver = std::make_unique<ScriptPlayer>(*game->injector, std::move(script));
    } else if (game->options.autoplay > 0) {
        game->driver = std::make_unique<AutoPlayer>(runtime.input(), game->options.autoplay);
    }
    runtime.OpenFirstScene();
    return true;
}

// One static string backs both hooks, so the pointer outlives the call, but a call to either hook
// replaces the text the other returned.
std::string& Reply() {
    static std::string reply;
    return reply;
}

}  // namespace

// The page's testing hooks (window.cellmates): JSON text, valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* cellmates_state() {
    if (!game || !game->runtime) {
        Reply() = "null";
    } else if (game->ended) {
        // The window and the objects are gone by now, so the snapshot that End stored is returned.
        Reply() = game->finalState;
    } else {
        Reply() = web::StateInCssPixels(CaptureState(), CurrentPointerSpace()).dump();
    }
    return Reply().c_str();
}

// An empty plan is returned both before the runtime exists and after the run has ended.
extern "C" EMSCRIPTEN_KEEPALIVE const char* cellmates_drop_plan() {
    Reply() = game && game->runtime && !game->ended
                  ? web::PlanInCssPixels(CaptureDropPlan(), CurrentPointerSpace()).dump()
                  : "[]";
    return Reply().c_str();
}

int main() {
    game = new WebGame();  // lives as long as the page
    // On failure no main loop is set, so Frame is never called and the page hears of the end from
    // here.
    if (!Start()) {
        web::RunEnded(1);
        return 1;
    }
    // A rate of 0 means one call per animation frame, and false makes this return at once. main
    // then ends while the game goes on, which is why its state is on the heap and not local to
    // main.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
