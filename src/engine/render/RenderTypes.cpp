/*
 * Connects the render module to the type registry and to content loading. RegisterRenderTypes
 * lists the concrete types, while the base Renderer is left out; AddRenderLoaders ties the .png
 * ending to a function that wraps the file in a Sprite.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/TypeInfo.h"
#include "engine/data/Content.h"
#include "engine/mesh/MeshTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/SceneRenderSettings.h"
#include "engine/render/SceneryScatter.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

// A new component or asset of this module needs its own line here to be registered with the rest.
void RegisterRenderTypes() {
    RegisterMeshTypes();
    TypeRegistry::Register<Material>();
    TypeRegistry::Register<Sprite>();
    TypeRegistry::Register<Camera>();
    TypeRegistry::Register<Light>();
    TypeRegistry::Register<MeshRenderer>();
    TypeRegistry::Register<SpriteRenderer>();
    TypeRegistry::Register<SkinnedMeshRenderer>();
    TypeRegistry::Register<ParticleRenderer>();
    TypeRegistry::Register<SceneRenderSettings>();
    TypeRegistry::Register<SceneryScatter>();
}

void AddRenderLoaders(Content& content) {
    // Each call makes a new Sprite and hands its ownership to the caller. The path is resolved
    // through the content that runs the loader, so nothing is captured.
    content.AddLoader(".png", [](Content& owner, const std::string& path) -> std::unique_ptr<Object> {
        auto sprite = std::make_unique<Sprite>();
        sprite->texture(owner.FullPath(path));
        return sprite;
    });
}

}  // namespace Engine
