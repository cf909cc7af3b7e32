/*
 * Holds RGBA pixels and moves them to and from files, with a per-process cache for images read by
 * path. Both the constructor and the pixel setter take a new version number from one shared
 * counter, so drawing can notice changed contents.
 */
#include "engine/render/Image.h"

#include <atomic>
#include <filesystem>
#include <map>
#include <stdexcept>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/Log.h"

namespace Engine {

namespace {
uint64_t NextVersion() {
    // Shared by all images, so two different images do not get the same number either.
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}
std::string& Root() {
    static std::string root = "content";
    return root;
}
}  // namespace

Image::Image(int width, int height, std::vector<uint8_t> rgba)
    : _width(width), _height(height), _pixels(std::move(rgba)), _version(NextVersion()) {
    if (_pixels.size() != size_t(width) * size_t(height) * 4) throw std::invalid_argument("Image: wrong pixel count");
}

glm::u8vec4 Image::Pixel(int x, int y) const {
    // The coordinates are not checked: x must be below the width and y below the height.
    const uint8_t* p = &_pixels[(size_t(y) * _width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::pixels(std::vector<uint8_t> rgba) {
    // The size is fixed at construction; a refused buffer leaves the old pixels and version in
    // place.
    if (rgba.size() != _pixels.size()) throw std::invalid_argument("Image: wrong pixel count");
    _pixels = std::move(rgba);
    _version = NextVersion();
}

std::unique_ptr<Image> Image::Load(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // Files start with the top row, while row 0 here is the bottom one.
    stbi_set_flip_vertically_on_load(1);
    // The last argument asks for four channels whatever the file holds, which the size computed
    // below relies on.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        Log::Error("Image.Load(" + path + "): " + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable"));
        return nullptr;
    }
    std::vector<uint8_t> pixels(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    return std::make_unique<Image>(w, h, std::move(pixels));
}

const Image* Image::Get(const std::string& path) {
    static std::map<std::string, std::unique_ptr<Image>> cache;
    // The key is the path as given, so a later change of content root does not affect entries
    // already cached.
    auto found = cache.find(path);
    if (found != cache.end()) return found->second.get();
    std::filesystem::path file(path);
    if (!std::filesystem::exists(file)) file = std::filesystem::path(Root()) / path;
    auto& slot = cache[path];
    slot = Load(file.string());  // a failure is cached too: one log line per file
    return slot.get();
}

void Image::contentRoot(std::string root) { Root() = std::move(root); }
const std::string& Image::contentRoot() { return Root(); }

bool Image::SavePng(const std::string& path) const {
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(path.c_str(), _width, _height, 4, _pixels.data(), _width * 4) != 0;
}

const Image* Image::White() {
    static const Image white(1, 1, {255, 255, 255, 255});
    return &white;
}

}  // namespace Engine
