/*
 * Starts three analytics services twice each in one process and checks that each leaves a single
 * line in the shared log. Attribution goes through a component and its instantiated copy, game
 * analytics through two calls, and crash reporting through two builds. The log is then read back
 * as one JSON object per line.
 */
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/services/AttributionService.h"
#include "engine/services/CrashReportingService.h"
#include "engine/services/GameAnalyticsService.h"
#include "engine/services/RegisterServicesTypes.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

// The process-wide services, started the way the game starts them, twice.
// Only this test touches them, so the log folder is chosen before their first use.
TEST(AnalyticsServicesTest, EachServiceStartsOncePerProcess) {
    TempFolder folder;
    // The log path expected at the end, spellpath/analytics.log in this folder, follows from this
    // variable.
    ScopedEnv dataHome("XDG_DATA_HOME", folder.path().c_str());
    Log::Capture log;
    RegisterServicesTypes();
    ASSERT_NE(TypeRegistry::Find("Engine::AttributionService"), nullptr);
    ASSERT_NE(TypeRegistry::Find("Engine::GameAnalyticsService"), nullptr);

    World world;
    SceneObject* attributionTemplate = world.CreateObject("attribution");
    attributionTemplate->AddComponent<AttributionService>();
    // The copy brings a second attribution component into the process, which must not add a second
    // line.
    world.Instantiate(*attributionTemplate);
    GameAnalyticsService::Initialize();
    GameAnalyticsService::Initialize();
    auto builder = CrashReportingService::Builder().WithLogLevel(CrashReportingService::LogLevel::Verbose);
    EXPECT_TRUE(builder.Build("KEY"));
    EXPECT_FALSE(builder.Build("KEY"));

    std::istringstream lines(TempFolder::Read(folder / "spellpath" / "analytics.log"));
    // A multiset keeps duplicates, so a service that logged twice would show up as an extra entry,
    // while the order of the lines does not matter.
    std::multiset<std::string> services;
    for (std::string line; std::getline(lines, line);) services.insert(nlohmann::json::parse(line)["service"]);
    EXPECT_EQ(services, (std::multiset<std::string>{"crash-reporting", "game-analytics", "install-attribution"}));
    EXPECT_EQ(AnalyticsSink::Shared("game-analytics").logPath(), folder / "spellpath" / "analytics.log");
}

}  // namespace
}  // namespace Engine
