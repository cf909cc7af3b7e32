/*
 * Turns project settings and static geometry into a navigation mesh and runs the crowd of agents
 * on it. Bake gathers the colliders and the geometry registered by code, builds the mesh and
 * leaves it to MakeCrowd to place the joined agents. OnUpdate bakes if that has not happened yet,
 * then steps agents and crowd in a fixed order. _agents lists the joined agents whether or not
 * they have a place, so a new crowd can take them over.
 */
#include "engine/navigation/Navigation.h"

#include <algorithm>

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace Engine {

namespace {
// A missing key leaves the default in value. A value of the wrong type ends in a ContentError that
// names its key, such as /navigation/cellSize.
template <class T>
void Read(const nlohmann::json& section, const char* name, T& value) {
    if (!section.contains(name)) return;
    try {
        value = section.at(name).get<T>();
    } catch (const nlohmann::json::exception&) {
        throw ContentError("project.json", std::string("/navigation/") + name, "expected a " + TypeName<T>());
    }
}

NavMeshSettings ReadSettings(const nlohmann::json& section) {
    NavMeshSettings s;
    if (!section.is_object()) return s;
    Read(section, "cellSize", s.cellSize);
    Read(section, "cellHeight", s.cellHeight);
    Read(section, "agentRadius", s.agentRadius);
    Read(section, "agentHeight", s.agentHeight);
    Read(section, "agentMaxClimb", s.agentMaxClimb);
    Read(section, "agentMaxSlope", s.agentMaxSlope);
    Read(section, "regionMinSize", s.regionMinSize);
    Read(section, "regionMergeSize", s.regionMergeSize);
    Read(section, "edgeMaxLength", s.edgeMaxLength);
    Read(section, "edgeMaxError", s.edgeMaxError);
    Read(section, "detailSampleDistance", s.detailSampleDistance);
    Read(section, "detailSampleMaxError", s.detailSampleMaxError);
    Read(section, "walkableLayers", s.walkableLayers);
    Read(section, "maxAgents", s.maxAgents);
    if (s.cellSize <= 0 || s.cellHeight <= 0)
        throw ContentError("project.json", "/navigation", "cell sizes must be greater than 0");
    // Place grows a full crowd by doubling its capacity, and twice zero would still be zero.
    s.maxAgents = std::max(1, s.maxAgents);
    return s;
}
}  // namespace

Navigation::Navigation(World& world)
    : WorldSystem(world), _settings(ReadSettings(world.project().Section("navigation"))) {}

Navigation::~Navigation() {
    // The crowd goes away with this object, so agents still joined must give up their places in
    // it.
    for (NavMeshAgent* agent : _agents) agent->Unplaced();
}

void Navigation::AddStaticBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                              bool walkable) {
    _staticGeometry.AddBox(center, halfExtents, rotation, walkable);
}

void Navigation::AddStaticGeometry(const NavMeshGeometry& geometry) { _staticGeometry.Append(geometry); }

bool Navigation::Bake() {
    NavMeshGeometry geometry;
    CollectColliders(geometry);
    geometry.Append(_staticGeometry);
    // Agents let go before the crowd is destroyed, and the crowd goes before the mesh it was built
    // on is replaced.
    for (NavMeshAgent* agent : _agents) agent->Unplaced();
    _crowd.reset();
    NavMeshBuilder builder(_settings);
    _mesh = builder.Build(geometry);
    // Set even when the build fails, so that OnUpdate does not bake again every frame.
    _baked = true;
    if (!_mesh) {
        // A scene with no geometry at all has nothing to report, so only a failed build of real
        // triangles is logged.
        if (!geometry.empty()) Log::Warning("Navigation: no navigation mesh (" + builder.error() + ")");
        return false;
    }
    // Room for every joined agent from the start: 64 configured and 100 joined gives 100 slots.
    MakeCrowd(std::max(_settings.maxAgents, static_cast<int>(_agents.size())));
    return true;
}

// Replaces the crowd and moves all joined agents into the new one. Needs a mesh. The last argument
// is at least 2: a radius of 0.5 gives 2, one of 0.75 gives 3.
void Navigation::MakeCrowd(int capacity) {
    for (NavMeshAgent* agent : _agents) agent->Unplaced();
    _crowd = std::make_unique<NavCrowd>(*_mesh, capacity, std::max(2.0f, _settings.agentRadius * 4));
    for (NavMeshAgent* agent : _agents) Place(*agent);
}

void Navigation::Place(NavMeshAgent& agent) {
    // Without a crowd the agent just stays in _agents, and the next MakeCrowd places it.
    if (!_crowd) return;
    int id = _crowd->Add(agent.transform().position(), agent.Params());
    if (id < 0) {
        // Full: a crowd cannot grow, so a larger one takes every agent over.
        MakeCrowd(_crowd->capacity() * 2);
        // MakeCrowd has placed this agent along with the others, because Join lists an agent
        // before placing it. The id from the failed Add must not be used.
        return;
    }
    agent.Placed(*_crowd, id);
}

void Navigation::Join(NavMeshAgent& agent) {
    // Joining twice has no effect, so an agent never holds two entries in the list.
    if (std::find(_agents.begin(), _agents.end(), &agent) != _agents.end()) return;
    _agents.push_back(&agent);
    Place(agent);
}

void Navigation::Leave(NavMeshAgent& agent) {
    auto at = std::find(_agents.begin(), _agents.end(), &agent);
    if (at == _agents.end()) return;
    _agents.erase(at);
    // Agents are unplaced whenever their crowd is dropped, so a placed one implies that _crowd
    // exists.
    if (agent.placed()) {
        _crowd->Remove(agent._id);
        agent.Unplaced();
    }
}

void Navigation::OnUpdate() {
    if (!_baked) Bake();
    // Still none when the bake produced no mesh; agents then stay where they are.
    if (!_crowd) return;
    const float deltaTime = world().time().deltaTime;
    // All agents finish BeforeStep before the crowd moves, and AfterStep runs only once the whole
    // crowd has been updated.
    for (NavMeshAgent* agent : _agents) agent->BeforeStep();
    _crowd->Update(deltaTime);
    for (NavMeshAgent* agent : _agents) agent->AfterStep(deltaTime);
}

void Navigation::CollectColliders(NavMeshGeometry& geometry) const {
    const int walkable = world().project().GetMask(_settings.walkableLayers);
    for (Collider* collider : world().FindObjectsOfType<Collider>()) {
        if (!collider->isActiveAndEnabled() || collider->isTrigger() || collider->attachedRigidbody()) continue;
        // One bit per layer: a collider on layer 3 counts when the mask contains 8.
        if (!(walkable >> collider->sceneObject().layer() & 1)) continue;
        AddCollider(*collider, geometry);
    }
}

void Navigation::AddCollider(const Collider& collider, NavMeshGeometry& geometry) {
    const Transform& t = collider.transform();
    // Half extents are lengths, so the sign of a mirroring scale is dropped.
    const glm::vec3 scale = glm::abs(t.lossyScale());
    const glm::vec3 center = t.TransformPoint(collider.center());
    if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        // A size of 2 at scale 3 gives a half extent of 3.
        geometry.AddBox(center, box->size() * scale * 0.5f, t.rotation());
    } else if (auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
        // A mirroring scale turns the faces over; keep them facing as authored.
        const bool mirrored = glm::determinant(glm::mat3(t.localToWorldMatrix())) < 0;
        const auto& vertices = mesh->vertices();
        const auto& triangles = mesh->triangles();
        // One or two indices left over at the end form no triangle and are skipped.
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            glm::vec3 a = t.TransformPoint(vertices[triangles[i]]), b = t.TransformPoint(vertices[triangles[i + 1]]),
                      c = t.TransformPoint(vertices[triangles[i + 2]]);
            mirrored ? geometry.AddTriangle(a, c, b) : geometry.AddTriangle(a, b, c);
        }
    } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        // Round shapes block as their bounds; nobody stands on them.
        geometry.AddBox(center, glm::vec3(sphere->radius() * std::max({scale.x, scale.y, scale.z})), t.rotation(),
                        false);
    } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        // Radius 0.5 and height 2 along y give (0.5, 1, 0.5) before scaling. A height of 0.6 would
        // still give 0.5 along y, since the caps alone reach that far.
        glm::vec3 half(capsule->radius());
        half[capsule->direction()] = std::max(capsule->height() * 0.5f, capsule->radius());
        geometry.AddBox(center, half * scale, t.rotation(), false);
    }
}

}  // namespace Engine
