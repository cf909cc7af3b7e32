#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Client::Enemies {

class Enemy;

// A row of enemies before the camera, each struck in turn by the next
// damage method of the list, one every `_interval` seconds; a fresh row
// comes once the last one has been removed.
class DeathsShowroom : public Engine::Component {
public:
    void Start() override;
    void Fields(Engine::FieldVisitor& v) override;

private:
    Engine::Routine Show();
    void SpawnRow();
    bool RowGone() const;

    Engine::Ref<Engine::SceneObject> _enemyTemplate;
    std::vector<std::string> _methods;
    float _interval = 1.5f;
    float _spacing = 1.2f;
    std::vector<Engine::Ref<Enemy>> _row;
};

}  // namespace Client::Enemies
