/*
 * Draws a frame's UI triangles as blended batches with one shader and one vertex buffer. Init must
 * succeed on a current GL context before Draw, since it makes the shader, the fixed textures and
 * the vertex layout. Draw uploads the vertices of all batches at once, then binds for each batch
 * the texture TextureFor picks, which may make the sprite cache upload one, and draws that batch's
 * range of vertices.
 */
#include "engine/render/gl/GlUiPass.h"

#include <cstddef>

#include "engine/render/gl/GlShaderSources.h"

namespace engine {
namespace {

GLuint MakeTexture(GLint internalFormat, GLenum format, int width, int height, const void* pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows come without padding. GL's default alignment of 4 would misread one-byte pixels
    // whenever the width is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE,
                 pixels);
    // GL's default minifying filter needs mipmaps, and none are uploaded, so the texture would be
    // incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

}  // namespace

GlUiPass::~GlUiPass() {
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &glyphs_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

bool GlUiPass::Init(bool gles, const GlyphAtlas& atlas, std::string& error) {
    if (!shader_.Build("ui", shaders::kUiVertex, shaders::kUiFragment, gles)) {
        error = shader_.error();
        return false;
    }
    screenSize_ = shader_.Uniform("uScreenSize");
    texture_ = shader_.Uniform("uTexture");
    distanceField_ = shader_.Uniform("uDistanceField");

    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = MakeTexture(GL_RGBA8, GL_RGBA, 1, 1, white);
    // Without a baked atlas glyphs_ stays 0 and Init still succeeds.
    if (atlas.baked()) {
        glyphs_ = MakeTexture(GL_R8, GL_RED, atlas.width(), atlas.height(), atlas.pixels().data());
    }

    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    // The vertex array remembers the buffer bound at this call, so vertexBuffer_ has to be bound
    // before the attributes are described.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    return true;
}

GLuint GlUiPass::TextureFor(const UiBatch& batch, GlSpriteCache& sprites) const {
    switch (batch.texture) {
        case UiTexture::Glyphs:
            return glyphs_;
        case UiTexture::Sprite:
            // Get answers 0 for a batch without a sprite, which then draws with the white pixel.
            if (GLuint texture = sprites.Get(batch.sprite)) {
                return texture;
            }
            return white_;
        case UiTexture::White:
        default:
            return white_;
    }
}

void GlUiPass::Draw(const UiDrawList& list, GlSpriteCache& sprites, Vector4 view) {
    const auto width = static_cast<int>(view.z), height = static_cast<int>(view.w);
    if (list.vertices().empty() || width <= 0 || height <= 0) {
        return;
    }
    glViewport(static_cast<GLint>(view.x), static_cast<GLint>(view.y), width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage builds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 *
    // 0.5 = 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader_.Use();
    glUniform2f(screenSize_, static_cast<float>(width), static_cast<float>(height));
    GlShader::Set(texture_, 0);
    glActiveTexture(GL_TEXTURE0);

    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const std::size_t bytes = list.vertices().size() * sizeof(UiVertex);
    // Storage grows to twice the need: 1000 bytes allocate 2000, and later frames up to that size
    // only overwrite the start of it.
    if (bytes > bufferBytes_) {
        bufferBytes_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferBytes_), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.vertices().data());
    for (const UiBatch& batch : list.batches()) {
        // TextureFor runs before the bind, so a texture the cache binds while uploading is
        // replaced by the right one here.
        glBindTexture(GL_TEXTURE_2D, TextureFor(batch, sprites));
        GlShader::Set(distanceField_, batch.texture == UiTexture::Glyphs ? 1 : 0);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first),
                     static_cast<GLsizei>(batch.count));
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace engine
