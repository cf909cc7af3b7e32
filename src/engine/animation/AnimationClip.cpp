/*
 * Works out how long a clip lasts and samples one track of it at a given time.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

namespace Engine {

float AnimationClip::length() const {
    if (_length > 0) return _length;
    float last = 0;
    for (const AnimationTrack& track : _tracks) {
        // Keys are in time order, so the last one is enough; events carry no such promise and are
        // all compared.
        if (!track.position.empty()) last = std::max(last, track.position.back().time);
        if (!track.rotation.empty()) last = std::max(last, track.rotation.back().time);
        if (!track.scale.empty()) last = std::max(last, track.scale.back().time);
    }
    for (const AnimationEvent& event : _events) last = std::max(last, event.time);
    return last;
}

PartPose AnimationClip::Sample(const AnimationTrack& track, float time) {
    PartPose pose;
    // SampleKeys needs at least one key, hence the check.
    if (!track.position.empty()) pose.position = SampleKeys(track.position, time);
    if (!track.rotation.empty()) pose.rotation = SampleKeys(track.rotation, time);
    if (!track.scale.empty()) pose.scale = SampleKeys(track.scale, time);
    return pose;
}

}  // namespace Engine
