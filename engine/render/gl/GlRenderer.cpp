/*
 * Turns the scene and UI into one finished frame. Render fills the two draw lists and hands them
 * to DrawFrame, which also accepts lists from a caller; there the 3D pass runs first and the UI
 * goes over it, before the frame target passes the result to the window. Both return without
 * drawing until Init has succeeded. The mesh and sprite caches live here and persist between
 * frames.
 */
#include "engine/render/gl/GlRenderer.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/gl/UiCollect.h"

namespace engine {

bool GlRenderer::Init(const RendererOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    GlyphAtlas atlas;
    atlas.Bake(options.font);
    return Init(options, std::move(atlas),
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

bool GlRenderer::Init(const RendererOptions& options, GlyphAtlas atlas, double bakeSeconds) {
    // Cleared first, so an Init that fails leaves Render and DrawFrame doing nothing.
    ready_ = false;
    textStyle_ = options.textStyle;
    atlas_ = std::move(atlas);
    if (!atlas_.baked()) {
        Log::Warning("renderer: " + atlas_.error() + "; text will not be drawn");
    }
    bakeSeconds_ = bakeSeconds;
    if (!scenePass_.Init(options.gles, error_) || !uiPass_.Init(options.gles, atlas_, error_)) {
        Log::Error("renderer: " + error_);
        return false;
    }
    ready_ = true;
    return true;
}

void GlRenderer::Render() {
    if (!ready_) {
        return;
    }
    CollectScene(sceneList_);
    CollectUi(uiList_, atlas_, textStyle_);
    const Vector4 view{static_cast<float>(Screen::viewX()), static_cast<float>(Screen::viewY()),
                       static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    DrawFrame(sceneList_, uiList_, Screen::windowWidth(), Screen::windowHeight(), view);
}

Color GlRenderer::BandColor(const SceneDrawList& scene) {
    if (!scene.hasCamera) {
        return {0, 0, 0, 1};
    }
    // For a gradient from 0.5 to 1.0 in one channel, the midpoint is 0.75 and the band gets 0.75 *
    // 0.8 = 0.6.
    Color c =
        scene.sky.gradient ? Color::Lerp(scene.sky.bottom, scene.sky.top, 0.5f) : scene.background;
    constexpr float kDarker = 0.8f;
    return {c.r * kDarker, c.g * kDarker, c.b * kDarker, 1.0f};
}

void GlRenderer::DrawFrame(const SceneDrawList& scene, const UiDrawList& ui, int width, int height,
                           Vector4 view) {
    if (!ready_ || !target_.Begin(width, height)) {
        return;
    }
    const bool boxed = view.z < static_cast<float>(width) || view.w < static_cast<float>(height);
    // The scene pass clears only inside its own viewport, so any area outside it needs this clear
    // first.
    if (!scene.hasCamera || boxed || scene.viewport.z < view.z || scene.viewport.w < view.w) {
        // Whatever no camera covers shows the bands' colour (black without a camera).
        const Color band = BandColor(scene);
        glClearColor(band.r, band.g, band.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    scenePass_.Draw(scene, meshes_, light_, {view.x, view.y},
                    {static_cast<float>(width), static_cast<float>(height)});
    uiPass_.Draw(ui, sprites_, view);
    target_.BlitToWindow();
    // Runs after both passes, when this frame's lookups in the caches are done.
    meshes_.EndFrame();
    sprites_.EndFrame();
}

bool GlRenderer::SaveScreenshot(const std::string& path, int maxWidth) const {
    return WritePng(path, ShrinkFrame(ReadLastFrame(), maxWidth));
}

}  // namespace engine
