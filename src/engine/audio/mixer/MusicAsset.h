#pragma once
#include "engine/audio/mixer/MusicSynth.h"
#include "engine/audio/mixer/SoundClip.h"
#include "engine/core/Component.h"

namespace Engine {

// A music loop of the content ({"type": "Engine::MusicAsset", "music":
// {...}, "volume": 0.6}); the loop is made at its first use and kept.
class MusicAsset : public Asset {
public:
    void Fields(FieldVisitor& v) override;
    const SoundClip& clip();
    float volume() const { return _volume; }
    const MusicSynth& music() const { return _music; }

private:
    MusicSynth _music;
    float _volume = 0.6f;
    SoundClip _clip;
    bool _made = false;
};

}  // namespace Engine
