/*
 * Gives each object its own liveness flag or another object's, and clears it on destruction so
 * that references read as none.
 */
#include "engine/core/Object.h"

namespace Engine {

Object::Object(std::string name)
    : _name(std::move(name)), _life(std::make_shared<Liveness>()), _lifeView(_life) {}

Object::Object(const Object& lifeOf, int) : _life(lifeOf._life), _lifeView(_life) {}

Object::~Object() { _life->alive = false; }

}  // namespace Engine
