#pragma once
#include <memory>
#include <vector>

#include "engine/core/CoreKey.h"

namespace Engine {

class Component;
class Object;
class SceneObject;
struct Liveness;

// Destruction of scene objects and components: queued to the end of the
// frame or timed in game time, and torn down in a fixed order — children
// before parents, every OnDisable of a tree before its first OnDestroy, then
// the modules are told.
class Destruction {
public:
    // What tearing down needs of the runtime that owns the objects.
    class Owner {
    public:
        virtual void DisableComponent(Component& component) = 0;
        // The object's components are gone: modules forget it, delayed calls are dropped.
        virtual void ObjectGone(SceneObject& object) = 0;
        virtual void ComponentGone(Component& component) = 0;
        virtual std::unique_ptr<SceneObject> ReleaseRoot(SceneObject& root, CoreKey) = 0;

    protected:
        ~Owner() = default;
    };

    explicit Destruction(Owner& owner) : _owner(owner) {}

    // At the end of the frame, or once `delay` seconds have passed after `now`.
    void Queue(Object* object, float delay, double now);
    // Queues the timed destructions due by `now`, then destroys everything
    // queued, including what the destroy calls queue meanwhile.
    void RunDue(double now);
    void DestroyNow(Object* object);

private:
    struct Timed {
        std::shared_ptr<const Liveness> life;
        Object* object;
        double due;
    };

    void TearDown(SceneObject& root);

    Owner& _owner;
    std::vector<Timed> _timed;
    std::vector<Object*> _queue;
    std::vector<std::shared_ptr<const Liveness>> _queueLife;
};

}  // namespace Engine
