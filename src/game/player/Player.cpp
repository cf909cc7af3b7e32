/*
 * Takes the player through the stages as a state machine. Update polls only the lobby and stage
 * states and leaves them through SetState. The move between stages is carried by two chained
 * tweens instead, whose callbacks start the second hop, enter the next stage or finish. `_stage`
 * is the shared record of progress: it is set in the lobby and moves on only after a landing. The
 * behaviours are members without a life of their own, so this component wakes, enables and
 * disables them.
 */
#include "game/player/Player.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/framework/SharedObject.h"
#include "game/framework/Tweener.h"
#include "game/progression/PlayerModel.h"
#include "game/progression/SharedData.h"
#include "game/stages/Stage.h"
#include "game/stages/StagesParent.h"

namespace Client::Players {

namespace {
constexpr float SlideHeight = 0.0f;  // the first hop slides to the take-off point
constexpr float JumpHeight = 3.0f;
constexpr float HopDuration = 1.0f;
const glm::vec3 LandingLookRaise{0, 1, 0};
}  // namespace

void Player::Fields(Engine::FieldVisitor& v) {
    v("_lookAtBehaviour", _lookAtBehaviour);
    v("_weaponContainer", _weaponContainer);
    v("_weaponPopup", _weaponPopup);
    v("_health", _health);
}

void Player::Awake() {
    IInjector& injector = *GetComponent<IInjector>();
    SharedObject& sharedObject = *GetComponent<SharedObject>();
    _stagesParent = injector.GetExternalLink<Client::Stages::StagesParent>();
    _playerModel = injector.GetExternalLink<Client::PlayerModel>();
    _gameSharedData = injector.GetExternalLink<Client::SharedData>();
    // The popup and the eye effect look the container up as an internal link.
    sharedObject.AddInterLink(&_weaponContainer);
    _lookAtBehaviour.Awake(injector);
    _weaponContainer.Awake(injector);
    _weaponPopup.Awake(injector);
    _eyeFxBehaviour.Awake(injector);
}

void Player::OnEnable() {
    for (int i = 0; i < _playerModel->openSkillsCount(); ++i) _weaponContainer.AddWeapon(_playerModel->GetSkill(i));
    _lookAtBehaviour.enabled(true);
    _weaponContainer.enabled(true);
    _eyeFxBehaviour.enabled(true);
    // The weapon popup stays off until the player stands on a stage.
    _state = State::None;
    // Runs the lobby's enter step at once, so the player already stands on stage 0 before its next
    // Update.
    SetState(State::InLobby);
}

void Player::OnDisable() {
    _lookAtBehaviour.enabled(false);
    _weaponContainer.enabled(false);
    _weaponPopup.enabled(false);
    _eyeFxBehaviour.enabled(false);
}

void Player::Update() {
    switch (_state) {
        case State::InLobby: InLobby_Update(); break;
        case State::OnStage: OnStage_Update(); break;
        default: break;
    }
    // Run after the state step, so both see what that step changed, such as the popup being
    // enabled or disabled in this same frame.
    _weaponPopup.Run();
    _eyeFxBehaviour.Run();
}

void Player::LateUpdate() { _lookAtBehaviour.Run(); }

void Player::SetState(State state) {
    switch (state) {
        case State::None: break;
        case State::InLobby: InLobby_Enter(); break;
        case State::MoveToNextPoint: MoveToNextPoint_Enter(); break;
        case State::OnStage: OnStage_Enter(); break;
        case State::Finished: Finished_Enter(); break;
        case State::Die: Die_Enter(); break;
    }
    // Stored last, so a SetState made inside an enter step would be overwritten here. Starting the
    // tween in MoveToNextPoint_Enter keeps to this: its first step cannot complete, so the
    // callback comes in a later frame.
    _state = state;
}

void Player::InLobby_Enter() {
    _stage = _stagesParent->GetStage(0);
    transform().position(_stage->GetPlayerPoint(0));
    _lookAtBehaviour.direction(_stage->GetPlayerPointDirection(0));
}

void Player::InLobby_Update() {
    // The fight starts on the first stage, without a jump.
    if (_gameSharedData->isRunState) SetState(State::OnStage);
}

void Player::OnStage_Enter() {
    _lookAtBehaviour.direction(_stage->GetPlayerPointDirection(0));
    _weaponPopup.enabled(true);
    // The first stage gets its flag here. On later stages OnTween2Complete has already set it, and
    // this repeats the same value.
    if (_stage) _stage->isPlayerOnStage(true);
}

void Player::OnStage_Update() {
    // With no target the last aim stays.
    if (_stage)
        if (Engine::Transform* target = _stage->PlayerTargets_GetMeleeTarget(transform().position()))
            _lookAtBehaviour.point(target->position());
    // Tested before the empty target list, and followed by a return, so a player who dies in the
    // frame the last enemy falls ends in Die and does not hop on.
    if (!_gameSharedData->isRunState || _health.isZero()) {
        SetState(State::Die);
        return;
    }
    // Space is the developer's shortcut past a stage.
    if ((_stage && _stage->PlayerTargets_Count() == 0) || world().System<Engine::Input>().GetKeyDown("Space"))
        SetState(State::MoveToNextPoint);
}

void Player::MoveToNextPoint_Enter() {
    // Null on the last stage. The player then still slides to point 1, facing the way point 0
    // does, and OnTween1Complete ends the run.
    Client::Stages::Stage* next = _stage->GetNextState();
    StartRoutine(Quarn::Tweener::JumpToPointTween(transform(), _stage->GetPlayerPoint(1), SlideHeight, HopDuration,
                                                  [this] { OnTween1Complete(); }));
    if (next) _lookAtBehaviour.point(next->GetPlayerPoint(0));
    else _lookAtBehaviour.direction(_stage->GetPlayerPointDirection(0));
}

// The state stays MoveToNextPoint through both hops, so Update polls neither targets nor health
// until a callback changes it.
void Player::OnTween1Complete() {
    Client::Stages::Stage* next = _stage->GetNextState();
    if (next) {
        StartRoutine(Quarn::Tweener::JumpToPointTween(transform(), next->GetPlayerPoint(0), JumpHeight, HopDuration,
                                                      [this] { OnTween2Complete(); }));
        _lookAtBehaviour.point(next->GetPlayerPoint(1) + LandingLookRaise);
    } else {
        _lookAtBehaviour.direction(_stage->GetPlayerPointDirection(1));
        SetState(State::Finished);
    }
}

void Player::OnTween2Complete() {
    // Moved on only at the landing: until then `_stage` is the stage being left, which is what
    // lets OnTween1Complete ask it for the same next stage again.
    _stage = _stage->GetNextState();
    // Enemies of the new stage start attacking when they see this.
    _stage->isPlayerOnStage(true);
    SetState(State::OnStage);
}

// Finished and Die have no update step, so the player stays in them until the next enable. Only
// the popup is switched off; the aim keeps running.
void Player::Finished_Enter() { _weaponPopup.enabled(false); }

void Player::Die_Enter() { _weaponPopup.enabled(false); }

}  // namespace Client::Players
