/*
 * Redirects drawing into an offscreen colour texture with a depth buffer, then draws that texture
 * into a chosen framebuffer through a shader. BeginScene must come first: it makes or resizes the
 * attachments and leaves their framebuffer bound, and Resolve reads the texture and size it
 * stored. Both change GL state without putting it back, so callers set their own afterwards.
 */
#include "engine/render/gl/GlEdgeBlend.h"

#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlShaders.h"

namespace Engine {

GlEdgeBlend::GlEdgeBlend()
    : _program(std::make_unique<GlProgram>(GlShaders::EdgeBlendVertex, GlShaders::EdgeBlendFragment)) {
    glGenVertexArrays(1, &_emptyArray);
}

GlEdgeBlend::~GlEdgeBlend() {
    // GL ignores zero names, so this also works when BeginScene never ran.
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteTextures(1, &_color);
    glDeleteRenderbuffers(1, &_depth);
    glDeleteVertexArrays(1, &_emptyArray);
}

void GlEdgeBlend::BeginScene(const glm::ivec2& size) {
    if (size != _size) {
        _size = size;
        if (!_framebuffer) {
            glGenFramebuffers(1, &_framebuffer);
            glGenTextures(1, &_color);
            glGenRenderbuffers(1, &_depth);
        }
        glBindTexture(GL_TEXTURE_2D, _color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Without mipmaps, the default minifying filter would leave the texture incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

void GlEdgeBlend::Resolve(GLuint target, const glm::ivec4& viewport) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    _program->Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _color);
    // A sampler object left on unit 0 would override the texture's own filter and wrap settings.
    glBindSampler(0, 0);
    glUniform1i(_program->Uniform("uScene"), 0);
    glUniform2f(_program->Uniform("uTexel"), 1.0f / float(_size.x), 1.0f / float(_size.y));
    glUniform2i(_program->Uniform("uOrigin"), viewport.x, viewport.y);
    // The last valid texel: a 1280 by 720 scene gives (1279, 719).
    glUniform2i(_program->Uniform("uLast"), _size.x - 1, _size.y - 1);
    // The three vertices have no attributes, but a core profile still needs a vertex array bound.
    glBindVertexArray(_emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace Engine
