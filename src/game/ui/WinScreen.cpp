/*
 * Puts the win flow's values into the screen's widgets. Most setters write straight through, while
 * PlayProgressBar starts a routine that sends a new amount to SetProgressBarAmount each frame,
 * which keeps the bar, the icon's fill and the percentage in step.
 */
#include "game/ui/WinScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "game/ui/CompositeFormat.h"

namespace Client::Ui {

void WinScreen::Fields(Engine::FieldVisitor& v) {
    v("rewardLabel", rewardLabel);
    v("_progressBarLabel", _progressBarLabel);
    v("_progressBarAmountImage", _progressBarAmountImage);
    v("_elementIconImage", _elementIconImage);
    v("_elementIconBackgroundImage", _elementIconBackgroundImage);
    v("_elementNameLabel", _elementNameLabel);
    v("_rewardPoint", _rewardPoint);
    v("_nextButton", _nextButton);
    v("_state1", _state1);
    v("_state2", _state2);
}

void WinScreen::SetRewardText(std::string v) { rewardLabel->text(std::move(v)); }

void WinScreen::SetState(int id) {
    _state1->SetActive(id == 0);
    _state2->SetActive(id == 1);
}

glm::vec3 WinScreen::GetRewardPoint() const { return _rewardPoint->position(); }

void WinScreen::SetElementName(std::string name) { _elementNameLabel->text(std::move(name)); }

void WinScreen::SetElementSprite(Engine::Sprite* sprite) {
    _elementIconImage->sprite(sprite);
    _elementIconBackgroundImage->sprite(sprite);
}

void WinScreen::PlayProgressBar(float from, float to) { StartRoutine(BarProcess(from, to)); }

// Takes a fraction, where 1 is full: 0.125 gives 12.5 and reads "12%", while 0.375 gives 37.5 and
// reads "38%".
void WinScreen::SetProgressBarAmount(float value) {
    _progressBarAmountImage->fillAmount(value);
    _elementIconImage->fillAmount(value);
    // nearbyint rounds in the default mode: halves go to the even neighbour.
    const int percent = static_cast<int>(std::nearbyint(value * 100));
    _progressBarLabel->text(CompositeFormat("{0}%", percent));
}

Engine::Routine WinScreen::BarProcess(float startValue, float endValue) {
    float time = 0;
    // The body runs before the test, so the bar is written at least once however long the frame.
    do {
        time += world().time().deltaTime / BarDuration;
        // Time is a fraction of BarDuration, capped so that the last pass writes the end value.
        // From 0.2 to 0.6, the amount after 0.75 s is 0.4.
        SetProgressBarAmount(startValue + (endValue - startValue) * std::min(time, 1.0f));
        co_await Engine::NextFrame{};
    } while (time < 1);
}

}  // namespace Client::Ui
