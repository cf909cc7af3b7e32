#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/mixer/AudioSystem.h"
#include "engine/audio/mixer/SoundBank.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/runtime/GameRuntime.h"
#include "game/flow/FlowTypes.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/CanvasDrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TapTarget.h"
#include "engine/ui/Text.h"
#include "game/flow/SoundSettings.h"
#include "game/common/PlayerWeaponUpdateExtEvent.h"
#include "game/framework/SceneLinkRegistrator.h"
#include "game/framework/SharedObject.h"
#include "game/enemies/CharacterIconsList.h"
#include "game/enemies/CharacterShield.h"
#include "game/enemies/HealthBar_InstanceCanvas.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/Hostage.h"
#include "game/progression/InitService.h"
#include "game/progression/Money.h"
#include "game/progression/PlayerModel.h"
#include "game/ui/CoinPartilces.h"
#include "game/ui/WinScreen.h"
#include "support/ScopedEnv.h"
#include "support/ShippedLevels.h"
#include "support/TempFolder.h"

namespace Client {
namespace {

using Quarn::SceneLinkRegistrator;

// The game's own level scenes, each started directly (its start-up service
// then does the one-time set-up), on a fresh store in a scratch folder.
class LevelScenesTest : public ::testing::Test {
protected:
    TempFolder folder;
    ScopedEnv dataHome{"XDG_DATA_HOME", folder.path().c_str()};
    std::unique_ptr<Engine::World> world;

    static void SetUpTestSuite() {
        Client::RegisterTypes();  // every type the shipped content may name
    }
    void SetUp() override { Forget(); }
    void TearDown() override {
        world.reset();
        Forget();
    }
    static void Forget() {
        SceneLinkRegistrator::ClearForTests();
        InitService::ResetForTests();
    }

    void Start(const std::string& scene, glm::vec2 screen = {540, 960}) {
        world = std::make_unique<Engine::World>();
        world->System<Engine::Input>().screenSize(screen);
        Engine::Preferences::Open(*world, folder / "prefs.json");
        auto& content = world->System<Engine::Content>();
        content.Open(SPELLPATH_SOURCE_DIR "/content");
        Engine::AddRenderLoaders(content);
        world->LoadSceneNow(scene);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world->Frame(1 / 60.0f);
    }
    std::string Flow() const {
        nlohmann::json report;
        AddFlowReport(*world, report);
        return report.value("flow", "");
    }
    // Frames until the flow reaches `flow`, at most `limit`; the frames it took.
    int FramesUntil(const std::string& flow, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (Flow() == flow) return i;
        }
        return -1;
    }
    void Tap(const std::string& name) {
        const glm::vec2 at = Engine::FindTapTarget(*world, name);
        world->System<Engine::Input>().PointerDown(at);
        Frames(1);
        world->System<Engine::Input>().PointerUp(at);
        Frames(1);
    }
    void Press() { Tap("Catcher"); }
    // A finger kept on the screen where each stage's enemies stand: the
    // camera turns to them, and the current element fires until they fall.
    void Hold() { world->System<Engine::Input>().PointerDown({270, 500}); }
};

// A fresh store reaches the level at play position N with one element more
// open per level won before it. Every enemy there must be hurt by one of
// those and every hostage must stand on a stage, or the level cannot be won;
// every shield soaks the hits of the shuriken and wind elements, whatever
// their damage methods are called, and of no other element.
TEST_F(LevelScenesTest, EveryLevelStartsInTheLobbyWithFoesTheElementsOpenThereCanHurt) {
    const std::vector<std::string> levels = ShippedLevels();
    for (size_t position = 0; position < levels.size(); ++position) {
        SCOPED_TRACE(levels[position]);
        TearDown();
        Start(levels[position]);
        Frames(2);
        EXPECT_EQ(Flow(), "lobby");
        PlayerModel& model = *SceneLinkRegistrator::GetLink<PlayerModel>();
        std::vector<std::string> open;
        for (int k = 0; k < model.skillsCount(); ++k)
            if (model.GetSkillExperienceForOpen(k) <= static_cast<int>(position))
                open.push_back(model.GetSkill(k).config()->damageMethod);
        const std::vector<Enemies::Enemy*> enemies = world->FindObjectsOfType<Enemies::Enemy>();
        EXPECT_FALSE(enemies.empty());
        for (Enemies::Enemy* enemy : enemies) {
            const bool hurt = std::any_of(open.begin(), open.end(),
                                          [&](const std::string& method) { return enemy->CanTakeDamage(method); });
            EXPECT_TRUE(hurt) << enemy->sceneObject().parent()->name() << " has an enemy no open element hurts";
        }
        for (auto* hostage : world->FindObjectsOfType<Characters::Hostages::Hostage>())
            EXPECT_EQ(hostage->state(), Characters::Hostages::Hostage::State::Fear) << "a hostage off its stage";
        for (auto* shield : world->FindObjectsOfType<Characters::CharacterShield>()) {
            std::vector<std::string> soaked;
            for (int k = 0; k < model.skillsCount(); ++k)
                if (shield->Absorbs(model.GetSkill(k).config()->damageMethod))
                    soaked.push_back(model.GetSkill(k).config()->saveKey);
            EXPECT_EQ(soaked, (std::vector<std::string>{"skill-shuriken", "skill-wind"}))
                << "the shield of " << shield->sceneObject().parent()->name();
        }
    }
}

// The level re-themes to every element in turn: each character keeps its
// own look (its material, or its own ignore-damage look where the held
// element cannot hurt it), so the boss never wears the melee enemy's body.
TEST_F(LevelScenesTest, ReThemingKeepsEachCharacterInItsOwnLook) {
    Start("level-10");
    Frames(2);
    PlayerModel& model = *SceneLinkRegistrator::GetLink<PlayerModel>();
    // The file name of the material an enemy's body wears.
    const auto bodyMaterial = [](Enemies::Enemy& enemy) {
        const std::string& path = enemy.sceneObject().GetComponentInChildren<Engine::SkinnedMeshRenderer>()->sharedMaterial()->path();
        return path.substr(path.rfind('/') + 1);
    };
    std::vector<std::pair<Enemies::Enemy*, std::string>> enemies;  // and the name its look starts with
    for (Enemies::Enemy* enemy : world->FindObjectsOfType<Enemies::Enemy>()) {
        const std::string file = bodyMaterial(*enemy);
        enemies.emplace_back(enemy, file.substr(0, file.find('.')));
    }
    const auto looks = [&] {
        std::vector<std::string> names;
        for (const auto& [enemy, look] : enemies) names.push_back(look);
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        return names;
    }();
    ASSERT_EQ(looks, (std::vector<std::string>{"boss", "melee"}));

    auto& weaponUpdate = world->FindObjectsOfType<SharedObject>().front()->GetExternalEvent<Players::PlayerWeaponUpdateExtEvent>();
    for (int k = 0; k < model.skillsCount(); ++k) {
        const std::string method = model.GetSkill(k).config()->damageMethod;
        SCOPED_TRACE(method);
        weaponUpdate.Invoke({k});
        for (const auto& [enemy, look] : enemies) {
            const std::string file = bodyMaterial(*enemy);
            EXPECT_EQ(file.rfind(look, 0), 0u) << enemy->sceneObject().parent()->name() << " (" << look << ") wears " << file;
            EXPECT_EQ(file.find("ignore-damage") != std::string::npos, !enemy->CanTakeDamage(method)) << file;
        }
    }
}

// A shielded enemy's bar and the icon row over its head both face the
// camera at their own heights: neither may cover the other.
TEST_F(LevelScenesTest, ShieldBarsClearTheIconRowsOfTheirEnemies) {
    // The lowest and highest world height of a widget's rectangle.
    const auto heights = [](const Engine::Component& widget) {
        const auto corners = widget.sceneObject().GetComponent<Engine::RectTransform>()->GetWorldCorners();
        float low = corners[0].y, high = corners[0].y;
        for (const glm::vec3& corner : corners) low = std::min(low, corner.y), high = std::max(high, corner.y);
        return std::pair{low, high};
    };
    int checked = 0;
    for (const std::string& level : ShippedLevels()) {
        SCOPED_TRACE(level);
        TearDown();
        Start(level);
        Frames(2);
        for (auto* shield : world->FindObjectsOfType<Characters::CharacterShield>()) {
            const auto* enemy = shield->GetComponentInParent<Enemies::Enemy>();
            const auto* row = enemy->sceneObject().GetComponentInChildren<Characters::CharacterIconsList>(true);
            if (!row) continue;  // an unbound enemy shows its row only once the shield breaks
            const auto [barLow, barHigh] = heights(*shield->sceneObject().GetComponentInChildren<Characters::HealthBar_InstanceCanvas>());
            const auto [rowLow, rowHigh] = heights(*row);
            EXPECT_TRUE(barLow >= rowHigh || barHigh <= rowLow)
                << enemy->sceneObject().name() << ": bar " << barLow << ".." << barHigh << ", icons " << rowLow << ".." << rowHigh;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0) << "no shielded enemy with icons in the levels";
}

TEST_F(LevelScenesTest, LobbyTogglesFlipTheSettingsAndTheMusicFollowsTheFlow) {
    Start("level-01");
    Engine::Mixer& mixer = world->System<Engine::AudioSystem>().mixer();
    mixer.listened(true);  // as a device would, so sounds are made and played
    Frames(2);
    const Engine::SoundBank& sounds = world->System<Engine::SoundBank>();
    EXPECT_EQ(sounds.music(), "music-lobby");

    Tap("settings.music");
    EXPECT_EQ(Flow(), "lobby");  // the press went to the button, not to the run
    EXPECT_FALSE(world->System<SoundSettings>().music());
    EXPECT_TRUE(world->System<SoundSettings>().sound());
    EXPECT_EQ(world->Find("Level/LevelFlow/LobbyScreen/MusicToggle/Label")->GetComponent<Engine::Text>()->text(), "MUSIC OFF");
    EXPECT_EQ(Engine::PreferenceStore(folder / "prefs.json").GetInt(SoundSettings::MusicKey, -1), 0);
    std::vector<float> out(256 * Engine::Mixer::Channels);
    mixer.render(out.data(), 256);
    EXPECT_EQ(mixer.activeVoices(), 1u);  // the button's click

    Press();
    EXPECT_EQ(Flow(), "run");
    EXPECT_EQ(sounds.music(), "music-run");
    Hold();
    ASSERT_GT(FramesUntil("win", 60 * 30), 0);
    EXPECT_EQ(sounds.music(), "");  // the jingle plays alone
}

TEST_F(LevelScenesTest, AWonLevelPaysAndTheNextButtonLoadsTheNextLevel) {
    Start("level-01");
    Frames(2);
    Press();
    Hold();
    ASSERT_GT(FramesUntil("win", 60 * 30), 0);
    world->System<Engine::Input>().PointerUp({270, 500});
    // The coins leave from the reward coin the screen shows, within their disc.
    const glm::vec2 start = SceneLinkRegistrator::GetLink<Ui::CoinPartilces>()->coinsMove().at(0).startPosition;
    Frames(1);
    const auto corners = world->Find("Level/LevelFlow/WinScreen/Panel/Reward/Coin")
                             ->GetComponent<Engine::RectTransform>()->GetWorldCorners();
    EXPECT_LE(glm::distance(start, glm::vec2(corners[0] + corners[2]) * 0.5f), Ui::CoinPartilces::StartRadius);
    Frames(90);
    EXPECT_EQ(SceneLinkRegistrator::GetLink<Money>()->amount(), 100);
    EXPECT_EQ(SceneLinkRegistrator::GetLink<PlayerModel>()->openElementExperience(), 1);
    Tap("win.next");
    Frames(50);
    EXPECT_EQ(world->sceneName(), "level-01");
    Frames(20);
    EXPECT_EQ(world->sceneName(), "level-02");
    EXPECT_EQ(Flow(), "lobby");
    EXPECT_EQ(world->System<Engine::Preferences>().store().GetInt("level", -1), 1);
}

// Every label of every screen fits its rectangle, lies inside the screen and
// is at least 12 pixels tall, at the smallest and the reference portrait size.
TEST_F(LevelScenesTest, ScreensAreReadableAtBothPortraitSizes) {
    for (glm::vec2 screen : {glm::vec2(540, 960), glm::vec2(1080, 1920)}) {
        SCOPED_TRACE(screen.x);
        TearDown();
        Start("level-01", screen);
        Frames(1);
        // Every screen and layout shown at once.
        for (const char* name : {"Level/LevelFlow/GameScreen", "Level/LevelFlow/FailScreen", "Level/LevelFlow/WinScreen"})
            world->Find(name)->ForEach([](Engine::SceneObject& object) { object.SetActive(true); });
        for (const Engine::CanvasDrawList& list : Engine::CollectCanvasDrawLists(*world)) {
            for (const Engine::CanvasItem& item : list.items) {
                auto* text = dynamic_cast<Engine::Text*>(item.graphic);
                if (!text || text->text().empty() || !item.onScreen) continue;
                SCOPED_TRACE(text->sceneObject().name() + ": " + text->text());
                float left = screen.x, right = 0, bottom = screen.y, top = 0;
                for (const glm::vec2& corner : item.screenCorners) {
                    left = std::min(left, corner.x);
                    right = std::max(right, corner.x);
                    bottom = std::min(bottom, corner.y);
                    top = std::max(top, corner.y);
                }
                const float pixelsPerUnit = (top - bottom) / item.rect.height;
                EXPECT_GE(text->fontSize() * pixelsPerUnit, 12.0f);
                EXPECT_LE(text->preferredWidth(), item.rect.width);
                EXPECT_GE(left, -0.5f);
                EXPECT_LE(right, screen.x + 0.5f);
                EXPECT_GE(bottom, -0.5f);
                EXPECT_LE(top, screen.y + 0.5f);
            }
        }
    }
}

}  // namespace
}  // namespace Client
