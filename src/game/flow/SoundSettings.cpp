/*
 * Keeps the sound and music switches, stores them as preferences and applies them to the mixer.
 * The constructor reads both and applies them; each setter changes its field, then Store writes
 * the value, saves and calls Apply.
 */
#include "game/flow/SoundSettings.h"

#include "engine/audio/mixer/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"

namespace Client {

SoundSettings::SoundSettings(Engine::World& world)
    : WorldSystem(world), _sound(Read(SoundKey)), _music(Read(MusicKey)) {
    Apply();
}

bool SoundSettings::Read(const char* key) const {
    const Engine::PreferenceStore& store = world().System<Engine::Preferences>().store();
    if (!store.HasKey(key))
        return true;
    // A string reads as the default, so -1 stands for every value that is neither.
    const int value = store.GetInt(key, -1);
    // A stored 2 or a string fails this test, is logged and counts as on.
    if (value == 0 || value == 1)
        return value == 1;
    Engine::Log::Warning(std::string("preference \"") + key + "\" is neither 0 nor 1; it counts as on");
    return true;
}

void SoundSettings::sound(bool on) {
    // Set before Store, because Apply inside it reads the field.
    _sound = on;
    Store(SoundKey, on);
}

void SoundSettings::music(bool on) {
    _music = on;
    Store(MusicKey, on);
}

void SoundSettings::Store(const char* key, bool on) {
    Engine::PreferenceStore& store = world().System<Engine::Preferences>().store();
    store.SetInt(key, on ? 1 : 0);
    store.Save();
    Apply();
}

void SoundSettings::Apply() const {
    world().System<Engine::AudioSystem>().mixer().setGains(_sound ? 1.0f : 0.0f, _music ? 1.0f : 0.0f);
}

}  // namespace Client
