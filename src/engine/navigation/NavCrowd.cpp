#include "engine/navigation/NavCrowd.h"

#include <limits>

#include <DetourCrowd.h>

#include "engine/navigation/NavMeshImpl.h"

namespace Engine {

struct NavCrowd::Impl {
    dtCrowd* crowd = dtAllocCrowd();
    // Destinations that failed before reaching the crowd (target or agent off the mesh).
    std::vector<bool> failed;
    std::vector<bool> avoids;  // the agent's own setting of avoidOthers
    ~Impl() { dtFreeCrowd(crowd); }

    // Only an agent under way picks its velocity among its neighbours: one
    // without a path or held at speed 0 would sample velocities round a
    // standstill every frame for nothing. It is still kept apart from the others.
    void Steer(int agent) {
        dtCrowdAgent* a = crowd->getEditableAgent(agent);
        const bool underWay = a->targetState != DT_CROWDAGENT_TARGET_NONE && a->params.maxSpeed > 0;
        if (avoids[agent] && underWay) a->params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        else a->params.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
    }
};

namespace {
dtCrowdAgentParams ToDetour(const NavAgentParams& p) {
    dtCrowdAgentParams d{};
    d.radius = p.radius;
    d.height = p.height;
    d.maxAcceleration = p.acceleration;
    d.maxSpeed = p.speed;
    // Neighbours within eight radii are steered round: 3.6 m for a melee enemy, over
    // three seconds of its walk; a longer reach only costs more grid look-ups.
    d.collisionQueryRange = p.radius * 8;
    d.pathOptimizationRange = p.radius * 30;
    d.separationWeight = p.avoidOthers ? 2.0f : 0.0f;
    d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (p.avoidOthers) d.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    return d;
}

glm::vec3 ToVec(const float* v) { return {v[0], v[1], v[2]}; }
}  // namespace

NavCrowd::NavCrowd(const NavMesh& mesh, int capacity, float maxAgentRadius)
    : _impl(std::make_unique<Impl>()), _mesh(mesh), _capacity(capacity) {
    _impl->crowd->init(capacity, maxAgentRadius, mesh.impl().mesh);
    _impl->failed.assign(capacity, false);
    _impl->avoids.assign(capacity, false);
    // Detour's middle setting of the velocity sampler (22 samples an agent), enough
    // for a hundred melee agents at walking speed; the finer one cost twice as much.
    dtObstacleAvoidanceParams avoidance = *_impl->crowd->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    _impl->crowd->setObstacleAvoidanceParams(0, &avoidance);
}

NavCrowd::~NavCrowd() = default;

int NavCrowd::Add(const glm::vec3& position, const NavAgentParams& params) {
    dtCrowdAgentParams detour = ToDetour(params);
    int agent = _impl->crowd->addAgent(&position.x, &detour);
    if (agent >= 0) {
        _impl->failed[agent] = false;
        _impl->avoids[agent] = params.avoidOthers;
        _impl->Steer(agent);
    }
    return agent;
}

void NavCrowd::Remove(int agent) { _impl->crowd->removeAgent(agent); }

void NavCrowd::SetParams(int agent, const NavAgentParams& params) {
    dtCrowdAgentParams detour = ToDetour(params);
    _impl->crowd->updateAgentParameters(agent, &detour);
    _impl->avoids[agent] = params.avoidOthers;
    _impl->Steer(agent);
}

bool NavCrowd::SetDestination(int agent, const glm::vec3& target) {
    const NavMesh::Impl& mesh = _mesh.impl();
    dtPolyRef ref = 0;
    float nearest[3];
    mesh.query->findNearestPoly(&target.x, mesh.extents, _impl->crowd->getFilter(0), &ref, nearest);
    bool placed = ref && onMesh(agent) && _impl->crowd->requestMoveTarget(agent, ref, nearest);
    _impl->failed[agent] = !placed;
    if (!placed) _impl->crowd->resetMoveTarget(agent);
    _impl->Steer(agent);
    return placed;
}

void NavCrowd::ResetPath(int agent) {
    _impl->failed[agent] = false;
    _impl->crowd->resetMoveTarget(agent);
    _impl->Steer(agent);
}

void NavCrowd::Update(float deltaTime) {
    if (deltaTime <= 0) return;
    _impl->crowd->update(deltaTime, nullptr);
    // A search the crowd gave up on: stop walking the old corridor and report it.
    for (int i = 0; i < _capacity; ++i) {
        const dtCrowdAgent* agent = _impl->crowd->getAgent(i);
        if (agent->active && agent->targetState == DT_CROWDAGENT_TARGET_FAILED) {
            _impl->crowd->resetMoveTarget(i);
            _impl->failed[i] = true;
            _impl->Steer(i);
        }
    }
}

bool NavCrowd::onMesh(int agent) const {
    return _impl->crowd->getAgent(agent)->state != DT_CROWDAGENT_STATE_INVALID;
}
glm::vec3 NavCrowd::position(int agent) const { return ToVec(_impl->crowd->getAgent(agent)->npos); }
glm::vec3 NavCrowd::velocity(int agent) const { return ToVec(_impl->crowd->getAgent(agent)->vel); }

NavPathState NavCrowd::pathState(int agent) const {
    if (_impl->failed[agent]) return NavPathState::Failed;
    switch (_impl->crowd->getAgent(agent)->targetState) {
        case DT_CROWDAGENT_TARGET_VALID: return NavPathState::Valid;
        case DT_CROWDAGENT_TARGET_REQUESTING:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH: return NavPathState::Pending;
        case DT_CROWDAGENT_TARGET_FAILED: return NavPathState::Failed;
        default: return NavPathState::None;
    }
}

bool NavCrowd::pathPartial(int agent) const {
    return pathState(agent) == NavPathState::Valid && _impl->crowd->getAgent(agent)->partial;
}

float NavCrowd::RemainingDistance(int agent) const {
    switch (pathState(agent)) {
        case NavPathState::None: return 0;
        case NavPathState::Pending:
        case NavPathState::Failed: return std::numeric_limits<float>::infinity();
        case NavPathState::Valid: break;
    }
    const dtCrowdAgent* a = _impl->crowd->getAgent(agent);
    glm::vec3 at = ToVec(a->npos);
    float distance = 0;
    // The crowd keeps the next few corners; when they reach the end, they are the whole path.
    if (a->ncorners > 0 && (a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END)) {
        for (int i = 0; i < a->ncorners; ++i) {
            glm::vec3 corner = ToVec(&a->cornerVerts[i * 3]);
            distance += glm::distance(at, corner);
            at = corner;
        }
        return distance;
    }
    NavMesh::Impl& mesh = _mesh.impl();
    int count = 0;
    mesh.query->findStraightPath(a->npos, a->corridor.getTarget(), a->corridor.getPath(), a->corridor.getPathCount(),
                                 mesh.corners, nullptr, nullptr, &count, NavMesh::Impl::MaxPathPolygons);
    for (int i = 0; i < count; ++i) {
        glm::vec3 corner = ToVec(&mesh.corners[i * 3]);
        distance += glm::distance(at, corner);
        at = corner;
    }
    return distance;
}

}  // namespace Engine
