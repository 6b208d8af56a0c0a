#pragma once
// The OpenGL renderer: an engine system whose Render() draws the frame from the scene's
// components — the main camera's 3D view, then every canvas — into the window (or, to keep
// the last frame readable for a screenshot, offscreen first).
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/gl/GlFrameTarget.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlScenePass.h"
#include "engine/render/gl/GlSpriteCache.h"
#include "engine/render/gl/GlUiPass.h"
#include "engine/render/gl/GlyphAtlas.h"
#include "engine/render/gl/SceneDrawList.h"
#include "engine/render/gl/UiDrawList.h"

namespace engine {

struct RendererOptions {
    /// The context is OpenGL ES (the shaders take the ES version line).
    bool gles = false;
    GlyphAtlasOptions font;
    /// The face labels are drawn in.
    FontStyle textStyle = FontStyle::Bold;
};

class GlRenderer final : public EngineSystem {
public:
    GlRenderer() = default;
    ~GlRenderer() override = default;

    /// Needs the window's GL context to be current. Bakes the glyph atlas and builds the
    /// shaders; false with error() when that fails (a missing font only costs the text).
    bool Init(const RendererOptions& options = {});
    /// The same with the glyph atlas already baked (the bake needs no GL, so a caller can run
    /// it while the window and its context come up); `bakeSeconds` is how long it took.
    bool Init(const RendererOptions& options, GlyphAtlas atlas, double bakeSeconds);
    bool ready() const { return ready_; }
    const std::string& error() const { return error_; }

    /// Draws the scene and the UI into engine::Screen's view of the window (the window keeps
    /// both current); a window wider or taller than the view gets calm bands beside it.
    /// Add the renderer to the engine after the UI system, whose Render() lays the UI out.
    void Render() override;
    /// Draws given lists instead of the scene's into a window of this size, the scene's
    /// viewport and the UI inside `view` (x, y, width, height in window pixels).
    void DrawFrame(const SceneDrawList& scene, const UiDrawList& ui, int width, int height,
                   Vector4 view);
    /// The colour of the bands beside a view narrower or shorter than the window: the scene's
    /// own sky (or background) a little darker, so the play area still reads as the picture.
    static Color BandColor(const SceneDrawList& scene);

    /// Draw each frame offscreen first so that it stays readable after the window presents
    /// it (costs a copy a frame). Off by default: then read a frame before presenting it.
    void SetKeepLastFrame(bool keep) { target_.SetKeepFrames(keep); }
    /// The last frame drawn, rows from the bottom up; empty before the first frame.
    FramePixels ReadLastFrame() const { return target_.Read(); }
    /// Writes the last frame as PNG; false when there is none or the file cannot be written.
    /// `maxWidth` > 0 shrinks a wider frame to that width first (aspect kept).
    bool SaveScreenshot(const std::string& path, int maxWidth = 0) const;

    LightSettings& light() { return light_; }
    const GlyphAtlas& glyphAtlas() const { return atlas_; }
    /// Seconds the glyph bake took at Init.
    double atlasBakeSeconds() const { return bakeSeconds_; }

private:
    bool ready_ = false;
    std::string error_;
    GlyphAtlas atlas_;
    double bakeSeconds_ = 0;
    FontStyle textStyle_ = FontStyle::Bold;
    LightSettings light_;
    GlFrameTarget target_;
    GlMeshCache meshes_;
    GlSpriteCache sprites_;
    GlScenePass scenePass_;
    GlUiPass uiPass_;
    SceneDrawList sceneList_;
    UiDrawList uiList_;
};

}  // namespace engine
