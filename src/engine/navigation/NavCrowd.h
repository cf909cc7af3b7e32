#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/navigation/NavMesh.h"

namespace Engine {

// How one crowd agent moves.
struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;         // top speed; 0 holds the agent where it is
    float acceleration = 8.0f;  // also how fast it brakes
    bool avoidOthers = true;    // steer round other agents, and keep apart from them
};

// Where an agent's path stands. Pending: asked for, still being searched
// (the search runs inside Update, a bounded amount each frame).
enum class NavPathState { None, Pending, Valid, Failed };

// Agents walking a navigation mesh together, steering round each other.
// Agents are numbered by the crowd; a number is reused after Remove.
class NavCrowd {
public:
    NavCrowd(const NavMesh& mesh, int capacity, float maxAgentRadius);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    int capacity() const { return _capacity; }
    // An agent at the mesh point nearest `position`; -1 when the crowd is full.
    int Add(const glm::vec3& position, const NavAgentParams& params);
    void Remove(int agent);
    void SetParams(int agent, const NavAgentParams& params);
    // Asks for a path to the mesh point nearest `target`. Fails at once (state
    // Failed, false) when the target or the agent is not on the mesh.
    bool SetDestination(int agent, const glm::vec3& target);
    // Drops the path; the agent brakes to a halt.
    void ResetPath(int agent);
    // Searches paths, steers and moves every agent by `deltaTime` seconds.
    void Update(float deltaTime);

    // False for an agent placed away from the mesh: it never moves.
    bool onMesh(int agent) const;
    glm::vec3 position(int agent) const;
    glm::vec3 velocity(int agent) const;
    NavPathState pathState(int agent) const;
    // True when a valid path ends short of the requested point (it cannot be reached).
    bool pathPartial(int agent) const;
    // Along the path from the agent to its end: 0 without a path, infinite while
    // pending or after a failure.
    float RemainingDistance(int agent) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    const NavMesh& _mesh;
    int _capacity;
};

}  // namespace Engine
