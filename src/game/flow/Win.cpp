#include "game/flow/Win.h"

#include <string>

#include "engine/audio/mixer/SoundBank.h"
#include "engine/core/Log.h"
#include "game/flow/LevelOutcomes.h"
#include "game/framework/IInjector.h"

namespace Client {

using Quarn::CustomEvent::Bind;

void Win::Awake() {
    IInjector* injector = GetComponentInParent<IInjector>();
    _winScreen = injector->GetExternalLink<Ui::WinScreen>();
    _playerModel = injector->GetExternalLink<PlayerModel>();
    _clickEvent = &injector->GetExternalEvent<Quarn::ClickEvent>();
    _levelLoader = injector->GetExternalLink<ILevelLoader>();
    _coinPartilces = injector->GetExternalLink<Ui::CoinPartilces>();
}

void Win::OnEnable() {
    world().System<LevelOutcomes>().Won();
    // The fight's music gives way to the jingle; the next lobby starts its own.
    Engine::SoundBank& sounds = world().System<Engine::SoundBank>();
    sounds.StopMusic(OutcomeMusicFade);
    sounds.Play("win");
    _winScreen->sceneObject().SetActive(true);
    if (_playerModel->isAllSkillsOpen()) {
        _winScreen->SetState(1);
    } else {
        _winScreen->SetState(0);
        ShowProgress();
    }
    _winScreen->SetRewardText(std::to_string(RewardCoins));
    _coinPartilces->Play(Ui::CoinPartilces::Space::CameraCanvas, _winScreen->GetRewardPoint(), RewardCoins,
                         RewardCoinCount, RewardFlightId);
    _clickEvent->Add(Bind<&Win::OnClick>(this), ClickOrder);
}

// The bar runs from the progress before this win's point to the progress
// after it, towards the element that opens next; then the point is granted.
void Win::ShowProgress() {
    const float start = _playerModel->GetExperienceForOpenNextElementNormalized(0);
    const float end = _playerModel->GetExperienceForOpenNextElementNormalized(1);
    _winScreen->PlayProgressBar(start, end);
    SkillModel* next = _playerModel->GetNextOpenSkill();
    _winScreen->SetElementSprite(next->sprite());
    _winScreen->SetElementName(next->config()->displayName);
    bool isOpenElement = false;
    _playerModel->AddSkillsExperience(isOpenElement);
    if (isOpenElement)
        Engine::Log::Info("Win.OnEnable(open player-element-" + _playerModel->GetLastOpenSkill()->name() + ")");
}

// The screen stays up: the next load replaces the whole scene.
void Win::OnDisable() { _clickEvent->Del(Bind<&Win::OnClick>(this), ClickOrder); }

void Win::OnClick(Quarn::ClickEvent& click, Quarn::CustomEvent::EventOptions&) {
    if (click.name != "win.next") return;
    _winScreen->nextButton()->SetActive(false);
    Invoke(&Win::LoadNextLevel, NextLevelDelay);
}

void Win::LoadNextLevel() { _levelLoader->LoadNext(); }

}  // namespace Client
