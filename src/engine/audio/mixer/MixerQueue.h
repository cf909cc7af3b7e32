#pragma once
#include <array>
#include <atomic>
#include <cstddef>

#include "engine/audio/mixer/MixerCommand.h"

namespace Engine {

// A fixed ring of commands between one writer (the game thread) and one
// reader (the audio callback); neither side locks or allocates.
class MixerQueue {
public:
    static constexpr std::size_t Capacity = 256;

    // False when the ring is full: the command is dropped, the game goes on.
    bool push(const MixerCommand& command);
    bool pop(MixerCommand& command);

private:
    std::array<MixerCommand, Capacity> _ring{};
    std::atomic<std::size_t> _head{0};  // next to read, written by the reader
    std::atomic<std::size_t> _tail{0};  // next to write, written by the writer
};

}  // namespace Engine
