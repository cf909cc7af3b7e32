#pragma once
#include <filesystem>
#include <string>

namespace Engine {

// The analytics API key, which is configuration and never part of the code:
// the environment variable SPELLPATH_ANALYTICS_KEY, else the string member
// "analyticsKey" of the settings file, else empty (unset).
class AnalyticsSettings {
public:
    static constexpr const char* KeyVariable = "SPELLPATH_ANALYTICS_KEY";
    static constexpr const char* KeyMember = "analyticsKey";

    // <user data folder>/settings.json
    static std::filesystem::path DefaultSettingsPath();

    static std::string ApiKey();
    // A settings file that exists but cannot be read gives a warning (that
    // never shows the file's text) and no key.
    static std::string ApiKey(const std::filesystem::path& settingsFile);
};

}  // namespace Engine
