#include "engine/platform/sdl/WindowedHost.h"

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/Parallel.h"

namespace engine {

WindowedHost::~WindowedHost() {
    Close();
}

namespace {

struct BakedAtlas {
    GlyphAtlas atlas;
    double seconds = 0;
};

}  // namespace

bool WindowedHost::Open(Engine& engine, const WindowedHostOptions& options) {
    Close();
    // The glyph atlas needs no GL: it is baked while the window and its context come up, the
    // two slowest parts of a windowed start.
    BakedAtlas baked;
    SideTask bake([&baked, font = options.renderer.font] {
        const auto start = std::chrono::steady_clock::now();
        baked.atlas.Bake(font);
        baked.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
    if (!window_.Open(options.window)) {
        error_ = window_.lastError();
        return false;
    }
    auto renderer = std::make_unique<GlRenderer>();
    RendererOptions rendererOptions = options.renderer;
    rendererOptions.gles = window_.isGles();
    bake.Finish();
    if (!renderer->Init(rendererOptions, std::move(baked.atlas), baked.seconds)) {
        error_ = renderer->error();
        renderer.reset();  // its GL objects go while the context still exists
        window_.Close();
        return false;
    }
    renderer->SetKeepLastFrame(options.keepLastFrame);
    renderer_ = std::move(renderer);
    engine_ = &engine;
    engine.AddSystem(renderer_.get());
    error_.clear();
    return true;
}

bool WindowedHost::PumpEvents() {
    pump_.Pump();
    return !pump_.quitRequested();
}

void WindowedHost::Close() {
    if (engine_ && renderer_) {
        engine_->RemoveSystem(renderer_.get());
    }
    engine_ = nullptr;
    renderer_.reset();
    window_.Close();
}

}  // namespace engine
