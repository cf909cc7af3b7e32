#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

// Pixels in memory, 8-bit RGBA, row 0 at the bottom (texture coordinate
// v = 0), so images and meshes share one convention.
class Image {
public:
    Image(int width, int height, std::vector<uint8_t> rgba);

    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<uint8_t>& pixels() const { return _pixels; }
    glm::u8vec4 Pixel(int x, int y) const;
    // Grows with every change, so that drawing knows to upload again.
    uint64_t version() const { return _version; }
    void pixels(std::vector<uint8_t> rgba);
    // Whether drawing may use smaller copies (mipmaps). Atlases of tightly
    // packed pieces (glyphs) turn it off: smaller copies blend neighbours.
    bool mipmapped() const { return _mipmapped; }
    void mipmapped(bool value) { _mipmapped = value; }

    // Reads a PNG (or any format stb_image knows); null with a log line on failure.
    static std::unique_ptr<Image> Load(const std::string& path);
    // A file once per process: `path` as given, else under the content root.
    static const Image* Get(const std::string& path);
    static void contentRoot(std::string root);
    static const std::string& contentRoot();
    // Writes a PNG (top row first, as files keep it); false on failure.
    bool SavePng(const std::string& path) const;
    // A plain white pixel, for untextured quads.
    static const Image* White();

private:
    int _width;
    int _height;
    std::vector<uint8_t> _pixels;
    uint64_t _version;
    bool _mipmapped = true;
};

}  // namespace Engine
