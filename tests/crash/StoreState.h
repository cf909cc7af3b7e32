#pragma once
#include <optional>
#include <string>

#include "engine/storage/PreferenceStore.h"

// One complete saved state, numbered: the keys the game writes, each holding
// a value made from the number, so a torn or mixed file shows.
struct StoreState {
    static inline const char* const kSkills[] = {"skill-arrows", "skill-bats", "skill-black-hole", "skill-fireball",
                                                 "skill-flying-swords", "skill-ice", "skill-lightning",
                                                 "skill-shuriken", "skill-spiders", "skill-wind"};

    static void Write(Engine::PreferenceStore& store, int n) {
        store.SetInt("money", n);
        store.SetInt("level", n);
        store.SetString("player-model", Model(n));
        for (const char* key : kSkills) store.SetString(key, Skill(n, key));
    }

    // The state's number; none for an empty store, -1 for keys that disagree.
    static std::optional<int> Read(const Engine::PreferenceStore& store) {
        if (!store.HasKey("money")) return std::nullopt;
        int n = store.GetInt("money", -1);
        bool whole = store.GetInt("level", -1) == n && store.GetString("player-model") == Model(n);
        for (const char* key : kSkills) whole = whole && store.GetString(key) == Skill(n, key);
        return whole ? n : -1;
    }

private:
    static std::string Model(int n) { return "{\"_openElementExperience\":" + std::to_string(n) + "}"; }
    static std::string Skill(int n, const char* key) {
        return "{\"_levelIndex\":" + std::to_string(n % 7) + ",\"key\":\"" + key + "\",\"pad\":\"" +
               std::string(static_cast<size_t>(40 + n % 50), 'x') + "\"}";
    }
};
