#pragma once
#include "engine/core/Component.h"

namespace Client::Players {
class PointerInput;
class Raycaster;

// A weapon on the player's rig: it acts while the finger is down on the
// pointer catcher and aims through the ray caster of the rig above it.
class AimedWeapon : public Engine::Component {
public:
    void Awake() override;

protected:
    bool isPressed() const;
    const Raycaster& raycaster() const { return *_raycaster; }

private:
    Engine::Ref<Raycaster> _raycaster;
    Engine::Ref<PointerInput> _pointerInput;
};

}  // namespace Client::Players
