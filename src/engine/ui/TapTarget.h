#pragma once
#include <string>

#include <glm/glm.hpp>

namespace Engine {

class World;

// Where a scripted tap on `name` lands: the screen centre of the active
// widget (an object with a rect transform on an active canvas) that is named
// `name`, or that carries an enabled INamedClickTarget whose clickName() is
// `name`. When several match, the topmost wins. Throws std::runtime_error
// naming `name` when nothing matches.
glm::vec2 FindTapTarget(World& world, const std::string& name);

}  // namespace Engine
