/*
 * Builds a shader program from two source bodies, prefixed with a version line that fits the
 * current context and with the caller's defines. Compile errors and link errors are logged and
 * leave _program at 0, which the other methods treat as an empty program. Objects made on the way
 * are deleted on each failure path, so a failed build holds no GL names.
 */
#include "engine/render/gl/GlProgram.h"

#include "engine/core/Log.h"
#include "engine/render/gl/GlApi.h"

#include <string>
#include <vector>

namespace engine {

namespace {

constexpr std::string_view Source = "engine.GlProgram";

bool IsEs() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    // epoxy asks the current context, so one has to exist before any program is built.
    return !epoxy_is_desktop_gl();
#endif
}

GLuint Compile(GLenum stage, const std::string& text, const char* name) {
    const GLuint shader = glCreateShader(stage);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The length counts the terminating zero. At least one zeroed byte is kept, so log.data()
        // is a valid empty string when the driver gives no log.
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        Log::Error(Source, std::string("Shader '") + name + "' (" +
                               (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                               ") did not compile: " + log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

std::string GlProgram::VersionHeader() {
    // GLSL wants #version before anything else, which is why defines follow it. ES fragment
    // shaders have no default float precision, so it is declared here.
    return IsEs() ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

GlProgram::GlProgram(const char* vertexBody, const char* fragmentBody, const char* name,
                     const std::string& defines) {
    const std::string header = VersionHeader() + defines;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, header + vertexBody, name);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, header + fragmentBody, name);
    // Both stages were compiled before this test, so one run logs the errors of both.
    // glDeleteShader ignores the 0 of the stage that failed.
    if (vertex == 0 || fragment == 0) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion and go away with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        Log::Error(Source, std::string("Shader '") + name + "' did not link: " + log.data());
        glDeleteProgram(program);
        return;
    }
    _program = program;
}

GlProgram::~GlProgram() {
    if (_program != 0) {
        glDeleteProgram(_program);
    }
}

int GlProgram::Location(const char* uniform) const {
    // GL returns -1 for a uniform the linker removed too, and glUniform calls ignore location -1.
    return _program != 0 ? glGetUniformLocation(_program, uniform) : -1;
}

void GlProgram::Use() const {
    glUseProgram(_program);
}

} // namespace engine
