/*
 * Builds synthetic SDL events and puts them on SDL's queue with SDL_PushEvent. The finger calls
 * choose an event type and hand it to Mouse() for finger 0 or to Touch() for other fingers, while
 * both key calls go through Key(). Positions come in as drawable pixels with y growing upward, and
 * leave as window points or as fractions of the drawable size, with y growing downward. Sizes are
 * read from window_ on each call, so a conversion uses whatever RefreshSize() last stored there.
 */
#include "engine/platform/sdl/SdlInputInjector.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace engine {
namespace {

// Any id that is neither the mouse's own nor SDL's mirror of touches.
constexpr SDL_TouchID kScriptTouchDevice = 1;

// SDL copies the event into its queue, so callers can pass a local variable. A result of 0 means
// an event filter dropped the event, which is not logged; only a negative result is.
void Push(SDL_Event& event) {
    if (SDL_PushEvent(&event) < 0) {
        Log::Warning(std::string("A scripted input event could not be queued: ") + SDL_GetError());
    }
}

}  // namespace

void SdlInputInjector::Mouse(unsigned type, Vector2 position) {
    // The inverse of WindowToScreen: the window point whose centre maps to the screen pixel.
    const float sx = window_.drawableWidth() > 0
                         ? static_cast<float>(window_.windowWidth()) / window_.drawableWidth()
                         : 1.0f;
    const float sy = window_.drawableHeight() > 0
                         ? static_cast<float>(window_.windowHeight()) / window_.drawableHeight()
                         : 1.0f;
    // With a 360x640 window and a 720x1280 drawable both scales are 0.5, so pixel (101, 1000)
    // becomes x = floor(50.5) = 50 and y = floor(280 * 0.5) = 140. A bare cast would round toward
    // zero and move a point at -0.5 into the window; floor keeps it at -1.
    const int x = static_cast<int>(std::floor(position.x * sx));
    const int y = static_cast<int>(
        std::floor((static_cast<float>(window_.drawableHeight()) - position.y) * sy));
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.windowID = SDL_GetWindowID(window_.handle());
        event.motion.x = x;
        event.motion.y = y;
        // The motion always reports the left button as held, so it reads as a drag even if no
        // press was queued before it.
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.button.windowID = SDL_GetWindowID(window_.handle());
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    Push(event);
}

void SdlInputInjector::Touch(unsigned type, int finger, Vector2 position) {
    const float width = static_cast<float>(window_.drawableWidth());
    const float height = static_cast<float>(window_.drawableHeight());
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = kScriptTouchDevice;
    event.tfinger.fingerId = finger;
    // SDL gives touch positions as fractions of the window, not as points. On a drawable 1280
    // high, y = 320 becomes 1 - 0.25 = 0.75. A zero size yields 0 instead of a division by zero.
    event.tfinger.x = width > 0 ? position.x / width : 0.0f;
    event.tfinger.y = height > 0 ? 1.0f - position.y / height : 0.0f;
    event.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    Push(event);
}

void SdlInputInjector::Key(unsigned type, const std::string& key) {
    const SDL_Keycode code = SDL_GetKeyFromName(key.c_str());
    // An unknown name is logged and dropped here, so no event with an empty key code is queued.
    if (code == SDLK_UNKNOWN) {
        Log::Warning("script: SDL knows no key named '" + key + "'");
        return;
    }
    SDL_Event event{};
    event.type = type;
    event.key.windowID = SDL_GetWindowID(window_.handle());
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = code;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(code);
    Push(event);
}

void SdlInputInjector::FingerDown(int finger, Vector2 position) {
    if (finger == 0) {
        Mouse(SDL_MOUSEBUTTONDOWN, position);
    } else {
        Touch(SDL_FINGERDOWN, finger, position);
    }
}

void SdlInputInjector::FingerMove(int finger, Vector2 position) {
    if (finger == 0) {
        Mouse(SDL_MOUSEMOTION, position);
    } else {
        Touch(SDL_FINGERMOTION, finger, position);
    }
}

void SdlInputInjector::FingerUp(int finger, Vector2 position) {
    if (finger == 0) {
        Mouse(SDL_MOUSEBUTTONUP, position);
    } else {
        Touch(SDL_FINGERUP, finger, position);
    }
}

void SdlInputInjector::KeyDown(const std::string& key) {
    Key(SDL_KEYDOWN, key);
}

void SdlInputInjector::KeyUp(const std::string& key) {
    Key(SDL_KEYUP, key);
}

}  // namespace engine
