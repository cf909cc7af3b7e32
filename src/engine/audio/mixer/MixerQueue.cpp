/*
 * Passes commands between two threads through indices that each have a single writer. The release
 * store makes a slot's contents, or its freedom, visible to the acquire load on the other side, so
 * it must follow the copy.
 */
#include "engine/audio/mixer/MixerQueue.h"

namespace Engine {

bool MixerQueue::push(const MixerCommand& command) {
    const std::size_t tail = _tail.load(std::memory_order_relaxed);
    const std::size_t next = (tail + 1) % Capacity;
    // One slot stays unused so that equal indices can only mean empty; 255 commands fit.
    if (next == _head.load(std::memory_order_acquire))
        return false;
    _ring[tail] = command;
    _tail.store(next, std::memory_order_release);
    return true;
}

bool MixerQueue::pop(MixerCommand& command) {
    const std::size_t head = _head.load(std::memory_order_relaxed);
    if (head == _tail.load(std::memory_order_acquire))
        return false;
    command = _ring[head];
    _head.store((head + 1) % Capacity, std::memory_order_release);
    return true;
}

}  // namespace Engine
