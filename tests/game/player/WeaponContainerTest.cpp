/*
 * Checks how the weapon container makes weapons and switches between them. Adding an element puts
 * an inactive copy of its template under the weapon parent; choosing an index activates that copy,
 * deactivates the others and then sends one event on the player's channel. The fixture logs the
 * events with the flags their receiver saw, so the order of these steps is tested too.
 */
#include "WeaponFixture.h"

namespace {

using WeaponContainerTest = WeaponFixture;
using Flags = std::vector<bool>;

TEST_F(WeaponContainerTest, WeaponsAreMadeInactiveAtTheParentsOriginInElementOrder) {
    AddElement("fire");
    AddElement("ice");
    ASSERT_EQ(container.count(), 2);
    EXPECT_EQ(activeWeapons(), (Flags{false, false}));
    EXPECT_EQ(weapon(1).name(), "ice weapon");
    // The template stands at (1, 2, 3), turned by 90 degrees, so the zero shows that its placement
    // is not carried over.
    EXPECT_EQ(weapon(1).transform().localPosition(), glm::vec3(0));
    EXPECT_EQ(weapon(1).transform().localRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(&container.GetSkill(1), &models[1]);
    EXPECT_EQ(container.currentWeapon(), -1);
    EXPECT_TRUE(received.empty());
    // A lookup checks its range, while switching accepts an index beyond the weapons.
    EXPECT_THROW(container.GetSkill(2), std::out_of_range);
}

TEST_F(WeaponContainerTest, SwitchingActivatesOnlyTheChosenWeaponBeforeOneEvent) {
    AddElement("fire");
    AddElement("ice");
    AddElement("lightning");
    container.currentWeapon(2);
    EXPECT_EQ(activeWeapons(), (Flags{false, false, true}));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].id, 2);
    // The receiver already sees the new weapon active and current.
    EXPECT_EQ(received[0].currentWeapon, 2);
    EXPECT_EQ(received[0].active, (Flags{false, false, true}));

    // Choosing the current weapon again is no change and sends no event.
    container.currentWeapon(2);
    EXPECT_EQ(received.size(), 1u);

    container.currentWeapon(0);
    EXPECT_EQ(activeWeapons(), (Flags{true, false, false}));
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].id, 0);

    // An index beyond the weapons leaves none active, and is still announced.
    container.currentWeapon(5);
    EXPECT_EQ(activeWeapons(), (Flags{false, false, false}));
    EXPECT_EQ(received.back().id, 5);
}

TEST_F(WeaponContainerTest, AddingAWeaponKeepsTheCurrentOneAndSwitchingOnForgetsIt) {
    AddElement("fire");
    container.currentWeapon(0);
    AddElement("ice");
    EXPECT_EQ(container.currentWeapon(), 0);
    EXPECT_EQ(activeWeapons(), (Flags{true, false}));
    // Still the one event from choosing fire; adding ice sends none.
    EXPECT_EQ(received.size(), 1u);

    container.enabled(false);
    container.enabled(true);
    EXPECT_EQ(container.currentWeapon(), -1);
    // So choosing weapon 0 again is a change, announced once more.
    container.currentWeapon(0);
    EXPECT_EQ(received.size(), 2u);
}

}  // namespace
