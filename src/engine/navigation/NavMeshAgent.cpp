#include "engine/navigation/NavMeshAgent.h"

#include <limits>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/Navigation.h"

namespace Engine {

namespace {
constexpr float Infinity = std::numeric_limits<float>::infinity();
// Slower than this the agent keeps its heading (no turning on the spot while braking).
constexpr float TurnSpeed = 0.1f;
// Transform moves smaller than this are the agent's own (float noise), not a teleport.
constexpr float MovedByCode = 1e-3f;
}  // namespace

// Made here at the latest, so that a scene whose agents start disabled still
// bakes as it loads rather than when the first agent is enabled.
void NavMeshAgent::Awake() { world().System<Navigation>(); }

void NavMeshAgent::OnEnable() { world().System<Navigation>().Join(*this); }

void NavMeshAgent::OnDisable() {
    if (Navigation* navigation = world().FindSystem<Navigation>()) navigation->Leave(*this);
    _hasDestination = false;
}

void NavMeshAgent::Fields(FieldVisitor& v) {
    v("_speed", _speed);
    v("_angularSpeed", _angularSpeed);
    v("_acceleration", _acceleration);
    v("_stoppingDistance", _stoppingDistance);
    v("_radius", _radius);
    v("_height", _height);
    v("_updateRotation", _updateRotation);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    if (!isActiveAndEnabled()) return false;
    _destination = target;
    _hasDestination = true;
    if (placed()) _crowd->SetDestination(_id, target);
    return true;
}

void NavMeshAgent::ResetPath() {
    _hasDestination = false;
    if (placed()) _crowd->ResetPath(_id);
}

bool NavMeshAgent::pathPending() const {
    // Unplaced with a destination: waiting for the first bake, or there is no mesh at all.
    if (!placed()) {
        const Navigation* navigation = world().FindSystem<Navigation>();
        return _hasDestination && !(navigation && navigation->baked());
    }
    return _crowd->pathState(_id) == NavPathState::Pending;
}

bool NavMeshAgent::hasPath() const { return placed() && _crowd->pathState(_id) == NavPathState::Valid; }

float NavMeshAgent::remainingDistance() const {
    if (!placed()) return _hasDestination ? Infinity : 0;
    return _crowd->RemainingDistance(_id);
}

glm::vec3 NavMeshAgent::nextPosition() const {
    return placed() && _crowd->onMesh(_id) ? _crowd->position(_id) : transform().position();
}

glm::vec3 NavMeshAgent::velocity() const { return placed() ? _crowd->velocity(_id) : glm::vec3(0); }

bool NavMeshAgent::isOnNavMesh() const { return placed() && _crowd->onMesh(_id); }

void NavMeshAgent::Warp(const glm::vec3& position) {
    transform().position(position);
    if (placed()) Place();
}

NavAgentParams NavMeshAgent::Params() const {
    NavAgentParams params;
    params.radius = _radius;
    params.height = _height;
    params.acceleration = _acceleration;
    bool arrived = _stoppingDistance > 0 && hasPath() && _crowd->RemainingDistance(_id) <= _stoppingDistance;
    params.speed = _isStopped || arrived ? 0 : _speed;
    return params;
}

void NavMeshAgent::Placed(NavCrowd& crowd, int id) {
    _crowd = &crowd;
    _id = id;
    _placedAt = crowd.position(id);
    if (crowd.onMesh(id)) transform().position(_placedAt);
    if (_hasDestination) crowd.SetDestination(id, _destination);
}

void NavMeshAgent::Unplaced() {
    _crowd = nullptr;
    _id = -1;
}

void NavMeshAgent::Place() {
    NavCrowd& crowd = *_crowd;
    crowd.Remove(_id);
    Placed(crowd, crowd.Add(transform().position(), Params()));
}

void NavMeshAgent::BeforeStep() {
    if (glm::distance(transform().position(), _placedAt) > MovedByCode) Place();
    _crowd->SetParams(_id, Params());
}

void NavMeshAgent::AfterStep(float deltaTime) {
    if (!_crowd->onMesh(_id)) return;
    Transform& t = transform();
    _placedAt = _crowd->position(_id);
    t.position(_placedAt);
    glm::vec3 flat = _crowd->velocity(_id);
    flat.y = 0;
    if (_updateRotation && glm::length(flat) > TurnSpeed)
        t.rotation(Math::RotateTowards(t.rotation(), Math::LookRotation(flat), _angularSpeed * deltaTime));
}

}  // namespace Engine
