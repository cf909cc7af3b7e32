#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/Keyframe.h"
#include "engine/core/Component.h"

namespace Engine {

// The keyed local placement of one part of a model. `path` names the part
// below the animated object: "" is the object itself, "Hips/Spine" a path of
// child names, a plain name the first descendant so named. Channels without
// keys are left alone.
struct AnimationTrack {
    std::string path;
    std::vector<Keyframe<glm::vec3>> position;
    std::vector<Keyframe<glm::quat>> rotation;
    std::vector<Keyframe<glm::vec3>> scale;

    void Fields(FieldVisitor& v) {
        v("path", path);
        v("position", position);
        v("rotation", rotation);
        v("scale", scale);
    }
};

// A marked frame: at `time` the animator calls `operation` (with `argument`)
// on the animated object's components, once per pass through the clip.
struct AnimationEvent {
    float time = 0;
    std::string operation;
    std::string argument;

    void Fields(FieldVisitor& v) {
        v("time", time);
        v("operation", operation);
        v("argument", argument);
    }
};

// Placement of one part sampled from a clip; unset channels are not keyed.
struct PartPose {
    std::optional<glm::vec3> position;
    std::optional<glm::quat> rotation;
    std::optional<glm::vec3> scale;
};

// An animation of the parts of a model, read from content/clips/. Keys of
// each channel are in time order.
class AnimationClip : public Asset {
public:
    // The authored length, or else the time of the last key or marked frame.
    float length() const;
    void length(float seconds) { _length = seconds; }
    const std::vector<AnimationTrack>& tracks() const { return _tracks; }
    std::vector<AnimationTrack>& tracks() { return _tracks; }
    const std::vector<AnimationEvent>& events() const { return _events; }
    std::vector<AnimationEvent>& events() { return _events; }

    static PartPose Sample(const AnimationTrack& track, float time);

    void Fields(FieldVisitor& v) override {
        v("_length", _length);
        v("_tracks", _tracks);
        v("_events", _events);
    }

private:
    float _length = 0;
    std::vector<AnimationTrack> _tracks;
    std::vector<AnimationEvent> _events;
};

}  // namespace Engine
