#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/navigation/NavCrowd.h"

namespace Engine {

class NavCrowd;
class Navigation;

// A navigation agent: walks its scene object over the world's navigation
// mesh to a destination, steering round other agents, and turns it to face
// where it walks (updateRotation).
//
// Asking for a destination (destination(v) or SetDestination) starts a path
// search that the navigation step of the frame runs, after all per-frame
// calls. So in the frame a destination is set, and until its path has been
// found (usually the next frame; a long path may take a few), pathPending()
// is true and remainingDistance() is infinite; afterwards pathPending() is
// false and remainingDistance() is the length of the path still to walk.
// A destination that cannot be placed on the mesh (or an agent that stands
// off it) fails: pathPending() false, hasPath() false, remainingDistance()
// infinite. Without a path remainingDistance() is 0.
//
// Disabling the agent stops it where it is and drops its path; a disabled
// agent takes no destination. Moving the transform by code places the agent
// anew at the next navigation step, keeping its destination.
class NavMeshAgent : public Component {
public:
    // Asks for a path to `target`; false when the agent is disabled.
    bool SetDestination(const glm::vec3& target);
    void destination(const glm::vec3& target) { SetDestination(target); }
    // The point last asked for (zero before any).
    const glm::vec3& destination() const { return _destination; }
    // Drops the path: the agent brakes to a halt.
    void ResetPath();
    bool pathPending() const;
    bool hasPath() const;
    float remainingDistance() const;
    // Where the agent stands on the mesh (its transform follows it each step).
    glm::vec3 nextPosition() const;
    glm::vec3 velocity() const;
    bool isOnNavMesh() const;
    // Moves the agent and its transform to `position` at once, keeping the destination.
    void Warp(const glm::vec3& position);

    // A stopped agent keeps its path but brakes and stays.
    bool isStopped() const { return _isStopped; }
    void isStopped(bool value) { _isStopped = value; }
    bool updateRotation() const { return _updateRotation; }
    void updateRotation(bool value) { _updateRotation = value; }
    float speed() const { return _speed; }
    void speed(float value) { _speed = value; }
    float acceleration() const { return _acceleration; }
    void acceleration(float value) { _acceleration = value; }
    // Degrees per second of automatic turning.
    float angularSpeed() const { return _angularSpeed; }
    void angularSpeed(float value) { _angularSpeed = value; }
    // The agent brakes once its remaining distance is this short.
    float stoppingDistance() const { return _stoppingDistance; }
    void stoppingDistance(float value) { _stoppingDistance = value; }
    // Its size for keeping clear of other agents (the distance kept from walls
    // is the mesh's agent radius).
    float radius() const { return _radius; }
    void radius(float value) { _radius = value; }
    float height() const { return _height; }
    void height(float value) { _height = value; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

private:
    friend class Navigation;
    // Navigation's side: joining a crowd, and the steps around its update.
    void Placed(NavCrowd& crowd, int id);
    void Unplaced();
    void Place();
    void BeforeStep();
    void AfterStep(float deltaTime);
    bool placed() const { return _crowd != nullptr; }
    NavAgentParams Params() const;

    float _speed = 3.5f;
    float _angularSpeed = 120.0f;
    float _acceleration = 8.0f;
    float _stoppingDistance = 0.0f;
    float _radius = 0.5f;
    float _height = 2.0f;
    bool _updateRotation = true;
    bool _isStopped = false;

    glm::vec3 _destination{0};
    bool _hasDestination = false;  // asked for and not reset
    NavCrowd* _crowd = nullptr;
    int _id = -1;
    glm::vec3 _placedAt{0};  // where the last step left the transform
};

}  // namespace Engine
