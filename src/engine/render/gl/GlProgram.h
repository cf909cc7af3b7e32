#pragma once
#include <string>
#include <unordered_map>

#include "engine/render/gl/Gl.h"

namespace Engine {

// A linked vertex and fragment shader. Sources are written in the subset
// shared by GLSL 3.30 core and GLSL ES 3.00; the version line is added here
// for the context at hand, followed by `defines` (lines of #define that pick
// a variant of the same sources).
class GlProgram {
public:
    GlProgram(const char* vertex, const char* fragment, const std::string& defines = {});
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(_id); }
    // Looked up once per name text (the renderer names uniforms by literals and sets the same ones for
    // every batch of every frame; two copies of one name only take two entries).
    GLint Uniform(const char* name) const;

private:
    GLuint _id = 0;
    mutable std::unordered_map<const char*, GLint> _uniforms;
};

}  // namespace Engine
