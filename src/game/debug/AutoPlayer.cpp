#include "game/debug/AutoPlayer.h"

#include <climits>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TapTarget.h"
#include "game/debug/AutoPlayerAim.h"
#include "game/framework/ClickSlotAction.h"
#include "game/framework/SceneLinkRegistrator.h"
#include "game/player/Player.h"
#include "game/player/WeaponContainer.h"
#include "game/progression/Money.h"
#include "game/progression/PlayerModel.h"
#include "game/progression/SkillModel.h"
#include "game/ui/PlayerElementsChoosePopup.h"
#include "game/ui/UpgradeSkillsPopup.h"

namespace Client::Debug {

namespace {
// Frames a tap on a button is given before the next decision; a new screen
// is looked at as long.
constexpr int TapSettleFrames = 24;
// The strip's choice moves at the tap (the glide after it is only its look),
// so a finger may tap on as fast as a press and a release take.
constexpr int StripTapFrames = 1;
// Half the strip's width off its centre is the neighbouring cell.
constexpr float StripStep = 0.3f;

// Whole pixels, as a finger on a screen gives them.
glm::vec2 Pixel(glm::vec2 point) { return glm::round(point); }

// The screen rectangle of an interface widget; none off its canvas.
std::optional<std::pair<glm::vec2, glm::vec2>> ScreenBounds(Engine::SceneObject& object) {
    auto* rect = object.GetComponent<Engine::RectTransform>();
    Engine::Canvas* canvas = Engine::Canvas::RootOf(object);
    if (!rect || !canvas) return std::nullopt;
    glm::vec2 low(INFINITY), high(-INFINITY);
    for (const glm::vec3& corner : rect->GetWorldCorners()) {
        std::optional<glm::vec2> point = canvas->WorldToScreen(corner);
        if (!point) return std::nullopt;
        low = glm::min(low, *point);
        high = glm::max(high, *point);
    }
    return std::pair{low, high};
}

// The level's camera as its links register it, while it is the main one;
// else the main camera found among all (a search of every object).
Engine::Camera* GameCamera(Engine::World& world) {
    Engine::Camera* linked = Quarn::SceneLinkRegistrator::GetLink<Engine::Camera>();
    if (linked && linked->isMain() && linked->isActiveAndEnabled()) return linked;
    return Engine::Camera::main(world);
}

const char* Name(bool won) { return won ? "won" : "failed"; }
}  // namespace

void AutoPlayer::Act(Engine::World& world) {
    Engine::Input& input = world.System<Engine::Input>();
    ++_frame;
    ++_levelFrames;
    _scene.Refresh(world);
    const Screen screen = _scene.screen();
    if (screen != _screen) Notice(world, screen);
    if (screen == Screen::Run) Watch(world);
    if (_tapping) {
        input.PointerUp(_point);
        _tapping = false;
        return;
    }
    if (_wait > 0) {
        --_wait;
        return;
    }
    switch (screen) {
        case Screen::Lobby:
            Release(input);
            if (!BuyUpgrade(world)) {
                // The empty upper middle of the lobby: the full-screen catcher starts the run.
                const glm::vec2 size = input.screenSize();
                Tap(input, Pixel({size.x / 2, size.y * 0.7f}), TapSettleFrames);
            }
            break;
        case Screen::Win:
            Release(input);
            TapWidget(world, "win.next");
            break;
        case Screen::Fail:
            Release(input);
            TapWidget(world, "fail.retry");
            break;
        case Screen::Run:
            if (Players::Player* player = Quarn::SceneLinkRegistrator::GetLink<Players::Player>()) Fight(world, *player);
            else Release(input);
            break;
        case Screen::None: Release(input); break;
    }
}

// A new screen is looked at before it is touched; the end of a level is logged.
void AutoPlayer::Notice(Engine::World& world, Screen screen) {
    if (screen == Screen::Win || screen == Screen::Fail)
        Say(world, std::string(Name(screen == Screen::Win)) + " after " + std::to_string(_levelFrames) + " frames");
    if (screen == Screen::Lobby) {
        _levelFrames = 0;
        _crates = _savedHostages = 0;
    }
    if (screen != Screen::Run) _wait = std::max(_wait, TapSettleFrames);
    _screen = screen;
}

// Thrown crates and rescued hostages are logged as they appear.
void AutoPlayer::Watch(Engine::World& world) {
    const int crates = static_cast<int>(AutoPlayerScene::CratesInFlight(world).size());
    if (crates > _crates) Say(world, "crate in flight");
    _crates = crates;
    const int saved = _scene.savedHostages();
    if (saved > _savedHostages) Say(world, "hostage saved");
    _savedHostages = saved;
}

void AutoPlayer::Say(Engine::World& world, const std::string& what) const {
    Engine::Log::Info("AutoPlayer: frame " + std::to_string(_frame) + ": " + world.sceneName() + " " + what);
}

void AutoPlayer::Fight(Engine::World& world, Players::Player& player) {
    Engine::Input& input = world.System<Engine::Input>();
    Engine::Camera* camera = GameCamera(world);
    std::optional<AutoPlayerAim::Shot> shot;
    if (camera && player.state() == Players::Player::State::OnStage) shot = AutoPlayerAim::Choose(world, player, *camera);
    if (!shot) {
        Release(input);
        return;
    }
    const int current = player.weapons().currentWeapon();
    if (shot->weapon != current && current >= 0) {
        Release(input);
        TurnStripTowards(world, current, shot->weapon);
        return;
    }
    Hold(input, shot->pixel);
}

bool AutoPlayer::BuyUpgrade(Engine::World& world) {
    auto* money = Quarn::SceneLinkRegistrator::GetLink<Money>();
    auto* model = Quarn::SceneLinkRegistrator::GetLink<PlayerModel>();
    if (!money || !model) return false;
    Engine::SceneObject* cheapest = nullptr;
    int lowest = INT_MAX;
    for (Quarn::ClickSlotAction* button : world.FindObjectsOfType<Quarn::ClickSlotAction>()) {
        Engine::Transform* slot = button->transform().parent();
        if (!button->isActiveAndEnabled() || button->clickName() != Ui::UpgradeSkillsPopup::UpgradeClickName || !slot)
            continue;
        const int id = slot->GetSiblingIndex();
        if (id < 0 || id >= model->skillsCount()) continue;
        const SkillModel& skill = model->GetSkill(id);
        const int cost = skill.GetUpgradeCost();
        if (!skill.isMaxLevel() && money->IsSufices(cost) && cost < lowest) {
            lowest = cost;
            cheapest = &button->sceneObject();
        }
    }
    auto bounds = cheapest ? ScreenBounds(*cheapest) : std::nullopt;
    if (!bounds) return false;
    Tap(world.System<Engine::Input>(), Pixel((bounds->first + bounds->second) / 2.0f), TapSettleFrames);
    return true;
}

bool AutoPlayer::TurnStripTowards(Engine::World& world, int current, int weapon) {
    auto* popup = Quarn::SceneLinkRegistrator::GetLink<Ui::PlayerElementsChoosePopup>();
    Ui::ScrollView2* strip = popup && popup->sceneObject().activeInHierarchy() ? popup->scrollView() : nullptr;
    auto bounds = strip ? ScreenBounds(strip->sceneObject()) : std::nullopt;
    if (!bounds) return false;
    const auto [low, high] = *bounds;
    const glm::vec2 centre = (low + high) / 2.0f;
    const float step = (high.x - low.x) * StripStep * (weapon > current ? 1.0f : -1.0f);
    Tap(world.System<Engine::Input>(), Pixel({centre.x + step, centre.y}), StripTapFrames);
    return true;
}

bool AutoPlayer::TapWidget(Engine::World& world, const std::string& name) {
    try {
        Tap(world.System<Engine::Input>(), Pixel(Engine::FindTapTarget(world, name)), TapSettleFrames);
        return true;
    } catch (const std::runtime_error&) {
        return false;  // not shown yet, or already tapped
    }
}

void AutoPlayer::Tap(Engine::Input& input, glm::vec2 point, int settleFrames) {
    _point = point;
    input.PointerDown(point);
    _tapping = true;
    _wait = settleFrames;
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
