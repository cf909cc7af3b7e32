#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "engine/audio/mixer/AudioSystem.h"
#include "engine/audio/mixer/SoundEmitter.h"
#include "engine/audio/mixer/SoundSynth.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"

namespace {

using namespace Engine;

// An emitter woken with `synth`, as content reading would fill it.
SoundEmitter* Emitter(World& world, const SoundSynth& synth) {
    auto object = world.CreateDetached("Sound");
    auto* emitter = object->AddComponent<SoundEmitter>();
    FieldList list;
    emitter->Fields(list);
    for (auto& [name, field] : list.fields)
        if (std::string_view(name) == "synth") *static_cast<SoundSynth*>(field.pointer) = synth;
    world.Attach(std::move(object));
    return emitter;
}

// Copies of one sound (each coin, each pre-placed effect) share its clip, and
// the clip stays whole when an emitter goes while a voice may still play it.
TEST(SoundEmitterTest, EmittersOfOneSoundShareAClipThatOutlivesThem) {
    World world;
    Mixer& mixer = world.System<AudioSystem>().mixer();
    mixer.listened(true);
    const SoundSynth ping{.tone = 880, .toneEnd = 660, .length = 0.2f};
    SoundEmitter* first = Emitter(world, ping);
    SoundEmitter* second = Emitter(world, ping);
    SoundEmitter* other = Emitter(world, SoundSynth{.tone = 880, .toneEnd = 660, .chord = {1.5f}, .length = 0.2f});
    const SoundClip* shared = &first->clip();
    EXPECT_EQ(&second->clip(), shared);
    EXPECT_NE(&other->clip(), shared);
    EXPECT_EQ(shared->samples.size(), ping.Make(shared->sampleRate).samples.size());

    first->Play();
    world.DestroyImmediate(&first->sceneObject());
    world.DestroyImmediate(&second->sceneObject());
    std::vector<float> block(64 * Mixer::Channels);
    mixer.render(block.data(), 64);
    EXPECT_EQ(mixer.activeVoices(), 1u);
    EXPECT_FALSE(shared->empty());
    EXPECT_EQ(shared->samples, ping.Make(shared->sampleRate).samples);
}

// Without an output a play starts no voice; once one listens the same emitter is heard.
TEST(SoundEmitterTest, PlaysOnlyWhileAnOutputListens) {
    World world;
    Mixer& mixer = world.System<AudioSystem>().mixer();
    SoundEmitter* emitter = Emitter(world, SoundSynth{.tone = 440, .toneEnd = 440, .length = 0.2f});
    std::vector<float> block(64 * Mixer::Channels);
    emitter->Play();
    mixer.render(block.data(), 64);
    EXPECT_EQ(mixer.activeVoices(), 0u);

    mixer.listened(true);
    emitter->Play();
    mixer.render(block.data(), 64);
    EXPECT_EQ(mixer.activeVoices(), 1u);
    EXPECT_FALSE(emitter->clip().empty());
}

}  // namespace
