#pragma once
// The game's window through SDL2: a portrait, resizable, high-DPI-aware window with an OpenGL
// 3.3 core context (OpenGL ES 3.0 where core is unavailable), vsync and frame-rate pacing.
#include <array>
#include <chrono>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Cellmates";
    /// The design size in pixels; the window opens at this size when it fits the display.
    int width = 720;
    int height = 1280;
    /// When the design height does not fit the usable display height, the window is scaled
    /// down to this fraction of it (aspect kept).
    float displayFraction = 0.9f;
    bool resizable = true;
    /// The size was asked for by the player: open at exactly that size, not fitted.
    bool exactSize = false;
    /// Full screen at the desktop's size (the size above is then only the size to go back to).
    bool fullscreen = false;
    /// Skip desktop GL and ask for OpenGL ES 3.0 straight away (phones, or to try the ES path).
    bool preferGles = false;
    /// The host shows each frame and paces the loop itself (a browser's animation frames):
    /// Present() then neither waits nor limits frames in flight.
    bool hostPacesFrames = false;
};

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Opens the window and its context and makes it current. False (with lastError()) when
    /// there is no video driver or no usable GL context.
    bool Open(const WindowOptions& options = {});
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    /// True when the context is OpenGL ES (shaders then need the ES version line).
    bool isGles() const { return gles_; }
    /// "OpenGL 3.3 core (llvmpipe ...)" or similar, for the log.
    const std::string& description() const { return description_; }
    const std::string& lastError() const { return error_; }

    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    int windowWidth() const { return windowWidth_; }
    int windowHeight() const { return windowHeight_; }
    /// Re-reads the window and drawable sizes and hands the drawable size to engine::Screen.
    void RefreshSize();

    /// Shows the frame just drawn, then waits out the rest of the target frame time. Also
    /// applies a vsync change the game asked for since the last frame.
    void Present();

    SDL_Window* handle() const { return window_; }

private:
    bool CreateWindowAndContext(const WindowOptions& options, bool gles, int width, int height);
    void DestroyWindowAndContext();
    void ApplyVSync();
    void WaitForFrameTime();
    /// Lets at most kFramesInFlight frames wait to be drawn: a software renderer slower than
    /// the game would otherwise queue frame after frame, and memory with them.
    void LimitFramesInFlight();
    void DropFrameFences();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoStarted_ = false;
    bool gles_ = false;
    bool hostPacesFrames_ = false;
    int appliedVSync_ = -1;  // -1: not applied yet; else 0 or 1
    int drawableWidth_ = 0, drawableHeight_ = 0;
    int windowWidth_ = 0, windowHeight_ = 0;
    std::string description_;
    std::string error_;
    std::chrono::steady_clock::time_point lastPresent_{};
    static constexpr std::size_t kFramesInFlight = 2;
    std::array<void*, kFramesInFlight> frameFences_{};  // GL sync objects, oldest at nextFence_
    std::size_t nextFence_ = 0;
};

/// The size a design-size window opens at on a display whose usable height is `usableHeight`
/// (zero or less: unknown, keep the design size).
void FitWindowToDisplay(int designWidth, int designHeight, int usableHeight, float fraction,
                        int& width, int& height);

}  // namespace engine
