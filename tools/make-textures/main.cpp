// spellpath-textures CONTENT_DIR: writes every generated texture under the
// content folder (see TextureRecipes.cpp) and lists what it wrote.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "TextureRecipes.h"
#include "engine/render/Image.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: spellpath-textures CONTENT_DIR\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    for (const TextureRecipe& recipe : TextureRecipes()) {
        std::vector<uint8_t> rgba(size_t(recipe.size) * size_t(recipe.size) * 4);
        for (int y = 0; y < recipe.size; ++y)
            for (int x = 0; x < recipe.size; ++x) {
                // Samples at pixel centres: at size 64, x runs from 0.0078 to 0.9922 and never
                // reaches 0 or 1.
                glm::vec2 uv((x + 0.5f) / float(recipe.size), (y + 0.5f) / float(recipe.size));
                // Some recipes go above 1 (grass, brick, snow), which would not fit a byte after
                // scaling.
                glm::vec4 c = glm::clamp(recipe.pixel(uv), 0.0f, 1.0f);
                // Adding 0.5 rounds to nearest, so 0.5 becomes 128. Row 0 holds the lowest v, the
                // picture's bottom.
                for (int k = 0; k < 4; ++k)
                    rgba[(size_t(y) * size_t(recipe.size) + size_t(x)) * 4 + size_t(k)] = uint8_t(c[k] * 255 + 0.5f);
            }
        std::filesystem::path path = root / recipe.path;
        // Makes the missing folders first, since recipe paths have subfolders.
        std::filesystem::create_directories(path.parent_path());
        if (!Engine::Image(recipe.size, recipe.size, std::move(rgba)).SavePng(path.string())) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            // Stops at the first failure; pictures already written stay.
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
