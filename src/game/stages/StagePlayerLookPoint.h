#pragma once
#include "engine/core/Component.h"

namespace Client::Stages {

class Stage;

// A short-lived target that holds the player's gaze on a spot and keeps its
// stage uncleared: it joins the stage's targets on its first frame and
// removes itself `lifetime` seconds later (or when Destroy is called early).
class StagePlayerLookPoint : public Engine::Component {
public:
    float lifetime() const { return _lifetime; }
    void lifetime(float value) { _lifetime = value; }
    Stage* stage() const { return _stage; }
    void stage(Stage* value) { _stage = value; }
    int priority() const { return _priority; }
    void priority(int value) { _priority = value; }

    void Start() override;
    // Leaves the stage's targets and destroys the look point's object (which
    // drops the pending delayed call).
    void Destroy();
    void Fields(Engine::FieldVisitor& v) override;

private:
    float _lifetime = 0;
    Engine::Ref<Stage> _stage;
    int _priority = 0;
};

}  // namespace Client::Stages
