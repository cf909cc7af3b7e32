/*
 * Runs the lost level: enabling it counts the failure, fades the music, plays the fail sound,
 * shows the screen and starts listening for clicks, and a click named "fail.retry" reloads the
 * level. Awake fetches the links that OnEnable uses, so it must run first.
 */
#include "game/flow/Fail.h"

#include "engine/audio/mixer/SoundBank.h"
#include "game/flow/LevelOutcomes.h"
#include "game/flow/Win.h"
#include "game/framework/IInjector.h"

namespace Client {

using Quarn::CustomEvent::Bind;

void Fail::Awake() {
    IInjector* injector = GetComponentInParent<IInjector>();
    _failScreen = injector->GetExternalLink<Engine::SceneObject>("fail-screen");
    _clickEvent = &injector->GetExternalEvent<Quarn::ClickEvent>();
    _levelLoader = injector->GetExternalLink<ILevelLoader>();
}

void Fail::OnEnable() {
    world().System<LevelOutcomes>().Failed();
    Engine::SoundBank& sounds = world().System<Engine::SoundBank>();
    // Uses the fade length defined in Win, so changing it there changes this fade too.
    sounds.StopMusic(Win::OutcomeMusicFade);
    sounds.Play("fail");
    _failScreen->SetActive(true);
    _clickEvent->Add(Bind<&Fail::OnClick>(this), ClickOrder);
}

// The screen stays up: the reload replaces the whole scene.
void Fail::OnDisable() { _clickEvent->Del(Bind<&Fail::OnClick>(this), ClickOrder); }

void Fail::OnClick(Quarn::ClickEvent& click, Quarn::CustomEvent::EventOptions&) {
    if (click.name == "fail.retry") _levelLoader->Reload();
}

}  // namespace Client
