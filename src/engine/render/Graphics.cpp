/*
 * Resolves the fog colour and keeps the list of quad sources, whose references may go empty and
 * are skipped when read.
 */
#include "engine/render/Graphics.h"

#include <algorithm>

namespace Engine {

glm::vec4 Graphics::FogColor() const {
    if (_fog.color.a > 0) return _fog.color;
    const Material* sky = _skybox.get();
    if (!sky) return {0.7f, 0.75f, 0.8f, 1};
    // Other shadings have no horizon to blend into, so their plain colour serves.
    return sky->shading() == Shading::Sky ? sky->horizonColor() : sky->color();
}

void Graphics::AddQuadSource(IQuadSource* source) {
    // Adding a source again moves it to the end instead of listing it twice.
    RemoveQuadSource(source);
    _sources.emplace_back(source);
}

void Graphics::RemoveQuadSource(IQuadSource* source) {
    // Empty references are dropped along the way.
    std::erase_if(_sources, [source](const Ref<IQuadSource>& s) { return !s || s.get() == source; });
}

std::vector<IQuadSource*> Graphics::quadSources() const {
    std::vector<IQuadSource*> live;
    for (const auto& source : _sources)
        if (source) live.push_back(source.get());
    std::stable_sort(live.begin(), live.end(),
                     [](IQuadSource* a, IQuadSource* b) { return a->quadOrder() < b->quadOrder(); });
    return live;
}

}  // namespace Engine
