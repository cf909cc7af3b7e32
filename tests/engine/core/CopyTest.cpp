/*
 * Checks what happens to references between objects when a tree is copied or destroyed. The copy
 * is made through the Fields methods, which show the engine each reference by name; a reference to
 * something inside the copied tree must point to its counterpart in the copy, while one to the
 * outside keeps its target. A reference to a destroyed object must read as none.
 */
#include <gtest/gtest.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"

namespace {

struct Target : Engine::Component {
    int hits = 0;
    void Fields(Engine::FieldVisitor& v) override { v("hits", hits); }
};

struct Pointer : Engine::Component {
    Engine::Ref<Target> inside;
    Engine::Ref<Target> outside;
    Engine::Ref<Engine::Transform> child;
    std::vector<Engine::Ref<Engine::SceneObject>> list;
    void Fields(Engine::FieldVisitor& v) override {
        v("inside", inside);
        v("outside", outside);
        v("child", child);
        v("list", list);
    }
};

TEST(CopyTest, ReferencesIntoTheCopiedTreeAreRemappedOthersKept) {
    Engine::World world;
    Target* external = world.CreateObject("external")->AddComponent<Target>();
    Engine::SceneObject* original = world.CreateObject("original");
    Engine::SceneObject* child = world.CreateObject("child", &original->transform());
    Target* own = child->AddComponent<Target>();
    own->hits = 7;
    auto* pointer = original->AddComponent<Pointer>();
    pointer->inside = own;
    pointer->outside = external;
    pointer->child = &child->transform();
    // One entry lies inside the copied tree and one outside, so the choice between remapping and
    // keeping is tested per element.
    pointer->list = {child, external->sceneObject().transform().root() ? &external->sceneObject() : nullptr};

    // Given a component, Instantiate copies the whole object with its children and returns the
    // matching component of the copy. glm takes w first, so the quaternion means no rotation.
    Pointer* copy = world.Instantiate(*pointer, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, pointer);
    EXPECT_EQ(copy->transform().position(), glm::vec3(1, 2, 3));
    ASSERT_TRUE(copy->inside);
    EXPECT_NE(copy->inside.get(), own);
    EXPECT_EQ(&copy->inside->sceneObject(), copy->sceneObject().child(0));
    EXPECT_EQ(copy->inside->hits, 7);
    EXPECT_EQ(copy->outside.get(), external);
    EXPECT_EQ(copy->child.get(), &copy->sceneObject().child(0)->transform());
    ASSERT_EQ(copy->list.size(), 2u);
    EXPECT_EQ(copy->list[0].get(), copy->sceneObject().child(0));
    EXPECT_EQ(copy->list[1].get(), &external->sceneObject());
}

TEST(CopyTest, ReferenceReadsNoneAfterDestruction) {
    Engine::World world;
    Engine::Ref<Engine::SceneObject> ref(world.CreateObject("gone"));
    Engine::Ref<Engine::Component> component(ref->AddComponent<Target>());
    world.Destroy(ref.get());
    // Destroy alone leaves the object in place; it goes at the end of this frame, and its
    // component with it.
    world.Frame(0.016f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(component);
}

}  // namespace
