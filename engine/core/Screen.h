#pragma once
// The screen the game lays out and takes input for, in pixels with the origin at the bottom
// left. A window's drawable area may be wider or taller than the game supports; the game then
// draws into a centred view of the nearest supported shape, and width()/height() are that
// view's. Raw input arrives in window pixels and is moved into the view once, when it is
// latched, so everything after it (UI, fingers, cameras) sees view pixels only.
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

/// Where the game's view sits in the window, in pixels.
struct ScreenView {
    int x = 0, y = 0, w = 720, h = 1280;
};

class Screen {
public:
    /// The view's size: what the game lays out for.
    static int width() { return view_.w; }
    static int height() { return view_.h; }
    static float aspect() { return view_.h > 0 ? static_cast<float>(view_.w) / view_.h : 1.0f; }

    /// The whole drawable area.
    static int windowWidth() { return windowWidth_; }
    static int windowHeight() { return windowHeight_; }
    /// Where the view's bottom-left corner sits in the window.
    static int viewX() { return view_.x; }
    static int viewY() { return view_.y; }
    /// False when the view is the whole window.
    static bool boxed() { return view_.w != windowWidth_ || view_.h != windowHeight_; }

    /// Set by the window on resize, by a headless run's --window, or by tests.
    static void SetSize(int w, int h) {
        windowWidth_ = w;
        windowHeight_ = h;
        Fit();
    }
    /// The narrowest and widest width / height the game draws at; a window outside the range
    /// gets a centred view at the nearest end of it. 0 and a huge number: any shape.
    static void SetAspectRange(float narrowest, float widest) {
        narrowest_ = narrowest;
        widest_ = std::max(narrowest, widest);
        Fit();
    }
    static float narrowestAspect() { return narrowest_; }
    static float widestAspect() { return widest_; }

    static Vector2 WindowToView(Vector2 p) {
        return {p.x - static_cast<float>(view_.x), p.y - static_cast<float>(view_.y)};
    }
    static Vector2 ViewToWindow(Vector2 p) {
        return {p.x + static_cast<float>(view_.x), p.y + static_cast<float>(view_.y)};
    }

private:
    static void Fit() {
        ScreenView v{0, 0, windowWidth_, windowHeight_};
        if (windowWidth_ > 0 && windowHeight_ > 0) {
            const float aspect = static_cast<float>(windowWidth_) / windowHeight_;
            if (aspect > widest_ * 1.0001f) {
                v.w = std::max(
                    1, static_cast<int>(static_cast<float>(windowHeight_) * widest_ + 0.5f));
            } else if (narrowest_ > 0 && aspect < narrowest_ * 0.9999f) {
                v.h = std::max(
                    1, static_cast<int>(static_cast<float>(windowWidth_) / narrowest_ + 0.5f));
            }
            v.x = (windowWidth_ - v.w) / 2;
            v.y = (windowHeight_ - v.h) / 2;
        }
        view_ = v;
    }

    static inline int windowWidth_ = 720;
    static inline int windowHeight_ = 1280;
    static inline float narrowest_ = 0.0f;
    static inline float widest_ = 1e6f;
    static inline ScreenView view_{};
};

}  // namespace engine
