#pragma once
// The UI pass: the frame's UI triangles over the 3D picture, batch by batch, blended.
#include <string>

#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/GlSpriteCache.h"
#include "engine/render/gl/GlyphAtlas.h"
#include "engine/render/gl/UiDrawList.h"

namespace engine {

class GlUiPass {
public:
    GlUiPass() = default;
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    /// Builds the shader and uploads the glyph atlas; false with `error` set on failure.
    bool Init(bool gles, const GlyphAtlas& atlas, std::string& error);
    /// Draws over the whole bound framebuffer of this size.
    /// Into `view` (x, y, width, height in window pixels): the UI's screen is the game's view.
    void Draw(const UiDrawList& list, GlSpriteCache& sprites, Vector4 view);

private:
    GLuint TextureFor(const UiBatch& batch, GlSpriteCache& sprites) const;

    GlShader shader_;
    GLint screenSize_ = -1, texture_ = -1, distanceField_ = -1;
    GLuint vertexArray_ = 0, vertexBuffer_ = 0;
    std::size_t bufferBytes_ = 0;
    GLuint white_ = 0, glyphs_ = 0;
};

}  // namespace engine
