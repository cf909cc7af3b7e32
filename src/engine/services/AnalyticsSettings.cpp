/*
 * Looks up the analytics key, trying the environment before the settings file and returning an
 * empty string when neither gives one. Failures are logged or passed over in silence, and the
 * warnings name the file and member but not their content.
 */
#include "engine/services/AnalyticsSettings.h"

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/UserDataFolder.h"

namespace Engine {

std::filesystem::path AnalyticsSettings::DefaultSettingsPath() { return UserDataFolder::Path() / "settings.json"; }

std::string AnalyticsSettings::ApiKey() { return ApiKey(DefaultSettingsPath()); }

std::string AnalyticsSettings::ApiKey(const std::filesystem::path& settingsFile) {
    // A variable that is set but empty counts as unset, and the file is tried.
    if (const char* fromEnvironment = std::getenv(KeyVariable); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    std::ifstream in(settingsFile, std::ios::binary);
    if (!in) return {};
    // With exceptions turned off, bad JSON comes back as a discarded value.
    nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
    if (settings.is_discarded() || !settings.is_object()) {
        Log::Warning("Settings file " + settingsFile.string() + " is not a JSON object; no analytics key");
        return {};
    }
    auto key = settings.find(KeyMember);
    if (key == settings.end()) return {};
    if (!key->is_string()) {
        Log::Warning("Settings file " + settingsFile.string() + ": \"" + KeyMember + "\" is not a string; no analytics key");
        return {};
    }
    return key->get<std::string>();
}

}  // namespace Engine
