/*
 * Checks that an enemy's view turns animation callbacks into events and into showing or hiding
 * props. The view sits below the model, while the listener is bound to the shared object on the
 * root, so an event has to reach the root's channel to be logged. The tests call the view
 * directly, without an animator or frames.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/enemies/EnemyView.h"
#include "game/framework/SharedObject.h"
#include "support/AuthoredField.h"

namespace {

using Client::Enemies::AnimEvent;

struct AnimEventLog {
    std::vector<std::string> names;
    void OnAnimEvent(AnimEvent& data, Quarn::CustomEvent::EventOptions&) { names.push_back(data.name); }
};

// An enemy root with its injector and a model carrying the view and three
// props, two of them named alike.
struct EnemyViewTest : ::testing::Test {
    // Members are initialised in this order, and root, injector and model are built from the ones
    // above them.
    Engine::World world;
    Engine::SceneObject* root = world.CreateObject("Enemy");
    SharedObject* injector = root->AddComponent<SharedObject>();
    Engine::SceneObject* model = world.CreateObject("Model", &root->transform());
    std::vector<Engine::SceneObject*> props;
    Client::Enemies::EnemyView* view = nullptr;
    AnimEventLog log;

    EnemyViewTest() {
        // props keeps this order: 0 and 2 are the clubs, 1 is the sword, all hidden at first.
        for (const char* name : {"Club", "Sword", "Club"}) {
            props.push_back(world.CreateObject(name, &model->transform()));
            props.back()->SetActive(false);
        }
        // Attached only once _activatedObjects is filled, so the view wakes with its props known.
        auto detached = world.CreateDetached("View");
        view = detached->AddComponent<Client::Enemies::EnemyView>();
        for (auto* prop : props)
            TestSupport::AuthoredField<std::vector<Engine::Ref<Engine::SceneObject>>>(*view, "_activatedObjects")
                .emplace_back(prop);
        world.Attach(std::move(detached), &model->transform());
        injector->GetInternalEvent<AnimEvent>().Add(Quarn::CustomEvent::Bind<&AnimEventLog::OnAnimEvent>(&log), 100);
    }
};

TEST_F(EnemyViewTest, MarkedFramesBecomeAnimEventsOnTheEnemysChannel) {
    EXPECT_TRUE(view->OnAnimationEvent("OnAnimAttack", ""));
    EXPECT_TRUE(view->OnAnimationEvent("OnAnimThrow", ""));
    // A name the view does not handle returns false and adds nothing to the log.
    EXPECT_FALSE(view->OnAnimationEvent("OnAnimHit", ""));
    EXPECT_EQ(log.names, (std::vector<std::string>{"attack", "throw"}));
}

TEST_F(EnemyViewTest, PropsAreShownAndHiddenByNameAllMatchesAtOnce) {
    EXPECT_TRUE(view->OnAnimationEvent("ActivateItem", "Club"));
    EXPECT_TRUE(props[0]->activeSelf());
    EXPECT_FALSE(props[1]->activeSelf());
    EXPECT_TRUE(props[2]->activeSelf());
    view->DiactivateItem("Club");
    EXPECT_FALSE(props[0]->activeSelf());
    EXPECT_FALSE(props[2]->activeSelf());
}

}  // namespace
