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
    DrawFrame(sceneList_, uiList_, Screen::width(), Screen::height());
}

void GlRenderer::DrawFrame(const SceneDrawList& scene, const UiDrawList& ui, int width,
                           int height) {
    if (!ready_ || !target_.Begin(width, height)) {
        return;
    }
    if (!scene.hasCamera || scene.viewport.z < width || scene.viewport.w < height) {
        // Whatever no camera covers shows black, as on a phone.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    scenePass_.Draw(scene, meshes_, light_);
    uiPass_.Draw(ui, sprites_, width, height);
    target_.BlitToWindow();
    meshes_.EndFrame();
    sprites_.EndFrame();
}

bool GlRenderer::SaveScreenshot(const std::string& path) const {
    return WritePng(path, ReadLastFrame());
}

}  // namespace engine
