/*
 * Builds GL programs from sources that lack a version line and holds the linked result. Build
 * compiles the vertex stage, then the fragment stage, and links them; Compile prefixes each source
 * with ShaderPreamble. The first failure stops the build and leaves its log in error_. Uniform
 * locations belong to the linked program, so they must be looked up again after a rebuild.
 */
#include "engine/render/gl/GlShader.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace engine {

std::string ShaderPreamble(bool gles, GLenum stage) {
    if (!gles) {
        return "#version 330 core\n";
    }
    std::string preamble = "#version 300 es\n";
    // GLSL ES gives floats no default precision in fragment shaders, though it does in vertex
    // shaders.
    if (stage == GL_FRAGMENT_SHADER) {
        preamble += "precision highp float;\n";
    }
    return preamble;
}

GlShader::~GlShader() {
    if (program_) {
        glDeleteProgram(program_);
    }
}

// Acts on the program in use, so Use must come first. glm stores matrices by column as GL expects,
// hence no transpose.
void GlShader::Set(GLint location, const Matrix4& m) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
}

GLuint GlShader::Compile(GLenum stage, std::string_view source, bool gles) {
    const std::string text = ShaderPreamble(gles, stage) + std::string(source);
    GLuint shader = glCreateShader(stage);
    // The pointer is valid only while text lives; glShaderSource copies the characters before it
    // returns.
    const char* pointer = text.c_str();
    glShaderSource(shader, 1, &pointer, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) {
        return shader;
    }
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing zero. At least one character is kept, so data() is a valid
    // string even when there is no log.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error_ =
        name_ + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
}

bool GlShader::Build(std::string_view name, std::string_view vertexSource,
                     std::string_view fragmentSource, bool gles) {
    name_ = std::string(name);
    error_.clear();
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, gles);
    GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, fragmentSource, gles) : 0;
    if (!vertex || !fragment) {
        if (vertex) {
            glDeleteShader(vertex);
        }
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is only marked for deletion and goes away with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error_ = name_ + " program: " + log.data();
        glDeleteProgram(program);
        return false;
    }
    // The old program is replaced only after the new one has linked, so a failed rebuild leaves
    // the earlier one usable.
    if (program_) {
        glDeleteProgram(program_);
    }
    program_ = program;
    return true;
}

}  // namespace engine
