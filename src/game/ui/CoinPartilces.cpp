/*
 * Launches bursts of coin copies and flies them to a target, reporting the value that lands. Play
 * splits the amount and adds one entry per coin to _coinsMove; CoinsUpdate then advances each
 * entry every frame, destroys the arrived copies and sends their sum through onCoinsAdd. The value
 * travels with the coins, so listeners hear of it on landing and not at launch.
 */
#include "game/ui/CoinPartilces.h"

#include <algorithm>

#include "engine/audio/mixer/SoundBank.h"
#include "engine/core/World.h"

namespace Client::Ui {

const glm::quat CoinPartilces::rotationIdentity{1, 0, 0, 0};

void CoinPartilces::Fields(Engine::FieldVisitor& v) {
    v("_templates", _templates);
    v("_targetPositions", _targetPositions);
    v("_moveCurve", _moveCurve);
    v("_uiCamera", _uiCamera);
    v("_mainCamera", _mainCamera);
}

void CoinPartilces::Awake() {
    _coinsMove.reserve(InitialCapacity);
    // A camera set by content is kept; the world's main camera only fills the gap.
    if (!_mainCamera) _mainCamera = Engine::Camera::main(world());
}

// The id must be a valid index into both _templates and _targetPositions.
void CoinPartilces::Play(Space space, glm::vec3 position, int amount, int countCoins, int id) {
    const int n = std::max(1, countCoins);
    const glm::vec2 origin = StartPoint(space, position);
    const int per = amount / n;
    // The first coin takes what integer division leaves over: 10 over 3 coins gives per = 3 and
    // first = 10 + 3 - 9 = 4, so 4 + 3 + 3 = 10.
    const int first = std::max(0, amount + per - per * n);
    const glm::vec2 target(_targetPositions[static_cast<size_t>(id)]->position());
    const Engine::SceneObject& coinTemplate = *_templates[static_cast<size_t>(id)];
    world().System<Engine::SoundBank>().Play("coin-fly");
    for (int i = 0; i < n; ++i) {
        const glm::vec2 start = origin + StartRadius * world().random().InsideUnitCircle();
        Engine::SceneObject* copy =
            world().Instantiate(coinTemplate, {start, 0}, rotationIdentity, &transform());
        // Coin i starts at -0.025 * i seconds, so coin 4 begins at -0.1 and lands about 0.1 s
        // after coin 0.
        _coinsMove.push_back(Coin{target, &copy->transform(), i == 0 ? first : per, -Stagger * static_cast<float>(i),
                                  start, id});
    }
}

glm::vec2 CoinPartilces::StartPoint(Space space, const glm::vec3& position) const {
    if (space == Space::CameraCanvas) return glm::vec2(position);
    // Goes through the screen: the main camera projects the level point, and the interface camera
    // brings it back into the plane the coins fly in.
    return glm::vec2(_uiCamera->ScreenToWorldPoint(_mainCamera->WorldToScreenPoint(position)));
}

void CoinPartilces::CoinsUpdate() {
    const float dt = world().time().deltaTime;
    int arrived = 0;
    for (size_t i = 0; i < _coinsMove.size();) {
        Coin& coin = _coinsMove[i];
        if (!CoinsMoveUpdate(coin, dt)) {
            ++i;
            continue;
        }
        arrived += coin.amount;
        world().Destroy(&coin.transform->sceneObject());
        // Swap-removal; the coin moved into this slot is examined next.
        if (&coin != &_coinsMove.back()) coin = std::move(_coinsMove.back());
        _coinsMove.pop_back();
    }
    if (arrived > 0) {
        // One chime per frame however many coins landed in it, so a burst rings as a quick run.
        world().System<Engine::SoundBank>().Play("coin-land");
        // Invoked after the loop, since a handler that calls Play may reallocate _coinsMove.
        onCoinsAdd.Invoke(arrived);
    }
}

bool CoinPartilces::CoinsMoveUpdate(Coin& coin, float dt) {
    coin.time += dt;
    // Clamped so that a curve that overshoots cannot carry a coin past its target; arrival depends
    // on time alone.
    const float v = std::clamp(_moveCurve.Evaluate(coin.time), 0.0f, 1.0f);
    const glm::vec2 at = coin.startPosition + (coin.targetPosition - coin.startPosition) * v;
    coin.transform->localPosition({at, 0});
    return coin.time >= 1;
}

}  // namespace Client::Ui
