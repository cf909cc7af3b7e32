/*
 * Makes four types known to the TypeRegistry in a single call: the clip and controller assets and
 * the animator and playlist components.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorPlaylist.h"
#include "engine/core/TypeInfo.h"

namespace Engine {

void RegisterAnimationTypes() {
    TypeRegistry::Register<AnimationClip>();
    TypeRegistry::Register<AnimatorController>();
    TypeRegistry::Register<Animator>();
    TypeRegistry::Register<AnimatorPlaylist>();
}

}  // namespace Engine
