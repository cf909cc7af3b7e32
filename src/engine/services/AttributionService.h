#pragma once
#include "engine/core/Component.h"

namespace Engine {

// The install-attribution service: it starts itself (once per process) when
// its component is created, i.e. when the game copies the template carrying it.
class AttributionService : public Component {
public:
    static constexpr const char* ServiceName = "install-attribution";

    void Awake() override;
};

}  // namespace Engine
