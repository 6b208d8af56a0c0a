/*
 * Draws one camera's view into the bound framebuffer from a prepared draw list, once Init has
 * built the programs and buffers. Draw clears the viewport, loads the frame's uniforms, then draws
 * opaque meshes, sky, translucent meshes, particles and overlay. That order matters: the sky fills
 * only what opaque meshes left, and blended layers need the colours beneath them in place. The
 * steps hand GL state on to one another, and meshInUse_ tracks the bound mesh program, so a step
 * that binds another program must reset it to -1.
 */
#include "engine/render/gl/GlScenePass.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/GlShaderSources.h"

namespace engine {
namespace {

constexpr int kParticleFloats = 9;  // position 3, uv 2, colour 4

}  // namespace

// The GL context must still be current here. GL ignores names that are still 0, as they are when
// Init stopped at a shader.
GlScenePass::~GlScenePass() {
    glDeleteVertexArrays(1, &emptyVertexArray_);
    glDeleteVertexArrays(1, &particleVertexArray_);
    glDeleteBuffers(1, &particleVertices_);
    glDeleteBuffers(1, &particleIndices_);
}

bool GlScenePass::Init(bool gles, std::string& error) {
    for (int v = 0; v < kMeshVariants; ++v) {
        GlShader& m = meshShaders_[v];
        // The defines must come before the source, whose #ifdef blocks they switch on; Build puts
        // the version line ahead of both.
        const std::string fragment =
            std::string(shaders::kMeshVariantDefines[v]) + shaders::kMeshFragment;
        if (!m.Build("mesh", shaders::kMeshVertex, fragment, gles)) {
            error = m.error();
            return false;
        }
        // The values fill MeshUniforms by position, so this order must match its fields. A uniform
        // that a variant does not use can come back as -1, which the setters tolerate.
        meshUniforms_[v] = {m.Uniform("uModel"),          m.Uniform("uViewProjection"),
                            m.Uniform("uNormalMatrix"),   m.Uniform("uColor"),
                            m.Uniform("uHighlight"),      m.Uniform("uLightDirection"),
                            m.Uniform("uCameraPosition"), m.Uniform("uShadow"),
                            m.Uniform("uFogColor"),       m.Uniform("uFogRange")};
    }
    if (!skyShader_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, gles) ||
        !particleShader_.Build("particle", shaders::kParticleVertex, shaders::kParticleFragment,
                               gles)) {
        // The particle shader is built only if the sky shader succeeded, so a non-empty sky error
        // is the one that stopped Init.
        error = !skyShader_.error().empty() ? skyShader_.error() : particleShader_.error();
        return false;
    }
    skyTop_ = skyShader_.Uniform("uTop");
    skyBottom_ = skyShader_.Uniform("uBottom");
    particleViewProjection_ = particleShader_.Uniform("uViewProjection");
    glGenVertexArrays(1, &emptyVertexArray_);

    glGenVertexArrays(1, &particleVertexArray_);
    // The vertex array records the index buffer binding and, at each glVertexAttribPointer call,
    // the vertex buffer bound then. It must therefore be bound before the buffers and attributes
    // are set up. The buffers get their storage later, in EnsureParticleCapacity.
    glBindVertexArray(particleVertexArray_);
    glGenBuffers(1, &particleVertices_);
    glGenBuffers(1, &particleIndices_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIndices_);
    // Nine floats make 36 bytes a vertex: position at byte 0, uv at 12, colour at 20.
    // DrawParticles must append its floats in the same order.
    const GLsizei stride = kParticleFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

void GlScenePass::Draw(const SceneDrawList& list, GlMeshCache& meshes, const LightSettings& light,
                       Vector2 origin) {
    if (!list.hasCamera || list.viewport.z <= 0 || list.viewport.w <= 0) {
        return;
    }
    const auto x = static_cast<GLint>(list.viewport.x + origin.x);
    const auto y = static_cast<GLint>(list.viewport.y + origin.y);
    const auto w = static_cast<GLsizei>(list.viewport.z), h = static_cast<GLsizei>(list.viewport.w);
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor, so this keeps Clear from wiping the
    // bands around the view.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    Clear(list);

    BeginMeshes(list, light);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    for (const MeshDraw& draw : list.opaque) {
        if (const GlMesh* gpu = meshes.Get(draw.mesh)) {
            DrawMesh(draw, *gpu);
        }
    }
    DrawSky(list);
    DrawTransparent(list, meshes);
    DrawParticles(list);
    DrawOverlay(list, meshes);

    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void GlScenePass::Clear(const SceneDrawList& list) {
    const Color& c = list.background;
    glClearColor(c.r, c.g, c.b, 1.0f);
    // glClear skips the depth buffer while depth writes are masked off, so the mask is opened
    // first.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlScenePass::DrawSky(const SceneDrawList& list) {
    if (!list.sky.gradient) {
        return;
    }
    // After the opaque meshes and at the far plane, so only the pixels they left are shaded.
    glEnable(GL_DEPTH_TEST);
    // The sky's vertices lie at depth 1.0, the value the depth buffer was cleared to. GL_LESS
    // would reject them everywhere; GL_LEQUAL passes them where no mesh wrote a nearer depth.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    skyShader_.Use();
    GlShader::Set(skyTop_, list.sky.top);
    GlShader::Set(skyBottom_, list.sky.bottom);
    // The core profile needs a vertex array bound for a draw even when the shader reads no
    // attributes.
    glBindVertexArray(emptyVertexArray_);
    // Vertex ids 0, 1 and 2 become (-1,-1), (3,-1) and (-1,3), one triangle that covers the whole
    // viewport.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    // The sky program is bound now, so the next UseMesh has to bind its own again.
    meshInUse_ = -1;
}

// Uniform values belong to a program, so each variant gets its own copy here. DrawMesh then sets
// only what differs per mesh, however often the variants alternate.
void GlScenePass::BeginMeshes(const SceneDrawList& list, const LightSettings& light) {
    const SkySettings& sky = list.sky;
    for (int v = 0; v < kMeshVariants; ++v) {
        const MeshUniforms& u = meshUniforms_[v];
        meshShaders_[v].Use();
        GlShader::Set(u.viewProjection, list.projection * list.view);
        GlShader::Set(u.lightDirection, glm::normalize(light.direction));
        GlShader::Set(u.cameraPosition, list.cameraPosition);
        GlShader::Set(u.shadow, light.shadow);
        GlShader::Set(u.fogColor, sky.fog ? sky.fogColor : Color::Clear());
        glUniform2f(u.fogRange, sky.fogStart, sky.fogEnd);
    }
    // The loop leaves its last variant bound.
    meshInUse_ = kMeshVariants - 1;
}

// Toon and Glass are lit and the other kinds are flat. The shader scales the rim by the
// highlight's alpha, so at alpha 0 the cheaper kLit gives the same picture.
GlScenePass::MeshVariant GlScenePass::VariantOf(const MeshDraw& draw) {
    if (draw.kind != ShadeKind::Toon && draw.kind != ShadeKind::Glass) {
        return kFlat;
    }
    return draw.highlight.a > 0 ? kLitRim : kLit;
}

void GlScenePass::UseMesh(MeshVariant variant) {
    if (meshInUse_ != variant) {
        meshShaders_[variant].Use();
        meshInUse_ = variant;
    }
}

void GlScenePass::DrawMesh(const MeshDraw& draw, const GlMesh& gpu) {
    // The sign tells whether the placement mirrors the mesh, which decides the winding below. Zero
    // would also make the inverse for the normals impossible.
    const float determinant = glm::determinant(glm::mat3(draw.model));
    if (determinant == 0.0f) {
        return;  // scaled to nothing (a block popping in or out): no pixels, no normals
    }
    const MeshVariant variant = VariantOf(draw);
    UseMesh(variant);
    const MeshUniforms& u = meshUniforms_[variant];
    GlShader::Set(u.model, draw.model);
    // Keeps normals perpendicular to their surface under uneven scale: a model stretched by 2
    // along x scales its normals by 0.5 along x. The lit shader normalises the result.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(draw.model));
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    GlShader::Set(u.color, draw.color);
    GlShader::Set(u.highlight, draw.highlight);
    // Meshes wind clockwise on screen from the front; a mirrored placement turns that round.
    glFrontFace(determinant < 0 ? GL_CCW : GL_CW);
    glBindVertexArray(gpu.vertexArray);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
}

void GlScenePass::DrawTransparent(const SceneDrawList& list, GlMeshCache& meshes) {
    if (list.transparent.empty()) {
        return;
    }
    glEnable(GL_BLEND);
    // Alpha has its own factors so that blending keeps an opaque target opaque: 0.5 over 1.0 gives
    // 0.5 + 0.5 = 1.0, while GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested, so opaque meshes hide what lies behind them, but translucent surfaces
    // do not block one another. Their overlap depends on the order of the list.
    glDepthMask(GL_FALSE);
    for (const MeshDraw& draw : list.transparent) {
        const GlMesh* gpu = meshes.Get(draw.mesh);
        if (!gpu) {
            continue;
        }
        if (draw.kind == ShadeKind::Glass) {
            // Inside faces first, so the far side of a glass block shows through its near side.
            glCullFace(GL_FRONT);
            DrawMesh(draw, *gpu);
            // Back to the usual culling, which the next mesh in the list relies on if it is not
            // glass.
            glCullFace(GL_BACK);
            DrawMesh(draw, *gpu);
        } else {
            DrawMesh(draw, *gpu);
        }
    }
    glDepthMask(GL_TRUE);
}

void GlScenePass::DrawOverlay(const SceneDrawList& list, GlMeshCache& meshes) {
    if (list.overlay.empty()) {
        return;
    }
    // Without the depth test the overlay covers everything drawn before it, and its meshes stack
    // in list order.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const MeshDraw& draw : list.overlay) {
        if (const GlMesh* gpu = meshes.Get(draw.mesh)) {
            DrawMesh(draw, *gpu);
        }
    }
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

// Grows by doubling and never shrinks: a first request for 600 goes from 256 through 512 to 1024,
// giving room for 4096 vertices and 6144 indices. Old vertex contents are dropped, so it must run
// before the frame's upload.
void GlScenePass::EnsureParticleCapacity(std::size_t count) {
    if (count <= particleCapacity_) {
        return;
    }
    std::size_t capacity = particleCapacity_ ? particleCapacity_ : 256;
    while (capacity < count) {
        capacity *= 2;
    }
    std::vector<std::uint32_t> indices(capacity * 6);
    for (std::uint32_t i = 0; i < capacity; ++i) {
        const std::uint32_t v = i * 4;
        // Two triangles share the diagonal from v to v + 2; particle 1 uses 4, 5, 6 and 4, 6, 7.
        // The pattern does not depend on the particles, so indices are rewritten only when the
        // capacity grows.
        const std::uint32_t quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
        std::copy(quad, quad + 6, indices.begin() + i * 6);
    }
    // The index buffer binding is stored in whichever vertex array is bound, so this one goes
    // first to leave a mesh's array untouched.
    glBindVertexArray(particleVertexArray_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIndices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, particleVertices_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(capacity * 4 * kParticleFloats * sizeof(float)), nullptr,
                 GL_STREAM_DRAW);
    particleCapacity_ = capacity;
}

void GlScenePass::DrawParticles(const SceneDrawList& list) {
    if (list.particles.empty()) {
        return;
    }
    // The camera's right and up axes in world space are the view matrix's first two rows.
    const Vector3 right{list.view[0][0], list.view[1][0], list.view[2][0]};
    const Vector3 up{list.view[0][1], list.view[1][1], list.view[2][1]};
    particleScratch_.clear();
    for (const ParticleDraw& p : list.particles) {
        const float turn = p.angle * math::kDeg2Rad;
        const float half = p.size * 0.5f;
        // Here a and b are the camera's right and up axes turned by the angle and cut to half the
        // size. At angle 0 and size 2 they are exactly right and up, and the corners run bottom
        // left, top left, top right, bottom right.
        const Vector3 a = (right * std::cos(turn) + up * std::sin(turn)) * half;
        const Vector3 b = (up * std::cos(turn) - right * std::sin(turn)) * half;
        const Vector3 corners[4] = {p.position - a - b, p.position - a + b, p.position + a + b,
                                    p.position + a - b};
        const float uv[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int k = 0; k < 4; ++k) {
            particleScratch_.insert(particleScratch_.end(),
                                    {corners[k].x, corners[k].y, corners[k].z, uv[k][0], uv[k][1],
                                     p.color.r, p.color.g, p.color.b, p.color.a});
        }
    }
    // glBufferSubData cannot enlarge a buffer, so the room must exist before the upload.
    EnsureParticleCapacity(list.particles.size());
    particleShader_.Use();
    meshInUse_ = -1;
    GlShader::Set(particleViewProjection_, list.projection * list.view);
    glBindVertexArray(particleVertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVertices_);
    // Only the front of the buffer is overwritten: 100 particles are 100 * 4 * 36 = 14400 bytes.
    // The draw below reads 6 indices a particle and so stays within that part.
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(particleScratch_.size() * sizeof(float)),
                    particleScratch_.data());
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Particles are tested against the scene's depth but do not write it, so a soft edge cannot
    // cut a hole in particles drawn after it.
    glDepthMask(GL_FALSE);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(list.particles.size() * 6), GL_UNSIGNED_INT,
                   nullptr);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace engine
