/*
 * Directs drawing either straight into the window or, when frames are kept, into an offscreen
 * framebuffer with colour and depth storage. A kept frame goes through Begin, the drawing and
 * BlitToWindow, after which Read can still fetch it. Begin makes the offscreen objects when first
 * needed and again when the size changes. The destructor deletes GL objects too, so the context
 * must still be current then.
 */
#include "engine/render/gl/GlFrameTarget.h"

namespace engine {

GlFrameTarget::~GlFrameTarget() {
    Release();
}

void GlFrameTarget::Release() {
    // One id stands for all three objects because Create makes them together; zeroing them lets
    // Release run again without effect.
    if (framebuffer_) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &color_);
        glDeleteRenderbuffers(1, &depth_);
    }
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

void GlFrameTarget::SetKeepFrames(bool keep) {
    keep_ = keep;
    if (!keep) {
        Release();
    }
    // Forgets the last frame, so Read returns an empty one until Begin succeeds in the new mode.
    drawnWidth_ = drawnHeight_ = 0;
}

bool GlFrameTarget::Create(int width, int height) {
    Release();
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Release also zeroes the stored size and ids, so the next Begin tries again.
        Release();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

bool GlFrameTarget::Begin(int width, int height) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    // Window mode skips Create and leaves width_ and height_ at zero; the drawn size is what Read
    // relies on in both modes.
    if (keep_ && (width != width_ || height != height_ || !framebuffer_) &&
        !Create(width, height)) {
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, keep_ ? framebuffer_ : 0);
    glViewport(0, 0, width, height);
    drawnWidth_ = width;
    drawnHeight_ = height;
    return true;
}

void GlFrameTarget::BlitToWindow() {
    if (!keep_ || !framebuffer_) {
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

FramePixels GlFrameTarget::Read() const {
    FramePixels frame;
    if (drawnWidth_ <= 0 || (keep_ && !framebuffer_)) {
        return frame;
    }
    frame.width = drawnWidth_;
    frame.height = drawnHeight_;
    // Four bytes per pixel: 640 x 480 takes 1,228,800. The cast comes first so the product is not
    // computed in int.
    frame.rgba.resize(static_cast<std::size_t>(frame.width) * frame.height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, keep_ ? framebuffer_ : 0);
    // GL_BACK is valid only for the window's framebuffer; the offscreen one reads from its colour
    // attachment.
    if (!keep_) {
        glReadBuffer(GL_BACK);
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return frame;
}

}  // namespace engine
