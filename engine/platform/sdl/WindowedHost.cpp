#include "engine/platform/sdl/WindowedHost.h"

#include "engine/core/Engine.h"

namespace engine {

WindowedHost::~WindowedHost() {
    Close();
}

bool WindowedHost::Open(Engine& engine, const WindowedHostOptions& options) {
    Close();
    if (!window_.Open(options.window)) {
        error_ = window_.lastError();
        return false;
    }
    auto renderer = std::make_unique<GlRenderer>();
    RendererOptions rendererOptions = options.renderer;
    rendererOptions.gles = window_.isGles();
    if (!renderer->Init(rendererOptions)) {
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
