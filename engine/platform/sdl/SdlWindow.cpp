/*
 * Owns the SDL video subsystem, one window and its GL context, and paces the loop that draws into
 * them. Open() tries a desktop core context and falls back to OpenGL ES, then records the sizes,
 * applies vsync and starts the frame clock. After that each Present() swaps, limits the frames
 * queued on the GPU, sleeps out the frame time and picks up a vsync change. Teardown runs the
 * other way: fences, context, window, then the subsystem.
 */
#include "engine/platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/FramePacing.h"
#include "engine/render/gl/GlApi.h"

namespace engine {
namespace {

// Drivers without a real screen report a made-up display size; fitting to it would shrink
// the window (and every screenshot) for nothing.
bool DriverHasRealDisplay() {
    // The driver name is null until SDL's video subsystem has started, and that counts as no real
    // display.
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

// Must run before SDL_CreateWindow, because SDL chooses the window's pixel format from these
// attributes. The reset clears what an earlier attempt left behind, such as the forward-compatible
// flag, which the ES branch does not set itself.
void SetContextAttributes(bool gles) {
    SDL_GL_ResetAttributes();
    if (gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

// glGetString returns null on an error, and a std::string must not be built from null.
std::string GlString(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "?";
}

}  // namespace

// Only the height decides whether to shrink; the width just follows the aspect. A 720x1280 design
// with 1055 usable rows and a fraction of 0.9 gets height floor(949.5) = 949 and width round(720 *
// 949 / 1280) = 534. The lower bound of 1 keeps a tiny display from producing an empty window.
void FitWindowToDisplay(int designWidth, int designHeight, int usableHeight, float fraction,
                        int& width, int& height) {
    width = designWidth;
    height = designHeight;
    if (usableHeight <= 0 || designHeight <= usableHeight) {
        return;
    }
    height = std::max(1, static_cast<int>(std::floor(usableHeight * fraction)));
    width = std::max(
        1, static_cast<int>(std::lround(static_cast<double>(designWidth) * height / designHeight)));
}

SdlWindow::~SdlWindow() {
    Close();
}

bool SdlWindow::Open(const WindowOptions& options) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("no video driver: ") + SDL_GetError();
        return false;
    }
    videoStarted_ = true;
    hostPacesFrames_ = options.hostPacesFrames;
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");

    int width = options.width, height = options.height;
    SDL_Rect usable{};
    // If the bounds cannot be read, width and height keep the design size set above.
    if (!options.exactSize && DriverHasRealDisplay() &&
        SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        FitWindowToDisplay(options.width, options.height, usable.h, options.displayFraction, width,
                           height);
    }
    // With preferGles this is false without trying anything, so the ES attempt below is the first
    // one.
    bool opened = !options.preferGles && CreateWindowAndContext(options, false, width, height);
    if (!opened) {
        if (!options.preferGles) {
            Log::Info("window: no OpenGL 3.3 core context (" + error_ + "), trying OpenGL ES 3.0");
        }
        opened = CreateWindowAndContext(options, true, width, height);
    }
    if (!opened) {
        // Close() leaves error_ alone, so lastError() still tells why the last attempt failed.
        Close();
        return false;
    }
    // An ES version string already begins with "OpenGL ES", so only the desktop one gets the
    // prefix. Both GL strings need the context made current above.
    description_ = std::string(gles_ ? "" : "OpenGL ") + GlString(GL_VERSION) + " on " +
                   GlString(GL_RENDERER) + " (SDL driver " + SDL_GetCurrentVideoDriver() + ")";
    Log::Info("window: " + description_);
    RefreshSize();
    if (!hostPacesFrames_) {
        ApplyVSync();
    }
    lastPresent_ = std::chrono::steady_clock::now();
    return true;
}

// Leaves either a complete pair of window and context or neither, so Open() can call it again with
// the other profile. The window is recreated for that second try because its pixel format was
// chosen for the first. gles_ changes only on success.
bool SdlWindow::CreateWindowAndContext(const WindowOptions& options, bool gles, int width,
                                       int height) {
    SetContextAttributes(gles);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        error_ = std::string("cannot create the window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error_ = std::string("cannot create the GL context: ") + SDL_GetError();
        DestroyWindowAndContext();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    gles_ = gles;
    return true;
}

// The order matters: fences are deleted through the context, and the context goes before the
// window it was created for.
void SdlWindow::DestroyWindowAndContext() {
    DropFrameFences();
    if (context_) {
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
}

// Each release is guarded, so repeated calls and a call after a half-finished Open() do nothing
// extra. videoStarted_ matches one quit to one init, since SDL counts them. Resetting
// appliedVSync_ makes the next context get its own swap interval.
void SdlWindow::Close() {
    DestroyWindowAndContext();
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        videoStarted_ = false;
    }
    appliedVSync_ = -1;
}

void SdlWindow::RefreshSize() {
    if (!window_) {
        return;
    }
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    // A zero drawable size is stored in the members but not passed on, so Screen keeps its last
    // usable size.
    if (drawableWidth_ > 0 && drawableHeight_ > 0) {
        Screen::SetSize(drawableWidth_, drawableHeight_);
    }
}

void SdlWindow::ApplyVSync() {
    const int wanted = FramePacing::vSync() ? 1 : 0;
    if (wanted == appliedVSync_) {
        return;
    }
    // Recorded before the call, so a refused interval is not tried again every frame, only when
    // the wanted value changes.
    appliedVSync_ = wanted;
    // Some servers (Xvfb among them) refuse a change of swap interval; the frame-rate limit
    // still paces the loop there, so a refusal is only worth a debug line.
    if (SDL_GL_SetSwapInterval(wanted) != 0) {
        Log::Debug(std::string("window: swap interval ") + std::to_string(wanted) +
                   " refused: " + SDL_GetError());
    }
}

// The fence must follow the swap so that it covers the whole frame. The vsync change comes last
// and so affects the next swap. When the host paces frames, even the swap is left to it.
void SdlWindow::Present() {
    if (!window_ || hostPacesFrames_) {
        return;
    }
    SDL_GL_SwapWindow(window_);
    LimitFramesInFlight();
    WaitForFrameTime();
    ApplyVSync();
}

void SdlWindow::LimitFramesInFlight() {
    // The fence in this slot marks the frame shown kFramesInFlight frames ago.
    constexpr GLuint64 kMostNanoseconds = 1'000'000'000;
    if (auto oldest = static_cast<GLsync>(frameFences_[nextFence_])) {
        // With two slots, frames 0 and 1 find them empty and frame 2 waits for frame 0's fence.
        // The flush bit makes sure the fence has been sent to the GPU, or the wait might not end
        // before its limit. After one second the loop goes on regardless, so a stalled GPU slows
        // the game but does not hang it.
        glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, kMostNanoseconds);
        glDeleteSync(oldest);
    }
    frameFences_[nextFence_] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    nextFence_ = (nextFence_ + 1) % kFramesInFlight;
}

// Must run while the context still exists. The slots are cleared in any case, so a later context
// does not wait on an old one's fences.
void SdlWindow::DropFrameFences() {
    for (void*& fence : frameFences_) {
        if (fence && context_) {
            glDeleteSync(static_cast<GLsync>(fence));
        }
        fence = nullptr;
    }
    nextFence_ = 0;
}

void SdlWindow::WaitForFrameTime() {
    const double minSeconds = FramePacing::MinFrameSeconds();
    auto now = std::chrono::steady_clock::now();
    if (minSeconds > 0) {
        auto due = lastPresent_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(minSeconds));
        if (now < due) {
            std::this_thread::sleep_until(due);
            // Storing the due time instead of the wake-up time keeps oversleep from adding up.
            // With a 20 ms minimum and the last frame at 100 ms, a call at 110 sleeps until 120
            // and stores 120, even if it wakes at 121. A call at 130 is late and stores 130 below,
            // so lost time is not made up with a burst of short frames.
            lastPresent_ = due;
            return;
        }
    }
    lastPresent_ = now;
}

}  // namespace engine
