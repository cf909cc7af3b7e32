/*
 * Checks the validation a controller does once its fields are read: state names must differ and a
 * default, if given, must be one of them. Each row fills a controller in code and calls the
 * validation directly, so no content file is needed.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimatorController.h"
#include "engine/core/ContentError.h"

namespace {

TEST(AnimatorControllerTest, StateNamesAreUniqueAndTheDefaultIsOneOfThem) {
    // Names compare with case, so "Walk" does not match "walk". A duplicate is reported at the
    // later entry: index 2 for the second "idle".
    const struct {
        std::vector<std::string> states;
        std::string defaultState;
        std::string pointer;  // empty: no fault
        std::string message;
    } cases[] = {
        {{"idle", "walk"}, "walk", "", ""},
        {{"idle", "walk"}, "", "", ""},
        {{"idle", "walk"}, "Walk", "/_defaultState", "no state named \"Walk\""},
        {{"idle", "walk", "idle"}, "idle", "/_states/2/name", "a second state named \"idle\""},
    };
    for (const auto& c : cases) {
        Engine::AnimatorController controller;
        for (const auto& name : c.states) controller.states().push_back({name, nullptr, true, 1});
        controller.defaultState(c.defaultState);
        SCOPED_TRACE(c.defaultState + " " + c.pointer);
        try {
            controller.FieldsRead("animators/enemy.json", "");
            // Reached only when nothing was thrown, so a row that expects a fault fails here.
            EXPECT_EQ(c.pointer, "") << "no fault reported";
        } catch (const Engine::ContentError& error) {
            EXPECT_EQ(error.file(), "animators/enemy.json");
            EXPECT_EQ(error.pointer(), c.pointer);
            EXPECT_EQ(error.message(), c.message);
        }
    }
}

}  // namespace
