#pragma once
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/JsonObjectSerializer.h"
#include "engine/storage/PreferenceStore.h"

namespace Client {

// A serializable record kept as JSON text under a preference key.
class SavedJson {
public:
    // Fills `value` from the key when it is stored. A text that cannot be
    // read leaves `value` at its default and says so, naming the key, so a
    // damaged save never stops the game.
    template <class T>
    static void Read(const Engine::PreferenceStore& store, const std::string& key, T& value) {
        if (!store.HasKey(key)) return;
        try {
            Engine::JsonObjectSerializer::FromJsonOverwrite(store.GetString(key), value);
        } catch (const Engine::JsonFormatError& error) {
            value = T{};
            Engine::Log::Warning("saved \"" + key + "\" cannot be read (" + error.what() + "); using the default");
        }
    }

    template <class T>
    static void Write(Engine::PreferenceStore& store, const std::string& key, T& value) {
        store.SetString(key, Engine::JsonObjectSerializer::ToJson(value));
    }
};

}  // namespace Client
