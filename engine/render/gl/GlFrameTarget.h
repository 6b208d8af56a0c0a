#pragma once
// Where the renderer draws. Straight into the window is fastest; a frame read back then must be
// read before the window swaps its buffers. Kept frames go to an offscreen framebuffer of the
// drawable's size first and are copied to the window, so the last frame stays readable after
// the swap (for a screenshot at exit) at the cost of that copy.
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/PngWriter.h"

namespace engine {

class GlFrameTarget {
public:
    GlFrameTarget() = default;
    ~GlFrameTarget();
    GlFrameTarget(const GlFrameTarget&) = delete;
    GlFrameTarget& operator=(const GlFrameTarget&) = delete;

    /// Binds the target for drawing, (re)making the offscreen framebuffer at this size when
    /// frames are kept. False when the driver cannot make it.
    bool Begin(int width, int height);
    /// Copies a kept frame to the window's framebuffer.
    void BlitToWindow();
    /// The last frame drawn, rows from the bottom up; empty before the first frame.
    FramePixels Read() const;

    void SetKeepFrames(bool keep);
    bool keepFrames() const { return keep_; }

    int width() const { return width_; }
    int height() const { return height_; }

private:
    bool Create(int width, int height);
    void Release();

    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    int width_ = 0, height_ = 0;
    int drawnWidth_ = 0, drawnHeight_ = 0;
    bool keep_ = false;
};

}  // namespace engine
