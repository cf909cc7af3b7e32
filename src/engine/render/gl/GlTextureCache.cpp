#include "engine/render/gl/GlTextureCache.h"

#include "engine/render/Image.h"

namespace Engine {

GlTextureCache::~GlTextureCache() {
    for (auto& [image, entry] : _entries) glDeleteTextures(1, &entry.id);
}

void GlTextureCache::Bind(const Image* image) {
    if (!image) image = Image::White();
    Entry& entry = _entries[image];
    if (!entry.id) {
        glGenTextures(1, &entry.id);
        glBindTexture(GL_TEXTURE_2D, entry.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, image->mipmapped() ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, entry.id);
    if (entry.version != image->version()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width(), image->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image->pixels().data());
        if (image->mipmapped()) glGenerateMipmap(GL_TEXTURE_2D);
        entry.version = image->version();
    }
}

}  // namespace Engine
