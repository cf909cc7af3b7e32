#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

// The project's generated pictures, each a function of texture coordinates
// (0..1, y up) to colour and alpha, sampled at its size. Floors tile: their
// noise repeats across the edges.
struct TextureRecipe {
    std::string path;  // under the content folder
    int size;
    std::function<glm::vec4(glm::vec2)> pixel;
};

std::vector<TextureRecipe> TextureRecipes();
