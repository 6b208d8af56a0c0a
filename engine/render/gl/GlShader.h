#pragma once
// A linked GL program built from sources written for GLSL 3.30 core that also compile as
// GLSL ES 3.00: the sources carry no version line, the program adds the one the context needs.
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/gl/GlApi.h"

namespace engine {

/// The version line (and ES default precisions) put in front of every shader source.
std::string ShaderPreamble(bool gles, GLenum stage);

class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    /// Compiles and links; false with error() holding the compiler's log.
    bool Build(std::string_view name, std::string_view vertexSource,
               std::string_view fragmentSource, bool gles);
    void Use() const { glUseProgram(program_); }
    GLuint program() const { return program_; }
    const std::string& error() const { return error_; }

    /// Uniform location by name (-1 when the program has none; setting -1 is a no-op in GL).
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

    static void Set(GLint location, float value) { glUniform1f(location, value); }
    static void Set(GLint location, int value) { glUniform1i(location, value); }
    static void Set(GLint location, const Vector2& v) { glUniform2f(location, v.x, v.y); }
    static void Set(GLint location, const Vector3& v) { glUniform3f(location, v.x, v.y, v.z); }
    static void Set(GLint location, const Color& c) { glUniform4f(location, c.r, c.g, c.b, c.a); }
    static void Set(GLint location, const Matrix4& m);

private:
    GLuint Compile(GLenum stage, std::string_view source, bool gles);

    GLuint program_ = 0;
    std::string name_;
    std::string error_;
};

}  // namespace engine
