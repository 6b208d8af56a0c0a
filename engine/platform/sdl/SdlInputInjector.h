#pragma once
// Delivers scripted fingers and keys as SDL events, so that they reach the game through the
// window's event pump exactly as a player's mouse, touches and keys do (and, like those, a
// press and a release queued between two frames are drained into the same frame). Finger 0 is
// the left mouse button, other fingers are touch points; screen pixels are mapped back to the
// window's points.
#include "engine/input/RawInput.h"

namespace engine {

class SdlWindow;

class SdlInputInjector final : public InputSink {
public:
    explicit SdlInputInjector(SdlWindow& window) : window_(window) {}

    void FingerDown(int finger, Vector2 position) override;
    void FingerMove(int finger, Vector2 position) override;
    void FingerUp(int finger, Vector2 position) override;
    void KeyDown(const std::string& key) override;
    void KeyUp(const std::string& key) override;

private:
    void Mouse(unsigned type, Vector2 position);
    void Touch(unsigned type, int finger, Vector2 position);
    void Key(unsigned type, const std::string& key);

    SdlWindow& window_;
};

}  // namespace engine
