#pragma once
#include "engine/core/Component.h"
#include "engine/core/Curve.h"

namespace Client::Fxs::Spiders {

// One spider of the spiders death effect: it waits for its group's turn,
// drops in, trembles, then runs off outward and downward. The owner of the
// effect removes it afterwards.
class Spider : public Engine::Component {
public:
    void OnEnable() override;
    void Fields(Engine::FieldVisitor& v) override;

    // Each further group (sibling of the spider's parent) starts this much later.
    static constexpr float GroupDelay = 0.08f;
    static constexpr float FallSeconds = 0.6f;
    static constexpr float RunSpeed = 2.5f;

private:
    Engine::Routine Animation();

    Engine::Curve _fallCurve;  // fraction fallen over the normalised fall time
};

}  // namespace Client::Fxs::Spiders
