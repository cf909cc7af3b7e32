/*
 * Turns the state of the player's stage into one shot: a pixel to hold and an element index to
 * fire. Choose first asks Crate for a projectile, and only when there is none ranks the stage's
 * living enemies by urgency, dropping those for which ChooseWeapon finds no element or OnScreen no
 * pixel. Nothing is remembered between calls, so a caller that asks again each frame follows a
 * moving target.
 */
#include "game/debug/AutoPlayerAim.h"

#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/debug/AutoPlayerScene.h"
#include "game/debug/GameDebugWindow.h"
#include "game/enemies/BoxProjectile.h"
#include "game/enemies/CharacterShield.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/Hostage.h"
#include "game/player/Player.h"
#include "game/player/WeaponContainer.h"
#include "game/progression/SkillConfig.h"
#include "game/progression/SkillModel.h"
#include "game/stages/Stage.h"
#include "game/stages/StageHostageList.h"

namespace Client::Debug {

namespace {
using Hostage = Characters::Hostages::Hostage;

// A shield sits on a direct child of its enemy.
const Characters::CharacterShield* ShieldOf(const Enemies::Enemy& enemy) {
    const Engine::SceneObject& root = enemy.sceneObject();
    for (int i = 0; i < root.childCount(); ++i) {
        const Engine::SceneObject* child = root.child(i);
        // A switched-off child is passed over with any shield it carries, so its enemy counts as
        // bare.
        if (!child->activeSelf()) continue;
        if (const auto* shield = child->GetComponent<Characters::CharacterShield>()) return shield;
    }
    return nullptr;
}

// The whole pixel a finger would press to cover `point`; none when the
// camera does not show it, or when it lies in the top-left corner, where a
// held finger opens the debug window.
std::optional<glm::vec2> OnScreen(Engine::World& world, const Engine::Camera& camera, const glm::vec3& point) {
    const glm::vec3 screen = camera.WorldToScreenPoint(point);
    const glm::vec2 size = world.System<Engine::Input>().screenSize();
    // A point behind the camera can still project to x and y inside the screen, so the depth in z
    // is tested too.
    if (screen.z <= 0 || screen.x < 0 || screen.y < 0 || screen.x >= size.x || screen.y >= size.y) return std::nullopt;
    const glm::vec2 pixel = glm::round(glm::vec2(screen));
    const float corner = GameDebugWindow::CornerSize;
    // The rounded pixel is tested because it is the one pressed: on a screen 1000 high with a
    // corner of 80, (80.4, 920) rounds to (80, 920) and is refused, while (81, 920) passes.
    if (pixel.x <= corner && pixel.y >= size.y - corner) return std::nullopt;
    return pixel;
}
}  // namespace

std::optional<AutoPlayerAim::Shot> AutoPlayerAim::Choose(Engine::World& world, const Players::Player& player,
                                                         const Engine::Camera& camera) {
    // Asked before the stage is looked at, so a crate is shot at even while the player has no
    // stage.
    if (std::optional<Shot> crate = Crate(world, player, camera)) return crate;
    Stages::Stage* stage = player.stage();
    if (!stage) return std::nullopt;
    const glm::vec3 from = player.transform().position();
    std::vector<glm::vec3> hostages;
    if (const auto* list = stage->GetComponent<Stages::StageHostageList>())
        for (int i = 0; i < list->Count(); ++i) {
            const Hostage* hostage = list->Get(i);
            if (hostage && hostage->isAlive() && hostage->state() == Hostage::State::Fear)
                hostages.push_back(hostage->transform().position());
        }
    const Engine::Transform* aimed = stage->PlayerTargets_GetMeleeTarget(from);

    // Smaller is sooner: the distance to the nearest living hostage, else to
    // the player, with the aim's own target before all others.
    auto urgency = [&](const Enemies::Enemy& enemy, const Engine::Transform& point) {
        // -1 lies below any distance, so the aimed target wins if it passes the filters below;
        // otherwise the nearest remaining enemy does. With frightened hostages the aim plays no
        // part: an enemy 2 from a hostage beats one 3 away, however far both are from the player.
        if (hostages.empty()) return &point == aimed ? -1.0f : glm::distance(from, point.position());
        float nearest = INFINITY;
        for (const glm::vec3& hostage : hostages)
            nearest = std::min(nearest, glm::distance(hostage, enemy.transform().position()));
        return nearest;
    };
    std::optional<Shot> chosen;
    float best = INFINITY;
    // A living enemy on the stage is among its targets by its look point.
    for (const Stages::Stage::PlayerTarget& target : stage->playerTargets()) {
        const Engine::Transform* point = target.transform;
        auto* enemy = point ? point->sceneObject().GetComponentInParent<Enemies::Enemy>() : nullptr;
        if (!enemy || enemy->stageTarget().playerLookPoint() != point || Enemies::Enemy::IsDeathState(enemy->state()) ||
            !enemy->sceneObject().activeInHierarchy())
            continue;
        std::optional<int> weapon = ChooseWeapon(player, *enemy);
        std::optional<glm::vec2> pixel = OnScreen(world, camera, point->position());
        if (!weapon || !pixel) continue;
        const float value = urgency(*enemy, *point);
        // Strictly less, so of two equally urgent enemies the one listed first is kept.
        if (value < best) {
            best = value;
            chosen = Shot{*pixel, *weapon};
        }
    }
    return chosen;
}

std::optional<AutoPlayerAim::Shot> AutoPlayerAim::Crate(Engine::World& world, const Players::Player& player,
                                                        const Engine::Camera& camera) {
    const glm::vec3 from = player.transform().position();
    const int current = player.weapons().currentWeapon();
    // A crate is shot with the element already chosen, which spares turning the strip. With a
    // negative index there is no crate shot, and Choose goes on to the enemies.
    if (current < 0) return std::nullopt;
    std::optional<Shot> chosen;
    float nearest = INFINITY;
    for (Enemies::BoxProjectile* crate : AutoPlayerScene::CratesInFlight(world)) {
        const float distance = glm::distance(from, crate->transform().position());
        std::optional<glm::vec2> pixel = OnScreen(world, camera, crate->transform().position());
        if (pixel && distance < nearest) {
            nearest = distance;
            chosen = Shot{*pixel, current};
        }
    }
    return chosen;
}

std::optional<int> AutoPlayerAim::ChooseWeapon(const Players::Player& player, Enemies::Enemy& enemy) {
    const Players::WeaponContainer& weapons = player.weapons();
    const Characters::CharacterShield* shield = ShieldOf(enemy);
    const bool shielded = shield && !shield->health().isZero();
    auto fits = [&](int i) {
        const std::string& method = weapons.GetSkill(i).config()->damageMethod;
        // While the shield has health left only what it absorbs counts; the enemy's own resistance
        // matters once that health is zero.
        return shielded ? shield->Absorbs(method) : enemy.CanTakeDamage(method);
    };
    const int current = weapons.currentWeapon();
    // Keeping a fitting current element avoids a switch, during which AutoPlayer lifts the finger.
    // The range check comes first because fits indexes the skills.
    if (current >= 0 && current < weapons.count() && fits(current)) return current;
    for (int i = 0; i < weapons.count(); ++i)
        if (fits(i)) return i;
    return std::nullopt;
}

}  // namespace Client::Debug
