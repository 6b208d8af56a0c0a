#pragma once
// The size of the screen (the window's drawable area, or the headless design size) in pixels.
// Screen coordinates have their origin at the bottom left.
namespace engine {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float aspect() { return height_ > 0 ? static_cast<float>(width_) / height_ : 1.0f; }
    /// Set by the window on resize, or by tests; the headless default is the design size.
    static void SetSize(int w, int h) {
        width_ = w;
        height_ = h;
    }

private:
    static inline int width_ = 720;
    static inline int height_ = 1280;
};

}  // namespace engine
