#pragma once
// Turns SDL's events into the engine's raw input: the left mouse button is finger 0, touch
// points are fingers 1 and up, keys arrive by name ("W", "Escape", ...). Positions are screen
// pixels of the drawable with the origin at the bottom left.
#include <cstdint>
#include <map>

#include "engine/core/Math.h"

union SDL_Event;

namespace engine {

class RawInput;
class SdlWindow;

/// Hands out the smallest free finger id from 1 up for each touch point the device reports.
class TouchFingerIds {
public:
    /// The id of a new touch point (an already known point keeps its id).
    int Press(std::int64_t deviceFinger);
    /// The id of a known point, or -1.
    int Find(std::int64_t deviceFinger) const;
    /// Forgets the point and returns the id it had, or -1.
    int Release(std::int64_t deviceFinger);
    bool empty() const { return ids_.empty(); }

private:
    std::map<std::int64_t, int> ids_;
};

/// Maps the centre of a mouse pixel in window coordinates (origin top left, SDL's points) to
/// screen pixels of the drawable (origin bottom left); the two differ on high-DPI displays.
Vector2 WindowToScreen(float x, float y, int windowWidth, int windowHeight, int drawableWidth,
                       int drawableHeight);

/// The window's size in SDL's points and its drawable's size in pixels.
struct PointerSpace {
    int windowWidth = 0, windowHeight = 0;
    int drawableWidth = 0, drawableHeight = 0;
};

class SdlEventPump {
public:
    /// Positions are mapped with the window's sizes, read anew on every pump; without a window
    /// they use the pointer space set with SetPointerSpace.
    explicit SdlEventPump(SdlWindow* window) : window_(window) {}
    void SetPointerSpace(const PointerSpace& space) { space_ = space; }

    /// Drains SDL's queue into `input` (RawInput::Current() when null). Call once a frame,
    /// before the engine's frame. Window resizes reach the window (and engine::Screen) here.
    void Pump(RawInput* input = nullptr);
    /// Set once the window was closed (or the system asked the program to quit).
    bool quitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }

private:
    void Handle(const SDL_Event& event, RawInput* input);
    void HandleMouse(const SDL_Event& event, RawInput* input);
    void HandleTouch(const SDL_Event& event, RawInput* input);
    void HandleKey(const SDL_Event& event, RawInput* input);
    void HandleWindow(const SDL_Event& event, RawInput* input);
    Vector2 MousePosition(int x, int y) const;
    void ReadWindowSize();
    void ReleaseEverything(RawInput* input);

    SdlWindow* window_;
    PointerSpace space_;
    TouchFingerIds touches_;
    std::map<int, Vector2> touchPositions_;
    bool mouseDown_ = false;
    Vector2 mousePosition_{0, 0};
    bool quit_ = false;
};

}  // namespace engine
