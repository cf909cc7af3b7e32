/*
 * Maps each image's address to a GL texture and brings that texture up to date while binding it.
 * Bind compares the image's version with the one last uploaded, so an unchanged image costs only
 * the binding. Textures stay until the cache is destroyed, which needs the GL context current.
 */
#include "engine/render/gl/GlTextureCache.h"

#include "engine/render/Image.h"

namespace Engine {

GlTextureCache::GlTextureCache() {
    for (int mipmapped = 0; mipmapped < 2; ++mipmapped)
        for (int repeat = 0; repeat < 2; ++repeat) {
            GLuint& sampler = _samplers[mipmapped][repeat];
            glGenSamplers(1, &sampler);
            glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
            glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
            glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
            glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
        }
}

GlTextureCache::~GlTextureCache() {
    for (auto& [image, entry] : _entries) glDeleteTextures(1, &entry.id);
    for (auto& row : _samplers) glDeleteSamplers(2, row);
}

void GlTextureCache::Bind(const Image* image, bool repeat) {
    if (!image) image = Image::White();
    Entry& entry = _entries[image];
    glActiveTexture(GL_TEXTURE0);
    if (!entry.id) glGenTextures(1, &entry.id);
    glBindTexture(GL_TEXTURE_2D, entry.id);
    // The sampler object overrides the texture's own filter and wrap settings, so one texture
    // serves both clamped and repeating uses.
    glBindSampler(0, _samplers[image->mipmapped() ? 1 : 0][repeat ? 1 : 0]);
    // A new entry holds version 0, so the first upload relies on the image reporting another
    // number.
    if (entry.version != image->version()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width(), image->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image->pixels().data());
        if (image->mipmapped()) glGenerateMipmap(GL_TEXTURE_2D);
        entry.version = image->version();
    }
}

}  // namespace Engine
