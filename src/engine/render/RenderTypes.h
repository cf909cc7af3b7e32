#pragma once

namespace Engine {

// Registers the render module's components and assets by name (and the mesh
// module's, which they use).
void RegisterRenderTypes();

class Content;
// Lets content refer to a PNG as a sprite of the whole image:
// {"asset": "sprites/coin.png"}.
void AddRenderLoaders(Content& content);

}  // namespace Engine
