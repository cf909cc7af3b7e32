#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/render/gl/Gl.h"

namespace Engine {

class Image;

// GL textures of images, uploaded on first use and again when an image
// changes, read through one of four samplers: with or without mipmaps (as
// the image allows), clamped at the edges or repeating (tiled floors).
class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // Binds the image's texture to unit 0 (white when null).
    void Bind(const Image* image, bool repeat = false);

private:
    struct Entry {
        GLuint id = 0;
        uint64_t version = 0;
    };
    std::unordered_map<const Image*, Entry> _entries;
    GLuint _samplers[2][2] = {};  // [mipmapped][repeat]
};

}  // namespace Engine
