/*
 * Checks how the project's "physics" section is turned into PhysicsSettings: the defaults for an
 * empty section, the authored values, and the errors for malformed ones. No world is stepped; each
 * case goes straight from JSON to Read.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/ContentError.h"
#include "engine/physics/PhysicsSettings.h"

using namespace Engine;

namespace {

TEST(PhysicsSettingsTest, DefaultsAndAuthoredValues) {
    const PhysicsSettings defaults = PhysicsSettings::Read(PhysicsTestProject());
    EXPECT_EQ(defaults.gravity, glm::vec3(0, -9.81f, 0));
    EXPECT_TRUE(defaults.queriesHitTriggers);
    EXPECT_TRUE(defaults.LayersCollide(Enemy, Enemy));

    const PhysicsSettings read = PhysicsSettings::Read(PhysicsTestProject(nlohmann::json::parse(R"({
        "gravity": [0, -20, 1], "queriesHitTriggers": false, "ignore": [["Enemy", "Prop"], ["Default", "Default"]]
    })")));
    EXPECT_EQ(read.gravity, glm::vec3(0, -20, 1));
    EXPECT_FALSE(read.queriesHitTriggers);
    // The pair is written once, Enemy then Prop, but must hold in both orders.
    EXPECT_FALSE(read.LayersCollide(Enemy, Prop));
    EXPECT_FALSE(read.LayersCollide(Prop, Enemy));
    // A layer may be paired with itself. That stops only Default against Default; Default against
    // Enemy still collides below.
    EXPECT_FALSE(read.LayersCollide(0, 0));
    EXPECT_TRUE(read.LayersCollide(Enemy, Enemy));
    EXPECT_TRUE(read.LayersCollide(0, Enemy));
}

TEST(PhysicsSettingsTest, MalformedMembersNameTheirPointer) {
    // The pointer is the path to the offending member, with array positions counted from 0.
    struct Case {
        const char* json;
        const char* pointer;
    };
    // The error names the deepest member at fault: a lone "Enemy" is no pair, so it is /ignore/0,
    // while the unknown "Ghost" is the second name of the first pair, /ignore/0/1.
    for (const Case& c : {Case{R"({"gravity": [0, -9.81]})", "/physics/gravity"},
                          Case{R"({"gravity": "down"})", "/physics/gravity"},
                          Case{R"({"queriesHitTriggers": 1})", "/physics/queriesHitTriggers"},
                          Case{R"({"ignore": ["Enemy"]})", "/physics/ignore/0"},
                          Case{R"({"ignore": [["Enemy", "Ghost"]]})", "/physics/ignore/0/1"},
                          Case{R"([1])", "/physics"}}) {
        SCOPED_TRACE(c.json);
        try {
            PhysicsSettings::Read(PhysicsTestProject(nlohmann::json::parse(c.json)));
            // Reached only when Read did not throw, so malformed input that is accepted fails the
            // test.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& error) {
            EXPECT_EQ(error.pointer(), c.pointer);
        }
    }
}

}  // namespace
