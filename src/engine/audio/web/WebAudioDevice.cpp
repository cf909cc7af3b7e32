/*
 * Connects a browser audio node to the mixer. The node's callback calls the exported
 * engine_audio_pull, which finds the device through g_device, has it render one interleaved block
 * and returns the block's address for the script to split into left and right. The constructor
 * opens the context and then marks the mixer as listened to; the destructor undoes both.
 */
#include "engine/audio/web/WebAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <emscripten/emscripten.h>

#include "engine/audio/mixer/Mixer.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
WebAudioDevice* g_device = nullptr;
}  // namespace

// Returns the context's sample rate, or 0 when the page has no Web Audio.
EM_JS(int, engine_audio_open, (int rate, int frames), {
  var Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return 0;
  var context;
  try {
    // Asking for the mixer's rate avoids a pitch shift; if the browser refuses it, the context
    // opens at its own rate, which the constructor compares and reports.
    context = new Context({sampleRate: rate});
  } catch (error) {
    try { context = new Context(); } catch (again) { return 0; }
  }
  var node = context.createScriptProcessor(frames, 0, 2);
  node.onaudioprocess = function (event) {
    var left = event.outputBuffer.getChannelData(0);
    var right = event.outputBuffer.getChannelData(1);
    // The pull returns a byte address, and HEAPF32 is indexed in floats of four bytes: address
    // 4096 becomes index 1024, and frame 3 is then read from 1030 and 1031.
    var at = _engine_audio_pull(left.length) >> 2;
    for (var i = 0; i < left.length; i++) {
      left[i] = HEAPF32[at + 2 * i];
      right[i] = HEAPF32[at + 2 * i + 1];
    }
  };
  node.connect(context.destination);
  var resume = function () { if (context.state === 'suspended' && !document.hidden) context.resume(); };
  ['touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (name) {
    // Capturing on the document lets the gesture count even if an element's own handler stops it
    // from bubbling.
    document.addEventListener(name, resume, {capture: true});
  });
  // A page put away goes quiet with the game, and plays on where it was when it comes back.
  var started = false;
  context.addEventListener('statechange', function () { if (context.state === 'running') started = true; });
  document.addEventListener('visibilitychange', function () {
    // A context that has not yet run is left alone when the page returns, as its start belongs to
    // the first gesture.
    if (document.hidden) context.suspend();
    else if (started) context.resume();
  });
  Module.audioContext = context;
  Module.audioNode = node;  // kept, or the browser may collect it and fall silent
  return context.sampleRate;
});

EM_JS(void, engine_audio_close, (), {
  if (Module.audioContext) Module.audioContext.close();
  Module.audioContext = null;
  Module.audioNode = null;
});

WebAudioDevice::WebAudioDevice(Mixer& mixer) : _mixer(mixer), _block(BlockFrames * Mixer::Channels, 0.0f) {
    // Set before opening and kept when that fails, so engine_audio_stats reports "open": false
    // instead of null.
    g_device = this;
    const int rate = engine_audio_open(mixer.sampleRate(), static_cast<int>(BlockFrames));
    _open = rate > 0;
    if (!_open) {
        Log::Warning("this browser has no Web Audio; the game plays silent");
        return;
    }
    if (rate != mixer.sampleRate())
        Log::Warning("the browser plays sound at " + std::to_string(rate) + " Hz, not " +
                     std::to_string(mixer.sampleRate()) + " Hz: pitches are off");
    _mixer.listened(true);
}

WebAudioDevice::~WebAudioDevice() {
    if (_open) {
        engine_audio_close();
        _mixer.listened(false);
    }
    g_device = nullptr;
}

const float* WebAudioDevice::Pull(std::size_t frames) {
    // _block holds BlockFrames frames, so a larger request must be cut before rendering into it.
    frames = std::min(frames, BlockFrames);
    _mixer.render(_block.data(), frames);
    float peak = 0;
    for (std::size_t i = 0; i < frames * Mixer::Channels; ++i)
        peak = std::max(peak, std::abs(_block[i]));
    _lastPeak = peak;
    _pulled += frames;
    return _block.data();
}

WebAudioDevice* WebAudioDevice::Current() { return g_device; }

}  // namespace Engine

extern "C" {

// With no device the script still gets a full block of zeros to read. A negative count becomes 0
// before the cast, which would otherwise turn it into a huge size.
EMSCRIPTEN_KEEPALIVE const float* engine_audio_pull(int frames) {
    static const float silence[Engine::WebAudioDevice::BlockFrames * Engine::Mixer::Channels] = {};
    Engine::WebAudioDevice* device = Engine::WebAudioDevice::Current();
    return device ? device->Pull(static_cast<std::size_t>(std::max(frames, 0))) : silence;
}

// For the page's tests: whether sound plays, how much was pulled, how loud the last block was.
EMSCRIPTEN_KEEPALIVE const char* engine_audio_stats() {
    // Static, so the returned pointer outlives the call; the next call overwrites the text.
    static std::string text;
    const Engine::WebAudioDevice* device = Engine::WebAudioDevice::Current();
    text = device ? "{\"open\": " + std::string(device->open() ? "true" : "false") +
                        ", \"frames\": " + std::to_string(device->pulled()) +
                        ", \"peak\": " + std::to_string(device->lastPeak()) + "}"
                  : "null";
    return text.c_str();
}

}
