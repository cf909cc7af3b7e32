/*
 * Plays particle effects in two ways. Named effects are looked up among the direct children of a
 * parent object and replayed in place, so a second request reuses the same instance. Shatter
 * effects are instantiated for each call, scheduled for removal and bound to a character's mesh,
 * so several can run at once.
 */
#include "game/props/FxService.h"

#include "engine/audio/mixer/SoundEmitter.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Client::Services {

namespace {

// Direct children only, and the first match wins when names repeat; null when none matches.
Engine::SceneObject* DirectChild(const Engine::SceneObject& parent, const std::string& name) {
    for (int i = 0; i < parent.childCount(); ++i)
        if (parent.child(i)->name() == name) return parent.child(i);
    return nullptr;
}

// Does nothing when the object has no particle system or there is no renderer, so callers can pass
// either case.
void Bind(Engine::SceneObject& effect, Engine::SkinnedMeshRenderer* renderer) {
    if (auto* particles = effect.GetComponent<Engine::ParticleSystem>(); particles && renderer)
        particles->BindMeshSurface(renderer);
}

// An effect sounds when its object carries a sound emitter.
void PlaySound(Engine::SceneObject& effect) {
    if (auto* sound = effect.GetComponent<Engine::SoundEmitter>()) sound->Play();
}

}  // namespace

void FxService::PlayWorld(const std::string& name, const glm::vec3& position) {
    if (name.empty()) return;
    Engine::SceneObject* effect = DirectChild(sceneObject(), name);
    if (!effect) {
        Engine::Log::Warning("FxService.Play(notFoundFx=" + name + ")");
        return;
    }
    effect->transform().position(position);
    // The named object must itself carry a particle system; a child's does not count.
    effect->GetComponent<Engine::ParticleSystem>()->Play(true);
    PlaySound(*effect);
}

void FxService::PlayUi(const std::string& name) {
    // Needs _uiFxCollection to be assigned, since the lookup starts from it.
    if (Engine::SceneObject* effect = DirectChild(*_uiFxCollection, name)) {
        effect->GetComponent<Engine::ParticleSystem>()->Play();
        PlaySound(*effect);
    }
}

void FxService::PlayIceShatterFx(const glm::vec3& position, Engine::SkinnedMeshRenderer* renderer) {
    // The template plays on creation; the service only binds its emitters.
    if (!_iceShatterFx) return;
    Engine::ParticleSystem* copy = world().Instantiate(*_iceShatterFx, position, glm::quat(1, 0, 0, 0));
    Engine::SceneObject& root = copy->sceneObject();
    world().Destroy(&root, ShatterLifetime);
    if (renderer) copy->BindMeshSurface(renderer);
    // Only the root and its first child are bound; an emitter added under a later child would not
    // follow the mesh.
    if (root.childCount() > 0) Bind(*root.child(0), renderer);
}

void FxService::PlayFireShatterFx(const glm::vec3& position, Engine::SkinnedMeshRenderer* renderer) {
    if (!_fireShatterFx) return;
    Engine::SceneObject* copy = world().Instantiate(*_fireShatterFx, position, glm::quat(1, 0, 0, 0));
    world().Destroy(copy, ShatterLifetime);
    // Here the root is a plain container, so the binding goes to each direct child and not to the
    // root itself.
    for (int i = 0; i < copy->childCount(); ++i) Bind(*copy->child(i), renderer);
}

void FxService::Fields(Engine::FieldVisitor& v) {
    v("_uiFxCollection", _uiFxCollection);
    v("_iceShatterFx", _iceShatterFx);
    v("_fireShatterFx", _fireShatterFx);
}

}  // namespace Client::Services
