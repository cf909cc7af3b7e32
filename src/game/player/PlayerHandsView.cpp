/*
 * Plays the hands' states by name: the shot's name is a field of each weapon, the refusal's a
 * constant shared by them all.
 */
#include "game/player/PlayerHandsView.h"

#include "engine/animation/Animator.h"

namespace Client::Players {

void PlayerHandsView::PlayShot() { _animator->Play(_shotName); }

void PlayerHandsView::PlayFail() { _animator->Play(FailState); }

void PlayerHandsView::Fields(Engine::FieldVisitor& v) {
    v("_animator", _animator);
    v("_shotName", _shotName);
    v("_shotDelay", _shotDelay);
}

}  // namespace Client::Players
