/*
 * Compiles a vertex and a fragment shader, links them and remembers uniform locations. A failed
 * compile or link throws with GL's log, so a constructed program has linked.
 */
#include "engine/render/gl/GlProgram.h"

#include <stdexcept>
#include <vector>

namespace Engine {

namespace {
std::string Header() {
    // The version line has to come first in a shader. GLSL ES fragment shaders have no default
    // float precision, so one is set here.
    return Gl::IsDesktop() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
}

GLuint Compile(GLenum stage, const char* source, const std::string& defines) {
    GLuint shader = glCreateShader(stage);
    std::string text = Header() + defines + source;
    const char* pointer = text.c_str();
    glShaderSource(shader, 1, &pointer, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::vector<char> log(4096);
        glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader does not compile: ") + log.data());
    }
    return shader;
}
}  // namespace

GlProgram::GlProgram(const char* vertex, const char* fragment, const std::string& defines) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, defines);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, defines);
    _id = glCreateProgram();
    glAttachShader(_id, vs);
    glAttachShader(_id, fs);
    glLinkProgram(_id);
    // Attached shaders are only marked for deletion; they go with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::vector<char> log(4096);
        glGetProgramInfoLog(_id, GLsizei(log.size()), nullptr, log.data());
        // The destructor does not run when the constructor throws, so the program is deleted here.
        glDeleteProgram(_id);
        throw std::runtime_error(std::string("shaders do not link: ") + log.data());
    }
}

GlProgram::~GlProgram() { glDeleteProgram(_id); }

GLint GlProgram::Uniform(const char* name) const {
    auto [at, added] = _uniforms.try_emplace(name, -1);
    // A name the program does not use stays -1, which glUniform calls ignore.
    if (added) at->second = glGetUniformLocation(_id, name);
    return at->second;
}

}  // namespace Engine
