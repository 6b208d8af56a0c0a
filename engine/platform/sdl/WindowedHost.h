#pragma once
// The windowed front end in one piece: the window, its event pump and the renderer, joined to
// an engine in the right order. The app's windowed loop is
//
//   WindowedHost host;
//   if (!host.Open(engine, {})) { ... host.error() ... }
//   while (host.PumpEvents()) { engine.Frame(); host.Present(); }
//   host.SaveScreenshot(path);   // when asked for
//   host.Close();                // before the engine's objects go
//
// Open after the engine's input and UI systems are added: the renderer must come after the UI
// system, whose Render() lays the UI out.
#include <memory>
#include <string>

#include "engine/platform/sdl/SdlEventPump.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/gl/GlRenderer.h"

namespace engine {

class Engine;

struct WindowedHostOptions {
    WindowOptions window;
    RendererOptions renderer;
    /// Keep every frame readable after it is shown (needed for a screenshot at exit).
    bool keepLastFrame = false;
};

class WindowedHost {
public:
    WindowedHost() = default;
    ~WindowedHost();
    WindowedHost(const WindowedHost&) = delete;
    WindowedHost& operator=(const WindowedHost&) = delete;

    /// Opens the window (engine::Screen takes its size), starts the renderer and adds it to
    /// the engine's systems. False with error() when any of it fails; nothing stays open then.
    bool Open(Engine& engine, const WindowedHostOptions& options);
    /// Drains the window's events into the current RawInput; false once the player closed the
    /// window (or the system asked the program to quit).
    bool PumpEvents();
    /// Shows the frame the engine just rendered, paced by engine::FramePacing.
    void Present() { window_.Present(); }
    /// The last frame as PNG; false when there is none or the file cannot be written.
    bool SaveScreenshot(const std::string& path, int maxWidth = 0) const {
        return renderer_ && renderer_->SaveScreenshot(path, maxWidth);
    }
    /// Takes the renderer out of the engine, frees the GPU's resources and closes the window.
    void Close();

    bool isOpen() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    SdlWindow& window() { return window_; }
    GlRenderer* renderer() { return renderer_.get(); }
    SdlEventPump& events() { return pump_; }

private:
    SdlWindow window_;
    SdlEventPump pump_{&window_};
    std::unique_ptr<GlRenderer> renderer_;
    Engine* engine_ = nullptr;
    std::string error_;
};

}  // namespace engine
