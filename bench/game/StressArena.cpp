/*
 * Builds a crowded battlefield in code and keeps it busy from frame to frame. The constructor goes
 * in dependency order: types and content, run state and scene links, the floor, the baked
 * navigation mesh, then enemies, projectiles and effects. Launch fills one projectile slot, both
 * for the opening volley and for a slot that Frame later finds empty. The counting methods read
 * the state that the last frame left behind.
 */
#include "StressArena.h"

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/data/Content.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "game/common/IEnemyTarget.h"
#include "game/common/SceneMaterialConfig.h"
#include "game/enemies/Enemy.h"
#include "game/framework/SceneLinkRegistrator.h"
#include "game/player/Projectile.h"
#include "game/props/FxService.h"
#include "game/runtime/GameRuntime.h"
#include "game/stages/Stage.h"
#include "game/stages/StagesParent.h"

namespace {

constexpr float kHalfField = 30;
constexpr float kFlightHeight = 6;

// What the enemies attack: it takes every blow and stands.
class Bystander : public Engine::Component, public Client::IEnemyTarget {
public:
    // Blows change nothing and isAlive stays true, so the crowd keeps a target however long the
    // run lasts.
    void TakeDamage(int) override {}
    bool isAlive() const override { return true; }
    // Both bases offer transform(); the qualified call picks the component's, where an unqualified
    // one would call this override again without end.
    Engine::Transform& transform() const override { return Engine::Component::transform(); }
    float radius() const override { return 3; }
};

}  // namespace

StressArena::StressArena(int enemies, int projectiles, int effects) {
    Client::RegisterTypes();
    // Bystander is local to this file, so the game's own registration cannot cover it.
    Engine::TypeRegistry::Register<Bystander>();
    auto& content = _world.System<Engine::Content>();
    content.Open(SPELLPATH_SOURCE_DIR "/content");
    Engine::AddRenderLoaders(content);
    // The shipped levels hold a few enemies; the crowd is sized for this field.
    nlohmann::json navigation = _world.project().Section("navigation");
    // The section is a copy, so it has to be written back. 400 enemies give a limit of 416,
    // sixteen to spare.
    navigation["maxAgents"] = enemies + 16;
    _world.project().SetSection("navigation", navigation);

    _links.runFlags.isRunState = true;

    Engine::SceneObject* camera = _world.CreateObject("Camera");
    camera->transform().position({0, 12, -kHalfField});
    camera->transform().LookAt(glm::vec3(0));
    camera->AddComponent<Engine::Camera>()->isMain(true);
    Engine::SceneObject* fx = _world.Instantiate(*content.LoadTemplate("templates/fx/fx-service.json"));
    Quarn::SceneLinkRegistrator::AddLink(fx->GetComponent<Client::Services::FxService>());
    _links.AddMaterials(_world);
    auto* stages = _world.CreateObject("Stages")->AddComponent<Client::Stages::StagesParent>();
    Quarn::SceneLinkRegistrator::AddLink(stages);
    Engine::SceneObject* stage = _world.CreateObject("Stage", &stages->transform());
    stage->AddComponent<Client::Stages::Stage>()->isPlayerOnStage(true);
    Engine::SceneObject* floor = _world.CreateObject("Floor", &stage->transform());
    floor->transform().localPosition({0, -0.5f, 0});
    // One metre thick and centred at -0.5, so the floor's top lies at y = 0.
    floor->AddComponent<Engine::BoxCollider>()->size({2 * kHalfField, 1, 2 * kHalfField});
    auto* bystander = _world.CreateObject("Bystander")->AddComponent<Bystander>();
    Quarn::SceneLinkRegistrator::AddLink(bystander);
    _world.System<Engine::PhysicsWorld>().SyncTransforms();
    // Baked once the floor stands and before any enemy exists.
    _world.System<Engine::Navigation>().Bake();

    // Rings around the bystander, 1.5 m apart, facing it.
    Engine::SceneObject* melee = content.LoadTemplate("templates/characters/melee.json");
    // Each ring holds as many places as fit 1.5 m apart: 33 at radius 8, 39 at 9.5, 46 at 11. So
    // 200 enemies end on the ring at 14 m and 400 on the one at 18.5 m, inside the 30 m half
    // field.
    for (int i = 0, ring = 0, onRing = 0; i < enemies; ++i, ++onRing) {
        const float radius = 8 + 1.5f * ring;
        const int places = static_cast<int>(2 * glm::pi<float>() * radius / 1.5f);
        if (onRing == places) {
            ++ring;
            onRing = 0;
        }
        const float angle = 2 * glm::pi<float>() * onRing / places + ring * 0.37f;
        // The radius is worked out again because ring may just have grown; places is then still
        // the old ring's, but onRing is 0 and the quotient vanishes. The extra half turn points +Z
        // at the centre.
        const glm::vec3 at = (8 + 1.5f * ring) * glm::vec3(std::sin(angle), 0, std::cos(angle));
        _world.Instantiate(*melee, at, glm::angleAxis(angle + glm::pi<float>(), glm::vec3(0, 1, 0)));
    }

    for (const char* name : {"fireball", "ice", "shuriken", "wind"})
        _projectileTemplates.push_back(content.LoadTemplate(std::string("templates/projectiles/") + name + ".json"));
    _projectiles.resize(static_cast<size_t>(projectiles));
    // The templates must be loaded by now, as Launch picks one by the remainder of their count.
    for (size_t slot = 0; slot < _projectiles.size(); ++slot) Launch(slot);

    // Copies of the service's world effects (its children but the interface's).
    std::vector<Engine::SceneObject*> shipped;
    for (int c = 0; c < fx->childCount(); ++c)
        if (fx->child(c)->GetComponent<Engine::ParticleSystem>()) shipped.push_back(fx->child(c));
    // Evenly spaced on a circle of 5 m, one metre up; 20 effects stand 18 degrees apart. The
    // shipped effects are reused in turn, so at least one must have been found.
    for (int i = 0; i < effects; ++i) {
        const float angle = 2 * glm::pi<float>() * i / effects;
        const glm::vec3 at = 5.0f * glm::vec3(std::sin(angle), 0.2f, std::cos(angle));
        Engine::SceneObject* copy = _world.Instantiate(*shipped[i % shipped.size()], at, glm::quat(1, 0, 0, 0));
        _effects.emplace_back(copy->GetComponent<Engine::ParticleSystem>());
    }
}

// The body runs before the members are destroyed, so the static links are cleared while _world
// still exists.
StressArena::~StressArena() { Quarn::SceneLinkRegistrator::ClearForTests(); }

// Across the field from a point on its edge, in an arc over the enemies'
// heads that comes down beyond the opposite edge: the projectile line-casts
// all its flight and ends by its lifetime.
void StressArena::Launch(size_t slot) {
    // Counted over the whole run, not per slot, so a replacement takes a new path and the next
    // template in turn.
    const size_t n = _launches++;
    const float angle = static_cast<float>(n) * 2.39996f;  // the golden angle spreads the paths
    const glm::vec3 across(-std::sin(angle), 0, -std::cos(angle));
    const glm::vec3 from = -kHalfField * across + glm::vec3(0, kFlightHeight, 0);
    Engine::SceneObject* made =
        _world.Instantiate(*_projectileTemplates[n % _projectileTemplates.size()], from, glm::quat(1, 0, 0, 0));
    auto* projectile = made->GetComponent<Client::Weapons::Projectile>();
    projectile->velocity(across * 12.0f + glm::vec3(0, 13, 0));
    _projectiles[slot] = projectile;
}

void StressArena::Frame() {
    // Refilled before the world steps, so new projectiles and restarted effects take part in this
    // very frame.
    for (size_t slot = 0; slot < _projectiles.size(); ++slot)
        if (!_projectiles[slot]) Launch(slot);
    for (auto& effect : _effects)
        if (effect && !effect->IsAlive()) effect->Play();
    _world.Frame(1.0f / 60);
}

int StressArena::enemiesAttacking() const {
    int attacking = 0;
    for (const Client::Enemies::Enemy* enemy : _world.FindObjectsOfType<Client::Enemies::Enemy>())
        attacking += enemy->state() == Client::Enemies::Enemy::State::AttackPlayer;
    return attacking;
}

int StressArena::projectilesInFlight() const {
    int flying = 0;
    for (const auto& projectile : _projectiles) flying += projectile != nullptr;
    return flying;
}

int StressArena::effectsPlaying() const {
    int playing = 0;
    for (const auto& effect : _effects) playing += effect && effect->isPlaying();
    return playing;
}
