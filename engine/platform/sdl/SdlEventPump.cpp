/*
 * Drains SDL's event queue once per pump and sorts each event by type into a mouse, touch, key or
 * window handler. Mouse and touch handlers turn positions into drawable pixels and remember the
 * last one per held finger, so that a loss of focus can lift each finger where it was. Down and up
 * stay paired through the mouse flag and the touch id table. Without an input the handlers drop
 * their events, while quit requests and resizes still take effect.
 */
#include "engine/platform/sdl/SdlEventPump.h"

#include <SDL.h>

#include "engine/input/RawInput.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace engine {

// Touch ids ------------------------------------------------------------------------------------

int TouchFingerIds::Press(std::int64_t deviceFinger) {
    if (int known = Find(deviceFinger); known >= 0) {
        return known;
    }
    int id = 1;
    // The map is ordered by device finger, not by id, so every clash restarts the scan. With held
    // ids met in the order 2, 1, the candidate 1 clashes and becomes 2; going on without a restart
    // would hand out 2 twice, whereas the new scan moves on to 3.
    for (bool taken = true; taken;) {
        taken = false;
        for (const auto& [device, used] : ids_) {
            if (used == id) {
                taken = true;
                ++id;
                break;
            }
        }
    }
    ids_[deviceFinger] = id;
    return id;
}

int TouchFingerIds::Find(std::int64_t deviceFinger) const {
    auto it = ids_.find(deviceFinger);
    return it == ids_.end() ? -1 : it->second;
}

int TouchFingerIds::Release(std::int64_t deviceFinger) {
    auto it = ids_.find(deviceFinger);
    if (it == ids_.end()) {
        return -1;
    }
    int id = it->second;
    // The id is copied out first because erasing invalidates the iterator.
    ids_.erase(it);
    return id;
}

Vector2 WindowToScreen(float x, float y, int windowWidth, int windowHeight, int drawableWidth,
                       int drawableHeight) {
    // Without a window size there is no scale to divide by, so the pixel centre is returned
    // unscaled and with y unflipped.
    if (windowWidth <= 0 || windowHeight <= 0) {
        return {x + 0.5f, y + 0.5f};
    }
    const float sx = static_cast<float>(drawableWidth) / windowWidth;
    const float sy = static_cast<float>(drawableHeight) / windowHeight;
    // In an 800x600 window with a 1600x1200 drawable both scales are 2, so mouse pixel (0, 0) maps
    // to (1, 1199).
    return {(x + 0.5f) * sx, static_cast<float>(drawableHeight) - (y + 0.5f) * sy};
}

// The pump -------------------------------------------------------------------------------------

void SdlEventPump::ReadWindowSize() {
    // With no open window the previous sizes stay in use.
    if (window_ && window_->isOpen()) {
        space_ = {window_->windowWidth(), window_->windowHeight(), window_->drawableWidth(),
                  window_->drawableHeight()};
    }
}

void SdlEventPump::Pump(RawInput* input) {
    if (!input) {
        input = RawInput::Current();
    }
    ReadWindowSize();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Handle(event, input);
    }
}

void SdlEventPump::Handle(const SDL_Event& event, RawInput* input) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            HandleMouse(event, input);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            HandleTouch(event, input);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event, input);
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(event, input);
            break;
        default:
            break;
    }
}

Vector2 SdlEventPump::MousePosition(int x, int y) const {
    return WindowToScreen(static_cast<float>(x), static_cast<float>(y), space_.windowWidth,
                          space_.windowHeight, space_.drawableWidth, space_.drawableHeight);
}

void SdlEventPump::HandleMouse(const SDL_Event& event, RawInput* input) {
    // SDL also reports touches as mouse events; those already arrive as fingers.
    const Uint32 which = event.type == SDL_MOUSEMOTION ? event.motion.which : event.button.which;
    if (which == SDL_TOUCH_MOUSEID || !input) {
        return;
    }
    if (event.type == SDL_MOUSEMOTION) {
        // Moves with the button up are hovering, not a finger.
        if (mouseDown_) {
            mousePosition_ = MousePosition(event.motion.x, event.motion.y);
            input->FingerMove(0, mousePosition_);
        }
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT) {
        return;
    }
    mousePosition_ = MousePosition(event.button.x, event.button.y);
    // The flag lets through one down and one up per press; a button release that arrives after
    // focus loss already lifted the finger is ignored.
    if (event.type == SDL_MOUSEBUTTONDOWN && !mouseDown_) {
        mouseDown_ = true;
        input->FingerDown(0, mousePosition_);
    } else if (event.type == SDL_MOUSEBUTTONUP && mouseDown_) {
        mouseDown_ = false;
        input->FingerUp(0, mousePosition_);
    }
}

void SdlEventPump::HandleTouch(const SDL_Event& event, RawInput* input) {
    // Mouse clicks that SDL mirrors as touches belong to finger 0 already.
    if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || !input) {
        return;
    }
    // SDL gives touch positions as fractions of the window from its top left, so y = 0.25 on a
    // 1200 pixel high drawable becomes 900.
    const Vector2 position{event.tfinger.x * static_cast<float>(space_.drawableWidth),
                           (1.0f - event.tfinger.y) * static_cast<float>(space_.drawableHeight)};
    const std::int64_t device = event.tfinger.fingerId;
    if (event.type == SDL_FINGERDOWN) {
        const int id = touches_.Press(device);
        touchPositions_[id] = position;
        input->FingerDown(id, position);
    } else if (event.type == SDL_FINGERMOTION) {
        // Points without an id, such as those dropped on focus loss, are ignored until pressed
        // again.
        if (const int id = touches_.Find(device); id >= 0) {
            touchPositions_[id] = position;
            input->FingerMove(id, position);
        }
    } else if (const int id = touches_.Release(device); id >= 0) {
        touchPositions_.erase(id);
        input->FingerUp(id, position);
    }
}

void SdlEventPump::HandleKey(const SDL_Event& event, RawInput* input) {
    // Held keys repeat; the game wants one down and one up per press.
    if (event.key.repeat != 0 || !input) {
        return;
    }
    const char* name = SDL_GetKeyName(event.key.keysym.sym);
    // SDL returns an empty name for keys it has no name for.
    if (!name || name[0] == '\0') {
        return;
    }
    if (event.type == SDL_KEYDOWN) {
        input->KeyDown(name);
    } else {
        input->KeyUp(name);
    }
}

void SdlEventPump::HandleWindow(const SDL_Event& event, RawInput* input) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            if (window_) {
                // The window must refresh before its sizes are read, so that later events in the
                // same drain map to the new size.
                window_->RefreshSize();
                ReadWindowSize();
            }
            break;
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A finger held while the window loses focus would never see its release.
            ReleaseEverything(input);
            break;
        default:
            break;
    }
}

void SdlEventPump::ReleaseEverything(RawInput* input) {
    if (!input) {
        return;
    }
    if (mouseDown_) {
        mouseDown_ = false;
        input->FingerUp(0, mousePosition_);
    }
    for (const auto& [id, position] : touchPositions_) {
        input->FingerUp(id, position);
    }
    touchPositions_.clear();
    // Forgetting the ids makes later moves and releases of these touches find -1, so no finger is
    // lifted twice.
    touches_ = TouchFingerIds{};
}

}  // namespace engine
