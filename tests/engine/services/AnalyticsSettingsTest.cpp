/*
 * Checks which source the analytics key is taken from and where the settings file is expected.
 * Each row of the table gets a fresh folder, so no settings file carries over to the next, and is
 * judged by the returned key and the number of warnings.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/AnalyticsSettings.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

TEST(AnalyticsSettingsTest, KeyComesFromTheEnvironmentElseTheSettingsFile) {
    struct Case {
        const char* environment;
        std::string file;  // empty: no settings file
        std::string expected;
        size_t warnings;
    };
    // An empty variable counts like an unset one, and the file is used. A missing file or member
    // quietly gives an empty key, while a key that is a number, or text without its closing brace,
    // also costs one warning.
    const Case cases[] = {
        {"ENVKEY00000000000001", R"({"analyticsKey": "FILEKEY0000000000001"})", "ENVKEY00000000000001", 0},
        {"", R"({"analyticsKey": "FILEKEY0000000000001"})", "FILEKEY0000000000001", 0},
        {nullptr, R"({"analyticsKey": "FILEKEY0000000000001", "other": 1})", "FILEKEY0000000000001", 0},
        {nullptr, "", "", 0},
        {nullptr, R"({"other": 1})", "", 0},
        {nullptr, R"({"analyticsKey": 12})", "", 1},
        {nullptr, R"({"analyticsKey": "FILEKEY0000000000001")", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempFolder folder;
        const auto settings = folder / "settings.json";
        if (!c.file.empty()) TempFolder::Write(settings, c.file);
        ScopedEnv environment(AnalyticsSettings::KeyVariable, c.environment);

        Log::Capture log;
        EXPECT_EQ(AnalyticsSettings::ApiKey(settings), c.expected);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
        EXPECT_FALSE(log.Contains("FILEKEY")) << "a broken settings file is not echoed";
    }
}

TEST(AnalyticsSettingsTest, SettingsFileLivesInTheUserDataFolder) {
    ScopedEnv dataHome("XDG_DATA_HOME", "/data/home");
    // Only the path is compared, so nothing has to exist there.
    EXPECT_EQ(AnalyticsSettings::DefaultSettingsPath(), "/data/home/spellpath/settings.json");
}

}  // namespace
}  // namespace Engine
