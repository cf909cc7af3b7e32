#include "game/debug/AutoPlayer.h"

#include <cmath>
#include <stdexcept>
#include <string_view>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TapTarget.h"
#include "game/enemies/CharacterShield.h"
#include "game/enemies/Enemy.h"
#include "game/flow/Fail.h"
#include "game/flow/Lobby.h"
#include "game/flow/Run.h"
#include "game/flow/Win.h"
#include "game/player/Player.h"
#include "game/player/WeaponContainer.h"
#include "game/progression/SkillConfig.h"
#include "game/progression/SkillModel.h"
#include "game/stages/Stage.h"
#include "game/ui/PlayerElementsChoosePopup.h"

namespace Client::Debug {

namespace {
// Frames a tap on a button or the strip is given before the next decision:
// the strip glides for about 0.3 s.
constexpr int TapSettleFrames = 24;
// Half the strip's width off its centre is the neighbouring cell.
constexpr float StripStep = 0.3f;

bool Breaks(std::string_view method) { return method == "shuriken" || method == "wind"; }

// Whole pixels, as a finger on a screen gives them.
glm::vec2 Pixel(glm::vec2 point) { return glm::round(point); }
}  // namespace

void AutoPlayer::Act(Engine::World& world) {
    Engine::Input& input = world.System<Engine::Input>();
    if (_tapping) {
        input.PointerUp(_point);
        _tapping = false;
        return;
    }
    if (_wait > 0) {
        --_wait;
        return;
    }
    if (world.FindObjectOfType<Lobby>()) {
        Release(input);
        // The empty upper middle of the lobby: the full-screen catcher starts the run.
        const glm::vec2 size = input.screenSize();
        Tap(input, Pixel({size.x / 2, size.y * 0.7f}));
    } else if (world.FindObjectOfType<Win>()) {
        Release(input);
        TapWidget(world, "win.next");
    } else if (world.FindObjectOfType<Fail>()) {
        Release(input);
        TapWidget(world, "fail.retry");
    } else if (world.FindObjectOfType<Run>()) {
        if (Players::Player* player = world.FindObjectOfType<Players::Player>()) Fight(world, *player);
        else Release(input);
    } else {
        Release(input);
    }
}

// The target the player's aim takes when some weapon can hurt it, else the
// nearest enemy of the stage that one can.
void AutoPlayer::Fight(Engine::World& world, Players::Player& player) {
    Engine::Input& input = world.System<Engine::Input>();
    Stages::Stage* stage = player.stage();
    Engine::Camera* camera = Engine::Camera::main(world);
    if (!stage || !camera || player.state() != Players::Player::State::OnStage) {
        Release(input);
        return;
    }
    const glm::vec3 from = player.transform().position();
    Engine::Transform* aimed = stage->PlayerTargets_GetMeleeTarget(from);
    Enemies::Enemy* chosen = nullptr;
    std::optional<int> chosenWeapon;
    float nearest = INFINITY;
    for (Enemies::Enemy* enemy : world.FindObjectsOfType<Enemies::Enemy>()) {
        if (Enemies::Enemy::IsDeathState(enemy->state()) || enemy->stageTarget().stage() != stage) continue;
        std::optional<int> weapon = ChooseWeapon(player, *enemy);
        Engine::Transform* point = enemy->stageTarget().playerLookPoint();
        if (!weapon || !point) continue;
        const float distance = point == aimed ? -1.0f : glm::distance(from, point->position());
        if (distance < nearest) {
            nearest = distance;
            chosen = enemy;
            chosenWeapon = weapon;
        }
    }
    if (!chosen) {
        Release(input);
        return;
    }
    const int current = player.weapons().currentWeapon();
    if (*chosenWeapon != current && current >= 0) {
        Release(input);
        TurnStripTowards(world, current, *chosenWeapon);
        return;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(chosen->stageTarget().playerLookPoint()->position());
    if (screen.z <= 0) {
        Release(input);
        return;
    }
    Hold(input, Pixel(glm::vec2(screen)));
}

std::optional<int> AutoPlayer::ChooseWeapon(Players::Player& player, Enemies::Enemy& enemy) const {
    const Players::WeaponContainer& weapons = player.weapons();
    const Characters::CharacterShield* shield = enemy.GetComponentInChildren<Characters::CharacterShield>();
    const bool shielded = shield && !shield->health().isZero();
    auto fits = [&](int i) {
        const std::string& method = weapons.GetSkill(i).config()->damageMethod;
        return shielded ? Breaks(method) : enemy.CanTakeDamage(method);
    };
    const int current = weapons.currentWeapon();
    if (current >= 0 && current < weapons.count() && fits(current)) return current;
    for (int i = 0; i < weapons.count(); ++i)
        if (fits(i)) return i;
    return std::nullopt;
}

bool AutoPlayer::TurnStripTowards(Engine::World& world, int current, int weapon) {
    auto* popup = world.FindObjectOfType<Ui::PlayerElementsChoosePopup>();
    Ui::ScrollView2* strip = popup ? popup->scrollView() : nullptr;
    auto* rect = strip ? strip->sceneObject().GetComponent<Engine::RectTransform>() : nullptr;
    Engine::Canvas* canvas = strip ? Engine::Canvas::RootOf(strip->sceneObject()) : nullptr;
    if (!rect || !canvas) return false;
    glm::vec2 low(INFINITY), high(-INFINITY);
    for (const glm::vec3& corner : rect->GetWorldCorners()) {
        std::optional<glm::vec2> point = canvas->WorldToScreen(corner);
        if (!point) return false;
        low = glm::min(low, *point);
        high = glm::max(high, *point);
    }
    const glm::vec2 centre = (low + high) / 2.0f;
    const float step = (high.x - low.x) * StripStep * (weapon > current ? 1.0f : -1.0f);
    Tap(world.System<Engine::Input>(), Pixel({centre.x + step, centre.y}));
    return true;
}

bool AutoPlayer::TapWidget(Engine::World& world, const std::string& name) {
    try {
        Tap(world.System<Engine::Input>(), Pixel(Engine::FindTapTarget(world, name)));
        return true;
    } catch (const std::runtime_error&) {
        return false;  // not shown yet, or already tapped
    }
}

void AutoPlayer::Tap(Engine::Input& input, glm::vec2 point) {
    _point = point;
    input.PointerDown(point);
    _tapping = true;
    _wait = TapSettleFrames;
}

void AutoPlayer::Hold(Engine::Input& input, glm::vec2 point) {
    if (!_holding) input.PointerDown(point);
    else if (point != _point) input.PointerMove(point);
    _point = point;
    _holding = true;
}

void AutoPlayer::Release(Engine::Input& input) {
    if (!_holding) return;
    input.PointerUp(_point);
    _holding = false;
}

}  // namespace Client::Debug
