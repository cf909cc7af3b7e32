#pragma once
#include <cstdint>
#include <unordered_map>

#include <epoxy/gl.h>

namespace Engine {

class Image;

// GL textures of images, uploaded on first use and again when an image changes.
class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // Binds the image's texture to unit 0 (white when null).
    void Bind(const Image* image);

private:
    struct Entry {
        GLuint id = 0;
        uint64_t version = 0;
    };
    std::unordered_map<const Image*, Entry> _entries;
};

}  // namespace Engine
