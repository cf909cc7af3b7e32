#pragma once
#include <string>

#include "engine/render/gl/Gl.h"

namespace Engine {

// A linked vertex and fragment shader. Sources are written in the subset
// shared by GLSL 3.30 core and GLSL ES 3.00; the version line is added here
// for the context at hand.
class GlProgram {
public:
    GlProgram(const char* vertex, const char* fragment);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(_id); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(_id, name); }

private:
    GLuint _id = 0;
};

}  // namespace Engine
