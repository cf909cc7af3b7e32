/*
 * Resolves names to assets and hands their clips to the world's mixer. Sounds and music share one
 * cache, filled by Find, and no clip is requested unless the mixer is listened to, since the
 * request is what starts the synthesis. The last requested music name decides whether PlayMusic
 * has anything to do.
 */
#include "engine/audio/mixer/SoundBank.h"

#include <filesystem>

#include "engine/audio/mixer/AudioSystem.h"
#include "engine/audio/mixer/MusicAsset.h"
#include "engine/audio/mixer/SoundAsset.h"
#include "engine/core/Log.h"
#include "engine/data/Content.h"

namespace Engine {

// Its own random: sounds must not move the game's random sequence.
SoundBank::SoundBank(World& world) : WorldSystem(world), _random(1) {}

template <class T>
T* SoundBank::Find(const std::string& name) {
    // A null entry counts as found, so a missing or faulty file costs one look at the disk and one
    // warning, not one per play.
    auto found = _found.find(name);
    if (found == _found.end()) {
        Asset* asset = nullptr;
        Content& content = world().System<Content>();
        const std::string path = "sounds/" + name + ".json";
        std::error_code error;
        if (std::filesystem::is_regular_file(content.FullPath(path), error)) {
            try {
                asset = content.Load<T>(path);
                if (!asset) Log::Warning(path + ": not a " + TypeName<T>() + "; it stays silent");
            } catch (const std::exception& fault) {
                Log::Warning(std::string(fault.what()) + "; the sound stays silent");
            }
        }
        found = _found.emplace(name, asset).first;
    }
    // The cache is keyed by name alone, so the cast gives null when the name was first loaded as
    // another asset type.
    return dynamic_cast<T*>(found->second);
}

void SoundBank::Play(const std::string& name) {
    Mixer& mixer = world().System<AudioSystem>().mixer();
    if (!mixer.listened())
        return;
    if (SoundAsset* sound = Find<SoundAsset>(name))
        sound->Play(mixer, _random);
}

void SoundBank::PlayMusic(const std::string& name, float fadeSeconds) {
    if (name == _music)
        return;
    // Recorded before the listening check, so music() answers the same in a silent run.
    _music = name;
    Mixer& mixer = world().System<AudioSystem>().mixer();
    if (!mixer.listened())
        return;
    if (MusicAsset* music = Find<MusicAsset>(name))
        mixer.playMusic(music->clip(), music->volume(), fadeSeconds);
}

void SoundBank::PrepareMusic(const std::string& name) {
    if (!world().System<AudioSystem>().mixer().listened())
        return;
    if (MusicAsset* music = Find<MusicAsset>(name))
        music->clip();
}

void SoundBank::StopMusic(float fadeSeconds) {
    // Forgetting the name lets PlayMusic start the same piece again.
    _music.clear();
    world().System<AudioSystem>().mixer().stopMusic(fadeSeconds);
}

}  // namespace Engine
