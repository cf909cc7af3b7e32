#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/Text.h"

namespace Client::Ui {

// The passive view of the level-won screen: one of two layouts, the
// experience bar filling towards the next element, that element's icon and
// name, the coin reward and the point the reward coins fly from. The Win
// flow state drives it and hides the next button after its click.
class WinScreen : public Engine::Component {
public:
    // Seconds the bar takes from its start to its end value.
    static constexpr float BarDuration = 1.5f;

    void Fields(Engine::FieldVisitor& v) override;

    Engine::SceneObject* nextButton() const { return _nextButton.get(); }
    void SetRewardText(std::string v);
    // 0: an element is still to be opened; 1: all are open; any other id hides both layouts.
    void SetState(int id);
    glm::vec3 GetRewardPoint() const;
    void SetElementName(std::string name);
    // On the filled icon and on its unfilled background alike.
    void SetElementSprite(Engine::Sprite* sprite);
    // Runs the bar linearly from `from` to `to`; a second call does not stop the first.
    void PlayProgressBar(float from, float to);

private:
    void SetProgressBarAmount(float value);
    Engine::Routine BarProcess(float startValue, float endValue);

    Engine::Ref<Engine::Text> rewardLabel;
    Engine::Ref<Engine::Text> _progressBarLabel;
    Engine::Ref<Engine::ImageWidget> _progressBarAmountImage;
    Engine::Ref<Engine::ImageWidget> _elementIconImage;
    Engine::Ref<Engine::ImageWidget> _elementIconBackgroundImage;
    Engine::Ref<Engine::Text> _elementNameLabel;
    Engine::Ref<Engine::Transform> _rewardPoint;
    Engine::Ref<Engine::SceneObject> _nextButton;
    Engine::Ref<Engine::SceneObject> _state1;
    Engine::Ref<Engine::SceneObject> _state2;
};

}  // namespace Client::Ui
