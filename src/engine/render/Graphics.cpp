#include "engine/render/Graphics.h"

#include <algorithm>

namespace Engine {

void Graphics::AddQuadSource(IQuadSource* source) {
    RemoveQuadSource(source);
    _sources.emplace_back(source);
}

void Graphics::RemoveQuadSource(IQuadSource* source) {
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
